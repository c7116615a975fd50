// The web port's page side: fitting the windows to the screen. The rules
// are plain functions, so that node can test them without a page; the
// dialogs are fitted by them before the page's next frame.
//
// A window is scaled as a whole (its controls and its picture together), so
// that the controls stay on the picture's pixels. The picture is the core's
// own pixels: the browser never smooths it (image-rendering: pixelated), and
// the scale is chosen so that each picture pixel is a whole number of device
// pixels where that fits the screen. Where no whole number fits (a phone, 1170
// device pixels across for a 643-pixel window), the picture takes the width it
// has: nearest-neighbour scaling then makes each pixel one or two device
// pixels wide, so a line may be a device pixel thicker in places, but no pen's
// colour is ever mixed with another. A window never gets fewer device pixels
// than picture pixels: that would drop lines and digits; the page scrolls
// instead.
var fwWebFit = (function () {
  "use strict";

  // A whole factor is taken below the one the page would give when it is at
  // least this share of it; a smaller window is worse than uneven pixels.
  var WHOLE_BELOW = 0.8;

  // The CSS scale of a window `width` CSS pixels wide, in `room` CSS pixels
  // across, on a screen of `ratio` device pixels per CSS pixel: at most its
  // own size, less where the room is narrower. {scale, whole}: whole when
  // every picture pixel is a whole number of device pixels.
  function scaleFor(width, room, ratio) {
    var fit = room / width;
    var wanted = ratio * Math.min(1, fit);   // device pixels per picture pixel
    if (wanted <= 1) return { scale: 1 / ratio, whole: true };
    var up = Math.round(wanted);
    if (up / ratio <= fit + 1e-9) return { scale: up / ratio, whole: true };
    var down = Math.floor(wanted);
    if (down >= WHOLE_BELOW * wanted) return { scale: down / ratio, whole: true };
    return { scale: wanted / ratio, whole: false };
  }

  // How far past its edges each control takes touches: up to `reach` on
  // every side, never past `bounds`, and where two controls would meet, each
  // takes half the gap between them. rects and bounds: {left, top, right,
  // bottom}. Returns one {left, top, right, bottom} of reaches per rect.
  function reaches(rects, bounds, reach) {
    var out = rects.map(function (r) {
      return {
        left: Math.max(0, Math.min(reach, r.left - bounds.left)),
        top: Math.max(0, Math.min(reach, r.top - bounds.top)),
        right: Math.max(0, Math.min(reach, bounds.right - r.right)),
        bottom: Math.max(0, Math.min(reach, bounds.bottom - r.bottom)),
      };
    });
    function grown(i) {
      var r = rects[i], e = out[i];
      return { left: r.left - e.left, top: r.top - e.top, right: r.right + e.right, bottom: r.bottom + e.bottom };
    }
    for (var i = 0; i < rects.length; i++) {
      for (var j = i + 1; j < rects.length; j++) {
        var a = grown(i), b = grown(j);
        if (a.left >= b.right || b.left >= a.right || a.top >= b.bottom || b.top >= a.bottom) continue;
        var ra = rects[i], rb = rects[j];
        var gapX = Math.max(rb.left - ra.right, ra.left - rb.right);
        var gapY = Math.max(rb.top - ra.bottom, ra.top - rb.bottom);
        // Split along the axis the two are apart on, the wider gap first.
        if (gapX >= gapY) {
          var halfX = Math.floor(gapX / 2);
          if (ra.right <= rb.left) {
            out[i].right = Math.min(out[i].right, halfX);
            out[j].left = Math.min(out[j].left, gapX - halfX);
          } else {
            out[j].right = Math.min(out[j].right, halfX);
            out[i].left = Math.min(out[i].left, gapX - halfX);
          }
        } else {
          var halfY = Math.floor(gapY / 2);
          if (ra.bottom <= rb.top) {
            out[i].bottom = Math.min(out[i].bottom, halfY);
            out[j].top = Math.min(out[j].top, gapY - halfY);
          } else {
            out[j].bottom = Math.min(out[j].bottom, halfY);
            out[i].top = Math.min(out[i].top, gapY - halfY);
          }
        }
      }
    }
    return out;
  }

  // ---------------------------------------------------------------------
  // Fitting the dialogs to the screen

  var ownSize = false;       // windows at their own size, past the screen's width, not fitted to it
  var fitListeners = [];     // told after each fit of a main window whether the screen made it smaller

  // The windows are fitted just before the page's next frame, when it lays
  // itself out anyway: measuring the page sooner would make it lay itself
  // out before the program has shown its first picture.
  var fitting = false;
  function fitSoon() {
    if (fitting || typeof requestAnimationFrame !== "function") return;
    fitting = true;
    requestAnimationFrame(function () {
      fitting = false;
      fwWebPage.state.dialogs.forEach(fit);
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
    var s = scaleFor(d.w + 2, room, ratio);
    var own = scaleFor(d.w + 2, Infinity, ratio);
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

  // Windows at their own size (on whole device pixels, the page scrolling
  // where the screen is narrower) instead of fitted to the screen's width.
  function setOwnSize(on) {
    ownSize = !!on;
    fitSoon();
  }

  // fn(smaller) hears after each fit of a main window whether fitting it
  // to the screen makes it smaller than its own size.
  function onFitted(fn) {
    fitListeners.push(fn);
  }

  return { scaleFor: scaleFor, reaches: reaches, soon: fitSoon, setOwnSize: setOwnSize, onFitted: onFitted };
})();
