// The practice window on the program's page in headless Chromium: opened by
// the page's button over the window on the graph on screen, and by links
// with #practice; a whole practice of k10.in (tests/support's table, every
// port's) by clicks on the canvas at the weight circles' pixels, clicks on
// its buttons and typed digits, in Russian and in English, each step's
// marks read from its picture and its sentence from the DOM, the feedback
// said by the live region; one state's picture against the kept one.
//
//   SARV_PAGE=build-web SARV_EXAMPLES=examples SARV_GOLDEN=tests/cli/golden node tests/web/page_practice_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import {
  IDC_FORWARD, control, ended, expectPicture, graphText, openExample, openProgram, pageSuite, pageTests,
  waitForGraphText,
} from "./browser.mjs";

let server;
let browser;
pageSuite((made) => ({ server, browser } = made));

const here = (name) => fileURLToPath(new URL(name, import.meta.url));
const RUN = readFileSync(here("../support/practice-k10-run.tsv"), "utf8").split("\n")
  .filter((l) => l && !l.startsWith("#")).map((l) => {
    const [what, action, marks, line, ru, en] = l.split("\t");
    return { what, action, marks, line, said: { ru, en } };
  });
const GOLDEN = here("../program/golden/practice-k10.png");

const IDC_HINT = 1008, IDC_SHOW_MOVE = 1009, IDC_UNDO = 1010, IDC_CLOSE = 1012, IDC_FEEDBACK = 1013,
  IDC_PROGRESS = 1014;
const BUTTONS = { hint: IDC_HINT, show: IDC_SHOW_MOVE, undo: IDC_UNDO };
const LINES = { feedback: IDC_FEEDBACK, progress: IDC_PROGRESS };
// The practice window, over the main one.
const PRACTICE = "#fw-desktop > .fw-backdrop > .fw-window[data-shown]";
const inPractice = (id) => `${PRACTICE} [data-id="${id}"]`;
const CAPTION = { ru: "Тренажёр алгоритма Сарва", en: "Sarv algorithm practice" };
const ASK = { ru: RUN[0].said.ru, en: RUN[0].said.en };
// The marks' colours, and a vertex disc's fill.
const COLOUR = { red: 0xfa0000, grey: 0x464646, cut: 0x005ac8, black: 0x000000, disc: 0xaaaaaa };
// k10's vertices on the circle of radius 150 around (320, 270).
const VX = [320, 232, 178, 178, 232, 320, 408, 462, 462, 408];
const VY = [120, 149, 224, 316, 391, 419, 391, 316, 224, 149];
const mid = (a, b) => [Math.floor((VX[a] + VX[b]) / 2), Math.floor((VY[a] + VY[b]) / 2)];
const VIEWPORT = { width: 1000, height: 900 };

const text = (page, id) => page.$eval(inPractice(id), (e) => e.textContent);

// A press at the practice window's client pixel (x, y), wherever the
// window is and at whatever scale it is shown.
async function clickAt(page, x, y) {
  const [left, top, s] = await page.$eval(`${PRACTICE} .fw-client`, (e) => {
    const r = e.getBoundingClientRect();
    return [r.left, r.top, r.width / 641];
  });
  await page.mouse.click(left + (x + 0.5) * s, top + (y + 0.5) * s);
}

// The table's action.
async function act(page, action) {
  const [verb, ...args] = action.split(" ");
  if (verb === "-") return;
  else if (verb === "vertex") await clickAt(page, VX[args[0]], VY[args[0]]);
  else if (verb === "pick") await clickAt(page, ...mid(Number(args[0]), Number(args[1])));
  else if (verb === "type") await page.keyboard.type(args[0]);
  else if (verb === "key") await page.keyboard.press(args[0]);
  else if (verb === "button") await page.click(inPractice(BUTTONS[args[0]]));
  else assert.fail(`the table's action "${action}" is not known`);
}

// The client pixels a mark is seen at, and whether it must be there: some
// of them in its colour (or, for gone and off, none of them), and none in
// the colour it must not have (a grey rim is nowhere red; a grey line may
// pass by a red one).
function markPixels(mark) {
  const [kind, ...args] = mark.split(" ");
  const square = (x, y, n) => {
    const list = [];
    for (let dy = 0; dy < n; dy++) for (let dx = 0; dx < n; dx++) list.push([x + dx, y + dy]);
    return list;
  };
  const v = Number(args[0]);
  if (kind === "rim") {
    return { at: square(VX[v] - 16, VY[v] - 1, 3), colour: COLOUR[args[1]], shown: true,
             never: args[1] === "grey" ? COLOUR.red : -1 };
  }
  if (kind === "wide") return { at: [[VX[v] - 13, VY[v]]], colour: COLOUR.disc, shown: args[1] === "off" };
  if (kind === "cross") {
    const [mx, my] = mid(v, Number(args[1]));
    return { at: square(mx - 12, my - 12, 3), colour: COLOUR.black, shown: args[2] === "shown" };
  }
  if (kind === "along") {
    const b = Number(args[1]), at = [];
    for (let t = 20; t <= 80; t += 4) {
      const x = VX[v] + Math.trunc((VX[b] - VX[v]) * t / 100), y = VY[v] + Math.trunc((VY[b] - VY[v]) * t / 100);
      at.push([x - 1, y], [x, y], [x + 1, y]);
    }
    return { at, colour: COLOUR[args[2]], shown: true };
  }
  assert.fail(`the table's mark "${mark}" is not known`);
}

// Waits until the practice window's picture shows the marks.
async function waitMarks(page, marks, what) {
  for (const mark of marks === "-" ? [] : marks.split(",").map((m) => m.trim())) {
    const m = markPixels(mark);
    await page.waitForFunction((sel, m) => {
      const c = document.querySelector(sel);
      if (!c) return false;
      const g = c.getContext("2d");
      const seen = m.at.map(([x, y]) => {
        const d = g.getImageData(x, y, 1, 1).data;
        return (d[0] << 16) | (d[1] << 8) | d[2];
      });
      return seen.includes(m.colour) === m.shown && !seen.includes(m.never);
    }, { timeout: 20000 }, `${PRACTICE} canvas`, m).catch(() => assert.fail(`${what}: the picture does not show "${mark}"`));
  }
}

async function waitText(page, id, want, what) {
  await page.waitForFunction((sel, want) => {
    const e = document.querySelector(sel);
    return e && e.textContent === want;
  }, { timeout: 20000 }, inPractice(id), want)
    .catch(async () => assert.fail(`${what}: the line says «${await text(page, id).catch(() => "")}», not «${want}»`));
}

// The live region of the practice window, as the browser's accessibility
// tree has it: how live, and its text.
async function liveRegion(page) {
  const cdp = await page.createCDPSession();
  try {
    const { result } = await cdp.send("Runtime.evaluate", {
      expression: `document.querySelector(${JSON.stringify(`${PRACTICE} [role=status]`)})` });
    assert.ok(result.objectId, "the practice window has no live region");
    const { nodes } = await cdp.send("Accessibility.getPartialAXTree", { objectId: result.objectId, fetchRelatives: false });
    const prop = (name) => (nodes[0].properties || []).find((p) => p.name === name);
    const { result: said } = await cdp.send("Runtime.callFunctionOn", {
      objectId: result.objectId, functionDeclaration: "function () { return this.textContent; }", returnByValue: true });
    return { role: nodes[0].role.value, live: prop("live") && prop("live").value.value, text: said.value };
  } finally {
    await cdp.detach();
  }
}

async function waitPractice(page, language) {
  await page.waitForSelector(PRACTICE, { timeout: 30000 });
  assert.equal(await page.$eval(`${PRACTICE} .fw-caption`, (e) => e.textContent), CAPTION[language]);
}

// The whole run of the table in the practice window open now; each
// sentence of the feedback line is then said by the live region.
async function wholePractice(page, language) {
  for (const step of RUN) {
    await act(page, step.action);
    await waitMarks(page, step.marks, step.what);
    if (step.line === "-") continue;
    const want = step.said[language];
    await waitText(page, LINES[step.line], want, step.what);
    if (step.line !== "feedback") continue;
    await page.waitForFunction((sel, want) => {
      const e = document.querySelector(sel);
      return e && e.textContent.startsWith(want + ". ");
    }, { timeout: 20000 }, `${PRACTICE} [role=status]`, want)
      .catch(async () => assert.fail(`${step.what}: the live region says «${(await liveRegion(page)).text}»`));
  }
  const live = await liveRegion(page);
  assert.deepEqual([live.role, live.live], ["status", "polite"], "the live region is not announced");
}

const openPage = (address) => openProgram(browser, server, VIEWPORT, address);

test("the page's button opens the practice window on the graph on screen; a whole practice of k10.in in Russian", pageTests, async () => {
  const { page, errors } = await openPage("index.html");
  try {
    // Labelled, and reached from the window by the keyboard: F6, then Tab.
    assert.equal(await page.$eval("#sarv-practice", (e) => [e.textContent, e.title].join(" | ")),
                 "Тренажёр | Окно тренажёра на графе, открытом сейчас: найдите сами каждое следующее ребро каркаса");
    await openExample(page, "k10.in");
    await page.click(control(IDC_FORWARD));
    await waitForGraphText(page, /^Шаг 1 из 10/);
    const before = await graphText(page);
    await page.focus(control(IDC_FORWARD));
    await page.keyboard.press("F6");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "sarv-practice");
    await page.keyboard.press("Enter");
    await waitPractice(page, "ru");
    // Over the main window, whose page controls are out of reach meanwhile.
    assert.equal(await page.$eval("#sarv-practice", (e) => e.inert), true, "the page's button works under the practice window");
    await waitText(page, IDC_FEEDBACK, ASK.ru, "opened");
    await wholePractice(page, "ru");

    // Escape with nothing typed closes it: the main window as it was.
    await page.keyboard.press("Escape");
    await page.waitForFunction((sel) => !document.querySelector(sel), {}, PRACTICE);
    assert.equal(await ended(page), false);
    assert.equal(await graphText(page), before);
    assert.equal(await page.$eval("#sarv-practice", (e) => e.inert), false);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("a #practice link starts in the practice window; a whole practice of k10.in in English", pageTests, async () => {
  const { page, errors } = await openPage("index.html?lang=en#practice&example=k10.in");
  try {
    await waitPractice(page, "en");
    assert.equal(await page.$eval("#sarv-practice", (e) => e.textContent), "Practice");
    await wholePractice(page, "en");
    // Closed, the main window shows the link's graph.
    await page.click(inPractice(IDC_CLOSE));
    await page.waitForFunction((sel) => !document.querySelector(sel), {}, PRACTICE);
    await waitForGraphText(page, /^Start: vertices 10, edges 45$/);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("links with #practice: a graph's own text, none, one refused, and a link given while the page is open", pageTests, async () => {
  const k10 = readFileSync(`${process.env.SARV_EXAMPLES}/k10.in`);
  const cases = [
    { address: `index.html#practice&in=${encodeURIComponent(k10.toString("latin1"))}`, feedback: ASK.ru,
      picture: "k10-00.png" },
    { address: "index.html#practice", feedback: "Откройте граф кнопкой «Открыть»" },
    // An example the page does not have: refused, and no practice window.
    { address: "index.html#practice&example=nothing.in", refused: /^Ссылка не открыта: примера «nothing\.in» нет/ },
  ];
  for (const c of cases) {
    const { page, errors } = await openPage(c.address);
    try {
      if (c.refused) {
        await page.waitForFunction(() => document.getElementById("sarv-link-status").textContent !== "");
        assert.match(await page.$eval("#sarv-link-status", (e) => e.textContent), c.refused);
        // The window took input from its start: a graph opened since has
        // no practice window over it.
        await openExample(page, "triangle.in");
        await waitForGraphText(page, /^Начало: вершин — 3/);
        assert.equal(await page.$(PRACTICE), null, `${c.address}: a practice window`);
        continue;
      }
      await waitPractice(page, "ru");
      await waitText(page, IDC_FEEDBACK, c.feedback, c.address);
      if (c.picture) {
        // The start of the graph: the main window's picture.
        await expectPicture(page, c.picture, { win: PRACTICE });
      }
      assert.deepEqual(errors, [], c.address);
    } finally {
      await page.close();
    }
  }

  // Given while the page is open (in the practice window too): the graph
  // goes to the main window once the practice window is closed, and the
  // practice window opens again on it.
  const { page, errors } = await openPage("index.html#practice&example=k10.in");
  try {
    await waitPractice(page, "ru");
    await page.evaluate(() => { location.hash = "#practice&example=triangle.in"; });
    await page.click(inPractice(IDC_CLOSE));
    await waitForGraphText(page, /^Начало: вершин — 3/);
    await waitPractice(page, "ru");
    await expectPicture(page, "triangle-00.png", { win: PRACTICE });
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// The state of the sim port's kept picture: the tree 0-9, 9-6, the cut
// dashed, the wrong pick 0-1 with its cross, vertex 8 typed first.
test("the practice window's picture is the kept one", pageTests, async () => {
  const { page, errors } = await openPage("index.html#practice&example=k10.in");
  try {
    await waitPractice(page, "ru");
    for (const [action, marks] of [["vertex 0", "rim 0 red"], ["pick 0 9", "rim 9 red"], ["pick 9 6", "rim 6 red"],
                                   ["button hint", "along 9 8 cut"], ["pick 0 1", "cross 0 1 shown"],
                                   ["type 8", "wide 8 on"]]) {
      await act(page, action);
      await waitMarks(page, marks, action);
    }
    const r = await expectPicture(page, "practice-k10.png", {
      win: PRACTICE, file: GOLDEN, shapes: Object.values(COLOUR).concat([0xffffff]) });
    assert.ok(r.texty < 618 * 409 / 4, `${r.texty} pixels are near text: too few shapes compared`);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
