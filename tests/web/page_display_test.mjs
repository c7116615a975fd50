// The program's page in headless Chromium on high-density screens and on a
// phone: the picture's own pixels at any pixel ratio, the window fitted to
// the screen, and controls a finger can hit.
//
//   SARV_PAGE=build-web SARV_EXAMPLES=examples SARV_GOLDEN=tests/cli/golden node tests/web/page_display_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import {
  IDC_CANVAS, IDC_DELAY, IDC_FORWARD, IDC_OPEN, compareWithGolden, control, expectPicture, launch, openExample, openProgram, pageSuite,
  pageTests, sleep,
} from "./browser.mjs";

let server;
let browser;
let scratch;
pageSuite((made) => ({ server, browser, scratch } = made), "page-display");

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
    // Only what the screen shows of it: a window wider than the screen is partly off it.
    const onScreen = (x, y) => x >= 0 && y >= 0 && x < c.width && y < c.height;
    const count = (dx, dy, step) => {
      let differ = 0;
      for (let y = y0; y < y1; y += step)
        for (let x = x0; x < x1; x += step) {
          if (!onScreen(left + x + dx, top + y + dy)) continue;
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
        if (!onScreen(x, y)) continue;
        const v = rgb(screen, (y * c.width + x) * 4);
        if (!colours.has(v)) mixed++;
        if (v === 0xfa0000) red++;
      }
    return { k, differ: count(best.dx, best.dy, 1), mixed, red, wantRed };
  }, shot, IDC_CANVAS);
}

// Ratios of desktops and phones (a phone's 2.625 among them), at widths where
// the window is wholly scaled: the screen's own ratio, as on a real device,
// not an emulated one (see launch). The canvas's corner is where the fitting
// code put it, on a whole device pixel.
test("at every pixel ratio each picture pixel is a square of whole device pixels", pageTests, async () => {
  for (const ratio of [1, 1.25, 1.5, 2, 2.5, 2.625, 2.75, 3]) {
    const screen = await launch("ru", ratio);
    try {
      for (const width of [1400, 1111, 977]) {
        const at = `ratio ${ratio}, ${width} pixels wide`;
        const { page, errors } = await openProgram(screen, server, { width, height: 900, deviceScaleFactor: 0 });
        try {
          assert.equal(await page.evaluate(() => devicePixelRatio), ratio);
          await fourStepsOfK10(page);
          const corner = await page.evaluate(() => {
            const box = document.querySelector("#fw-desktop > .fw-window canvas").getBoundingClientRect();
            return [(box.left + scrollX) * devicePixelRatio, (box.top + scrollY) * devicePixelRatio];
          });
          // Layout keeps positions in 64ths of a device pixel.
          for (const v of corner) assert.ok(Math.abs(v - Math.round(v)) <= 1 / 64 + 1e-4, `${at}: the canvas at ${corner}`);
          const r = await screenAgainstPicture(page);
          assert.equal(r.k, Math.round(r.k), `${at}: ${r.k} device pixels a picture pixel`);
          assert.equal(r.differ, 0, `${at}: device pixels unlike the picture pixel under them`);
          assert.equal(r.mixed, 0, `${at}: colours mixed`);
          assert.equal(r.red, r.wantRed * r.k * r.k, `${at}: the tree's red`);
          assert.deepEqual(errors, [], at);
        } finally {
          await page.close();
        }
      }
    } finally {
      await screen.close();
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

// A phone's screen shows the window whole but its texts tiny (under 7 CSS
// pixels); on the user's ask it is at its own size instead, texts as on a
// desktop, still on whole device pixels, the page scrolling under it.
test("a phone: the window at its own size on the user's ask, on whole device pixels", pageTests, async () => {
  const screen = await launch("ru", 2.625);
  try {
    const { page, errors } = await openProgram(screen, server,
      { width: 412, height: 915, deviceScaleFactor: 0, isMobile: true, hasTouch: true });
    const seen = () => page.evaluate(() => {
      const canvas = document.querySelector("#fw-desktop > .fw-window canvas");
      const box = canvas.getBoundingClientRect();
      const size = document.getElementById("sarv-size");
      const text = document.querySelector("#fw-desktop > .fw-window .fw-static");
      return { font: parseFloat(getComputedStyle(text).fontSize) * box.width / canvas.width,
               k: box.width * devicePixelRatio / canvas.width,
               corner: [(box.left + scrollX) * devicePixelRatio, (box.top + scrollY) * devicePixelRatio],
               button: size.offsetParent !== null ? size.textContent : null,
               wide: document.documentElement.scrollWidth > document.documentElement.clientWidth };
    });
    await fourStepsOfK10(page);
    let s = await seen();
    assert.ok(s.font < 7, `texts ${s.font} pixels high on the phone`);
    assert.equal(s.button, "Крупнее");
    assert.equal(s.wide, false);

    await page.tap("#sarv-size");
    await page.waitForFunction(() => document.querySelector("#fw-desktop > .fw-window").style.zoom > 1);
    s = await seen();
    assert.ok(s.font >= 11, `texts ${s.font} pixels high at the window's own size`);
    assert.ok(Math.abs(s.k - 3) < 1e-4, `${s.k} device pixels a picture pixel`);
    for (const v of s.corner) assert.ok(Math.abs(v - Math.round(v)) <= 1 / 64 + 1e-4, `the canvas at ${s.corner}`);
    assert.equal(s.button, "Целиком");
    assert.equal(s.wide, true, "the page does not scroll to the rest of the window");
    const r = await screenAgainstPicture(page);
    assert.equal(r.differ, 0, "device pixels unlike the picture pixel under them");
    assert.equal(r.mixed, 0, "colours mixed");

    // And back: the whole window on the screen.
    await page.tap("#sarv-size");
    await page.waitForFunction(() => document.querySelector("#fw-desktop > .fw-window").style.zoom < 1);
    s = await seen();
    assert.equal(s.button, "Крупнее");
    assert.equal(s.wide, false);
    // Where the window fits at its own size there is nothing to ask for.
    await page.setViewport({ width: 1000, height: 760, deviceScaleFactor: 0 });
    await page.waitForFunction(() => document.getElementById("sarv-size").hidden);
    assert.deepEqual(errors, []);
  } finally {
    await screen.close();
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

// Printed as a browser prints by default (no background graphics), from a
// screen where the window is scaled past an A4 page's width: the window at
// its own size with its caption's colour and its picture, none of the page's
// buttons.
test("printed, the page is the window and its picture, in their colours", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server, { width: 1400, height: 900, deviceScaleFactor: 1.5 });
  try {
    await fourStepsOfK10(page);
    const pdf = path.join(scratch, "page.pdf");
    writeFileSync(pdf, await page.pdf({ format: "A4", printBackground: false }));
    const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
    for (const t of ["Визуализатор алгоритма Сарва", "Авто", "Задержка"]) assert.ok(text.includes(t), `"${t}" not printed:\n${text}`);
    for (const t of ["Скопировать ссылку", "English"]) assert.ok(!text.includes(t), `"${t}" printed:\n${text}`);
    // At 96 dots an inch a CSS pixel is a dot.
    execFileSync("pdftoppm", ["-r", "96", "-png", "-singlefile", pdf, path.join(scratch, "page")]);
    const png = readFileSync(path.join(scratch, "page.png")).toString("base64");
    const seen = await page.evaluate(async (png) => {
      const img = new Image();
      img.src = "data:image/png;base64," + png;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const cx = c.getContext("2d");
      cx.drawImage(img, 0, 0);
      const d = cx.getImageData(0, 0, c.width, c.height).data;
      const near = (i, rgb) => Math.abs(d[i] - rgb[0]) <= 3 && Math.abs(d[i + 1] - rgb[1]) <= 3 && Math.abs(d[i + 2] - rgb[2]) <= 3;
      let caption = 0, red = 0, left = Infinity, right = -1;
      for (let y = 0; y < c.height; y++)
        for (let x = 0; x < c.width; x++) {
          const i = (y * c.width + x) * 4;
          if (near(i, [0x2f, 0x4f, 0x6f])) {
            caption++;
            left = Math.min(left, x);
            right = Math.max(right, x);
          }
          // The PDF's picture is resampled as it is rasterised here: red, not exactly 250,0,0.
          if (d[i] >= 200 && d[i + 1] <= 100 && d[i + 2] <= 100) red++;
        }
      return { caption, red, width: right - left + 1, pageWidth: c.width };
    }, png);
    // The caption bar: 24 pixels high, the window's width less the border.
    assert.ok(seen.caption >= 600 * 20, `the caption's colour: ${seen.caption} dots`);
    assert.ok(Math.abs(seen.width - 641) <= 2, `the window ${seen.width} dots wide on a page of ${seen.pageWidth}`);
    const want = await compareWithGolden(page, "k10-04.png");
    assert.ok(seen.red >= want.wantRed * 0.9, `the tree's red: ${seen.red} dots for ${want.wantRed} pixels`);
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
