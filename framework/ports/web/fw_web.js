// The web port's page side, inside the module (--pre-js, the last of its
// files): fwWeb, every call the module makes into the page (each one of
// web_js.h, through its body in web_js.cpp) and the page's own ways in. The
// parts do the work: fw_web_page.js (what they share, the layers),
// fw_web_texts.js, fw_web_loop.js, fw_web_input.js, fw_web_files.js,
// fw_web_menu.js, fw_web_modal.js, fw_web_dialogs.js, fw_web_fit.js and
// fw_web_upload.js.
var fwWeb = (function () {
  "use strict";
  var page = fwWebPage, state = page.state;
  var texts = fwWebTexts, loop = fwWebLoop, files = fwWebFiles, dialogs = fwWebDialogs, modal = fwWebModal;
  var argumentSource = null; // the program's arguments, from the page

  // A string of the page copied into the module's memory, for the module to
  // free (web_js.cpp's calls that return one).
  function toModule(s) {
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  }

  return {
    toModule: toModule,

    start: function (protocol) {
      state.P = protocol;
      texts.speakPreferred();
      page.addStyle();
    },

    languages: texts.languages,

    wait: loop.wait,
    next: loop.next,
    setTimer: loop.setTimer,
    killTimer: loop.killTimer,

    createDialog: dialogs.create,
    createControl: dialogs.createControl,
    showDialog: dialogs.show,
    destroyDialog: dialogs.destroy,
    setText: dialogs.setText,
    readText: dialogs.readText,
    setIcon: dialogs.setIcon,
    setEnabled: dialogs.setEnabled,
    setVisible: dialogs.setVisible,
    setNumeric: dialogs.setNumeric,
    focus: dialogs.focus,
    selectAll: dialogs.selectAll,
    blit: dialogs.blit,
    systemMenu: fwWebMenu.open,

    messageBox: modal.messageBox,
    fileDialog: modal.fileDialog,
    help: modal.help,
    takeChosen: files.takeChosen,
    acceptFiles: files.acceptFiles,

    measure: texts.measure,
    rasterise: texts.rasterise,

    // The page's own ways in, each told where it is.
    setLanguages: texts.setLanguages,
    onFileTaken: files.onFileTaken,
    releaseWhenIdle: files.releaseWhenIdle,
    giveFile: files.giveFile,
    setOwnSize: fwWebFit.setOwnSize,
    onFitted: fwWebFit.onFitted,

    // fn() gives the program's arguments, asked for once at its start.
    setArguments: function (fn) {
      argumentSource = fn;
    },

    programArguments: function () {
      var list = argumentSource ? argumentSource() : [];
      return list.filter(function (a) { return a && a.indexOf("\n") < 0; }).join("\n");
    },

    // The program ended with rc: the page says so.
    ended: function (rc) {
      fwWebMenu.close(false);
      if (state.busy) state.busy.fwAnswered = true;
      files.idle();
      var desk = page.root();
      if (desk !== document.body) desk.hidden = true;
      document.body.dataset.ended = String(rc);
      var note = document.getElementById("fw-ended");
      if (note) {
        note.hidden = false;
        page.focusQuietly(note.querySelector("button"));
      }
    },
  };
})();
