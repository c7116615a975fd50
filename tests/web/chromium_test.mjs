// Headless Chromium over the probe page (the engine, compiled to wasm, reads
// each sample through the module's file system and grows its tree) and over
// the program's own page (SARV_PAGE: the build folder with index.html).
//
//   SARV_SITE=build-web/tests/web/site SARV_PAGE=build-web SARV_EXAMPLES=examples \
//   SARV_GOLDEN=tests/cli/golden node tests/web/chromium_test.mjs
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { startServer } from "./server.mjs";
import puppeteer from "puppeteer-core";

const site = process.env.SARV_SITE;
assert.ok(site, "SARV_SITE must name the folder to serve");

let server;
let pageServer;
let browser;
let profile;

before(async () => {
  server = await startServer(site);
  if (process.env.SARV_PAGE) pageServer = await startServer(process.env.SARV_PAGE);
  profile = mkdtempSync(path.join(tmpdir(), "sarv-chromium-"));
  browser = await puppeteer.launch({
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
    ],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await new Promise((done) => server.close(done));
  if (pageServer) await new Promise((done) => pageServer.close(done));
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// Opens the probe on one file and returns what the page put on <body>,
// failing on any error the page reports or throws.
async function probe(file) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  try {
    await page.goto(`${server.url}/index.html?file=${encodeURIComponent(file)}`);
    await page.waitForSelector("body[data-weight], body[data-error]", { timeout: 30000 });
    const data = await page.evaluate(() => ({ ...document.body.dataset }));
    assert.equal(data.error, undefined, `${file}: the page failed`);
    assert.deepEqual(errors, [], `${file}: errors in the page`);
    return { weight: Number(data.weight), vertices: Number(data.vertices) };
  } finally {
    await page.close();
  }
}

// Totals worked out by hand from the files in examples/.
const cases = [
  { file: "triangle.in", weight: 7, vertices: 3 },
  { file: "k10.in", weight: 29, vertices: 10 },
  { file: "no-zero.in", weight: 8, vertices: 4 },
  { file: "disconnected.in", weight: 7, vertices: 3 },
  { file: "bad.in", weight: -1, vertices: 0 },
];

test("the engine in the page grows each sample's tree", async () => {
  for (const c of cases) {
    assert.deepEqual(await probe(c.file), { weight: c.weight, vertices: c.vertices }, c.file);
  }
});

// ---------------------------------------------------------------------------
// The program in its page.

const examples = process.env.SARV_EXAMPLES;
const golden = process.env.SARV_GOLDEN;
const pageTests = { skip: !process.env.SARV_PAGE && "SARV_PAGE is not set" };
const IDC_BACK = 1001, IDC_AUTO = 1002, IDC_FORWARD = 1003, IDC_OPEN = 1006, IDC_CANVAS = 1007, IDC_DELAY = 1000;

// A fresh page with the program's window up; errors the page throws or logs fail the test.
async function openProgram() {
  const page = await browser.newPage();
  const errors = [];
  const requests = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("request", (r) => requests.push(r.url()));
  await page.setViewport({ width: 1000, height: 760 });
  await page.goto(`${pageServer.url}/index.html`);
  await page.waitForSelector(".fw-window[data-shown]", { timeout: 30000 });
  return { page, errors, requests };
}

const control = (id) => `#fw-desktop > .fw-window [data-id="${id}"]`;

async function openThroughFileInput(page, file) {
  await page.click(control(IDC_OPEN));
  await page.waitForSelector(".fw-file .fw-local");
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(".fw-file .fw-local")]);
  assert.equal(chooser.isMultiple(), false);
  await chooser.accept([path.join(examples, file)]);
  await page.waitForFunction(() => !document.querySelector(".fw-file"));
}

// Compares the graph area of the page's canvas (inside the canvas frame)
// with a kept PNG. Shapes are the core's pixels and must match exactly;
// text is rasterised by the browser, so pixels near the text (any colour
// that is not one of the shapes' own) may differ.
async function compareWithGolden(page, pngName) {
  const png = readFileSync(path.join(golden, pngName)).toString("base64");
  return page.evaluate(async (png, canvasId) => {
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
    const win = document.querySelector("#fw-desktop > .fw-window");
    const frame = win.querySelector(`[data-id="${canvasId}"]`);
    const x0 = frame.offsetLeft + 1, y0 = frame.offsetTop + 1;
    const got = win.querySelector("canvas").getContext("2d").getImageData(x0, y0, w, h).data;
    const shape = new Set([0xffffff, 0x464646, 0xfa0000, 0xaaaaaa]);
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
  }, png, IDC_CANVAS);
}

// Waits until the graph area equals the kept picture (a tick redraws it).
async function expectPicture(page, pngName) {
  let r;
  for (let i = 0; i < 100; i++) {
    r = await compareWithGolden(page, pngName);
    if (r.differ === 0) break;
    await new Promise((done) => setTimeout(done, 50));
  }
  assert.equal(r.differ, 0, `${pngName}: pixels differ outside the text, first ${JSON.stringify(r.firstDiff)}`);
  // Exact shape colours, as many as in the kept picture: nothing antialiased.
  assert.equal(r.red, r.wantRed, `${pngName}: red (250,0,0) pixels`);
  assert.equal(r.grey, r.wantGrey, `${pngName}: grey (70,70,70) pixels`);
  return r;
}

const isDisabled = (page, id) => page.$eval(control(id), (e) => e.disabled);

test("the page: open a sample through the file input, step to the end and back", pageTests, async () => {
  const { page, errors, requests } = await openProgram();
  try {
    await openThroughFileInput(page, "k10.in");
    const first = await expectPicture(page, "k10-00.png");
    assert.ok(first.wantGrey > 1000, "the kept picture has the grey graph");
    assert.equal(await isDisabled(page, IDC_BACK), true);
    for (let step = 1; step <= 10; step++) {
      await page.click(control(IDC_FORWARD));
      const r = await expectPicture(page, `k10-${String(step).padStart(2, "0")}.png`);
      assert.ok(r.red > 0, `step ${step}: the tree is red`);
    }
    assert.equal(await isDisabled(page, IDC_FORWARD), true, "no step after the last");
    assert.equal(await isDisabled(page, IDC_AUTO), true);
    await page.click(control(IDC_BACK));
    await expectPicture(page, "k10-09.png");
    assert.equal(await isDisabled(page, IDC_FORWARD), false);
    assert.deepEqual(errors, []);
    // The page, its script and module, nothing else and from nowhere else.
    const names = requests.map((u) => u.startsWith(pageServer.url + "/") ? u.slice(pageServer.url.length) : u);
    assert.deepEqual(names.filter((n) => !n.startsWith("data:")).sort(), ["/index.html", "/sarv.js", "/sarv.wasm"]);
  } finally {
    await page.close();
  }
});

test("the page: the delay prompts, auto-play to the end, help over auto-play", pageTests, async () => {
  const { page, errors } = await openProgram();
  try {
    await page.click(control(IDC_OPEN));
    await page.waitForSelector(".fw-file .fw-example");
    const names = await page.$$eval(".fw-file .fw-example", (l) => l.map((e) => e.textContent));
    assert.deepEqual(names, ["bad.in", "disconnected.in", "k10.in", "no-zero.in", "triangle.in"]);
    await page.click(".fw-file .fw-example:nth-child(5)");
    await expectPicture(page, "triangle-00.png");

    // Not a number, then out of range: a message box each, the field keeps the focus.
    for (const typed of ["abc", "-5"]) {
      await page.click(control(IDC_DELAY), { clickCount: 3 });
      await page.keyboard.type(typed);
      await page.click(control(IDC_AUTO));
      await page.waitForSelector(".fw-message");
      const text = await page.$eval(".fw-message .fw-message-text", (e) => e.textContent);
      assert.match(text, /integer/, typed);
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.querySelector(".fw-message"));
      const focused = await page.evaluate(() => document.activeElement && document.activeElement.dataset.id);
      assert.equal(focused, String(IDC_DELAY), `${typed}: the focus is back in the field`);
    }
    assert.equal(await isDisabled(page, IDC_FORWARD), false, "the click that failed validation is lost");

    await page.click(control(IDC_DELAY), { clickCount: 3 });
    await page.keyboard.type("200");
    await page.click(control(IDC_AUTO));
    assert.equal(await isDisabled(page, IDC_FORWARD), true, "playing");
    // F1 while playing: the help is up, and the play goes on under it.
    await page.keyboard.press("F1");
    await page.waitForSelector(".fw-help iframe");
    assert.equal(await page.$eval(".fw-help .fw-caption", (e) => e.textContent), "Справка Sarv");
    await page.waitForFunction((id) => document.querySelector(`#fw-desktop > .fw-window [data-id="${id}"]`).disabled,
                               { timeout: 10000 }, IDC_AUTO);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.querySelector(".fw-help"));
    await expectPicture(page, "triangle-03.png");
    assert.equal(await isDisabled(page, IDC_BACK), false);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("the page: a bad file, About from the window menu, Escape ends the program", pageTests, async () => {
  const { page, errors } = await openProgram();
  try {
    await openThroughFileInput(page, "bad.in");
    const r = await expectPicture(page, "bad-00.png");
    assert.ok(r.texty > 0, "the error text is drawn");
    for (const id of [IDC_BACK, IDC_AUTO, IDC_FORWARD]) assert.equal(await isDisabled(page, id), true, `control ${id}`);

    const win = await page.$("#fw-desktop > .fw-window .fw-client");
    const box = await win.boundingBox();
    await page.mouse.click(box.x + 300, box.y + 300, { button: "right" });
    await page.waitForSelector(".fw-menu .fw-menu-item");
    const items = await page.$$eval(".fw-menu .fw-menu-item", (l) => l.map((e) => e.textContent));
    assert.ok(items.includes("About Sarv..."), JSON.stringify(items));
    const about = (await page.$$(".fw-menu .fw-menu-item"))[items.indexOf("About Sarv...")];
    await about.click();
    await page.waitForSelector(".fw-backdrop .fw-window[data-shown]");
    assert.equal(await page.$eval(".fw-backdrop .fw-window .fw-caption", (e) => e.textContent), "About Sarv");
    // The main window takes no input under it.
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.querySelector(".fw-backdrop"));
    assert.equal(await page.evaluate(() => document.body.dataset.ended), undefined);

    // Tab and Shift+Tab move the focus in the program's order, not the page's.
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.dataset.id);
    const start = await focused();
    assert.ok(start, "a control has the focus");
    await page.keyboard.press("Tab");
    const next = await focused();
    assert.ok(next && next !== start, `Tab moved the focus from ${start}`);
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal(await focused(), start, "Shift+Tab moved it back");

    // Alt+Space opens the same menu; Escape closes it.
    await page.keyboard.down("Alt");
    await page.keyboard.press("Space");
    await page.keyboard.up("Alt");
    await page.waitForSelector(".fw-menu");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.querySelector(".fw-menu"));

    await page.keyboard.press("Escape");
    await page.waitForSelector("body[data-ended]");
    assert.equal(await page.$eval("#fw-ended", (e) => e.hidden), false);
    assert.equal(await page.$eval("#fw-desktop", (e) => e.hidden), true);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
