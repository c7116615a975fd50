// The web port's page side, inside the module (--pre-js, after
// fw_web_fit.js and fw_web_upload.js). It builds the dialogs' DOM, queues
// the user's input and the timers' ticks for the program, and shows the
// in-page modal windows and the window menu. Windows are known by their
// address in the module; every number shared with the module (events,
// controls, keys, answers ...) comes from its table (web_protocol.h),
// handed over by start() before any other call. Written without
// destructuring: the optimiser of the packaged toolchain mangles it in this
// file.
//
// One layer of the page takes input at a time: the window menu when it is
// open, else the innermost in-page modal window (message box, file dialog,
// help), else the innermost dialog. Keys go to that layer alone and none of
// them reaches the browser's own handling unless the layer leaves it (Space
// and Enter pressing the focused button of a modal window); the layers under
// it are inert, out of reach of the pointer, the focus and screen readers.
var fwWeb = (function () {
  "use strict";
  var P = null;              // the protocol's table
  var TEXT_FONT = "bold 12px 'DejaVu Sans', sans-serif";
  // The port's own texts (those a system gives its dialogs), in each
  // language it has; the first is spoken when the user prefers none of them.
  var TEXTS = {
    ru: {
      close: "\u0417\u0430\u043a\u0440\u044b\u0442\u044c",                                 // Закрыть
      open: "\u041e\u0442\u043a\u0440\u044b\u0442\u044c",                                  // Открыть
      cancel: "\u041e\u0442\u043c\u0435\u043d\u0430",                                      // Отмена
      yes: "\u0414\u0430",
      no: "\u041d\u0435\u0442",
      examples: "\u041f\u0440\u0438\u043c\u0435\u0440\u044b:",                              // Примеры:
      local: "\u0424\u0430\u0439\u043b \u0441 \u043a\u043e\u043c\u043f\u044c\u044e\u0442\u0435\u0440\u0430\u2026",
      reading: function (name) {                                                        // Чтение файла «name»…
        return "\u0427\u0442\u0435\u043d\u0438\u0435 \u0444\u0430\u0439\u043b\u0430 \u00ab" + name + "\u00bb\u2026";
      },
      loading: "\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0430 \u0433\u0440\u0430\u0444\u0430\u2026",  // Загрузка графа…
      menu: "\u041c\u0435\u043d\u044e \u043e\u043a\u043d\u0430",                            // Меню окна
    },
    en: {
      close: "Close",
      open: "Open",
      cancel: "Cancel",
      yes: "Yes",
      no: "No",
      examples: "Examples:",
      local: "File from this computer\u2026",
      reading: function (name) { return "Reading \u201c" + name + "\u201d\u2026"; },
      loading: "Loading the graph\u2026",
      menu: "Window menu",
    },
  };
  var languages = null;      // the user's preferred languages, as the page gives them
  var TEXT = TEXTS.ru;
  // A chosen file this large keeps the program loading for a noticeable
  // while: the page says so before handing it over.
  var BUSY_BYTES = 4 * 1024 * 1024;
  // How far past its edges a control takes a finger's touch, in its
  // window's pixels.
  var TOUCH_REACH = 16;

  // The page's timers fire no sooner than a millisecond after they are set,
  // and a task after an input often waits for the next frame, where a
  // program asking for the shortest period wants its tick as soon as the
  // events before it are taken and the window repainted.
  var SHORTEST_MS = 1;

  var queue = [];
  var wake = null;
  var prompt = [];           // first ticks of shortest timers, run when the script ends
  var promptRoundDone = false;   // this task had its round of them
  var dialogs = new Map();   // address -> {frame, client, canvas, backdrop, w, h, focused, live}
  var controls = new Map();  // address -> element
  var rects = new Map();     // element -> its rectangle in the client area
  var stack = [];            // dialogs shown, innermost last
  var modals = [];           // in-page message boxes, file dialogs, help: {el, frame, key(e)}
  var menu = null;           // {el, dlg, back}: the window menu and the element to give the focus back to
  var timers = new Map();    // "window:id" -> {handle, queued}
  var chosen = new Map();    // file dialog or drop token -> {path, bytes}: what the module takes
  var uploads = [];          // paths of chosen files the module is loading: released when it next waits
  var dropping = false;      // a dropped file is being read
  var given = null;          // a file the page gave while no dialog took files: {path, bytes}
  var takenListeners = [];   // told of each file the module takes
  var argumentSource = null; // the program's arguments, from the page
  var nextDrop = 0;          // drops' tokens count down from -1, apart from the module's
  var shutOut = [];          // the page's own controls made inert under a modal window
  var ownSize = false;       // windows at their own size, past the screen's width, not fitted to it
  var fitListeners = [];     // told after each fit of a main window whether the screen made it smaller
  var busy = null;           // the note that a large file is loading
  var swallowClick = false;  // the click of the press that closed the menu does nothing more
  var pointer = { x: -1, y: -1 };   // where the mouse was last seen, on the screen
  var scratch = null;
  var quiet = false;         // the program moves the focus itself: no event for it
  var nextId = 0;

  function root() {
    return document.getElementById("fw-desktop") || document.body;
  }

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) setLabel(e, text);
    return e;
  }

  function uniqueId(e) {
    if (!e.id) e.id = "fw-" + ++nextId;
    return e.id;
  }

  // The first of the languages named (BCP 47 tags or locale names) that
  // the table has, else its first.
  function firstOf(names, table) {
    for (var i = 0; i < names.length; i++) {
      var code = String(names[i]).toLowerCase().split(/[-_.@]/)[0];
      if (Object.prototype.hasOwnProperty.call(table, code)) return code;
    }
    return Object.keys(table)[0];
  }

  function preferred() {
    if (languages) return languages;
    var nav = typeof navigator !== "undefined" ? navigator : {};
    return nav.languages && nav.languages.length ? Array.prototype.slice.call(nav.languages)
         : nav.language ? [nav.language] : [];
  }

  function speak(names) {
    TEXT = TEXTS[firstOf(names, TEXTS)];
  }

  // A text of the other language than the page's (Russian unless it says)
  // is marked as such for screen readers: English by Latin letters alone,
  // Russian by Cyrillic.
  function langOf(text) {
    if (document.documentElement.lang === "en") return /[\u0400-\u04ff]/.test(text) ? "ru" : "";
    return /[A-Za-z]/.test(text) && !/[\u0400-\u04ff]/.test(text) ? "en" : "";
  }

  function setLabel(e, text) {
    e.textContent = text;
    var lang = langOf(text);
    if (lang) e.lang = lang;
    else e.removeAttribute("lang");
  }

  // A string of the page copied into the module's memory, for the module to
  // free (web_js.cpp's calls that return one).
  function toModule(s) {
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  }

  function focusQuietly(e) {
    if (!e) return;
    quiet = true;
    try {
      e.focus({ preventScroll: true });
    } finally {
      quiet = false;
    }
  }

  function post(kind, dlg, w, value, key) {
    // Anything but a tick comes from a task of its own: a new round of
    // prompt ticks may follow it, whatever the reset's timer still waits for.
    if (kind !== P.Event.Timer) promptRoundDone = false;
    queue.push({ kind: kind, dlg: dlg, w: w, value: value, key: key });
    if (wake) {
      var resume = wake;
      wake = null;
      resume();
    }
  }

  // Runs tick once the script running now has ended (the module waits
  // then: it has taken the events queued and repainted), in the same task,
  // so that no frame and no other task of the browser comes between. One
  // round a task: a timer set again from its tick gets the interval, and
  // the page is never starved.
  function tickPromptly(tick) {
    if (promptRoundDone) return false;
    prompt.push(tick);
    if (prompt.length > 1) return true;
    Promise.resolve().then(function () {
      var ticks = prompt;
      prompt = [];
      promptRoundDone = true;
      setTimeout(function () { promptRoundDone = false; }, 0);
      ticks.forEach(function (f) { f(); });
    });
    return true;
  }

  // Timers whose first tick is prompt: their interval starts once the
  // module has taken that tick and waits again, if it has not killed them
  // (a redraw request's timer is killed in its tick, and never makes one).
  var intervalsDue = [];
  function startIntervals() {
    intervalsDue = intervalsDue.filter(function (due) {
      var t = due.timer;
      if (timers.get(due.key) !== t) return false;
      if (!t.prompted) return true;
      t.handle = setInterval(due.tick, due.ms);
      return false;
    });
  }

  function topDialog() {
    return stack.length ? stack[stack.length - 1] : 0;
  }

  // Input reaches only the innermost dialog, and none while an in-page
  // modal window or the menu is up.
  function takesInput(dlg) {
    return !menu && modals.length === 0 && dlg === topDialog();
  }

  // ---------------------------------------------------------------------
  // Layers

  // The element of the page that takes input now.
  function activeLayer() {
    if (modals.length) return modals[modals.length - 1].el;
    var d = dialogs.get(topDialog());
    return d ? d.backdrop || d.frame : null;
  }

  // A modal window is up: an in-page one, or a dialog with an owner.
  function modalUp() {
    var d = dialogs.get(topDialog());
    return modals.length > 0 || !!(d && d.backdrop);
  }

  // Everything but the active layer (and the menu and the loading note over
  // it) is inert; under a modal window the page's own controls around the
  // windows are too, as out of reach of the keyboard as of the pointer.
  function updateLayers() {
    var top = activeLayer();
    var kids = root().children;
    for (var i = 0; i < kids.length; i++) {
      var k = kids[i];
      var free = !top || k === top || (menu && k === menu.el) || k === busy;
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

  // ---------------------------------------------------------------------
  // Keys and the pointer

  function focusInside(d) {
    var a = document.activeElement;
    return !!a && a !== document.body && d.frame.contains(a);
  }

  // The page's own controls around the windows (outside the desktop).
  function ownControls() {
    var desk = root();
    if (desk === document.body) return [];
    return Array.prototype.slice.call(document.querySelectorAll("button, input, a[href]")).filter(function (e) {
      return !desk.contains(e) && !e.disabled && e.tabIndex >= 0 && e.offsetParent !== null;
    });
  }

  // F6 moves the focus between the innermost window and the page's own
  // controls, as it moves between a browser's panes; Tab leaves the page's
  // own controls at either end for the window. Other keys there are the
  // page's.
  function ownKey(e, dlg) {
    // Only F6 and keys on the page's own controls are the page's: the
    // controls, whose query may lay the page out, are looked for then alone.
    var desk = root();
    if (e.key !== "F6" && (desk === document.body || desk.contains(e.target))) return false;
    var own = ownControls();
    var i = own.indexOf(e.target);
    var d = dialogs.get(dlg);
    var back = d && d.focused && d.focused.isConnected && !d.focused.disabled ? d.focused : null;
    if (e.key === "F6" && own.length) {
      e.preventDefault();
      if (i >= 0) focusQuietly(back);
      else focusQuietly(own[0]);
      return true;
    }
    if (i < 0) return false;
    if (e.key === "Tab" && back && (e.shiftKey ? i === 0 : i === own.length - 1)) {
      e.preventDefault();
      focusQuietly(back);
    }
    return true;
  }

  function onKey(e) {
    if (menu) {
      menuKey(e);
      return;
    }
    if (!modalUp() && topDialog() && ownKey(e, topDialog())) return;
    var altSpace = e.key === " " && e.altKey;
    if (modals.length) {
      if (altSpace) e.preventDefault();   // no window menu over a modal window
      else modals[modals.length - 1].key(e);
      return;
    }
    var dlg = topDialog();
    if (!dlg) return;
    // No way out of a modal dialog to the page's own controls.
    if (e.key === "F6" && modalUp()) {
      e.preventDefault();
      return;
    }
    if (altSpace) {
      e.preventDefault();
      if (takesInput(dlg)) post(P.Event.Menu, dlg, dlg, 0);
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
    var d = dialogs.get(dlg);
    var f = d && d.focused;
    if (key !== P.Key.Escape && key !== P.Key.F1 && f && f.isConnected && !f.disabled && !focusInside(d)) {
      focusQuietly(f);
      return;
    }
    post(P.Event.Key, dlg, dlg, key);
  }

  function interactive(target) {
    return target && target.closest && target.closest("button, input, label, iframe, a, [role=menuitem]");
  }

  function onPress(e) {
    if (menu && !menu.el.contains(e.target)) {
      // A press outside the menu closes it and does nothing else.
      e.preventDefault();
      e.stopPropagation();
      closeMenu(true);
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
    if (!menu) return;
    // The menu's own items have no menu of the browser's; a right press
    // outside closes the menu and does nothing else.
    e.preventDefault();
    e.stopPropagation();
    if (!menu.el.contains(e.target)) closeMenu(true);
  }

  if (typeof document !== "undefined" && document.addEventListener) {
    document.addEventListener("mousemove", function (e) {
      if (!menu) {
        pointer.x = e.screenX;
        pointer.y = e.screenY;
      }
    }, true);
    document.addEventListener("keydown", onKey);
    document.addEventListener("mousedown", onPress, true);
    document.addEventListener("click", onClick, true);
    document.addEventListener("contextmenu", onContextMenu, true);
    document.addEventListener("dragover", onDragOver);
    document.addEventListener("drop", onDrop);
  }

  // ---------------------------------------------------------------------
  // Files dropped anywhere on the page

  function carriesFiles(e) {
    var types = e.dataTransfer && e.dataTransfer.types;
    return !!types && Array.prototype.indexOf.call(types, "Files") >= 0;
  }

  // The innermost dialog, when it takes input and files now: files go to it
  // alone, as to the window under the pointer of a desktop.
  function fileTaker() {
    var dlg = topDialog();
    var d = dialogs.get(dlg);
    return d && d.acceptFiles && takesInput(dlg) ? dlg : 0;
  }

  // The page never opens a file dropped on it in place of itself: a drop
  // no window takes is refused.
  function onDragOver(e) {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = fileTaker() && !dropping ? "copy" : "none";
  }

  function onDrop(e) {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    var dlg = fileTaker();
    var f = e.dataTransfer.files && e.dataTransfer.files[0];
    if (!dlg || !f || dropping) return;
    // Where on the window it landed, in its own pixels.
    var d = dialogs.get(dlg);
    var r = d.client.getBoundingClientRect();
    var s = r.width / d.w || 1;
    var at = { x: Math.round((e.clientX - r.left) / s), y: Math.round((e.clientY - r.top) / s) };
    var name = safeName(f.name);
    var label = TEXT.reading(name);
    var told = false;
    dropping = true;
    // A folder of its own: a file dialog may read a file of the same name meanwhile.
    storeChosen(f, "/drop/" + name, function (done, total) {
      // Only a file of several pieces takes long enough to be told.
      if (total <= fwWebUpload.PIECE) return;
      told = true;
      showBusy(label + " " + Math.floor(done * 100 / total) + "%");
    }, function () { return false; }).then(function (file) {
      dropping = false;
      // Taken only by the window that took the drop, if it still takes files.
      if (fileTaker() !== dlg) {
        release(file.path);
        if (told && busy) {
          busy.remove();
          busy = null;
        }
        return;
      }
      function hand() {
        if (busy) busy.fwAnswered = true;
        postFile(dlg, file, at, true);
      }
      if (!file.large) {
        hand();
        return;
      }
      showBusy(TEXT.loading);
      afterPaint(hand);
    });
  }

  // The file goes to the dialog as a drop at the point at; an own file is
  // let go of once the module has taken it.
  function postFile(dlg, file, at, own) {
    var token = --nextDrop;
    chosen.set(token, file);
    if (own) uploads.push(file.path);
    post(P.Event.Drop, dlg, token, ((at.x & P.Point.Mask) << P.Point.Shift) | (at.y & P.Point.Mask));
  }

  function release(path) {
    try { FS.unlink(path); } catch (err) { /* never made */ }
  }

  // A file the page gives (not dropped by the user) waits for a dialog that
  // takes files: the newest one only.
  function deliverGiven() {
    var dlg = given && fileTaker();
    if (!dlg) return;
    var file = given;
    given = null;
    postFile(dlg, file, { x: 0, y: 0 }, !!file.bytes);
  }

  // ---------------------------------------------------------------------
  // The window menu

  function menuItems() {
    return Array.prototype.slice.call(menu.el.querySelectorAll("[role=menuitem]"));
  }

  function menuKey(e) {
    e.preventDefault();
    e.stopPropagation();
    var items = menuItems();
    var n = items.length;
    var i = items.indexOf(document.activeElement);
    if (e.key === "ArrowDown") focusQuietly(items[(i + 1) % n]);
    else if (e.key === "ArrowUp") focusQuietly(items[(i + n - 1) % n]);
    else if (e.key === "Home") focusQuietly(items[0]);
    else if (e.key === "End") focusQuietly(items[n - 1]);
    else if (e.key === "Enter") {
      if (i >= 0) chooseItem(items[i]);
    } else if (e.key === "Escape" || (e.key === " " && e.altKey)) {
      closeMenu(true);
    }
  }

  function closeMenu(giveBack) {
    if (!menu) return;
    var m = menu;
    menu = null;
    m.el.remove();
    updateLayers();
    if (giveBack) focusQuietly(m.back);
  }

  function chooseItem(item) {
    var dlg = menu.dlg;
    closeMenu(true);
    post(P.Event.SysCommand, dlg, dlg, Number(item.dataset.command));
  }

  // The menu at (x, y) of the dialog's client area, turned to the left or
  // upwards where the screen ends, as a popup menu does.
  function openMenu(dlg, items, x, y) {
    var d = dialogs.get(dlg);
    if (!d || !takesInput(dlg)) return;
    var box = el("div", "fw-menu");
    box.setAttribute("role", "menu");
    box.setAttribute("aria-label", TEXT.menu);
    items.split("\n").forEach(function (line) {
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
      item.addEventListener("click", function () { if (menu) chooseItem(item); });
      item.addEventListener("mousemove", function (e) {
        // The page reports moves of a pointer that stood still when the menu
        // appeared under it: only a real move takes the keyboard's choice.
        if (e.screenX === pointer.x && e.screenY === pointer.y) return;
        pointer.x = e.screenX;
        pointer.y = e.screenY;
        focusQuietly(item);
      });
      box.appendChild(item);
    });
    menu = { el: box, dlg: dlg, back: d.focused };
    root().appendChild(box);
    var r = d.client.getBoundingClientRect();
    var s = r.width / d.w;
    var px = r.left + x * s, py = r.top + y * s;
    var vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    var mw = box.offsetWidth, mh = box.offsetHeight;
    if (px + mw > vw) px = Math.max(0, px - mw > 0 ? px - mw : vw - mw);
    if (py + mh > vh) py = Math.max(0, py - mh > 0 ? py - mh : vh - mh);
    box.style.left = px + "px";
    box.style.top = py + "px";
    updateLayers();
    focusQuietly(box.querySelector("[role=menuitem]"));
  }

  // ---------------------------------------------------------------------
  // In-page modal windows: a frame with a caption over a backdrop

  function focusables(m) {
    return Array.prototype.slice.call(m.frame.querySelectorAll("button, input:not([type=file]), iframe"))
      .filter(function (e) { return !e.disabled && !e.hidden && e.offsetParent !== null; });
  }

  function activeIn(m) {
    var a = document.activeElement;
    return a && m.frame.contains(a) ? a : null;
  }

  // The keys of a modal window: Escape dismisses it, Tab goes round its own
  // controls, Enter presses the focused button (else does what the window
  // says), Space presses only a button of its own; no F1, and no F6 out of it.
  function modalKey(m, e) {
    var a = activeIn(m);
    if (e.key === "Escape") {
      e.preventDefault();
      m.dismiss();
    } else if (e.key === "Tab") {
      e.preventDefault();
      var list = focusables(m);
      if (!list.length) return;
      var i = list.indexOf(a);
      focusQuietly(list[i < 0 ? 0 : (i + (e.shiftKey ? list.length - 1 : 1)) % list.length]);
    } else if (e.key === "F1" || e.key === "F6") {
      e.preventDefault();
    } else if (e.key === "Enter") {
      e.preventDefault();
      if (a && a.tagName === "BUTTON") a.click();
      else if (m.enter) m.enter();
    } else if (e.key === " " && !(a && a.tagName === "BUTTON")) {
      e.preventDefault();
    }
  }

  function openModal(caption, cls, role) {
    var backdrop = el("div", "fw-backdrop");
    var frame = el("div", "fw-window fw-modal " + cls);
    frame.setAttribute("role", role || "dialog");
    frame.setAttribute("aria-modal", "true");
    var title = el("div", "fw-title");
    var text = el("span", "fw-caption", caption);
    frame.setAttribute("aria-labelledby", uniqueId(text));
    title.appendChild(text);
    frame.appendChild(title);
    backdrop.appendChild(frame);
    var m = { el: backdrop, frame: frame, title: text, closed: false };
    m.key = function (e) { modalKey(m, e); };
    closeMenu(false);
    root().appendChild(backdrop);
    modals.push(m);
    updateLayers();
    return m;
  }

  function closeModal(m, token, answer) {
    var i = modals.indexOf(m);
    if (i < 0) return;
    m.closed = true;
    modals.splice(i, 1);
    m.el.remove();
    updateLayers();
    post(P.Event.Answer, 0, token, answer);
  }

  function addButtons(m, labels, token) {
    var row = el("div", "fw-buttons");
    var first = null;
    labels.forEach(function (b) {
      var button = el("button", "fw-button", b[0]);
      button.type = "button";
      button.addEventListener("click", function () { closeModal(m, token, b[1]); });
      row.appendChild(button);
      if (!first) first = button;
    });
    m.frame.appendChild(row);
    return first;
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

  // The note over the page while a file is read or loaded.
  function showBusy(text) {
    if (busy) {
      if (busy.textContent !== text) setLabel(busy, text);
      return;
    }
    busy = el("div", "fw-busy", text);
    busy.setAttribute("role", "status");
    root().appendChild(busy);
    updateLayers();
  }

  // A file name as one name of the module's file system.
  function safeName(name) {
    return String(name).replace(/[\/\\]/g, "_").replace(/^\.\.?$/, "_") || "file";
  }

  // Reads file (a Blob) in pieces into the module's file system at path.
  // Resolves to {path, bytes, large}: bytes null when it could not be read
  // or stored (the path then names nothing: a failed load).
  function storeChosen(file, path, progress, stopped) {
    return fwWebUpload.read(file, progress, stopped).then(function (bytes) {
      if (stopped()) return { path: path, bytes: null, large: false };
      try { FS.mkdir(path.slice(0, path.lastIndexOf("/"))); } catch (err) { /* there already */ }
      try {
        FS.writeFile(path, bytes, { canOwn: true });
      } catch (err) {
        return { path: path, bytes: null, large: false };
      }
      return { path: path, bytes: bytes, large: bytes.length >= BUSY_BYTES };
    }, function () {
      return { path: path, bytes: null, large: false };
    });
  }

  // What the module was handed while it worked is no longer needed once it
  // waits for input again: the bytes of a loaded file, the loading note
  // (once the file is handed over).
  function idle() {
    uploads.splice(0).forEach(release);
    if (busy && busy.fwAnswered) {
      busy.remove();
      busy = null;
    }
    deliverGiven();
  }

  // ---------------------------------------------------------------------
  // Fitting the dialogs to the screen

  // The windows are fitted just before the page's next frame, when it lays
  // itself out anyway: measuring the page sooner would make it lay itself
  // out before the program has shown its first picture.
  var fitting = false;
  function fitSoon() {
    if (fitting || typeof requestAnimationFrame !== "function") return;
    fitting = true;
    requestAnimationFrame(function () {
      fitting = false;
      dialogs.forEach(fit);
    });
  }

  // Scales the dialog's window, and puts its picture on whole device pixels:
  // a picture pixel half a device pixel off would be sampled twice or not at
  // all. The picture's own corner is measured, not the frame's: the browser
  // keeps the frame's border one CSS pixel wide at any zoom, a fraction of a
  // device pixel at most ratios.
  function fit(d) {
    if (d.frame.hidden || !d.frame.isConnected) return;
    var room = document.documentElement.clientWidth - 16;
    var ratio = window.devicePixelRatio || 1;
    var s = fwWebFit.scaleFor(d.w + 2, room, ratio);
    var own = fwWebFit.scaleFor(d.w + 2, Infinity, ratio);
    if (!d.backdrop) fitListeners.forEach(function (fn) { fn(s.scale < own.scale); });
    if (ownSize) s = own;
    var zoom = String(s.scale);
    if (d.frame.style.zoom !== zoom) d.frame.style.zoom = zoom;
    d.frame.classList.toggle("fw-uneven", !s.whole);
    d.frame.style.left = d.frame.style.top = "";
    var r = d.canvas.getBoundingClientRect();
    var x = (r.left + window.scrollX) * ratio, y = (r.top + window.scrollY) * ratio;
    // The window's own zoom scales these lengths too.
    var dx = (Math.round(x) - x) / ratio / s.scale, dy = (Math.round(y) - y) / ratio / s.scale;
    if (dx) d.frame.style.left = dx + "px";
    if (dy) d.frame.style.top = dy + "px";
  }

  // Fits again when the window or its pixel density (the zoom) changes.
  function watchScreen() {
    if (typeof window === "undefined" || !window.addEventListener) return;
    window.addEventListener("resize", fitSoon);
    (function watchRatio() {
      if (!window.matchMedia) return;
      var q = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
      q.addEventListener("change", function () {
        fitSoon();
        watchRatio();
      }, { once: true });
    })();
  }
  watchScreen();

  // Lets each push button and edit field take touches around it.
  function setReaches(d) {
    var list = [];
    d.client.querySelectorAll(".fw-button, .fw-edit").forEach(function (e) {
      if (rects.has(e)) list.push(e);
    });
    var out = fwWebFit.reaches(list.map(function (e) { return rects.get(e); }),
                               { left: 0, top: 0, right: d.w, bottom: d.h }, TOUCH_REACH);
    list.forEach(function (e, i) {
      var r = out[i], c = rects.get(e);
      if (e.tagName === "INPUT") {
        place(e.previousSibling, c.left - r.left, c.top - r.top, c.right - c.left + r.left + r.right,
              c.bottom - c.top + r.top + r.bottom);
      } else {
        e.style.setProperty("--reach", -r.top + "px " + -r.right + "px " + -r.bottom + "px " + -r.left + "px");
      }
    });
  }

  // Group boxes hold, for screen readers, the controls inside them.
  function setGroups(d) {
    d.client.querySelectorAll(".fw-group").forEach(function (g) {
      var r = rects.get(g), owned = [];
      d.client.querySelectorAll(".fw-button, .fw-edit").forEach(function (e) {
        var c = rects.get(e);
        if (c && c.left >= r.left && c.right <= r.right && c.top >= r.top && c.bottom <= r.bottom) owned.push(uniqueId(e));
      });
      if (owned.length) g.setAttribute("aria-owns", owned.join(" "));
    });
  }

  // ---------------------------------------------------------------------

  return {
    toModule: toModule,

    start: function (protocol) {
      P = protocol;
      speak(preferred());
    },

    // The user's languages, most preferred first, in place of the
    // browser's: the page's own choice may come first.
    setLanguages: function (names) {
      languages = names.slice();
      speak(languages);
    },

    // The preferred languages, one a line, for the program to choose from.
    languages: function () {
      return preferred().filter(function (n) { return n && String(n).indexOf("\n") < 0; }).join("\n");
    },

    wait: function () {
      idle();
      if (intervalsDue.length) startIntervals();
      return new Promise(function (resolve) {
        if (queue.length) resolve();
        else wake = resolve;
      });
    },

    next: function (out) {
      var ev = queue.shift();
      if (!ev) return 0;
      if (ev.kind === P.Event.Timer) {
        var t = timers.get(ev.key);
        if (t) t.queued = false;
      }
      var i = out >> 2;
      HEAP32[i] = ev.kind;
      HEAP32[i + 1] = ev.dlg;
      HEAP32[i + 2] = ev.w;
      HEAP32[i + 3] = ev.value;
      return 1;
    },

    createDialog: function (dlg, owner, caption, w, h) {
      var frame = el("div", "fw-window");
      frame.setAttribute("role", "dialog");
      frame.hidden = true;
      var title = el("div", "fw-title");
      var text = el("span", "fw-caption", caption);
      frame.setAttribute("aria-labelledby", uniqueId(text));
      var close = el("button", "fw-close", "\u00d7");
      close.type = "button";
      close.tabIndex = -1;
      close.title = TEXT.close;
      close.setAttribute("aria-label", TEXT.close);
      // The close box takes no focus, as a caption's buttons do not.
      close.addEventListener("mousedown", function (e) { e.preventDefault(); });
      close.addEventListener("click", function () {
        if (takesInput(dlg)) post(P.Event.Close, dlg, dlg, 0);
      });
      title.appendChild(text);
      title.appendChild(close);
      var client = el("div", "fw-client");
      client.style.width = w + "px";
      client.style.height = h + "px";
      var canvas = el("canvas", "fw-picture");
      canvas.width = w;
      canvas.height = h;
      canvas.setAttribute("aria-hidden", "true");
      client.appendChild(canvas);
      frame.addEventListener("contextmenu", function (e) {
        // The edit field keeps the browser's own menu (cut, copy, paste).
        if (e.target.tagName === "INPUT") return;
        e.preventDefault();
        if (!takesInput(dlg)) return;
        var d = dialogs.get(dlg);
        var r = client.getBoundingClientRect();
        var s = r.width / d.w;
        var x = Math.max(0, Math.round((e.clientX - r.left) / s)), y = Math.max(0, Math.round((e.clientY - r.top) / s));
        post(P.Event.Menu, dlg, dlg, (x << P.Point.Shift) | (y & P.Point.Mask));
      });
      frame.appendChild(title);
      frame.appendChild(client);
      var backdrop = null;
      if (owner) {
        frame.setAttribute("aria-modal", "true");
        backdrop = el("div", "fw-backdrop");
        backdrop.hidden = true;
        backdrop.appendChild(frame);
        root().appendChild(backdrop);
      } else {
        root().appendChild(frame);
      }
      var d = { frame: frame, title: text, client: client, canvas: canvas, backdrop: backdrop, w: w, h: h,
                ctx: canvas.getContext("2d"), focused: null, live: null, cleared: false };
      // A context the browser lost comes back empty: the next picture says so.
      canvas.addEventListener("contextrestored", function () { d.cleared = true; });
      dialogs.set(dlg, d);
    },

    createControl: function (dlg, c, id, kind, x, y, w, h, align, name) {
      var d = dialogs.get(dlg);
      if (!d) return;
      var C = P.Control;
      var button = kind === C.PushButton || kind === C.DefaultButton;
      var e;
      if (button) {
        e = el("button", "fw-button" + (kind === C.DefaultButton ? " fw-default" : ""));
        e.type = "button";
        e.addEventListener("mousedown", function (ev) {
          if (ev.button === 0 && takesInput(dlg)) post(P.Event.Press, dlg, c, 0);
        });
        e.addEventListener("click", function () {
          if (takesInput(dlg)) post(P.Event.Click, dlg, c, 0);
        });
      } else if (kind === C.Edit) {
        e = el("input", "fw-edit");
        e.type = "text";
        e.spellcheck = false;
        e.autocomplete = "off";
        // A finger's touch around the field focuses it too.
        var reach = el("label", "fw-reach");
        reach.htmlFor = uniqueId(e);
        reach.setAttribute("aria-hidden", "true");
        place(reach, x, y, w, h);
        d.client.appendChild(reach);
      } else if (kind === C.GroupBox) {
        e = el("fieldset", "fw-group");
        e.appendChild(el("legend", "", ""));
      } else if (kind === C.Frame) {
        e = el("div", "fw-frame");
      } else if (kind === C.Icon) {
        e = el("canvas", "fw-icon-image");
        e.setAttribute("aria-hidden", "true");
      } else {
        e = el("div", "fw-static");
        e.style.textAlign = align === P.Align.Center ? "center" : align === P.Align.Right ? "right" : "left";
      }
      if (button || kind === C.Edit) {
        e.tabIndex = -1;   // the program keeps the Tab order
        e.addEventListener("focus", function () {
          d.focused = e;
          if (!quiet && takesInput(dlg)) post(P.Event.Focus, dlg, c, 0);
        });
      }
      if (name) e.setAttribute("aria-label", name);
      e.dataset.id = String(id);
      place(e, x, y, w, h);
      rects.set(e, { left: x, top: y, right: x + w, bottom: y + h });
      d.client.appendChild(e);
      controls.set(c, e);
    },

    showDialog: function (dlg) {
      var d = dialogs.get(dlg);
      if (!d) return;
      setReaches(d);
      setGroups(d);
      d.frame.hidden = false;
      if (d.backdrop) d.backdrop.hidden = false;
      fitSoon();
      stack.push(dlg);
      closeMenu(false);
      updateLayers();
      d.frame.dataset.shown = "1";
    },

    destroyDialog: function (dlg) {
      var d = dialogs.get(dlg);
      if (!d) return;
      d.client.querySelectorAll("[data-id]").forEach(function (e) {
        rects.delete(e);
        controls.forEach(function (v, k) { if (v === e) controls.delete(k); });
      });
      (d.backdrop || d.frame).remove();
      dialogs.delete(dlg);
      var i = stack.indexOf(dlg);
      if (i >= 0) stack.splice(i, 1);
      queue = queue.filter(function (ev) { return ev.dlg !== dlg; });
      if (menu && menu.dlg === dlg) closeMenu(false);
      updateLayers();
    },

    setText: function (w, text) {
      var d = dialogs.get(w);
      if (d) {
        if (d.title.textContent !== text) setLabel(d.title, text);
        return;
      }
      var e = controls.get(w);
      if (!e) return;
      if (e.tagName === "INPUT") {
        if (e.value !== text) e.value = text;
      } else if (e.tagName === "FIELDSET") {
        if (e.firstChild.textContent !== text) setLabel(e.firstChild, text);
      } else if (e.classList.contains("fw-frame")) {
        describe(e, text);
      } else if (e.textContent !== text) {
        setLabel(e, text);
      }
    },

    readText: function (w) {
      var e = controls.get(w);
      return e && e.tagName === "INPUT" ? e.value : "";
    },

    // An icon shown at its own size, from the control's corner.
    setIcon: function (w, iw, ih, rgba) {
      var e = controls.get(w);
      if (!e || e.tagName !== "CANVAS") return;
      e.width = iw;
      e.height = ih;
      e.style.width = iw + "px";
      e.style.height = ih + "px";
      e.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + iw * ih * 4).buffer), iw, ih), 0, 0);
    },

    setEnabled: function (w, on) {
      var e = controls.get(w);
      if (!e || e.disabled === !on) return;
      e.disabled = !on;
      e.classList.toggle("fw-disabled", !on);
    },

    setVisible: function (w, on) {
      var e = controls.get(w);
      if (e && e.hidden === on) e.hidden = !on;
    },

    // The field takes whole numbers: phones offer their number keys.
    setNumeric: function (w) {
      var e = controls.get(w);
      if (e && e.inputMode !== "numeric") e.inputMode = "numeric";
    },

    // A dialog not shown yet only notes its control: focusing makes the page
    // lay itself out, and showing the dialog focuses the control anyway.
    focus: function (w) {
      var e = controls.get(w);
      if (!e) return;
      var hidden = false;
      dialogs.forEach(function (d) {
        if (!d.client.contains(e)) return;
        d.focused = e;
        hidden = d.frame.hidden;
      });
      if (!hidden) focusQuietly(e);
    },

    selectAll: function (w) {
      var e = controls.get(w);
      if (e && e.select) e.select();
    },

    // The pixels are read where the module has them, with no copy: the
    // image is only a view of its memory. True when the canvas had been
    // cleared since the picture before.
    blit: function (dlg, x, y, w, h, rgba) {
      var d = dialogs.get(dlg);
      if (!d) return false;
      d.ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), x, y);
      var cleared = d.cleared;
      d.cleared = false;
      return cleared;
    },

    // At most one tick of a timer waits in the queue; killing the timer
    // drops it. The shortest period ticks first once the module waits,
    // behind the input already queued, then at the interval.
    setTimer: function (w, dlg, id, ms) {
      this.killTimer(w, id);
      var key = w + ":" + id;
      var t = { queued: false, handle: 0, prompted: false };
      var tick = function () {
        if (t.queued || timers.get(key) !== t) return;
        t.queued = true;
        post(P.Event.Timer, dlg, w, id, key);
      };
      timers.set(key, t);
      var first = ms <= SHORTEST_MS && tickPromptly(function () {
        tick();
        t.prompted = true;
      });
      if (first) intervalsDue.push({ key: key, timer: t, tick: tick, ms: ms });
      else t.handle = setInterval(tick, ms);
    },

    killTimer: function (w, id) {
      var key = w + ":" + id;
      var t = timers.get(key);
      if (!t) return;
      clearInterval(t.handle);
      timers.delete(key);
      queue = queue.filter(function (ev) { return ev.key !== key; });
    },

    systemMenu: function (dlg, items, x, y) {
      openMenu(dlg, items, x, y);
    },

    // dismissed: the answer when the box is closed without a button.
    messageBox: function (token, caption, text, type, dismissed) {
      var B = P.Box, A = P.Answer;
      var buttons = type & B.ButtonsMask, icon = type & B.IconMask;
      var labels = buttons === B.OkCancel ? [["OK", A.Ok], [TEXT.cancel, A.Cancel]]
                 : buttons === B.YesNo ? [[TEXT.yes, A.Yes], [TEXT.no, A.No]]
                 : [["OK", A.Ok]];
      var m = openModal(caption, "fw-message", "alertdialog");
      m.dismiss = function () { closeModal(m, token, dismissed); };
      var body = el("div", "fw-message-body");
      if (icon) {
        var mark = el("span", "fw-icon fw-icon-" + icon.toString(16),
                      icon === B.IconHand ? "\u2716" : icon === B.IconQuestion ? "?"
                      : icon === B.IconExclamation ? "!" : "i");
        mark.setAttribute("aria-hidden", "true");
        body.appendChild(mark);
      }
      var p = el("p", "fw-message-text", text);
      m.frame.setAttribute("aria-describedby", uniqueId(p));
      body.appendChild(p);
      m.frame.appendChild(body);
      focusQuietly(addButtons(m, labels, token));
    },

    fileDialog: function (token, title, accept) {
      var m = openModal(title || TEXT.open, "fw-file");
      m.dismiss = function () { closeModal(m, token, P.Answer.Cancel); };
      var exts = accept ? accept.split(",") : [];
      var names = [];
      try {
        names = FS.readdir("/examples").filter(function (n) {
          if (n === "." || n === "..") return false;
          return !exts.length || exts.some(function (x) { return n.toLowerCase().endsWith(x.toLowerCase()); });
        }).sort();
      } catch (err) {
        names = [];
      }
      var body = el("div", "fw-file-body");
      var list = null;
      if (names.length) {
        var heading = el("p", "", TEXT.examples);
        body.appendChild(heading);
        list = el("div", "fw-file-list");
        list.setAttribute("role", "group");
        list.setAttribute("aria-labelledby", uniqueId(heading));
        names.forEach(function (n) {
          var b = el("button", "fw-button fw-example", n);
          b.type = "button";
          b.addEventListener("click", function () {
            chosen.set(token, { path: "/examples/" + n, bytes: null });
            closeModal(m, token, P.Answer.Ok);
          });
          list.appendChild(b);
        });
        body.appendChild(list);
      }
      var status = el("p", "fw-file-status");
      status.setAttribute("role", "status");
      // The browser's own file picker, opened inside this click's user activation.
      var input = el("input", "fw-file-input");
      input.type = "file";
      if (accept) input.accept = accept;
      input.hidden = true;
      var local = el("button", "fw-button fw-local", TEXT.local);
      local.type = "button";
      local.addEventListener("click", function () { input.click(); });
      input.addEventListener("change", function () {
        var f = input.files && input.files[0];
        if (!f) {
          closeModal(m, token, P.Answer.Cancel);
          return;
        }
        // A file that cannot be read whole is a failed load: the program is
        // given its name, and finds nothing there.
        var name = safeName(f.name);
        if (list) list.hidden = true;
        local.disabled = true;
        var label = TEXT.reading(name);
        setLabel(status, label);
        storeChosen(f, "/upload/" + name, function (done, total) {
          setLabel(status, label + " " + Math.floor(done * 100 / total) + "%");
        }, function () { return m.closed; }).then(function (file) {
          if (m.closed) {
            release(file.path);
            return;
          }
          // Let go of once the program has loaded it, when the module next waits.
          function answer() {
            chosen.set(token, file);
            uploads.push(file.path);
            if (busy) busy.fwAnswered = true;
            closeModal(m, token, P.Answer.Ok);
          }
          if (!file.large) {
            answer();
            return;
          }
          showBusy(TEXT.loading);
          afterPaint(answer);
        });
      });
      input.addEventListener("cancel", function () { closeModal(m, token, P.Answer.Cancel); });
      body.appendChild(local);
      body.appendChild(status);
      body.appendChild(input);
      m.frame.appendChild(body);
      addButtons(m, [[TEXT.cancel, P.Answer.Cancel]], token);
      focusQuietly(m.frame.querySelector(".fw-example") || local);
    },

    // The module takes the file chosen or dropped: listeners hear of it.
    takeChosen: function (token) {
      var file = chosen.get(token);
      chosen.delete(token);
      if (!file) return "";
      takenListeners.forEach(function (fn) { fn(file.path, file.bytes); });
      return file.path;
    },

    acceptFiles: function (dlg, on) {
      var d = dialogs.get(dlg);
      if (d) d.acceptFiles = on;
    },

    // The page's own ways in. fn(path, bytes) hears of every file the
    // program takes (bytes null for a file the module had already, or one
    // that could not be read); bytes belong to the module's file system.
    onFileTaken: function (fn) {
      takenListeners.push(fn);
    },

    // Windows at their own size (on whole device pixels, the page scrolling
    // where the screen is narrower) instead of fitted to the screen's width.
    setOwnSize: function (on) {
      ownSize = !!on;
      fitSoon();
    },

    // fn(smaller) hears after each fit of a main window whether fitting it
    // to the screen makes it smaller than its own size.
    onFitted: function (fn) {
      fitListeners.push(fn);
    },

    // fn() gives the program's arguments, asked for once at its start.
    setArguments: function (fn) {
      argumentSource = fn;
    },

    programArguments: function () {
      var list = argumentSource ? argumentSource() : [];
      return list.filter(function (a) { return a && a.indexOf("\n") < 0; }).join("\n");
    },

    // A file of the page's that the program is about to load: let go of
    // once it has, when the module next waits.
    releaseWhenIdle: function (path) {
      uploads.push(path);
    },

    // Gives the program a file as if it were dropped on its window: at
    // once, or when a dialog next takes files. With bytes, the file is
    // written at path first and let go of once the program has taken it.
    giveFile: function (path, bytes) {
      if (bytes) {
        try { FS.mkdir(path.slice(0, path.lastIndexOf("/"))); } catch (err) { /* there already */ }
        FS.writeFile(path, bytes, { canOwn: true });
      }
      if (given && given.bytes && given.path !== path) release(given.path);
      given = { path: path, bytes: bytes || null };
      deliverGiven();
    },

    help: function (token, caption, page, close) {
      var m = openModal(caption, "fw-help");
      m.dismiss = m.enter = function () { closeModal(m, token, P.Answer.Ok); };
      var found = /<title>([^<]*)<\/title>/i.exec(page);
      if (found && found[1].trim()) {
        var t = document.createElement("textarea");
        t.innerHTML = found[1].trim();
        setLabel(m.title, t.value);
      }
      // The document is shown as it is, with no scripts of its own; its keys
      // are the help window's.
      var frame = el("iframe", "fw-help-page");
      frame.setAttribute("sandbox", "allow-same-origin");
      frame.title = m.title.textContent;
      frame.addEventListener("load", function () {
        try {
          frame.contentDocument.addEventListener("keydown", m.key);
        } catch (err) { /* not reachable: its keys stay its own */ }
      });
      frame.srcdoc = page;
      m.frame.appendChild(frame);
      focusQuietly(addButtons(m, [[close || "OK", P.Answer.Ok]], token));
    },

    measure: function (text) {
      if (!scratch) scratch = document.createElement("canvas").getContext("2d", { willReadFrequently: true });
      scratch.font = TEXT_FONT;
      var mt = scratch.measureText(text);
      return { width: Math.ceil(mt.width),
               height: Math.ceil(mt.fontBoundingBoxAscent + mt.fontBoundingBoxDescent),
               ascent: mt.fontBoundingBoxAscent };
    },

    rasterise: function (text, w, h, mask) {
      var m = this.measure(text);
      var c = scratch.canvas;
      c.width = w;
      c.height = h;
      scratch.clearRect(0, 0, w, h);
      scratch.font = TEXT_FONT;
      scratch.fillStyle = "#000";
      scratch.textBaseline = "alphabetic";
      scratch.fillText(text, 0, m.ascent);
      var data = scratch.getImageData(0, 0, w, h).data;
      for (var i = 0; i < w * h; i++) HEAPU8[mask + i] = data[i * 4 + 3];
    },

    ended: function (rc) {
      closeMenu(false);
      if (busy) busy.fwAnswered = true;
      idle();
      var desk = root();
      if (desk !== document.body) desk.hidden = true;
      document.body.dataset.ended = String(rc);
      var note = document.getElementById("fw-ended");
      if (note) {
        note.hidden = false;
        focusQuietly(note.querySelector("button"));
      }
    },
  };

  function place(e, x, y, w, h) {
    e.style.left = x + "px";
    e.style.top = y + "px";
    e.style.width = w + "px";
    e.style.height = h + "px";
  }

  // A frame's text is what its picture shows, in words: the frame is an
  // image with that name for screen readers, and its dialog's live region
  // says each new text. The live region's text is laid out like any text,
  // so it changes only after the frame that shows the new picture, and
  // only to the last of the texts that came meanwhile.
  function describe(e, text) {
    if (e.getAttribute("aria-label") === text || (!text && !e.hasAttribute("aria-label"))) return;
    if (text) {
      e.setAttribute("role", "img");
      e.setAttribute("aria-label", text);
    } else {
      e.removeAttribute("role");
      e.removeAttribute("aria-label");
    }
    var client = e.parentNode;
    if (!client.fwLive) {
      client.fwLive = el("div", "fw-live");
      client.fwLive.setAttribute("role", "status");
      client.appendChild(client.fwLive);
    }
    var live = client.fwLive;
    var pending = live.fwText !== undefined;
    live.fwText = text;
    if (pending) return;
    afterPaint(function () {
      if (live.textContent !== live.fwText) live.textContent = live.fwText;
      live.fwText = undefined;
    });
  }
})();
