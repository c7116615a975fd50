// The web port's page side: what its parts share (--pre-js, after the rules,
// before the parts). The state of the page's windows, the layers that take
// input, and the helpers that make elements. Windows are known by their
// address in the module; every number shared with the module (events,
// controls, keys, answers ...) comes from its table (web_protocol.h), handed
// over by fwWeb.start() before any other call. The parts are written without
// destructuring: the optimiser of the packaged toolchain mangles it in them.
//
// One layer of the page takes input at a time: the window menu when it is
// open, else the innermost in-page modal window (message box, file dialog,
// help), else the innermost dialog. Keys go to that layer alone and none of
// them reaches the browser's own handling unless the layer leaves it (Space
// and Enter pressing the focused button of a modal window); the layers under
// it are inert, out of reach of the pointer, the focus and screen readers.
var fwWebPage = (function () {
  "use strict";
  var state = {
    P: null,                   // the protocol's table
    // address -> {frame, client, canvas, backdrop, w, h, focused, live, acceptFiles, loadingNote}
    dialogs: new Map(),
    controls: new Map(),       // address -> element
    rects: new Map(),          // element -> its rectangle in the client area
    stack: [],                 // dialogs shown, innermost last
    modals: [],                // in-page message boxes, file dialogs, help: {el, frame, key(e)}
    menu: null,                // {el, dlg, back}: the window menu and the element to give the focus back to
    busy: null,                // the note that a large file is loading
    pointer: { x: -1, y: -1 }, // where the mouse was last seen, on the screen
    quiet: false,              // the program moves the focus itself: no event for it
  };
  var shutOut = [];            // the page's own controls made inert under a modal window
  var nextId = 0;
  var styled = false;

  function root() {
    return document.getElementById("fw-desktop") || document.body;
  }

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) fwWebTexts.setLabel(e, text);
    return e;
  }

  function uniqueId(e) {
    if (!e.id) e.id = "fw-" + ++nextId;
    return e.id;
  }

  function focusQuietly(e) {
    if (!e) return;
    state.quiet = true;
    try {
      e.focus({ preventScroll: true });
    } finally {
      state.quiet = false;
    }
  }

  // Runs fn once the page has painted what it shows now: before a long load,
  // during which the page cannot paint, or after the frame that should show
  // a new picture alone.
  function afterPaint(fn) {
    var done = false;
    function go() {
      if (!done) {
        done = true;
        fn();
      }
    }
    if (typeof requestAnimationFrame === "function") requestAnimationFrame(function () { setTimeout(go, 0); });
    setTimeout(go, 100);   // a hidden page paints no frames
  }

  // The port's style sheet (fw_web.css, in the module as fwWebStyle), in
  // the page's head once.
  function addStyle() {
    if (styled || typeof document === "undefined" || !document.head) return;
    var sheet = document.createElement("style");
    sheet.textContent = fwWebStyle;
    document.head.appendChild(sheet);
    styled = true;
  }

  // ---------------------------------------------------------------------
  // Layers

  function topDialog() {
    return state.stack.length ? state.stack[state.stack.length - 1] : 0;
  }

  // Input reaches only the innermost dialog, and none while an in-page
  // modal window or the menu is up.
  function takesInput(dlg) {
    return !state.menu && state.modals.length === 0 && dlg === topDialog();
  }

  // The element of the page that takes input now.
  function activeLayer() {
    if (state.modals.length) return state.modals[state.modals.length - 1].el;
    var d = state.dialogs.get(topDialog());
    return d ? d.backdrop || d.frame : null;
  }

  // A modal window is up: an in-page one, or a dialog with an owner.
  function modalUp() {
    var d = state.dialogs.get(topDialog());
    return state.modals.length > 0 || !!(d && d.backdrop);
  }

  // The page's own controls around the windows (outside the desktop).
  function ownControls() {
    var desk = root();
    if (desk === document.body) return [];
    return Array.prototype.slice.call(document.querySelectorAll("button, input, a[href]")).filter(function (e) {
      return !desk.contains(e) && !e.disabled && e.tabIndex >= 0 && e.offsetParent !== null;
    });
  }

  // Everything but the active layer (and the menu and the loading note over
  // it) is inert; under a modal window the page's own controls around the
  // windows are too, as out of reach of the keyboard as of the pointer.
  function updateLayers() {
    var top = activeLayer();
    var kids = root().children;
    for (var i = 0; i < kids.length; i++) {
      var k = kids[i];
      var free = !top || k === top || (state.menu && k === state.menu.el) || k === state.busy;
      if (k.inert !== !free) k.inert = !free;
    }
    if (modalUp()) {
      ownControls().forEach(function (e) {
        if (e.inert) return;
        e.inert = true;
        shutOut.push(e);
      });
    } else {
      shutOut.splice(0).forEach(function (e) { e.inert = false; });
    }
  }

  return {
    state: state,
    root: root,
    el: el,
    uniqueId: uniqueId,
    focusQuietly: focusQuietly,
    afterPaint: afterPaint,
    addStyle: addStyle,
    topDialog: topDialog,
    takesInput: takesInput,
    modalUp: modalUp,
    ownControls: ownControls,
    updateLayers: updateLayers,
  };
})();
