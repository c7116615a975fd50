// The program's page in headless Chromium on high-density screens and on a
// phone: the picture's own pixels at any pixel ratio, the window fitted to
// the screen, and controls a finger can hit.
//
//   SARV_PAGE=build-web SARV_EXAMPLES=examples SARV_GOLDEN=tests/cli/golden node tests/web/page_display_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  IDC_CANVAS, IDC_DELAY, IDC_FORWARD, IDC_OPEN, control, expectPicture, openExample, openProgram, pageSuite,
  pageTests, sleep,
} from "./browser.mjs";

let server;
let browser;
pageSuite((made) => ({ server, browser } = made));

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function fourStepsOfK10(page) {
  await openExample(page, "k10.in");
  for (let i = 0; i < 4; i++) await page.click(control(IDC_FORWARD));
  await expectPicture(page, "k10-04.png");
}

// The graph area as the screen shows it, against the canvas's own pixels:
// how many device pixels each picture pixel takes (k), how many device
// pixels differ from the picture pixel under them at the best alignment
// (differ), how many show a colour the picture does not have (mixed), and
// the tree's red 250,0,0 on the screen and in the picture.
async function screenAgainstPicture(page) {
  const shot = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (shot, frameId) => {
    const img = new Image();
    img.src = "data:image/png;base64," + shot;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const cx = c.getContext("2d");
    cx.drawImage(img, 0, 0);
    const screen = cx.getImageData(0, 0, c.width, c.height).data;
    const win = document.querySelector("#fw-desktop > .fw-window");
    const canvas = win.querySelector("canvas");
    const picture = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const frame = win.querySelector(`[data-id="${frameId}"]`);
    const area = { left: frame.offsetLeft + 1, top: frame.offsetTop + 1,
                   right: frame.offsetLeft + frame.offsetWidth - 1, bottom: frame.offsetTop + frame.offsetHeight - 1 };
    const ratio = devicePixelRatio;
    const box = canvas.getBoundingClientRect();
    // Layout keeps sizes in 64ths of a pixel: 641 at zoom 0.8 is 512.796875.
    const raw = box.width * ratio / canvas.width;
    const k = Math.abs(raw - Math.round(raw)) < 0.01 ? Math.round(raw) : raw;
    const rgb = (d, i) => (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
    const at = (x, y) => rgb(picture, (y * canvas.width + x) * 4);
    const colours = new Set();
    let wantRed = 0;
    for (let y = area.top; y < area.bottom; y++)
      for (let x = area.left; x < area.right; x++) {
        colours.add(at(x, y));
        if (at(x, y) === 0xfa0000) wantRed++;
      }
    // The device pixels over the graph area, a margin of one picture pixel inside it.
    const x0 = Math.ceil((area.left + 1) * k), x1 = Math.floor((area.right - 1) * k);
    const y0 = Math.ceil((area.top + 1) * k), y1 = Math.floor((area.bottom - 1) * k);
    const left = Math.round(box.left * ratio), top = Math.round(box.top * ratio);
    const count = (dx, dy, step) => {
      let differ = 0;
      for (let y = y0; y < y1; y += step)
        for (let x = x0; x < x1; x += step) {
          const v = rgb(screen, ((top + y + dy) * c.width + left + x + dx) * 4);
          if (v !== at(Math.floor(x / k), Math.floor(y / k))) differ++;
        }
      return differ;
    };
    let best = { dx: 0, dy: 0, differ: Infinity };
    for (let dy = -2; dy <= 2; dy++)
      for (let dx = -2; dx <= 2; dx++) {
        const differ = count(dx, dy, 3);
        if (differ < best.differ) best = { dx, dy, differ };
      }
    let mixed = 0, red = 0;
    for (let y = top + y0; y < top + y1; y++)
      for (let x = left + x0; x < left + x1; x++) {
        const v = rgb(screen, (y * c.width + x) * 4);
        if (!colours.has(v)) mixed++;
        if (v === 0xfa0000) red++;
      }
    return { k, differ: count(best.dx, best.dy, 1), mixed, red, wantRed };
  }, shot, IDC_CANVAS);
}

test("at every pixel ratio each picture pixel is a square of whole device pixels", pageTests, async () => {
  for (const ratio of [2, 3, 1.25, 1.5]) {
    const { page, errors } = await openProgram(browser, server, { width: 1400, height: 900, deviceScaleFactor: ratio });
    try {
      await fourStepsOfK10(page);
      const r = await screenAgainstPicture(page);
      assert.equal(r.k, Math.round(r.k), `ratio ${ratio}: ${r.k} device pixels a picture pixel`);
      assert.equal(r.differ, 0, `ratio ${ratio}: device pixels unlike the picture pixel under them`);
      assert.equal(r.mixed, 0, `ratio ${ratio}: colours mixed`);
      assert.equal(r.red, r.wantRed * r.k * r.k, `ratio ${ratio}: the tree's red`);
      assert.deepEqual(errors, [], `ratio ${ratio}`);
    } finally {
      await page.close();
    }
  }
});

test("a phone: the window fits the screen's width and its colours stay unmixed", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server, PHONE);
  try {
    const layout = () => page.evaluate(() => {
      const r = document.querySelector("#fw-desktop > .fw-window").getBoundingClientRect();
      return { left: r.left, right: r.right, scrollX: window.scrollX,
               wide: document.documentElement.scrollWidth - document.documentElement.clientWidth };
    });
    let l = await layout();
    assert.ok(l.left >= 0 && l.right <= 390, `the window spans ${l.left}..${l.right}`);
    assert.equal(l.wide, 0, "the page is wider than the screen");
    assert.equal(l.scrollX, 0, "the view is panned at start");
    // The focus moving round the window never pans the view.
    for (let i = 0; i < 8; i++) {
      await page.keyboard.press("Tab");
      assert.equal((await layout()).scrollX, 0, `panned after Tab ${i + 1}`);
    }
    assert.equal(await page.$eval(control(IDC_DELAY), (e) => e.inputMode), "numeric");

    await fourStepsOfK10(page);
    const r = await screenAgainstPicture(page);
    assert.equal(r.mixed, 0, "colours mixed");
    assert.ok(r.red >= r.wantRed, `the tree's red: ${r.red} device pixels for ${r.wantRed} picture pixels`);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("a phone: the page's windows lie inside the screen", pageTests, async () => {
  const windows = [
    { name: "the file dialog", sel: ".fw-file", open: (page) => page.click(control(IDC_OPEN)) },
    { name: "the help", sel: ".fw-help", open: (page) => page.keyboard.press("F1") },
  ];
  for (const w of windows) {
    const { page, errors } = await openProgram(browser, server, PHONE);
    try {
      await w.open(page);
      await page.waitForSelector(w.sel);
      await sleep(50);
      const seen = await page.evaluate((sel) => {
        const frame = document.querySelector(sel);
        const r = frame.getBoundingClientRect();
        const inside = r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
        const buttons = Array.from(frame.querySelectorAll(".fw-buttons button")).map((b) => {
          const q = b.getBoundingClientRect();
          return document.elementFromPoint(q.left + q.width / 2, q.top + q.height / 2) === b;
        });
        return { inside, buttons };
      }, w.sel);
      assert.equal(seen.inside, true, `${w.name} is not whole on the screen`);
      assert.deepEqual(seen.buttons, [true], `${w.name}: its button cannot be seen`);
      assert.deepEqual(errors, [], w.name);
    } finally {
      await page.close();
    }
  }
});

// WCAG's least target size, 24 by 24 CSS pixels: how far around each
// control a touch still reaches it, measured through the centre lines.
test("a phone: every control takes a touch 24 pixels across and high", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server, PHONE);
  try {
    const sizes = await page.$$eval("#fw-desktop > .fw-window .fw-client > [data-id]", (list) => list
      .filter((e) => e.tagName === "BUTTON" || e.tagName === "INPUT")
      .map((e) => {
        const r = e.getBoundingClientRect();
        const cx = r.left + r.width / 2, cy = r.top + r.height / 2;
        const hits = (x, y) => {
          const t = document.elementFromPoint(x, y);
          return t === e || (t && t.htmlFor && t.htmlFor === e.id);
        };
        const reach = (dx, dy) => {
          let n = 0;
          while (n < 60 && hits(cx + dx * (n + 1), cy + dy * (n + 1))) n++;
          return n;
        };
        return [e.textContent || e.dataset.id, reach(-1, 0) + reach(1, 0) + 1, reach(0, -1) + reach(0, 1) + 1];
      }));
    assert.equal(sizes.length, 8);
    for (const [name, w, h] of sizes) assert.ok(w >= 24 && h >= 24, `${name}: ${w} x ${h} CSS pixels`);

    // A tap just under ">>"'s edge is a tap on it.
    await openExample(page, "k10.in");
    const b = await (await page.$(control(IDC_FORWARD))).boundingBox();
    await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height + 4);
    await page.waitForFunction((sel) => !document.querySelector(sel).disabled, {}, control(1001));
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// The page sends the canvas only the pixels a picture changed; a canvas the
// browser cleared (its context lost and given back) gets the whole picture
// again with the next one.
test("a canvas the browser cleared is drawn whole again with the next picture", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server);
  try {
    await fourStepsOfK10(page);
    await page.evaluate(() => {
      const canvas = document.querySelector("#fw-desktop > .fw-window canvas.fw-picture");
      canvas.getContext("2d").clearRect(0, 0, canvas.width, canvas.height);
      canvas.dispatchEvent(new Event("contextrestored"));
    });
    await page.click(control(IDC_FORWARD));
    await expectPicture(page, "k10-05.png");
    const blank = await page.evaluate(() => {
      const canvas = document.querySelector("#fw-desktop > .fw-window canvas.fw-picture");
      const px = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let n = 0;
      for (let i = 3; i < px.length; i += 4) if (px[i] === 0) n++;
      return n;
    });
    assert.equal(blank, 0, "pixels of the canvas left clear");
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
