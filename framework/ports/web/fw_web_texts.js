// The web port's page side: its own texts, in the language the user
// prefers, labels marked with their language, and text measured and drawn
// for the picture in the desktop's font (web_text.cpp paints it).
var fwWebTexts = (function () {
  "use strict";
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
      // The note while a large file loads, where the program has none.
      loading: "\u0417\u0430\u0433\u0440\u0443\u0437\u043a\u0430 \u0444\u0430\u0439\u043b\u0430\u2026",  // Загрузка файла…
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
      loading: "Loading the file\u2026",
      menu: "Window menu",
    },
  };
  var languages = null;      // the user's preferred languages, as the page gives them
  var scratch = null;
  var api;                   // what the parts use: current is the texts spoken now

  function preferred() {
    if (languages) return languages;
    var nav = typeof navigator !== "undefined" ? navigator : {};
    return nav.languages && nav.languages.length ? Array.prototype.slice.call(nav.languages)
         : nav.language ? [nav.language] : [];
  }

  // The first of the languages named (tags or locale names) that the port
  // has, else its first.
  function speak(names) {
    var had = Object.keys(TEXTS);
    api.current = TEXTS[fwWebLanguage.choose("", names, had) || had[0]];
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

  // The texts in the first of the user's languages the port has.
  function speakPreferred() {
    speak(preferred());
  }

  // The user's languages, most preferred first, in place of the
  // browser's: the page's own choice may come first.
  function setLanguages(names) {
    languages = names.slice();
    speak(languages);
  }

  // The preferred languages, one a line, for the program to choose from.
  function preferredLines() {
    return preferred().filter(function (n) { return n && String(n).indexOf("\n") < 0; }).join("\n");
  }

  function measure(text) {
    if (!scratch) scratch = document.createElement("canvas").getContext("2d", { willReadFrequently: true });
    scratch.font = TEXT_FONT;
    var mt = scratch.measureText(text);
    return { width: Math.ceil(mt.width),
             height: Math.ceil(mt.fontBoundingBoxAscent + mt.fontBoundingBoxDescent),
             ascent: mt.fontBoundingBoxAscent };
  }

  function rasterise(text, w, h, mask) {
    var m = measure(text);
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
  }

  api = {
    current: TEXTS.ru,
    setLabel: setLabel,
    speakPreferred: speakPreferred,
    setLanguages: setLanguages,
    languages: preferredLines,
    measure: measure,
    rasterise: rasterise,
  };
  return api;
})();
