// The web port's page side: a file chosen on the computer, read for the
// module. A plain function, so that node can test it without a page.
//
// The file is read in pieces into one array that the module's file system
// then takes as it is: its bytes are whole in memory once, never twice, and
// the page lets go of them once the program has loaded the file.
var fwWebUpload = (function () {
  "use strict";

  var PIECE = 4 * 1024 * 1024;
  // One array of the page holds the file: the most every browser allows.
  var LIMIT = 2147483647;

  // Reads file (a Blob) PIECE bytes at a time. progress(done, total) after
  // each piece; stop() true ends the reading. Resolves to the bytes; rejects
  // on a read error, a file that changes meanwhile, one past LIMIT or one
  // that memory cannot hold, and when stopped.
  function read(file, progress, stop) {
    return new Promise(function (resolve, reject) {
      var size = file.size;
      if (!(size >= 0 && size <= LIMIT)) {
        reject(new RangeError("the file is larger than the page can hold"));
        return;
      }
      var bytes;
      try {
        bytes = new Uint8Array(size);
      } catch (err) {
        reject(err);
        return;
      }
      var at = 0;
      function next() {
        if (stop && stop()) {
          reject(new Error("stopped"));
          return;
        }
        if (at >= size) {
          resolve(bytes);
          return;
        }
        var end = Math.min(size, at + PIECE);
        file.slice(at, end).arrayBuffer().then(function (piece) {
          if (piece.byteLength !== end - at) throw new Error("the file changed while it was read");
          bytes.set(new Uint8Array(piece), at);
          at = end;
          if (progress) progress(at, size);
          next();
        }).catch(reject);
      }
      next();
    });
  }

  return { read: read, PIECE: PIECE, LIMIT: LIMIT };
})();
