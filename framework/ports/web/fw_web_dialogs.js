// The web port's page side: the program's dialogs and their controls, page
// elements at the template's places over a canvas that shows the module's
// picture (web_window.cpp makes them).
var fwWebDialogs = (function () {
  "use strict";
  var page = fwWebPage, state = page.state;
  // How far past its edges a control takes a finger's touch, in its
  // window's pixels.
  var TOUCH_REACH = 16;

  function place(e, x, y, w, h) {
    e.style.left = x + "px";
    e.style.top = y + "px";
    e.style.width = w + "px";
    e.style.height = h + "px";
  }

  function create(dlg, owner, caption, w, h) {
    var el = page.el, close = fwWebTexts.current.close;
    var frame = el("div", "fw-window");
    frame.setAttribute("role", "dialog");
    frame.hidden = true;
    var title = el("div", "fw-title");
    var text = el("span", "fw-caption", caption);
    frame.setAttribute("aria-labelledby", page.uniqueId(text));
    var closeBox = el("button", "fw-close", "\u00d7");
    closeBox.type = "button";
    closeBox.tabIndex = -1;
    closeBox.title = close;
    closeBox.setAttribute("aria-label", close);
    title.appendChild(text);
    title.appendChild(closeBox);
    var client = el("div", "fw-client");
    client.style.width = w + "px";
    client.style.height = h + "px";
    var canvas = el("canvas", "fw-picture");
    canvas.width = w;
    canvas.height = h;
    canvas.setAttribute("aria-hidden", "true");
    client.appendChild(canvas);
    fwWebInput.watchDialog(dlg, frame, client, closeBox);
    frame.appendChild(title);
    frame.appendChild(client);
    var backdrop = null;
    if (owner) {
      frame.setAttribute("aria-modal", "true");
      backdrop = el("div", "fw-backdrop");
      backdrop.hidden = true;
      backdrop.appendChild(frame);
      page.root().appendChild(backdrop);
    } else {
      page.root().appendChild(frame);
    }
    var d = { frame: frame, title: text, client: client, canvas: canvas, backdrop: backdrop, w: w, h: h,
              ctx: canvas.getContext("2d"), focused: null, live: null, cleared: false };
    // A context the browser lost comes back empty: the next picture says so.
    canvas.addEventListener("contextrestored", function () { d.cleared = true; });
    state.dialogs.set(dlg, d);
  }

  function createControl(dlg, c, id, kind, x, y, w, h, align, name) {
    var d = state.dialogs.get(dlg);
    if (!d) return;
    var el = page.el, P = state.P, C = P.Control;
    var button = kind === C.PushButton || kind === C.DefaultButton;
    var e;
    if (button) {
      e = el("button", "fw-button" + (kind === C.DefaultButton ? " fw-default" : ""));
      e.type = "button";
    } else if (kind === C.Edit) {
      e = el("input", "fw-edit");
      e.type = "text";
      e.spellcheck = false;
      e.autocomplete = "off";
      // A finger's touch around the field focuses it too.
      var reach = el("label", "fw-reach");
      reach.htmlFor = page.uniqueId(e);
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
      fwWebInput.watchControl(d, dlg, c, e, button);
    }
    if (name) e.setAttribute("aria-label", name);
    e.dataset.id = String(id);
    place(e, x, y, w, h);
    state.rects.set(e, { left: x, top: y, right: x + w, bottom: y + h });
    d.client.appendChild(e);
    state.controls.set(c, e);
  }

  // Lets each push button and edit field take touches around it.
  function setReaches(d) {
    var rects = state.rects, list = [];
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
    var rects = state.rects;
    d.client.querySelectorAll(".fw-group").forEach(function (g) {
      var r = rects.get(g), owned = [];
      d.client.querySelectorAll(".fw-button, .fw-edit").forEach(function (e) {
        var c = rects.get(e);
        if (c && c.left >= r.left && c.right <= r.right && c.top >= r.top && c.bottom <= r.bottom) owned.push(page.uniqueId(e));
      });
      if (owned.length) g.setAttribute("aria-owns", owned.join(" "));
    });
  }

  function show(dlg) {
    var d = state.dialogs.get(dlg);
    if (!d) return;
    setReaches(d);
    setGroups(d);
    d.frame.hidden = false;
    if (d.backdrop) d.backdrop.hidden = false;
    fwWebFit.soon();
    state.stack.push(dlg);
    fwWebMenu.close(false);
    page.updateLayers();
    d.frame.dataset.shown = "1";
  }

  function destroy(dlg) {
    var d = state.dialogs.get(dlg);
    if (!d) return;
    d.client.querySelectorAll("[data-id]").forEach(function (e) {
      state.rects.delete(e);
      state.controls.forEach(function (v, k) { if (v === e) state.controls.delete(k); });
    });
    (d.backdrop || d.frame).remove();
    state.dialogs.delete(dlg);
    var i = state.stack.indexOf(dlg);
    if (i >= 0) state.stack.splice(i, 1);
    fwWebLoop.forget(dlg);
    if (state.menu && state.menu.dlg === dlg) fwWebMenu.close(false);
    page.updateLayers();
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
      client.fwLive = page.el("div", "fw-live");
      client.fwLive.setAttribute("role", "status");
      client.appendChild(client.fwLive);
    }
    var live = client.fwLive;
    var pending = live.fwText !== undefined;
    live.fwText = text;
    if (pending) return;
    page.afterPaint(function () {
      if (live.textContent !== live.fwText) live.textContent = live.fwText;
      live.fwText = undefined;
    });
  }

  function setText(w, text) {
    var setLabel = fwWebTexts.setLabel;
    var d = state.dialogs.get(w);
    if (d) {
      if (d.title.textContent !== text) setLabel(d.title, text);
      return;
    }
    var e = state.controls.get(w);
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
  }

  function readText(w) {
    var e = state.controls.get(w);
    return e && e.tagName === "INPUT" ? e.value : "";
  }

  // An icon shown at its own size, from the control's corner.
  function setIcon(w, iw, ih, rgba) {
    var e = state.controls.get(w);
    if (!e || e.tagName !== "CANVAS") return;
    e.width = iw;
    e.height = ih;
    e.style.width = iw + "px";
    e.style.height = ih + "px";
    e.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + iw * ih * 4).buffer), iw, ih), 0, 0);
  }

  function setEnabled(w, on) {
    var e = state.controls.get(w);
    if (!e || e.disabled === !on) return;
    e.disabled = !on;
    e.classList.toggle("fw-disabled", !on);
  }

  function setVisible(w, on) {
    var e = state.controls.get(w);
    if (e && e.hidden === on) e.hidden = !on;
  }

  // The field takes whole numbers: phones offer their number keys.
  function setNumeric(w) {
    var e = state.controls.get(w);
    if (e && e.inputMode !== "numeric") e.inputMode = "numeric";
  }

  // A dialog not shown yet only notes its control: focusing makes the page
  // lay itself out, and showing the dialog focuses the control anyway.
  function focus(w) {
    var e = state.controls.get(w);
    if (!e) return;
    var hidden = false;
    state.dialogs.forEach(function (d) {
      if (!d.client.contains(e)) return;
      d.focused = e;
      hidden = d.frame.hidden;
    });
    if (!hidden) page.focusQuietly(e);
  }

  function selectAll(w) {
    var e = state.controls.get(w);
    if (e && e.select) e.select();
  }

  // The pixels are read where the module has them, with no copy: the
  // image is only a view of its memory. True when the canvas had been
  // cleared since the picture before.
  function blit(dlg, x, y, w, h, rgba) {
    var d = state.dialogs.get(dlg);
    if (!d) return false;
    d.ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), x, y);
    var cleared = d.cleared;
    d.cleared = false;
    return cleared;
  }

  return {
    create: create,
    createControl: createControl,
    show: show,
    destroy: destroy,
    setText: setText,
    readText: readText,
    setIcon: setIcon,
    setEnabled: setEnabled,
    setVisible: setVisible,
    setNumeric: setNumeric,
    focus: focus,
    selectAll: selectAll,
    blit: blit,
  };
})();
