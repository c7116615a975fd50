// What the browser suites share: headless Chromium with a fresh profile, the
// program's page served from the build folder, and ways to drive and read it.
import assert from "node:assert/strict";
import { after, before } from "node:test";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { startServer } from "./server.mjs";

export const IDC_DELAY = 1000, IDC_BACK = 1001, IDC_AUTO = 1002, IDC_FORWARD = 1003, IDC_APPLY = 1004,
  IDC_HELPBTN = 1005, IDC_OPEN = 1006, IDC_CANVAS = 1007, IDOK = 1;

export const pageDir = process.env.SARV_PAGE;
export const examples = process.env.SARV_EXAMPLES;
export const golden = process.env.SARV_GOLDEN;
export const pageTests = { skip: !pageDir && "SARV_PAGE is not set" };

// Starts Chromium; close() ends it and removes its profile. The user's
// languages are Russian unless a suite names others (as Accept-Language
// does: "de-DE,en-US").
//
// With a ratio, the browser's screen has that many device pixels to a CSS
// pixel, as a phone's or a zoomed desktop's has: the page is laid out in
// device pixels. (A viewport's deviceScaleFactor only emulates that: the
// page is laid out in CSS pixels, snapped to whole ones, and the result
// scaled, so that no picture 641 pixels wide can be drawn in exact blocks
// at ratios such as 2.625.) Its pages then take a viewport with
// deviceScaleFactor 0, which keeps the screen's.
export async function launch(languages = "ru", ratio = null) {
  const profile = mkdtempSync(path.join(tmpdir(), "sarv-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.SARV_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      `--accept-lang=${languages}`,
      ...(ratio ? [`--force-device-scale-factor=${ratio}`] : []),
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The build folder's page on a server of its own; fault as for startServer.
export function servePage(fault) {
  return startServer(pageDir, fault);
}

// A suite's page server and browser (and, given a name, a scratch folder of
// its own), made before its first test unless the suite is skipped and
// handed to ready({server, browser, scratch}); all of it ends after its last.
export function pageSuite(ready, scratchName = null) {
  const made = {};
  before(async () => {
    if (pageTests.skip) return;
    made.server = await servePage();
    made.browser = await launch();
    if (scratchName) made.scratch = mkdtempSync(path.join(tmpdir(), `sarv-${scratchName}-`));
    ready(made);
  });
  after(async () => {
    if (made.browser) await made.browser.close();
    if (made.server) await stop(made.server);
    if (made.scratch) rmSync(made.scratch, { recursive: true, force: true });
  });
}

// Ends the server now: a page's service worker may hold a connection open
// long after the page has gone.
export const stop = (server) => new Promise((done) => {
  server.close(done);
  server.closeAllConnections();
});

// A fresh page with the program's window up (at the page's address, a link's
// included); errors the page throws or logs are collected in errors, the
// URLs it asks for in requests.
export async function openProgram(browser, server, viewport = { width: 1000, height: 760 }, address = "index.html") {
  const page = await browser.newPage();
  const errors = [];
  const requests = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("request", (r) => requests.push(r.url()));
  await page.setViewport(viewport);
  await page.goto(`${server.url}/${address}`);
  await page.waitForSelector(".fw-window[data-shown]", { timeout: 30000 });
  // The window is fitted to the screen just before the page's next frame.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return { page, errors, requests };
}

export const control = (id) => `#fw-desktop > .fw-window [data-id="${id}"]`;
export const isDisabled = (page, id) => page.$eval(control(id), (e) => e.disabled);
export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The main window's graph in words: the text of its frame.
export const graphText = (page) =>
  page.$eval(control(IDC_CANVAS), (e) => e.getAttribute("aria-label") || "");

export async function waitForGraphText(page, pattern) {
  await page.waitForFunction((id, source) => {
    const e = document.querySelector(`#fw-desktop > .fw-window [data-id="${id}"]`);
    return new RegExp(source).test(e.getAttribute("aria-label") || "");
  }, { timeout: 20000 }, IDC_CANVAS, pattern.source);
}

// One of the examples, from the file dialog's list.
export async function openExample(page, name) {
  await page.click(control(IDC_OPEN));
  await page.waitForSelector(".fw-file .fw-example");
  await page.$$eval(".fw-file .fw-example", (l, name) => l.find((e) => e.textContent === name).click(), name);
  await page.waitForFunction(() => !document.querySelector(".fw-file"));
}

// A file of this computer, through the file dialog's file input.
export async function openThroughFileInput(page, file) {
  await page.click(control(IDC_OPEN));
  await page.waitForSelector(".fw-file .fw-local");
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(".fw-file .fw-local")]);
  assert.equal(chooser.isMultiple(), false);
  await chooser.accept([file]);
  await page.waitForFunction(() => !document.querySelector(".fw-file"), { timeout: 60000 });
}

export async function altSpace(page) {
  await page.keyboard.down("Alt");
  await page.keyboard.press("Space");
  await page.keyboard.up("Alt");
}

// From now on, every key that reaches the page's window is recorded with
// whether the page kept the browser from handling it (keysSeen).
export async function recordKeys(page) {
  await page.evaluate(() => {
    window.__keys = [];
    window.addEventListener("keydown", (e) => window.__keys.push([e.key, e.defaultPrevented]));
  });
}
export const keysSeen = (page) => page.evaluate(() => window.__keys.splice(0));

export const ended = (page) => page.evaluate(() => document.body.dataset.ended !== undefined);

// Compares the graph area of the page's canvas (inside the canvas frame)
// with a kept PNG. Shapes are the core's pixels and must match exactly;
// text is rasterised by the browser, so pixels near the text (any colour
// that is not one of the shapes' own) may differ. By default the main
// window's picture against tests/cli/golden, with the main window's shapes;
// options name another window (a selector), PNG file and shape colours.
const MAIN_SHAPES = [0xffffff, 0x464646, 0xfa0000, 0xaaaaaa];
export async function compareWithGolden(page, pngName, options = {}) {
  const png = readFileSync(options.file || path.join(golden, pngName)).toString("base64");
  return page.evaluate(async (png, canvasId, winSelector, shapes) => {
    const img = new Image();
    img.src = "data:image/png;base64," + png;
    await img.decode();
    const w = img.width, h = img.height;
    const c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    const gctx = c.getContext("2d");
    gctx.drawImage(img, 0, 0);
    const want = gctx.getImageData(0, 0, w, h).data;
    const win = document.querySelector(winSelector);
    const frame = win.querySelector(`[data-id="${canvasId}"]`);
    const x0 = frame.offsetLeft + 1, y0 = frame.offsetTop + 1;
    const got = win.querySelector("canvas").getContext("2d").getImageData(x0, y0, w, h).data;
    const shape = new Set(shapes);
    const rgb = (d, i) => (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
    const near = new Uint8Array(w * h);
    const R = 4;
    for (let y = 0; y < h; y++)
      for (let x = 0; x < w; x++) {
        const i = (y * w + x) * 4;
        if (shape.has(rgb(want, i)) && shape.has(rgb(got, i))) continue;
        for (let yy = Math.max(0, y - R); yy <= Math.min(h - 1, y + R); yy++)
          for (let xx = Math.max(0, x - R); xx <= Math.min(w - 1, x + R); xx++) near[yy * w + xx] = 1;
      }
    let differ = 0, red = 0, grey = 0, wantRed = 0, wantGrey = 0, firstDiff = null;
    for (let p = 0; p < w * h; p++) {
      const i = p * 4, a = rgb(want, i), b = rgb(got, i);
      if (!near[p]) {
        if (a !== b) {
          differ++;
          if (!firstDiff) firstDiff = [p % w, Math.floor(p / w), a.toString(16), b.toString(16)];
        }
        if (b === 0xfa0000) red++;
        if (b === 0x464646) grey++;
        if (a === 0xfa0000) wantRed++;
        if (a === 0x464646) wantGrey++;
      }
    }
    const texty = near.reduce((n, v) => n + v, 0);
    return { differ, firstDiff, red, grey, wantRed, wantGrey, texty };
  }, png, IDC_CANVAS, options.win || "#fw-desktop > .fw-window", options.shapes || MAIN_SHAPES);
}

// Waits until the graph area equals the kept picture (a tick redraws it).
export async function expectPicture(page, pngName, options = {}) {
  let r;
  for (let i = 0; i < 100; i++) {
    r = await compareWithGolden(page, pngName, options);
    if (r.differ === 0) break;
    await sleep(50);
  }
  assert.equal(r.differ, 0, `${pngName}: pixels differ outside the text, first ${JSON.stringify(r.firstDiff)}`);
  // Exact shape colours, as many as in the kept picture: nothing antialiased.
  assert.equal(r.red, r.wantRed, `${pngName}: red (250,0,0) pixels`);
  assert.equal(r.grey, r.wantGrey, `${pngName}: grey (70,70,70) pixels`);
  return r;
}
