// The web port's page side: the files the page hands the module, whether
// chosen in the file dialog, dropped anywhere on the page or given by the
// page itself; the note while one is read or loaded; letting go of their
// bytes once the program has them.
var fwWebFiles = (function () {
  "use strict";
  var page = fwWebPage, state = page.state;
  // A chosen file this large keeps the program loading for a noticeable
  // while: the page says so before handing it over.
  var BUSY_BYTES = 4 * 1024 * 1024;

  var chosen = new Map();    // file dialog or drop token -> {path, bytes}: what the module takes
  var uploads = [];          // paths of chosen files the module is loading: released when it next waits
  var dropping = false;      // a dropped file is being read
  var given = null;          // a file the page gave while no dialog took files: {path, bytes}
  var takenListeners = [];   // told of each file the module takes
  var nextDrop = 0;          // drops' tokens count down from -1, apart from the module's

  // The note over the page while a file is read or loaded.
  function showBusy(text) {
    var busy = state.busy;
    if (busy) {
      if (busy.textContent !== text) fwWebTexts.setLabel(busy, text);
      return;
    }
    busy = state.busy = page.el("div", "fw-busy", text);
    busy.setAttribute("role", "status");
    page.root().appendChild(busy);
    page.updateLayers();
  }

  // A file name as one name of the module's file system.
  function safeName(name) {
    return String(name).replace(/[\/\\]/g, "_").replace(/^\.\.?$/, "_") || "file";
  }

  // Reads file (a Blob) in pieces into the module's file system at path.
  // Resolves to {path, bytes, large}: bytes null when it could not be read
  // or stored (the path then names nothing: a failed load).
  function store(file, path, progress, stopped) {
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

  function release(path) {
    try { FS.unlink(path); } catch (err) { /* never made */ }
  }

  // Runs hand() with a file that was read: a large one once the page has
  // painted the note that it loads (the program's note, else the port's),
  // which goes when the module next waits.
  function handOver(file, note, hand) {
    function go() {
      if (state.busy) state.busy.fwAnswered = true;
      hand();
    }
    if (!file.large) {
      go();
      return;
    }
    showBusy(note || fwWebTexts.current.loading);
    page.afterPaint(go);
  }

  // The file the token stands for, until the module takes it; an own file
  // (bytes the page wrote) is let go of once the module has loaded it.
  function choose(token, file, own) {
    chosen.set(token, file);
    if (own) uploads.push(file.path);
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
    var dlg = page.topDialog();
    var d = state.dialogs.get(dlg);
    return d && d.acceptFiles && page.takesInput(dlg) ? dlg : 0;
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
    var d = state.dialogs.get(dlg);
    var r = d.client.getBoundingClientRect();
    var s = r.width / d.w || 1;
    var at = { x: Math.round((e.clientX - r.left) / s), y: Math.round((e.clientY - r.top) / s) };
    var name = safeName(f.name);
    var label = fwWebTexts.current.reading(name);
    var told = false;
    dropping = true;
    // A folder of its own: a file dialog may read a file of the same name meanwhile.
    store(f, "/drop/" + name, function (done, total) {
      // Only a file of several pieces takes long enough to be told.
      if (total <= fwWebUpload.PIECE) return;
      told = true;
      showBusy(label + " " + Math.floor(done * 100 / total) + "%");
    }, function () { return false; }).then(function (file) {
      dropping = false;
      // Taken only by the window that took the drop, if it still takes files.
      if (fileTaker() !== dlg) {
        release(file.path);
        if (told && state.busy) {
          state.busy.remove();
          state.busy = null;
        }
        return;
      }
      handOver(file, d.loadingNote, function () { postFile(dlg, file, at, true); });
    });
  }

  if (typeof document !== "undefined" && document.addEventListener) {
    document.addEventListener("dragover", onDragOver);
    document.addEventListener("drop", onDrop);
  }

  // The file goes to the dialog as a drop at the point at; an own file is
  // let go of once the module has taken it.
  function postFile(dlg, file, at, own) {
    var P = state.P;
    var token = --nextDrop;
    choose(token, file, own);
    fwWebLoop.post(P.Event.Drop, dlg, token, ((at.x & P.Point.Mask) << P.Point.Shift) | (at.y & P.Point.Mask));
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

  // What the module was handed while it worked is no longer needed once it
  // waits for input again: the bytes of a loaded file, the loading note
  // (once the file is handed over).
  function idle() {
    uploads.splice(0).forEach(release);
    if (state.busy && state.busy.fwAnswered) {
      state.busy.remove();
      state.busy = null;
    }
    deliverGiven();
  }

  // The module takes the file chosen or dropped: listeners hear of it.
  function takeChosen(token) {
    var file = chosen.get(token);
    chosen.delete(token);
    if (!file) return "";
    takenListeners.forEach(function (fn) { fn(file.path, file.bytes); });
    return file.path;
  }

  // note: the program's words while a large file dropped on it loads.
  function acceptFiles(dlg, on, note) {
    var d = state.dialogs.get(dlg);
    if (!d) return;
    d.acceptFiles = on;
    d.loadingNote = note;
  }

  // fn(path, bytes) hears of every file the program takes (bytes null for
  // a file the module had already, or one that could not be read); bytes
  // belong to the module's file system.
  function onFileTaken(fn) {
    takenListeners.push(fn);
  }

  // A file of the page's that the program is about to load: let go of
  // once it has, when the module next waits.
  function releaseWhenIdle(path) {
    uploads.push(path);
  }

  // Gives the program a file as if it were dropped on its window: at
  // once, or when a dialog next takes files. With bytes, the file is
  // written at path first and let go of once the program has taken it.
  function giveFile(path, bytes) {
    if (bytes) {
      try { FS.mkdir(path.slice(0, path.lastIndexOf("/"))); } catch (err) { /* there already */ }
      FS.writeFile(path, bytes, { canOwn: true });
    }
    if (given && given.bytes && given.path !== path) release(given.path);
    given = { path: path, bytes: bytes || null };
    deliverGiven();
  }

  return {
    safeName: safeName,
    store: store,
    release: release,
    handOver: handOver,
    choose: choose,
    idle: idle,
    takeChosen: takeChosen,
    acceptFiles: acceptFiles,
    onFileTaken: onFileTaken,
    releaseWhenIdle: releaseWhenIdle,
    giveFile: giveFile,
  };
})();
