// The window backend's demo program in a page of its own: a key and clicks
// that no control takes reach the program's handlers, the clicks at the
// client pixel they land on, whatever the window's scale; a press a button
// takes from around it (a finger's reach) is the button's alone.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { control, launch, stop } from "./browser.mjs";
import { startServer } from "./server.mjs";

const site = process.env.SARV_DEMO_PAGE;
const skip = { skip: !site && "SARV_DEMO_PAGE is not set" };
const IDC_TARGET = 1003;

let server;
before(async () => {
  if (site) server = await startServer(site);
});
after(async () => {
  if (server) await stop(server);
});

// The demo's lines on the console, one at a time in the order it wrote
// them (failing, with the lines before, if the next does not come).
function linesOf(page) {
  const lines = [];
  const seen = [];
  let waiting = null;
  page.on("console", (m) => {
    if (m.type() !== "log") return;   // the browser's own notes (a missing icon)
    lines.push(m.text());
    if (waiting) waiting();
  });
  return async function next() {
    while (!lines.length) {
      let timer;
      const line = new Promise((done) => {
        waiting = done;
      });
      const late = new Promise((_, fail) => {
        timer = setTimeout(() => fail(new Error(`no line after ${JSON.stringify(seen)}`)), 30000);
      });
      try {
        await Promise.race([line, late]);
      } finally {
        clearTimeout(timer);
      }
    }
    seen.push(lines[0]);
    return lines.shift();
  };
}

test("a digit on a button reaches OnKeyDown and OnChar, clicks off the controls OnLButtonDown, a press in a button's reach the button", skip, async () => {
  // On a screen of 1.5 device pixels a CSS pixel the window is scaled up
  // (two device pixels a picture pixel), and the page takes the click back
  // to the window's own pixels; on a phone it is scaled down, and its
  // buttons take touches around them.
  const cases = [
    { ratio: null, viewport: { width: 1000, height: 760 }, scale: (s) => s === 1 },
    { ratio: 1.5, viewport: { width: 1400, height: 1000, deviceScaleFactor: 0 }, scale: (s) => s > 1 },
    {
      ratio: null,
      viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      scale: (s) => s < 1,
      touch: true,
    },
  ];
  for (const c of cases) {
    const at = `${c.touch ? "phone" : `ratio ${c.ratio || 1}`}`;
    const browser = await launch("ru", c.ratio);
    try {
      const page = await browser.newPage();
      const errors = [];
      page.on("pageerror", (e) => errors.push(String(e)));
      const next = linesOf(page);
      await page.setViewport(c.viewport);
      await page.goto(`${server.url}/index.html`);
      assert.equal(await next(), "init", at);
      await page.waitForSelector(".fw-window[data-shown]");
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      await page.click(control(IDC_TARGET));
      assert.equal(await next(), "target", at);
      await page.keyboard.press("7");
      assert.equal(await next(), "keydown 55", at);
      assert.equal(await next(), "char 55", at);
      const client = await (await page.$("#fw-desktop > .fw-window .fw-client")).boundingBox();
      const scale = client.width / 641;
      assert.ok(c.scale(scale), `${at}: the window's scale ${scale}`);
      // Inside the frame, and on the static text "Демо движка окон, 2026":
      // at the first whole CSS pixel of the picture pixel (the browser's
      // mouse events come in whole CSS pixels; a picture pixel is at least
      // one wide, or the first CSS pixel is in it).
      const first = (origin, v) => Math.ceil(origin + v * scale - 1e-6);
      for (const [x, y] of [[300, 200], [450, 484]]) {
        await page.mouse.click(first(client.x, x), first(client.y, y));
        const [kind, flags, px, py] = (await next()).split(" ");
        assert.deepEqual([kind, flags], ["lbutton", "1"], at);
        // Scaled down, a CSS pixel spans more than one picture pixel.
        assert.ok(Math.abs(px - x) < 1 / Math.min(1, scale) && Math.abs(py - y) < 1 / Math.min(1, scale),
                  `${at}: pressed at ${x},${y}, heard at ${px},${py}`);
      }
      if (c.touch) {
        // Just under the button's edge: its click, and no press off the
        // controls. The mouse, since a tap this close is moved onto the
        // button by Chromium itself; the button's reach takes it from
        // other pointers.
        const b = await (await page.$(control(IDC_TARGET))).boundingBox();
        await page.mouse.click(b.x + b.width / 2, b.y + b.height + 4);
        assert.equal(await next(), "target", at);
      }
      assert.deepEqual(errors, [], at);
    } finally {
      await browser.close();
    }
  }
});
