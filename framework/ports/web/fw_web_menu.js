// The web port's page side: a dialog's window menu, a popup of the
// program's items that takes the keys while it is open.
var fwWebMenu = (function () {
  "use strict";
  var page = fwWebPage, state = page.state;

  function items() {
    return Array.prototype.slice.call(state.menu.el.querySelectorAll("[role=menuitem]"));
  }

  function key(e) {
    e.preventDefault();
    e.stopPropagation();
    var list = items();
    var n = list.length;
    var i = list.indexOf(document.activeElement);
    if (e.key === "ArrowDown") page.focusQuietly(list[(i + 1) % n]);
    else if (e.key === "ArrowUp") page.focusQuietly(list[(i + n - 1) % n]);
    else if (e.key === "Home") page.focusQuietly(list[0]);
    else if (e.key === "End") page.focusQuietly(list[n - 1]);
    else if (e.key === "Enter") {
      if (i >= 0) choose(list[i]);
    } else if (e.key === "Escape" || (e.key === " " && e.altKey)) {
      close(true);
    }
  }

  function close(giveBack) {
    if (!state.menu) return;
    var m = state.menu;
    state.menu = null;
    m.el.remove();
    page.updateLayers();
    if (giveBack) page.focusQuietly(m.back);
  }

  function choose(item) {
    var dlg = state.menu.dlg;
    close(true);
    fwWebLoop.post(state.P.Event.SysCommand, dlg, dlg, Number(item.dataset.command));
  }

  // The menu at (x, y) of the dialog's client area, turned to the left or
  // upwards where the screen ends, as a popup menu does.
  function open(dlg, lines, x, y) {
    var d = state.dialogs.get(dlg);
    if (!d || !page.takesInput(dlg)) return;
    var el = page.el;
    var box = el("div", "fw-menu");
    box.setAttribute("role", "menu");
    box.setAttribute("aria-label", fwWebTexts.current.menu);
    lines.split("\n").forEach(function (line) {
      if (!line) return;
      if (line === "-") {
        box.appendChild(el("div", "fw-separator")).setAttribute("role", "separator");
        return;
      }
      var tab = line.indexOf("\t");
      var item = el("div", "fw-menu-item", line.slice(tab + 1).replace(/&(.)/g, "$1"));
      item.setAttribute("role", "menuitem");
      item.tabIndex = -1;
      item.dataset.command = line.slice(0, tab);
      item.addEventListener("click", function () { if (state.menu) choose(item); });
      item.addEventListener("mousemove", function (e) {
        // The page reports moves of a pointer that stood still when the menu
        // appeared under it: only a real move takes the keyboard's choice.
        var pointer = state.pointer;
        if (e.screenX === pointer.x && e.screenY === pointer.y) return;
        pointer.x = e.screenX;
        pointer.y = e.screenY;
        page.focusQuietly(item);
      });
      box.appendChild(item);
    });
    state.menu = { el: box, dlg: dlg, back: d.focused };
    page.root().appendChild(box);
    var r = d.client.getBoundingClientRect();
    var s = r.width / d.w;
    var px = r.left + x * s, py = r.top + y * s;
    var vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    var mw = box.offsetWidth, mh = box.offsetHeight;
    if (px + mw > vw) px = Math.max(0, px - mw > 0 ? px - mw : vw - mw);
    if (py + mh > vh) py = Math.max(0, py - mh > 0 ? py - mh : vh - mh);
    box.style.left = px + "px";
    box.style.top = py + "px";
    page.updateLayers();
    page.focusQuietly(box.querySelector("[role=menuitem]"));
  }

  return { open: open, close: close, key: key };
})();
