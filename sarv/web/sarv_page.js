// Sarv's page around its window: links that open a graph, the action that
// copies the link of the graph on screen, the practice window's button, and
// the page's offline copy (the service worker). Deferred, it runs before the program starts (index.html
// waits for it); it reaches the program through the web port's page side
// (fwWeb) once the module runs.
//
// A link names the graph in its fragment, which never reaches a server:
//   index.html#in=<the file's bytes, percent-encoded>
//   index.html#example=<the name of one of the bundled examples>
//   index.html#practice&in=... or #practice&example=..., or #practice alone
// A link opens as a file named on the command line does at the start, and
// as a file dropped on the window while the page is open; with "practice"
// the practice window then opens over the window, on that graph (on the
// one on screen for #practice alone), as its window menu's item does. An example is
// looked up among the examples inside the module, never fetched: any other
// name is refused.
var sarvPage = (function () {
  "use strict";

  // Every text the page shows around the window, in each language of the
  // page (index.html chose one: sarvLanguage).
  var TEXTS = {
    ru: {
      copy: "Скопировать ссылку",
      copyTip: "Ссылка на граф, открытый сейчас, в буфер обмена. F6 — перейти от окна к кнопке и обратно.",
      copied: "Ссылка скопирована.",
      nothing: "Граф ещё не открыт: откройте его, и ссылка будет на него.",
      unreadable: "Этот файл не удалось прочитать: ссылки на него нет.",
      tooLong: function (n, limit) {
        return "Ссылка на этот граф вышла бы длиной " + n + " знаков, а страница даёт ссылки до " + limit +
               " знаков: не всякая почта и не всякий сайт примут длиннее. Отправьте сам файл.";
      },
      manual: "Браузер не дал записать в буфер обмена. Скопируйте ссылку из поля:",
      linkField: "Ссылка на граф",
      noExample: function (name, list) {
        return "Ссылка не открыта: примера «" + name + "» нет. Примеры: " + list.join(", ") + ".";
      },
      // The switch is named in the language it leads to.
      other: "en",
      switchTo: "English",
      switchTip: "Show the page and the program in English (the choice is kept in this browser)",
      notKept: "Браузер не даёт странице запомнить язык: откройте её по адресу с «?lang=en».",
      larger: "Крупнее",
      largerTip: "Окно в своём размере, чтобы читались надписи; страницу можно сдвигать пальцем",
      whole: "Целиком",
      wholeTip: "Окно целиком на экране",
      practice: "Тренажёр",
      practiceTip: "Окно тренажёра на графе, открытом сейчас: найдите сами каждое следующее ребро каркаса",
    },
    en: {
      copy: "Copy link",
      copyTip: "The link of the graph open now, to the clipboard. F6 moves between the window and the button.",
      copied: "The link was copied.",
      nothing: "No graph is open yet: open one, and the link will be to it.",
      unreadable: "This file could not be read: there is no link to it.",
      tooLong: function (n, limit) {
        return "The link to this graph would be " + n.toLocaleString("en") + " characters long, and the page makes " +
               "links of up to " + limit.toLocaleString("en") + " characters: not every mail program or site takes " +
               "longer ones. Send the file itself.";
      },
      manual: "The browser did not let the page write to the clipboard. Copy the link from the field:",
      linkField: "Link to the graph",
      noExample: function (name, list) {
        return "The link was not opened: there is no example \u201c" + name + "\u201d. Examples: " + list.join(", ") + ".";
      },
      other: "ru",
      switchTo: "Русский",
      switchTip: "Показывать страницу и программу по-русски (выбор запомнит этот браузер)",
      notKept: "The browser does not let the page remember the language: open it at an address with \u201c?lang=ru\u201d.",
      larger: "Larger",
      largerTip: "The window at its own size, so that its texts can be read; the page scrolls under a finger",
      whole: "Whole window",
      wholeTip: "The whole window on the screen",
      practice: "Practice",
      practiceTip: "The practice window on the graph open now: find each next edge of the tree yourself",
    },
  };
  var LANGUAGE = typeof sarvLanguage !== "undefined" && TEXTS[sarvLanguage] ? sarvLanguage : "ru";
  var TEXT = TEXTS[LANGUAGE];

  // The longest link the page makes, in characters, the address included:
  // links this long pass through mail, messengers and course pages, and
  // every browser takes them. A complete graph on ten vertices needs about
  // 600 characters; opening takes a link of any length the browser gives.
  var LINK_LIMIT = 2000;
  var LINK_FILE = "/link/graph.in";
  var EXAMPLES = "/examples/";
  // The main window's menu item that opens the practice window on its graph
  // (IDM_PRACTICE of sarv/resource.h).
  var PRACTICE_ITEM = 0x0020;

  var shown = null;   // the graph on screen: {example} | {bytes} | {size} | {unreadable}

  // ---------------------------------------------------------------------
  // Links

  // The bytes a percent-encoded text stands for; a '%' not followed by two
  // hex digits stands for itself.
  function percentBytes(text) {
    var out = [];
    var utf8 = new TextEncoder();
    var parts = text.match(/%[0-9A-Fa-f]{2}|[^%]+|%/g) || [];
    parts.forEach(function (p) {
      if (p.length === 3 && p[0] === "%") out.push(parseInt(p.slice(1), 16));
      else utf8.encode(p).forEach(function (b) { out.push(b); });
    });
    return new Uint8Array(out);
  }

  // Bytes percent-encoded: letters, digits and "-._~" as they are.
  function percentEncode(bytes) {
    var s = "";
    for (var i = 0; i < bytes.length; i++) {
      var b = bytes[i];
      if ((b >= 0x30 && b <= 0x39) || (b >= 0x41 && b <= 0x5a) || (b >= 0x61 && b <= 0x7a) ||
          b === 0x2d || b === 0x2e || b === 0x5f || b === 0x7e)
        s += String.fromCharCode(b);
      else
        s += "%" + (b < 16 ? "0" : "") + b.toString(16).toUpperCase();
    }
    return s;
  }

  // What the fragment asks for: {bytes} for #in=, {example} for #example=,
  // either with practice: true after "practice&", {practice: true} for
  // #practice alone; null for any other fragment (not a link of ours).
  function parseLink(hash) {
    var h = hash.charAt(0) === "#" ? hash.slice(1) : hash;
    var practice = /^practice(&|$)/.test(h);
    if (practice) h = h.slice(9);
    var link = practice && !h ? {} : null;
    if (h.indexOf("in=") === 0) link = { bytes: percentBytes(h.slice(3)) };
    if (h.indexOf("example=") === 0) {
      var name;
      try {
        name = decodeURIComponent(h.slice(8));
      } catch (err) {
        name = h.slice(8);
      }
      link = { example: name };
    }
    if (link && practice) link.practice = true;
    return link;
  }

  // Whether the link names a graph (#practice alone does not).
  function hasGraph(link) {
    return !!link.bytes || link.example !== undefined;
  }

  function examples() {
    try {
      return Module.FS.readdir(EXAMPLES).filter(function (n) { return /\.in$/i.test(n); }).sort();
    } catch (err) {
      return [];
    }
  }

  // The file of the module's file system a link names, written there for
  // #in=; null when the link is refused.
  function linkFile(link) {
    if (link.bytes) {
      try { Module.FS.mkdir("/link"); } catch (err) { /* there already */ }
      Module.FS.writeFile(LINK_FILE, link.bytes);
      return LINK_FILE;
    }
    var list = examples();
    // Only a name of the list: no path, no other file of the module.
    if (list.indexOf(link.example) < 0) {
      say(TEXT.noExample(link.example, list));
      return null;
    }
    return EXAMPLES + link.example;
  }

  // The program's command line at its start: the file the link names; the
  // practice window asked for opens once the window is up.
  function startArguments() {
    var link = parseLink(location.hash);
    var path = link && hasGraph(link) && linkFile(link);
    if (link && link.practice && (path || !hasGraph(link))) practise();
    if (!path) return [];
    taken(path, link.bytes || null);
    if (link.bytes) fwWeb.releaseWhenIdle(path);
    return [path];
  }

  // A link changed while the page is open: its graph is opened as a file
  // dropped on the window is (at once, or when the window next takes files),
  // then the practice window if the link asks for it.
  function onHashChange() {
    var link = parseLink(location.hash);
    if (!link || typeof fwWeb === "undefined") return;
    if (hasGraph(link)) {
      var path = link.bytes ? LINK_FILE : linkFile(link);
      if (!path) return;
      say("");
      fwWeb.giveFile(path, link.bytes || null);
    }
    if (link.practice) practise();
  }

  // ---------------------------------------------------------------------
  // The practice window

  // Over the main window, on its graph, as the window menu's item opens it.
  function practise() {
    fwWeb.chooseMenuItem(PRACTICE_ITEM);
  }

  // ---------------------------------------------------------------------
  // The graph on screen and its link

  // The program took a file (chosen, dropped or linked): it is on screen.
  function taken(path, bytes) {
    if (path.indexOf(EXAMPLES) === 0) shown = { example: path.slice(EXAMPLES.length) };
    else if (!bytes) shown = { unreadable: true };
    else if (bytes.length <= LINK_LIMIT) shown = { bytes: bytes.slice() };   // a link cannot hold more
    else shown = { size: bytes.length };
  }

  // The page's address without a fragment and without a language asked
  // for: a link carries the graph, and its reader's own language.
  function base() {
    var url = new URL(location.href);
    url.hash = "";
    if (url.searchParams.has("lang")) url.searchParams.delete("lang");
    return url.href.split("#")[0];
  }

  // The link of the graph on screen, or why there is none.
  function currentLink() {
    if (!shown) return { why: TEXT.nothing };
    if (shown.unreadable) return { why: TEXT.unreadable };
    var link = shown.example !== undefined ? base() + "#example=" + encodeURIComponent(shown.example)
             : shown.bytes ? base() + "#in=" + percentEncode(shown.bytes) : null;
    // A file larger than the limit would make a link longer still.
    var n = link ? link.length : base().length + 4 + shown.size;
    if (n > LINK_LIMIT) return { why: TEXT.tooLong(n, LINK_LIMIT) };
    return { link: link };
  }

  function say(text, field) {
    var status = document.getElementById("sarv-link-status");
    if (!status) return;
    status.textContent = text;
    var manual = document.getElementById("sarv-link-field");
    manual.hidden = !field;
    manual.value = field || "";
    if (field) {
      manual.focus();
      manual.select();
    }
  }

  function copyLink() {
    var c = currentLink();
    if (!c.link) {
      say(c.why);
      return;
    }
    var manual = function () { say(TEXT.manual, c.link); };
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      manual();
      return;
    }
    navigator.clipboard.writeText(c.link).then(function () { say(TEXT.copied); }, manual);
  }

  // ---------------------------------------------------------------------
  // The language

  // The page and the program in the other language: the choice is kept,
  // and the page opened again with the graph on screen, when it has a link.
  function switchLanguage() {
    try {
      localStorage.setItem(SARV_LANGUAGE_KEPT, TEXT.other);
    } catch (err) {
      say(TEXT.notKept);
      return;
    }
    var c = currentLink();
    var url = c.link || base() + (location.hash || "");
    if (url !== location.href) history.replaceState(null, "", url);
    location.reload();
  }

  // ---------------------------------------------------------------------
  // The window's size

  // Where the screen is too narrow for the window (a phone), it is shown
  // smaller, whole; at the user's ask, at its own size instead, the page
  // scrolling under it. The button is there only where the two differ.
  var ownSize = false;

  function showSize(button) {
    button.textContent = ownSize ? TEXT.whole : TEXT.larger;
    button.title = ownSize ? TEXT.wholeTip : TEXT.largerTip;
  }

  function switchSize() {
    ownSize = !ownSize;
    showSize(this);
    fwWeb.setOwnSize(ownSize);
  }

  // ---------------------------------------------------------------------
  // Start

  function setUp() {
    var button = document.getElementById("sarv-copy-link");
    button.textContent = TEXT.copy;
    button.title = TEXT.copyTip;
    button.addEventListener("click", copyLink);
    document.getElementById("sarv-link-field").setAttribute("aria-label", TEXT.linkField);
    var language = document.getElementById("sarv-language");
    language.textContent = TEXT.switchTo;
    language.lang = TEXT.other;
    language.title = TEXT.switchTip;
    language.addEventListener("click", switchLanguage);
    var size = document.getElementById("sarv-size");
    showSize(size);
    size.addEventListener("click", switchSize);
    var practice = document.getElementById("sarv-practice");
    practice.textContent = TEXT.practice;
    practice.title = TEXT.practiceTip;
    practice.addEventListener("click", practise);
    window.addEventListener("hashchange", onHashChange);
    // The offline copy, once the page has what it needs for this visit.
    if ("serviceWorker" in navigator && location.protocol !== "file:") {
      window.addEventListener("load", function () {
        navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(function (err) {
          console.warn("no offline copy: " + err);
        });
      });
    }
  }

  window.Module = window.Module || {};
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (typeof sarvLanguages !== "undefined") fwWeb.setLanguages(sarvLanguages);
    fwWeb.setArguments(startArguments);
    fwWeb.onFileTaken(taken);
    fwWeb.onFitted(function (smaller) {
      var size = document.getElementById("sarv-size");
      if (size.hidden !== (!smaller && !ownSize)) size.hidden = !smaller && !ownSize;
    });
    document.getElementById("sarv-tools").hidden = false;
  });
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", setUp);
  else setUp();

  return { parseLink: parseLink, percentEncode: percentEncode, percentBytes: percentBytes, LINK_LIMIT: LINK_LIMIT };
})();
