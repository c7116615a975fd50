// The web port's page side: the user's keys, characters and presses,
// turned into the module's input events for the layer that takes input
// (fw_web_page.js), or handed to the window menu or the modal window on
// top. Every listener that reports input to the module is here: the
// document's, and those of each dialog and control.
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

  // The modifier keys held with an event, as the module counts them.
  function modifiers(e) {
    var M = state.P.Modifier;
    return (e.shiftKey ? M.Shift : 0) | (e.ctrlKey ? M.Control : 0) | (e.altKey ? M.Alt : 0);
  }

  // The virtual-key code of a key event, 0 for a key without one: letters
  // and digits by their place on the keyboard, as the window system has
  // them whatever the layout; the keypad's digits after Numpad0; other keys
  // by name (P.Key).
  function virtualKey(e) {
    var keys = state.P.Key;
    var m = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(e.code || "");
    if (m) return (m[1] || m[2]).charCodeAt(0);
    m = /^Numpad([0-9])$/.exec(e.code || "");
    if (m) return keys.Numpad0 + Number(m[1]);
    var name = e.key === " " ? "Space" : e.key;
    return Object.prototype.hasOwnProperty.call(keys, name) ? keys[name] : 0;
  }

  // The character a key event types, 0 for none (a key's name is longer).
  function typed(e) {
    return e.key && Array.from(e.key).length === 1 ? e.key.codePointAt(0) : 0;
  }

  // The dialog keyboard's own key, from the module's one table: kept from
  // the browser here, since the module hears of it only later.
  function dialogKey(vk, mods) {
    var keys = state.P.DialogKeys;
    for (var i = 0; i < keys.length; i++)
      if (keys[i].key === vk && (mods & ~keys[i].ignored) === keys[i].mods) return keys[i];
    return null;
  }

  function onKey(e) {
    var P = state.P;
    if (state.menu) {
      fwWebMenu.key(e);
      return;
    }
    if (!page.modalUp() && page.topDialog() && ownKey(e, page.topDialog())) return;
    if (state.modals.length) {
      if (e.key === " " && e.altKey) e.preventDefault();   // no window menu over a modal window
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
    if (e.isComposing) return;   // an input method's, for the field
    var vk = virtualKey(e), mods = modifiers(e);
    var own = vk ? dialogKey(vk, mods) : null;
    if (own) {
      e.preventDefault();
      // The focus went elsewhere (the page was clicked): a key that acts
      // from the focused control first shows where the focus is, instead
      // of acting unseen.
      var d = state.dialogs.get(dlg);
      var f = d && d.focused;
      if (own.focused && f && f.isConnected && !f.disabled && !focusInside(d)) {
        page.focusQuietly(f);
        return;
      }
      post(P.Event.KeyDown, dlg, mods, vk);
      return;
    }
    // The rest goes on to the browser as well: the module takes what it does
    // not pass on (a digit while a button has the focus), and a control
    // there has no use for it.
    if (vk) post(P.Event.KeyDown, dlg, mods, vk);
    var ch = typed(e);
    if (ch) post(P.Event.Char, dlg, mods, ch);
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

  // Where an event is in a dialog's client pixels (the window may be
  // scaled to fit), packed; never left of or above it. A press that a
  // control takes from around it (the reach a touch has) is on the
  // control's nearest pixel, as the control is what it pressed.
  function clientPoint(dlg, client, e, onControl) {
    var P = state.P;
    var d = state.dialogs.get(dlg);
    var r = client.getBoundingClientRect();
    var s = r.width / d.w;
    var x = Math.max(0, Math.floor((e.clientX - r.left) / s)), y = Math.max(0, Math.floor((e.clientY - r.top) / s));
    var t = onControl && e.target && e.target.closest ? e.target.closest(".fw-button, .fw-edit, .fw-reach") : null;
    if (t && t.classList.contains("fw-reach")) t = t.control;
    var c = t && state.rects.get(t);
    if (c) {
      x = Math.min(Math.max(x, c.left), c.right - 1);
      y = Math.min(Math.max(y, c.top), c.bottom - 1);
    }
    return (x << P.Point.Shift) | (y & P.Point.Mask);
  }

  // A dialog's caption close box, and the presses on it: the left ones in
  // its client area, the right ones (the window menu) anywhere on it.
  function watchDialog(dlg, frame, client, close) {
    var P = state.P;
    // The close box takes no focus, as a caption's buttons do not.
    close.addEventListener("mousedown", function (e) { e.preventDefault(); });
    close.addEventListener("click", function () {
      if (page.takesInput(dlg)) post(P.Event.Close, dlg, dlg, 0);
    });
    client.addEventListener("mousedown", function (e) {
      if (e.button !== 0 || !page.takesInput(dlg)) return;
      post(P.Event.MouseDown, dlg, modifiers(e), clientPoint(dlg, client, e, true));
    });
    frame.addEventListener("contextmenu", function (e) {
      // The edit field keeps the browser's own menu (cut, copy, paste).
      if (e.target.tagName === "INPUT") return;
      e.preventDefault();
      if (!page.takesInput(dlg)) return;
      post(P.Event.MouseDown, dlg, modifiers(e) | P.Modifier.Right, clientPoint(dlg, client, e));
    });
  }

  // A push button's clicks; the focus of a button or an edit field, which
  // its dialog keeps on record.
  function watchControl(d, dlg, c, e, button) {
    var P = state.P;
    if (button) {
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
