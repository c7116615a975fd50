// The web port's page side: the user's keys and pointer, turned into the
// module's events for the layer that takes input (fw_web_page.js), or
// handed to the window menu or the modal window on top. Every listener that
// reports input to the module is here: the document's, and those of each
// dialog and control.
var fwWebInput = (function () {
  "use strict";
  var page = fwWebPage, state = page.state;
  var swallowClick = false;  // the click of the press that closed the menu does nothing more

  function post(kind, dlg, w, value) {
    fwWebLoop.post(kind, dlg, w, value);
  }

  function focusInside(d) {
    var a = document.activeElement;
    return !!a && a !== document.body && d.frame.contains(a);
  }

  // F6 moves the focus between the innermost window and the page's own
  // controls, as it moves between a browser's panes; Tab leaves the page's
  // own controls at either end for the window. Other keys there are the
  // page's.
  function ownKey(e, dlg) {
    // Only F6 and keys on the page's own controls are the page's: the
    // controls, whose query may lay the page out, are looked for then alone.
    var desk = page.root();
    if (e.key !== "F6" && (desk === document.body || desk.contains(e.target))) return false;
    var own = page.ownControls();
    var i = own.indexOf(e.target);
    var d = state.dialogs.get(dlg);
    var back = d && d.focused && d.focused.isConnected && !d.focused.disabled ? d.focused : null;
    if (e.key === "F6" && own.length) {
      e.preventDefault();
      if (i >= 0) page.focusQuietly(back);
      else page.focusQuietly(own[0]);
      return true;
    }
    if (i < 0) return false;
    if (e.key === "Tab" && back && (e.shiftKey ? i === 0 : i === own.length - 1)) {
      e.preventDefault();
      page.focusQuietly(back);
    }
    return true;
  }

  function onKey(e) {
    var P = state.P;
    if (state.menu) {
      fwWebMenu.key(e);
      return;
    }
    if (!page.modalUp() && page.topDialog() && ownKey(e, page.topDialog())) return;
    var altSpace = e.key === " " && e.altKey;
    if (state.modals.length) {
      if (altSpace) e.preventDefault();   // no window menu over a modal window
      else state.modals[state.modals.length - 1].key(e);
      return;
    }
    var dlg = page.topDialog();
    if (!dlg) return;
    // No way out of a modal dialog to the page's own controls.
    if (e.key === "F6" && page.modalUp()) {
      e.preventDefault();
      return;
    }
    if (altSpace) {
      e.preventDefault();
      if (page.takesInput(dlg)) post(P.Event.Menu, dlg, dlg, 0);
      return;
    }
    var key = null;
    if (e.key === "Enter") key = P.Key.Enter;
    else if (e.key === "Escape") key = P.Key.Escape;
    else if (e.key === "Tab") key = e.shiftKey ? P.Key.ShiftTab : P.Key.Tab;
    else if (e.key === "F1" && !e.shiftKey && !e.ctrlKey && !e.altKey) key = P.Key.F1;
    if (key === null) return;
    e.preventDefault();
    // The focus went elsewhere (the page was clicked): a key for the focused
    // control first shows where the focus is, instead of acting unseen.
    var d = state.dialogs.get(dlg);
    var f = d && d.focused;
    if (key !== P.Key.Escape && key !== P.Key.F1 && f && f.isConnected && !f.disabled && !focusInside(d)) {
      page.focusQuietly(f);
      return;
    }
    post(P.Event.Key, dlg, dlg, key);
  }

  function interactive(target) {
    return target && target.closest && target.closest("button, input, label, iframe, a, [role=menuitem]");
  }

  function onPress(e) {
    if (state.menu && !state.menu.el.contains(e.target)) {
      // A press outside the menu closes it and does nothing else.
      e.preventDefault();
      e.stopPropagation();
      fwWebMenu.close(true);
      swallowClick = true;
      return;
    }
    swallowClick = false;
    // The page around and between the controls keeps the focus where it is.
    if (!interactive(e.target)) e.preventDefault();
  }

  function onClick(e) {
    if (!swallowClick) return;
    swallowClick = false;
    e.preventDefault();
    e.stopPropagation();
  }

  function onContextMenu(e) {
    if (!state.menu) return;
    // The menu's own items have no menu of the browser's; a right press
    // outside closes the menu and does nothing else.
    e.preventDefault();
    e.stopPropagation();
    if (!state.menu.el.contains(e.target)) fwWebMenu.close(true);
  }

  if (typeof document !== "undefined" && document.addEventListener) {
    document.addEventListener("mousemove", function (e) {
      if (!state.menu) {
        state.pointer.x = e.screenX;
        state.pointer.y = e.screenY;
      }
    }, true);
    document.addEventListener("keydown", onKey);
    document.addEventListener("mousedown", onPress, true);
    document.addEventListener("click", onClick, true);
    document.addEventListener("contextmenu", onContextMenu, true);
  }

  // A dialog's caption close box and its window menu under a right click.
  function watchDialog(dlg, frame, client, close) {
    var P = state.P;
    // The close box takes no focus, as a caption's buttons do not.
    close.addEventListener("mousedown", function (e) { e.preventDefault(); });
    close.addEventListener("click", function () {
      if (page.takesInput(dlg)) post(P.Event.Close, dlg, dlg, 0);
    });
    frame.addEventListener("contextmenu", function (e) {
      // The edit field keeps the browser's own menu (cut, copy, paste).
      if (e.target.tagName === "INPUT") return;
      e.preventDefault();
      if (!page.takesInput(dlg)) return;
      var d = state.dialogs.get(dlg);
      var r = client.getBoundingClientRect();
      var s = r.width / d.w;
      var x = Math.max(0, Math.round((e.clientX - r.left) / s)), y = Math.max(0, Math.round((e.clientY - r.top) / s));
      post(P.Event.Menu, dlg, dlg, (x << P.Point.Shift) | (y & P.Point.Mask));
    });
  }

  // A push button's presses and clicks; the focus of a button or an edit
  // field, which its dialog keeps on record.
  function watchControl(d, dlg, c, e, button) {
    var P = state.P;
    if (button) {
      e.addEventListener("mousedown", function (ev) {
        if (ev.button === 0 && page.takesInput(dlg)) post(P.Event.Press, dlg, c, 0);
      });
      e.addEventListener("click", function () {
        if (page.takesInput(dlg)) post(P.Event.Click, dlg, c, 0);
      });
    }
    e.addEventListener("focus", function () {
      d.focused = e;
      if (!state.quiet && page.takesInput(dlg)) post(P.Event.Focus, dlg, c, 0);
    });
  }

  return { watchDialog: watchDialog, watchControl: watchControl };
})();
