// The web port's page side, inside the module (--pre-js). It builds the
// dialogs' DOM, queues the user's input and the timers' ticks for the
// program, and shows the in-page modal windows. Windows are known by their
// address in the module; every number shared with the module (events,
// controls, keys, answers ...) comes from its table (web_protocol.h),
// handed over by start() before any other call. Written without
// destructuring: the optimiser of the packaged toolchain mangles it in this
// file.
var fwWeb = (function () {
  "use strict";
  var P = null;              // the protocol's table
  var TEXT_FONT = "bold 12px 'DejaVu Sans', sans-serif";

  var queue = [];
  var wake = null;
  var dialogs = new Map();   // address -> {frame, client, canvas, backdrop}
  var controls = new Map();  // address -> element
  var stack = [];            // dialogs shown, innermost last
  var modals = [];           // in-page message boxes, file dialog, help: {el, key(e)}
  var menu = null;
  var timers = new Map();    // "window:id" -> {handle, queued}
  var chosen = new Map();    // file dialog token -> path
  var scratch = null;
  var quiet = false;         // the program moves the focus itself: no event for it

  function root() {
    return document.getElementById("fw-desktop") || document.body;
  }

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function post(kind, dlg, w, value, key) {
    queue.push({ kind: kind, dlg: dlg, w: w, value: value, key: key });
    if (wake) {
      var resume = wake;
      wake = null;
      resume();
    }
  }

  function topDialog() {
    return stack.length ? stack[stack.length - 1] : 0;
  }

  // Input reaches only the innermost dialog, and none while an in-page
  // modal window or the menu is up.
  function takesInput(dlg) {
    return !menu && modals.length === 0 && dlg === topDialog();
  }

  function closeMenu() {
    if (menu) {
      menu.remove();
      menu = null;
    }
  }

  function onKey(e) {
    if (menu) {
      if (e.key === "Escape") {
        e.preventDefault();
        closeMenu();
      }
      return;
    }
    if (modals.length) {
      modals[modals.length - 1].key(e);
      return;
    }
    var dlg = topDialog();
    if (!dlg) return;
    var key = null;
    if (e.key === "Enter") key = P.Key.Enter;
    else if (e.key === "Escape") key = P.Key.Escape;
    else if (e.key === "Tab") key = e.shiftKey ? P.Key.ShiftTab : P.Key.Tab;
    else if (e.key === "F1" && !e.shiftKey && !e.ctrlKey && !e.altKey) key = P.Key.F1;
    else if (e.key === " " && e.altKey) {
      e.preventDefault();
      post(P.Event.Menu, dlg, dlg, 0);
      return;
    }
    if (key === null) return;
    e.preventDefault();
    post(P.Event.Key, dlg, dlg, key);
  }
  document.addEventListener("keydown", onKey);

  // An in-page modal window: a frame with a caption over a backdrop.
  function openModal(caption, cls, key) {
    var backdrop = el("div", "fw-backdrop");
    var frame = el("div", "fw-window fw-modal " + cls);
    frame.setAttribute("role", "dialog");
    var title = el("div", "fw-title");
    var text = el("span", "fw-caption", caption);
    title.appendChild(text);
    frame.appendChild(title);
    backdrop.appendChild(frame);
    root().appendChild(backdrop);
    var m = { el: backdrop, frame: frame, title: text, key: key };
    modals.push(m);
    return m;
  }

  function closeModal(m, token, answer) {
    var i = modals.indexOf(m);
    if (i < 0) return;
    modals.splice(i, 1);
    m.el.remove();
    post(P.Event.Answer, 0, token, answer);
  }

  function addButtons(m, labels, token, focusFirst) {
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
    if (focusFirst && first) first.focus();
    return row;
  }

  return {
    start: function (protocol) {
      P = protocol;
    },

    wait: function () {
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
      var close = el("button", "fw-close", "\u00d7");
      close.type = "button";
      close.tabIndex = -1;
      close.title = "\u0417\u0430\u043a\u0440\u044b\u0442\u044c";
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
      client.appendChild(canvas);
      // A press on the picture keeps the focus where it is.
      client.addEventListener("mousedown", function (e) {
        if (e.target === client || e.target === canvas) e.preventDefault();
      });
      frame.addEventListener("contextmenu", function (e) {
        e.preventDefault();
        if (!takesInput(dlg)) return;
        var r = client.getBoundingClientRect();
        var x = Math.max(0, Math.round(e.clientX - r.left)), y = Math.max(0, Math.round(e.clientY - r.top));
        post(P.Event.Menu, dlg, dlg, (x << P.Point.Shift) | (y & P.Point.Mask));
      });
      frame.appendChild(title);
      frame.appendChild(client);
      var backdrop = null;
      if (owner) {
        backdrop = el("div", "fw-backdrop");
        backdrop.hidden = true;
        backdrop.appendChild(frame);
        root().appendChild(backdrop);
      } else {
        root().appendChild(frame);
      }
      dialogs.set(dlg, { frame: frame, title: text, client: client, canvas: canvas, backdrop: backdrop,
                         ctx: canvas.getContext("2d") });
    },

    createControl: function (dlg, c, id, kind, x, y, w, h, align) {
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
      } else if (kind === C.GroupBox) {
        e = el("fieldset", "fw-group");
        e.appendChild(el("legend", "", ""));
      } else if (kind === C.Frame) {
        e = el("div", "fw-frame");
      } else {
        e = el("div", "fw-static");
        e.style.textAlign = align === P.Align.Center ? "center" : align === P.Align.Right ? "right" : "left";
      }
      if (button || kind === C.Edit) {
        e.tabIndex = -1;   // the program keeps the Tab order
        e.addEventListener("focus", function () {
          if (!quiet && takesInput(dlg)) post(P.Event.Focus, dlg, c, 0);
        });
      }
      e.dataset.id = String(id);
      e.style.left = x + "px";
      e.style.top = y + "px";
      e.style.width = w + "px";
      e.style.height = h + "px";
      d.client.appendChild(e);
      controls.set(c, e);
    },

    showDialog: function (dlg) {
      var d = dialogs.get(dlg);
      if (!d) return;
      d.frame.hidden = false;
      if (d.backdrop) d.backdrop.hidden = false;
      stack.push(dlg);
      d.frame.dataset.shown = "1";
    },

    destroyDialog: function (dlg) {
      var d = dialogs.get(dlg);
      if (!d) return;
      d.client.querySelectorAll("[data-id]").forEach(function (e) {
        controls.forEach(function (v, k) { if (v === e) controls.delete(k); });
      });
      (d.backdrop || d.frame).remove();
      dialogs.delete(dlg);
      var i = stack.indexOf(dlg);
      if (i >= 0) stack.splice(i, 1);
      queue = queue.filter(function (ev) { return ev.dlg !== dlg; });
      if (menu && menu.dataset.dlg === String(dlg)) closeMenu();
    },

    setText: function (w, text) {
      var d = dialogs.get(w);
      if (d) {
        d.title.textContent = text;
        return;
      }
      var e = controls.get(w);
      if (!e) return;
      if (e.tagName === "INPUT") e.value = text;
      else if (e.tagName === "FIELDSET") e.firstChild.textContent = text;
      else e.textContent = text;
    },

    readText: function (w) {
      var e = controls.get(w);
      return e && e.tagName === "INPUT" ? e.value : "";
    },

    setEnabled: function (w, on) {
      var e = controls.get(w);
      if (e) {
        e.disabled = !on;
        e.classList.toggle("fw-disabled", !on);
      }
    },

    setVisible: function (w, on) {
      var e = controls.get(w);
      if (e) e.hidden = !on;
    },

    focus: function (w) {
      var e = controls.get(w);
      if (!e) return;
      quiet = true;
      try {
        e.focus();
      } finally {
        quiet = false;
      }
    },

    selectAll: function (w) {
      var e = controls.get(w);
      if (e && e.select) e.select();
    },

    blit: function (dlg, x, y, w, h, rgba) {
      var d = dialogs.get(dlg);
      if (!d) return;
      // One image kept per size: a fresh megabyte array per picture cost
      // several milliseconds to allocate, many times the copy itself.
      if (!d.image || d.image.width !== w || d.image.height !== h) d.image = new ImageData(w, h);
      d.image.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
      d.ctx.putImageData(d.image, x, y);
    },

    // At most one tick of a timer waits in the queue; killing the timer
    // drops it.
    setTimer: function (w, dlg, id, ms) {
      this.killTimer(w, id);
      var key = w + ":" + id;
      var t = { queued: false, handle: 0 };
      t.handle = setInterval(function () {
        if (t.queued) return;
        t.queued = true;
        post(P.Event.Timer, dlg, w, id, key);
      }, ms);
      timers.set(key, t);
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
      var d = dialogs.get(dlg);
      if (!d || !takesInput(dlg)) return;
      closeMenu();
      menu = el("div", "fw-menu");
      menu.setAttribute("role", "menu");
      menu.dataset.dlg = String(dlg);
      menu.style.left = x + "px";
      menu.style.top = y + "px";
      items.split("\n").forEach(function (line) {
        if (!line) return;
        if (line === "-") {
          menu.appendChild(el("hr", "fw-separator"));
          return;
        }
        var tab = line.indexOf("\t");
        var id = Number(line.slice(0, tab));
        var item = el("button", "fw-menu-item", line.slice(tab + 1).replace(/&(.)/g, "$1"));
        item.type = "button";
        item.setAttribute("role", "menuitem");
        item.addEventListener("click", function () {
          closeMenu();
          post(P.Event.SysCommand, dlg, dlg, id);
        });
        menu.appendChild(item);
      });
      d.client.appendChild(menu);
      var first = menu.querySelector("button");
      if (first) first.focus();
      setTimeout(function () {
        document.addEventListener("mousedown", function away(e) {
          if (menu && !menu.contains(e.target)) closeMenu();
          document.removeEventListener("mousedown", away, true);
        }, true);
      }, 0);
    },

    // dismissed: the answer when the box is closed without a button.
    messageBox: function (token, caption, text, type, dismissed) {
      var B = P.Box, A = P.Answer;
      var buttons = type & B.ButtonsMask, icon = type & B.IconMask;
      var labels = buttons === B.OkCancel ? [["OK", A.Ok], ["\u041e\u0442\u043c\u0435\u043d\u0430", A.Cancel]]
                 : buttons === B.YesNo ? [["\u0414\u0430", A.Yes], ["\u041d\u0435\u0442", A.No]]
                 : [["OK", A.Ok]];
      var m = openModal(caption, "fw-message", function (e) {
        if (e.key === "Escape") {
          e.preventDefault();
          closeModal(m, token, dismissed);
        } else if (e.key === "Tab") {
          // Stay inside the box.
          var list = Array.prototype.slice.call(m.frame.querySelectorAll("button"));
          var i = list.indexOf(document.activeElement);
          e.preventDefault();
          list[(i + (e.shiftKey ? list.length - 1 : 1)) % list.length].focus();
        }
      });
      var body = el("div", "fw-message-body");
      if (icon) body.appendChild(el("span", "fw-icon fw-icon-" + icon.toString(16),
                                    icon === B.IconHand ? "\u2716" : icon === B.IconQuestion ? "?"
                                    : icon === B.IconExclamation ? "!" : "i"));
      body.appendChild(el("p", "fw-message-text", text));
      m.frame.appendChild(body);
      addButtons(m, labels, token, true);
    },

    fileDialog: function (token, title, accept) {
      var m = openModal(title || "\u041e\u0442\u043a\u0440\u044b\u0442\u044c", "fw-file", function (e) {
        if (e.key === "Escape") {
          e.preventDefault();
          closeModal(m, token, P.Answer.Cancel);
        }
      });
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
      if (names.length) {
        body.appendChild(el("p", "", "\u041f\u0440\u0438\u043c\u0435\u0440\u044b:"));
        var list = el("div", "fw-file-list");
        names.forEach(function (n) {
          var b = el("button", "fw-button fw-example", n);
          b.type = "button";
          b.addEventListener("click", function () {
            chosen.set(token, "/examples/" + n);
            closeModal(m, token, P.Answer.Ok);
          });
          list.appendChild(b);
        });
        body.appendChild(list);
      }
      // The browser's own file picker, opened inside this click's user activation.
      var input = el("input", "fw-file-input");
      input.type = "file";
      if (accept) input.accept = accept;
      input.hidden = true;
      input.addEventListener("change", function () {
        var f = input.files && input.files[0];
        if (!f) {
          closeModal(m, token, P.Answer.Cancel);
          return;
        }
        f.arrayBuffer().then(function (data) {
          var name = f.name.replace(/[\/\\]/g, "_") || "file";
          try { FS.mkdir("/upload"); } catch (err) { /* there already */ }
          FS.writeFile("/upload/" + name, new Uint8Array(data));
          chosen.set(token, "/upload/" + name);
          closeModal(m, token, P.Answer.Ok);
        }, function () {
          closeModal(m, token, P.Answer.Cancel);
        });
      });
      input.addEventListener("cancel", function () { closeModal(m, token, P.Answer.Cancel); });
      var local = el("button", "fw-button fw-local", "\u0424\u0430\u0439\u043b \u0441 \u043a\u043e\u043c\u043f\u044c\u044e\u0442\u0435\u0440\u0430\u2026");
      local.type = "button";
      local.addEventListener("click", function () { input.click(); });
      body.appendChild(local);
      body.appendChild(input);
      m.frame.appendChild(body);
      addButtons(m, [["\u041e\u0442\u043c\u0435\u043d\u0430", P.Answer.Cancel]], token, false);
      (m.frame.querySelector(".fw-example") || local).focus();
    },

    takeChosen: function (token) {
      var p = chosen.get(token) || "";
      chosen.delete(token);
      return p;
    },

    help: function (token, caption, page, close) {
      var m = openModal(caption, "fw-help", function (e) {
        if (e.key === "Escape" || e.key === "Enter") {
          e.preventDefault();
          closeModal(m, token, P.Answer.Ok);
        }
      });
      var found = /<title>([^<]*)<\/title>/i.exec(page);
      if (found && found[1].trim()) {
        var t = document.createElement("textarea");
        t.innerHTML = found[1].trim();
        m.title.textContent = t.value;
      }
      // The document is shown as it is, with no scripts of its own.
      var frame = el("iframe", "fw-help-page");
      frame.setAttribute("sandbox", "");
      frame.srcdoc = page;
      m.frame.appendChild(frame);
      addButtons(m, [[close || "OK", P.Answer.Ok]], token, true);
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
      closeMenu();
      var desk = root();
      if (desk !== document.body) desk.hidden = true;
      document.body.dataset.ended = String(rc);
      var note = document.getElementById("fw-ended");
      if (note) note.hidden = false;
    },
  };
})();
