// The program's page in headless Chromium, as a screen reader gets it: the
// browser's accessibility tree, with the graph's state in words, a name for
// every control, and modal windows that hide what is behind them.
//
//   SARV_PAGE=build-web SARV_EXAMPLES=examples SARV_GOLDEN=tests/cli/golden \
//   SARV_VERSION=$(dpkg-parsechangelog -S Version) node tests/web/page_access_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  IDC_AUTO, IDC_DELAY, IDC_FORWARD, IDC_OPEN, altSpace, control, expectPicture, openExample, openProgram,
  pageSuite, pageTests,
} from "./browser.mjs";

let server;
let browser;
pageSuite((made) => ({ server, browser } = made));

// The About box's line for the build's version (debian/changelog's): its
// first two numbers, "Sarv Version 1.0" for 1.0.0.1.
function aboutVersion() {
  assert.ok(process.env.SARV_VERSION, "SARV_VERSION must be the build's version");
  const [major, minor = "0"] = process.env.SARV_VERSION.split(".");
  return `Sarv Version ${major}.${minor}`;
}

// The accessibility tree as "role name" lines, in document order, without
// the nodes that only hold others.
async function tree(page) {
  const root = await page.accessibility.snapshot({ interestingOnly: false });
  const lines = [];
  (function walk(node) {
    if (!["generic", "none", "LineBreak", "InlineTextBox"].includes(node.role))
      lines.push(`${node.role} ${node.name || ""}`.trim());
    for (const child of node.children || []) walk(child);
  })(root);
  return lines;
}

const has = (lines, line) => lines.includes(line);

test("every control of the window has a name; the graph is told in words", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server);
  try {
    let lines = await tree(page);
    for (const line of ["dialog Визуализатор алгоритма Сарва", "button Закрыть", "group Загрузить граф",
                        "button Открыть", "group Управление визуализацией", "button Шаг назад", "button Авто",
                        "button Шаг вперёд", "group Задержка", "textbox Задержка, мс", "button Ок",
                        "button Помощь", "button Выход"]) {
      assert.ok(has(lines, line), `"${line}" is not in\n${lines.join("\n")}`);
    }
    assert.ok(!lines.some((l) => /^(button|textbox) .*(<<|>>|×)/.test(l)), `symbols read as names:\n${lines.join("\n")}`);

    // Each state as the handout words it, in the frame's image and the live region.
    const states = [
      { act: () => openExample(page, "triangle.in"), picture: "triangle-00.png", text: "Начало: вершин — 3, рёбер — 3" },
      { act: () => page.click(control(IDC_FORWARD)), picture: "triangle-01.png",
        text: "Шаг 1 из 3: вершина 0 (начало построения); вес каркаса 0" },
      { act: () => page.click(control(IDC_FORWARD)), picture: "triangle-02.png",
        text: "Шаг 2 из 3: вершина 2, ребро 0–2 (вес 4); вес каркаса 4" },
      { act: () => page.click(control(IDC_FORWARD)), picture: "triangle-03.png",
        text: "Шаг 3 из 3: вершина 1, ребро 2–1 (вес 3); вес каркаса 7. Каркас построен: общий вес 7." },
      { act: () => openExample(page, "bad.in"), picture: "bad-00.png", text: "Ошибка ввода!" },
    ];
    for (const s of states) {
      await s.act();
      await expectPicture(page, s.picture);
      lines = await tree(page);
      assert.ok(has(lines, `image ${s.text}`), `no image "${s.text}" in\n${lines.join("\n")}`);
      // The live region says it once the picture is on the screen.
      await page.waitForFunction((text) => {
        const live = document.querySelector("#fw-desktop > .fw-window [role=status]");
        return live && live.textContent === text;
      }, { timeout: 5000 }, s.text);
    }
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// A modal window is named, marked modal, and alone in the tree; English
// texts are marked English.
test("modal windows are named and hide the window behind them", pageTests, async () => {
  const windows = [
    { name: "the About box", open: async (page) => {
        await altSpace(page);
        await page.keyboard.press("ArrowDown");
        await page.keyboard.press("Enter");
      }, sel: ".fw-backdrop .fw-window[data-shown]", role: "dialog About Sarv", english: ["About Sarv", aboutVersion(), "OK"] },
    { name: "the file dialog", open: (page) => page.click(control(IDC_OPEN)), sel: ".fw-file",
      role: "dialog Открытие входного файла", english: [] },
    { name: "a message box", open: async (page) => {
        await page.click(control(IDC_DELAY), { clickCount: 3 });
        await page.keyboard.type("x");
        await page.click(control(IDC_AUTO));
      }, sel: ".fw-message", role: "alertdialog Sarv", english: ["Sarv", "Please enter an integer.", "OK"] },
    { name: "the window menu", open: altSpace, sel: ".fw-menu", role: "menu Меню окна", english: ["Close", "About Sarv..."] },
  ];
  for (const w of windows) {
    const { page, errors } = await openProgram(browser, server);
    try {
      await openExample(page, "k10.in");
      await w.open(page);
      await page.waitForSelector(w.sel);
      const lines = await tree(page);
      assert.ok(has(lines, w.role), `${w.name}: no "${w.role}" in\n${lines.join("\n")}`);
      if (w.sel !== ".fw-menu") {
        assert.equal(await page.$eval(w.sel, (e) => e.closest("[aria-modal]").getAttribute("aria-modal")), "true", w.name);
        assert.ok(!has(lines, "button Шаг вперёд"), `${w.name}: the window behind it is in the tree`);
      }
      const langs = await page.$$eval(`${w.sel} *`, (list) => list
        .filter((e) => e.children.length === 0 && /[A-Za-z]/.test(e.textContent))
        .map((e) => [e.textContent, (e.closest("[lang]") || document.documentElement).lang]));
      for (const text of w.english) {
        assert.ok(langs.some((l) => l[0] === text && l[1] === "en"), `${w.name}: "${text}" not marked English: ${JSON.stringify(langs)}`);
      }
      assert.deepEqual(errors, [], w.name);
    } finally {
      await page.close();
    }
  }
});


// WCAG's contrast of a text with what is behind it, for every text shown in
// the documents given (the page, the help page's frame): texts of disabled
// controls aside, at least 4.5:1, or 3:1 for large text. The background is
// the first opaque one of the element and its ancestors, each lighter layer
// laid over it.
function lowContrast(docs) {
  const rgba = (s) => (s.match(/[\d.]+/g) || []).map(Number).concat([1]).slice(0, 4);
  const lum = ([r, g, b]) => {
    const f = (v) => (v /= 255) <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
  };
  const over = (top, under) => [0, 1, 2].map((i) => top[i] * top[3] + under[i] * (1 - top[3])).concat([1]);
  const low = [];
  for (const doc of docs) {
    const view = doc.defaultView;
    const walker = doc.createTreeWalker(doc.body, NodeFilter.SHOW_TEXT);
    const seen = new Set();
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const e = n.parentElement;
      if (!n.textContent.trim() || seen.has(e) || !e.getClientRects().length || e.closest(":disabled")) continue;
      seen.add(e);
      const style = view.getComputedStyle(e);
      if (style.visibility !== "visible") continue;
      const layers = [];
      for (let a = e; a; a = a.parentElement) {
        const bg = rgba(view.getComputedStyle(a).backgroundColor);
        if (bg[3] > 0) layers.push(bg);
        if (bg[3] === 1) break;
      }
      let back = [255, 255, 255, 1];
      for (let i = layers.length - 1; i >= 0; i--) back = over(layers[i], back);
      const fore = over(rgba(style.color), back);
      const [hi, lo] = [lum(fore), lum(back)].sort((x, y) => y - x);
      const ratio = (hi + 0.05) / (lo + 0.05);
      const size = parseFloat(style.fontSize), bold = Number(style.fontWeight) >= 700;
      const need = size >= 24 || (bold && size >= 18.66) ? 3 : 4.5;
      if (ratio < need) low.push(`"${n.textContent.trim().slice(0, 40)}" ${style.color} on rgb(${back.slice(0, 3)}): ${ratio.toFixed(2)}:1`);
    }
  }
  return low;
}

test("every text of the page and of the help stands out from its background", pageTests, async () => {
  for (const address of ["index.html", "index.html?lang=en"]) {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    try {
      await page.setViewport({ width: 1000, height: 760 });
      await page.goto(`${server.url}/${address}`);
      await page.waitForSelector("#fw-desktop > .fw-window[data-shown]", { timeout: 30000 });
      // The page's note below the window, and a step taken.
      await page.click("#sarv-copy-link");
      await page.waitForFunction(() => document.getElementById("sarv-link-status").textContent !== "");
      await openExample(page, "k10.in");
      await page.click(control(IDC_FORWARD));
      const check = (docs) => page.evaluate(`(${lowContrast})(${docs})`);
      assert.deepEqual(await check("[document]"), [], `${address}: the page`);
      await page.click(control(IDC_OPEN));
      await page.waitForSelector(".fw-file .fw-example");
      assert.deepEqual(await check("[document]"), [], `${address}: the file dialog`);
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => !document.querySelector(".fw-file"));
      await page.keyboard.press("F1");
      await page.waitForFunction(() => {
        const f = document.querySelector(".fw-help iframe");
        return f && f.contentDocument && f.contentDocument.querySelector("li");
      });
      assert.deepEqual(await check("[document, document.querySelector('.fw-help iframe').contentDocument]"), [],
                       `${address}: the help`);
      assert.deepEqual(errors, [], address);
    } finally {
      await page.close();
    }
  }
});
