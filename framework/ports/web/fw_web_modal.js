// The web port's page side: its in-page modal windows, a frame with a
// caption over a backdrop that takes its own keys (the message box, the
// file dialog and help), each ending with an Answer event for its token.
var fwWebModal = (function () {
  "use strict";
  var page = fwWebPage, state = page.state;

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
      page.focusQuietly(list[i < 0 ? 0 : (i + (e.shiftKey ? list.length - 1 : 1)) % list.length]);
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
    var el = page.el;
    var backdrop = el("div", "fw-backdrop");
    var frame = el("div", "fw-window fw-modal " + cls);
    frame.setAttribute("role", role || "dialog");
    frame.setAttribute("aria-modal", "true");
    var title = el("div", "fw-title");
    var text = el("span", "fw-caption", caption);
    frame.setAttribute("aria-labelledby", page.uniqueId(text));
    title.appendChild(text);
    frame.appendChild(title);
    backdrop.appendChild(frame);
    var m = { el: backdrop, frame: frame, title: text, closed: false };
    m.key = function (e) { modalKey(m, e); };
    fwWebMenu.close(false);
    page.root().appendChild(backdrop);
    state.modals.push(m);
    page.updateLayers();
    return m;
  }

  function closeModal(m, token, answer) {
    var i = state.modals.indexOf(m);
    if (i < 0) return;
    m.closed = true;
    state.modals.splice(i, 1);
    m.el.remove();
    page.updateLayers();
    fwWebLoop.post(state.P.Event.Answer, 0, token, answer);
  }

  function addButtons(m, labels, token) {
    var row = page.el("div", "fw-buttons");
    var first = null;
    labels.forEach(function (b) {
      var button = page.el("button", "fw-button", b[0]);
      button.type = "button";
      button.addEventListener("click", function () { closeModal(m, token, b[1]); });
      row.appendChild(button);
      if (!first) first = button;
    });
    m.frame.appendChild(row);
    return first;
  }

  // dismissed: the answer when the box is closed without a button.
  function messageBox(token, caption, text, type, dismissed) {
    var B = state.P.Box, A = state.P.Answer, TEXT = fwWebTexts.current, el = page.el;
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
    m.frame.setAttribute("aria-describedby", page.uniqueId(p));
    body.appendChild(p);
    m.frame.appendChild(body);
    page.focusQuietly(addButtons(m, labels, token));
  }

  // The dialog offers the files of folder (with an extension of accept, a
  // list such as ".in,.txt", when it has one); note: the program's words
  // while a large file from the computer loads.
  function fileDialog(token, title, accept, folder, note) {
    var P = state.P, TEXT = fwWebTexts.current, el = page.el, files = fwWebFiles;
    var m = openModal(title || TEXT.open, "fw-file");
    m.dismiss = function () { closeModal(m, token, P.Answer.Cancel); };
    var exts = accept ? accept.split(",") : [];
    var dir = folder.replace(/\/+$/, "") + "/";
    var names = [];
    try {
      names = FS.readdir(dir).filter(function (n) {
        if (!FS.isFile(FS.stat(dir + n).mode)) return false;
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
      list.setAttribute("aria-labelledby", page.uniqueId(heading));
      names.forEach(function (n) {
        var b = el("button", "fw-button fw-example", n);
        b.type = "button";
        b.addEventListener("click", function () {
          files.choose(token, { path: dir + n, bytes: null }, false);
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
      var name = files.safeName(f.name);
      if (list) list.hidden = true;
      local.disabled = true;
      var label = TEXT.reading(name);
      fwWebTexts.setLabel(status, label);
      files.store(f, "/upload/" + name, function (done, total) {
        fwWebTexts.setLabel(status, label + " " + Math.floor(done * 100 / total) + "%");
      }, function () { return m.closed; }).then(function (file) {
        if (m.closed) {
          files.release(file.path);
          return;
        }
        // Let go of once the program has loaded it, when the module next waits.
        files.handOver(file, note, function () {
          files.choose(token, file, true);
          closeModal(m, token, P.Answer.Ok);
        });
      });
    });
    input.addEventListener("cancel", function () { closeModal(m, token, P.Answer.Cancel); });
    body.appendChild(local);
    body.appendChild(status);
    body.appendChild(input);
    m.frame.appendChild(body);
    addButtons(m, [[TEXT.cancel, P.Answer.Cancel]], token);
    page.focusQuietly(m.frame.querySelector(".fw-example") || local);
  }

  function help(token, caption, html, close) {
    var m = openModal(caption, "fw-help");
    m.dismiss = m.enter = function () { closeModal(m, token, state.P.Answer.Ok); };
    var found = /<title>([^<]*)<\/title>/i.exec(html);
    if (found && found[1].trim()) {
      var t = document.createElement("textarea");
      t.innerHTML = found[1].trim();
      fwWebTexts.setLabel(m.title, t.value);
    }
    // The document is shown as it is, with no scripts of its own; its keys
    // are the help window's.
    var frame = page.el("iframe", "fw-help-page");
    frame.setAttribute("sandbox", "allow-same-origin");
    frame.title = m.title.textContent;
    frame.addEventListener("load", function () {
      try {
        frame.contentDocument.addEventListener("keydown", m.key);
      } catch (err) { /* not reachable: its keys stay its own */ }
    });
    frame.srcdoc = html;
    m.frame.appendChild(frame);
    page.focusQuietly(addButtons(m, [[close || "OK", state.P.Answer.Ok]], token));
  }

  return { messageBox: messageBox, fileDialog: fileDialog, help: help };
})();
