// Sarv in its module (--pre-js): the program's place in the module's file
// system, with its help pages beside it (Sarv.html, Sarv.en.html, as
// CMakeLists.txt embeds them), and the folder it starts in, the examples',
// which its file dialog opens in as the desktop's does where run.sh starts it.
Module["thisProgram"] = "/sarv/Sarv";
// Once the embedded files are there, just before the program starts.
(function (initialized) {
  Module["onRuntimeInitialized"] = function () {
    FS.chdir("/examples");
    if (initialized) initialized();
  };
})(Module["onRuntimeInitialized"]);
