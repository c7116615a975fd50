// The web port's page side: which language to speak, by the framework's
// rule (fw::sys::ChooseLanguage; a table of cases runs through both). A
// plain function: a page's head runs it before the module loads (the build
// puts it there, fw_web_page_file), and the port chooses its own texts by it.
var fwWebLanguage = (function () {
  "use strict";

  // The language a name gives (a tag such as "en-US", a locale such as
  // "ru_RU.UTF-8"): its first part in small letters when that is two or
  // three Latin letters, else none (""): "C" and "POSIX" name no language.
  function code(name) {
    var first = String(name).split(/[-_.@]/)[0];
    return /^[A-Za-z]{2,3}$/.test(first) ? first.toLowerCase() : "";
  }

  // The language of the option if it is available, else of the first
  // preferred name whose language is; "" when none is.
  function choose(option, preferred, available) {
    var names = [option].concat(preferred);
    for (var i = 0; i < names.length; i++) {
      var c = code(names[i]);
      if (c && available.indexOf(c) >= 0) return c;
    }
    return "";
  }

  return { code: code, choose: choose };
})();
