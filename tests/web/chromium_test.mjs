// Headless Chromium over the probe page (the engine, compiled to wasm, reads
// each sample through the module's file system and grows its tree) and over
// the program's own page (SARV_PAGE: the build folder with index.html).
//
//   SARV_SITE=build-web/tests/web/site SARV_PAGE=build-web SARV_EXAMPLES=examples \
//   SARV_GOLDEN=tests/cli/golden node tests/web/chromium_test.mjs
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { startServer } from "./server.mjs";
import {
  IDC_AUTO, IDC_BACK, IDC_DELAY, IDC_FORWARD, IDC_OPEN, control, examples, expectPicture, isDisabled, launch,
  openProgram, openThroughFileInput, pageTests, servePage, stop,
} from "./browser.mjs";

const site = process.env.SARV_SITE;
assert.ok(site, "SARV_SITE must name the folder to serve");

let server;
let pageServer;
let browser;

before(async () => {
  server = await startServer(site);
  if (!pageTests.skip) pageServer = await servePage();
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await stop(server);
  if (pageServer) await stop(pageServer);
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

test("the page: open a sample through the file input, step to the end and back", pageTests, async () => {
  const { page, errors, requests } = await openProgram(browser, pageServer);
  try {
    await openThroughFileInput(page, path.join(examples, "k10.in"));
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
    // The page, its scripts and module, and the files of the page as an app
    // (its manifest, icons and service worker): nothing else and from nowhere else.
    const names = requests.map((u) => u.startsWith(pageServer.url + "/") ? u.slice(pageServer.url.length) : u);
    const own = /^\/(index\.html|sarv_page\.js|sarv\.js|sarv\.wasm|manifest(\.en)?\.webmanifest|sw\.js|icons\/sarv-[0-9a-z-]+\.png)$/;
    assert.deepEqual(names.filter((n) => !n.startsWith("data:") && !own.test(n)), []);
    for (const n of ["/index.html", "/sarv.js", "/sarv.wasm"]) assert.ok(names.includes(n), n);
  } finally {
    await page.close();
  }
});

test("the page: the delay prompts, auto-play to the end, help over auto-play", pageTests, async () => {
  const { page, errors } = await openProgram(browser, pageServer);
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
  const { page, errors } = await openProgram(browser, pageServer);
  try {
    await openThroughFileInput(page, path.join(examples, "bad.in"));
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
    // With the program's icon, 32 x 32.
    const icon = await page.$eval(".fw-backdrop .fw-window canvas.fw-icon-image", (c) => {
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let opaque = 0;
      for (let i = 3; i < d.length; i += 4) if (d[i] === 255) opaque++;
      return [c.width, c.height, opaque];
    });
    assert.deepEqual(icon.slice(0, 2), [32, 32]);
    assert.ok(icon[2] > 100, `${icon[2]} opaque pixels in the icon`);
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
