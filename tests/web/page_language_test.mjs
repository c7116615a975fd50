// The program's page in the user's language: which one the page and the
// program speak, every text of the window and its dialogs in English read
// back from the page, the graph area the same pixels as in Russian, and the
// switch below the window that is kept by the browser.
//
//   SARV_PAGE=build-web SARV_EXAMPLES=examples SARV_GOLDEN=tests/cli/golden node tests/web/page_language_test.mjs
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import {
  IDC_AUTO, IDC_CANVAS, IDC_DELAY, IDC_FORWARD, IDC_HELPBTN, IDC_OPEN, IDOK, altSpace, control, ended, expectPicture,
  launch, openExample, pageTests, servePage, stop, waitForGraphText,
} from "./browser.mjs";

let server;
const browsers = new Map();   // Accept-Language -> browser
before(async () => {
  if (!pageTests.skip) server = await servePage();
});
after(async () => {
  for (const b of browsers.values()) await b.close();
  if (server) await stop(server);
});

// A browser whose user prefers these languages, kept for the suite.
async function browserFor(languages) {
  if (!browsers.has(languages)) browsers.set(languages, await launch(languages));
  return browsers.get(languages);
}

async function open(languages, address = "index.html") {
  const browser = await browserFor(languages);
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  await page.setViewport({ width: 1000, height: 760 });
  await page.goto(`${server.url}/${address}`);
  await page.waitForSelector("#fw-desktop > .fw-window[data-shown]", { timeout: 30000 });
  return { page, errors };
}

// The texts a person reads in the main window (caption, group boxes, buttons,
// the field, the static text) and below it, in the window's order.
const windowTexts = (page) => page.evaluate(() => {
  const win = document.querySelector("#fw-desktop > .fw-window");
  const texts = [win.querySelector(".fw-caption").textContent];
  win.querySelectorAll(".fw-client > [data-id]").forEach((e) => {
    const t = e.tagName === "FIELDSET" ? e.querySelector("legend").textContent : e.tagName === "INPUT" ? e.value : e.textContent;
    if (t && e.dataset.id !== "1007") texts.push(t);
  });
  return { lang: document.documentElement.lang, title: document.title, texts,
           tools: [...document.querySelectorAll("#sarv-tools button")].filter((b) => !b.hidden).map((b) => b.textContent) };
});

test("the page speaks the first of the user's languages that Sarv has, else Russian", pageTests, async () => {
  const cases = [
    { languages: "de-DE,en-US", address: "index.html", lang: "en", caption: "Sarv algorithm visualizer" },
    { languages: "en-GB", address: "index.html", lang: "en", caption: "Sarv algorithm visualizer" },
    { languages: "uk-UA,de", address: "index.html", lang: "ru", caption: "Визуализатор алгоритма Сарва" },
    { languages: "ru-RU,en", address: "index.html", lang: "ru", caption: "Визуализатор алгоритма Сарва" },
    // The address asks, as --lang does on the command line.
    { languages: "ru-RU", address: "index.html?lang=en", lang: "en", caption: "Sarv algorithm visualizer" },
    { languages: "en-US", address: "index.html?lang=ru", lang: "ru", caption: "Визуализатор алгоритма Сарва" },
    // A malformed ask is no ask; the page runs as if the address had none.
    { languages: "en-US", address: "index.html?lang=en%", lang: "en", caption: "Sarv algorithm visualizer", restart: "Start again" },
    { languages: "ru-RU", address: "index.html?lang=%E0%A4%A#example=k10.in", lang: "ru",
      caption: "Визуализатор алгоритма Сарва", restart: "Запустить снова" },
    { languages: "en-US", address: "index.html?x=1&lang=%ZZru", lang: "en", caption: "Sarv algorithm visualizer" },
  ];
  for (const c of cases) {
    const at = `${c.languages} ${c.address}`;
    const { page, errors } = await open(c.languages, c.address);
    try {
      const w = await windowTexts(page);
      assert.equal(w.lang, c.lang, at);
      assert.equal(w.texts[0], c.caption, at);
      assert.equal(await page.$("#fw-loading"), null, `${at}: the loading note stays`);
      if (c.restart) {
        await page.click(control(IDOK));
        await page.waitForSelector("#fw-ended:not([hidden]) #fw-restart");
        assert.equal(await page.$eval("#fw-restart", (e) => e.textContent), c.restart, at);
        await Promise.all([page.waitForNavigation(), page.click("#fw-restart")]);
        await page.waitForSelector("#fw-desktop > .fw-window[data-shown]", { timeout: 30000 });
      }
      assert.deepEqual(errors, [], at);
    } finally {
      await page.close();
    }
  }
});

test("in English every text of the window and its dialogs is English, and the graph is drawn as in Russian", pageTests, async () => {
  const { page, errors } = await open("de-DE,en-US");
  try {
    assert.deepEqual(await windowTexts(page), {
      lang: "en",
      title: "Sarv — a minimum spanning tree, step by step",
      texts: ["Sarv algorithm visualizer", "Visualization", "Delay", "Load graph", "Exit", "Sarv developers, 2026", "500",
              "<<", "Auto", ">>", "OK", "Help", "Open"],
      tools: ["Copy link", "Practice", "Русский"],
    });
    const named = await page.evaluate(() => [...document.querySelectorAll("#fw-desktop [aria-label], #fw-desktop [title]")]
      .map((e) => e.getAttribute("aria-label") || e.title));
    for (const name of ["Step back", "Step forward", "Delay, ms", "Close"]) assert.ok(named.includes(name), `no "${name}" in ${named}`);
    assert.equal(await page.$eval("#sarv-language", (e) => e.lang), "ru");
    // What a phone's narrow screen offers, here none.
    assert.deepEqual(await page.$eval("#sarv-size", (e) => [e.hidden, e.textContent]), [true, "Larger"]);
    // Installed from here, the app is named in English and starts so.
    const manifest = await page.evaluate(async () => {
      const m = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
      return [m.lang, m.name, m.start_url];
    });
    assert.deepEqual(manifest, ["en", "Sarv — a minimum spanning tree, step by step", "./index.html?lang=en"]);

    // The file dialog: the program's title and the page's own texts.
    await page.click(control(IDC_OPEN));
    await page.waitForSelector(".fw-file .fw-example");
    assert.deepEqual(await page.$eval(".fw-file", (m) => [m.querySelector(".fw-caption").textContent,
      m.querySelector(".fw-file-body p").textContent, m.querySelector(".fw-local").textContent,
      [...m.querySelectorAll(".fw-buttons .fw-button")].map((b) => b.textContent)]),
      ["Open input file", "Examples:", "File from this computer…", ["Cancel"]]);
    await page.$$eval(".fw-file .fw-example", (l) => l.find((e) => e.textContent === "k10.in").click());
    await page.waitForFunction(() => !document.querySelector(".fw-file"));
    await waitForGraphText(page, /^Start: vertices 10, edges 45$/);
    for (let k = 1; k <= 3; k++) await page.click(control(IDC_FORWARD));
    await waitForGraphText(page, /^Step 3 of 10: vertex 6, edge 9–6 \(weight 2\); tree weight 3$/);
    // The same pixels as the Russian window's, which are sarv-cli's.
    await expectPicture(page, "k10-03.png");

    // "Help": the short note.
    await page.click(control(IDC_HELPBTN));
    await page.waitForSelector(".fw-backdrop .fw-window[data-shown]");
    assert.deepEqual(await page.$eval(".fw-backdrop .fw-window[data-shown]", (m) =>
      [m.querySelector(".fw-caption").textContent.trim(), ...[...m.querySelectorAll(".fw-client > *")]
        .map((e) => e.textContent).filter((t) => t)]),
      ["About the program", "OK", "This program shows Sarv's algorithm building a minimum spanning tree of a graph.",
       "Sarv developers, 2026"]);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector(".fw-backdrop .fw-window[data-shown]"));

    // F1: the English help page.
    await page.keyboard.press("F1");
    await page.waitForSelector(".fw-help iframe");
    const help = await page.$eval(".fw-help", (m) => [m.querySelector(".fw-caption").textContent,
      m.querySelector(".fw-buttons .fw-button").textContent, (/<html[^>]*lang="([^"]*)"/.exec(m.querySelector("iframe").srcdoc) || [])[1]]);
    assert.deepEqual(help, ["Sarv Help", "Close", "en"]);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.querySelector(".fw-help"));

    // The window menu, and the class library's prompt in a message box.
    await altSpace(page);
    await page.waitForSelector(".fw-menu");
    assert.deepEqual(await page.$eval(".fw-menu", (m) => [m.getAttribute("aria-label"),
      ...[...m.querySelectorAll(".fw-menu-item")].map((i) => i.textContent)]), ["Window menu", "Close", "About Sarv...", "Practice…"]);
    await page.keyboard.press("Escape");
    await page.click(control(IDC_DELAY), { clickCount: 3 });
    await page.keyboard.type("x");
    await page.click(control(IDC_AUTO));
    await page.waitForSelector(".fw-message");
    assert.deepEqual(await page.$eval(".fw-message", (m) => [m.querySelector(".fw-caption").textContent,
      m.querySelector(".fw-message-text").textContent, ...[...m.querySelectorAll(".fw-buttons .fw-button")].map((b) => b.textContent)]),
      ["Sarv", "Please enter an integer.", "OK"]);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector(".fw-message"));
    await page.click(control(IDC_DELAY), { clickCount: 3 });
    await page.keyboard.type("500");

    // A file that does not load, and the end of the program.
    await openExample(page, "bad.in");
    await waitForGraphText(page, /^Input error!$/);
    await page.click(control(IDOK));
    await page.waitForFunction(() => document.body.dataset.ended !== undefined);
    assert.ok(await ended(page));
    assert.deepEqual(await page.evaluate(() => [document.getElementById("fw-ended-text").textContent,
      document.getElementById("fw-restart").textContent]), ["The program has ended.", "Start again"]);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("the switch below the window changes the language, keeps the graph on screen and is remembered", pageTests, async () => {
  const { page, errors } = await open("ru-RU", "index.html#example=k10.in");
  try {
    await waitForGraphText(page, /^Начало/);
    assert.equal(await page.$eval("#sarv-language", (e) => e.textContent), "English");
    await Promise.all([page.waitForNavigation(), page.click("#sarv-language")]);
    await page.waitForSelector("#fw-desktop > .fw-window[data-shown]");
    await waitForGraphText(page, /^Start: vertices 10, edges 45$/);
    assert.equal((await windowTexts(page)).lang, "en");
    assert.equal(await page.evaluate(() => localStorage.getItem("sarv-language")), "en");
    // Kept for the next visit, where the address asks for nothing.
    await page.goto(`${server.url}/index.html`);
    await page.waitForSelector("#fw-desktop > .fw-window[data-shown]");
    assert.equal((await windowTexts(page)).texts[0], "Sarv algorithm visualizer");
    // The copied link carries the graph, not the language.
    await page.goto(`${server.url}/index.html?lang=ru#example=k10.in`);
    await waitForGraphText(page, /^Начало/);
    const ctx = page.browserContext();
    await ctx.overridePermissions(server.url, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    await page.click("#sarv-copy-link");
    await page.waitForFunction(() => document.getElementById("sarv-link-status").textContent !== "");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${server.url}/index.html#example=k10.in`);
    // And back from English.
    await page.goto(`${server.url}/index.html`);
    await page.waitForSelector("#fw-desktop > .fw-window[data-shown]");
    assert.equal(await page.$eval("#sarv-language", (e) => e.textContent), "Русский");
    await Promise.all([page.waitForNavigation(), page.click("#sarv-language")]);
    await page.waitForSelector("#fw-desktop > .fw-window[data-shown]");
    assert.equal((await windowTexts(page)).lang, "ru");
    assert.equal(await page.evaluate(() => localStorage.getItem("sarv-language")), "ru");
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("in English the page says so while the module loads, and what to do when it cannot", pageTests, async () => {
  // A context of its own: no offline copy from the other pages serves sarv.js.
  const context = await (await browserFor("en-US")).createBrowserContext();
  const page = await context.newPage();
  try {
    await page.setRequestInterception(true);
    let held = null;
    page.on("request", (r) => {
      if (r.url().endsWith("/sarv.js")) held = r;
      else r.continue();
    });
    await page.goto(`${server.url}/index.html`, { waitUntil: "domcontentloaded" });
    // Shown once the start takes a moment, as it does while sarv.js is held.
    await page.waitForSelector("#fw-loading:not([hidden])");
    assert.equal(await page.$eval("#fw-loading", (e) => e.innerText), "Loading Sarv…");
    while (!held) await new Promise((r) => setTimeout(r, 20));
    await held.abort();
    await page.waitForSelector("body[data-failed]", { timeout: 20000 });
    const text = await page.$eval("#fw-failed", (e) => e.innerText);
    assert.match(text, /^Sarv did not start\n/);
    assert.match(text, /The program's module \(sarv\.js or sarv\.wasm\) could not be loaded/);
    assert.match(text, /Reload the page$/);
  } finally {
    await context.close();
  }
});
