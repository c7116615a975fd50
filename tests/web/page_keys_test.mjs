// The program's page in headless Chromium: the window menu as a menu, the
// keys of each in-page window kept to it, and the focus where it can be seen.
//
//   SARV_PAGE=build-web SARV_EXAMPLES=examples SARV_GOLDEN=tests/cli/golden node tests/web/page_keys_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  IDC_AUTO, IDC_CANVAS, IDC_DELAY, IDC_FORWARD, IDC_HELPBTN, IDC_OPEN, IDOK, altSpace, control, ended, expectPicture,
  keysSeen, openExample, openProgram, pageSuite, pageTests, recordKeys, sleep,
} from "./browser.mjs";

let server;
let browser;
pageSuite((made) => ({ server, browser } = made));

const menuOpen = (page) => page.evaluate(() => !!document.querySelector(".fw-menu"));
const focusedText = (page) => page.evaluate(() => document.activeElement && document.activeElement.textContent);
const focusedId = (page) => page.evaluate(() => document.activeElement && document.activeElement.dataset.id);

// What the window shows: its picture and the picture's text.
const shown = (page) => page.evaluate((id) => {
  const win = document.querySelector("#fw-desktop > .fw-window");
  const data = win.querySelector("canvas").getContext("2d").getImageData(0, 0, 641, 496).data;
  let hash = 0;
  for (let i = 0; i < data.length; i += 4) hash = (hash * 31 + data[i] + data[i + 1] * 7 + data[i + 2] * 13) | 0;
  return hash + " " + (win.querySelector(`[data-id="${id}"]`).getAttribute("aria-label") || "");
}, IDC_CANVAS);

// k10 loaded and three steps taken: what the window shows must survive
// whatever the test presses next.
async function threeStepsOfK10(page) {
  await openExample(page, "k10.in");
  for (let i = 0; i < 3; i++) await page.click(control(IDC_FORWARD));
  await expectPicture(page, "k10-03.png");
  return shown(page);
}

test("the window menu: arrows move, Enter chooses, everything else does nothing", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server);
  try {
    const state = await threeStepsOfK10(page);
    await recordKeys(page);

    // Alt+Space opens it on its first item, and again closes it.
    await altSpace(page);
    assert.equal(await menuOpen(page), true);
    assert.equal(await focusedText(page), "Close");
    await altSpace(page);
    await sleep(50);
    assert.equal(await ended(page), false, "Alt+Space again ended the program");
    assert.equal(await menuOpen(page), false, "Alt+Space again closes the menu");
    assert.equal(await focusedId(page), String(IDC_FORWARD), "the focus is back on its control");

    const cases = [
      { keys: ["Space"], item: "Close" },
      { keys: ["Space", "Space"], item: "Close" },
      { keys: ["Tab"], item: "Close" },
      { keys: ["F1"], item: "Close" },
      { keys: ["KeyC"], item: "Close" },
      { keys: ["ArrowRight"], item: "Close" },
      { keys: ["ArrowDown"], item: "About Sarv..." },
      { keys: ["ArrowDown", "ArrowDown"], item: "Тренажёр…" },
      { keys: ["ArrowDown", "ArrowDown", "ArrowDown"], item: "Close" },
      { keys: ["ArrowUp"], item: "Тренажёр…" },
      { keys: ["End", "Home"], item: "Close" },
      { keys: ["Escape"], item: null },
    ];
    for (const c of cases) {
      const name = c.keys.join("+");
      await altSpace(page);
      keysSeen(page);
      for (const k of c.keys) await page.keyboard.press(k);
      assert.equal(await menuOpen(page), c.item !== null, name);
      if (c.item) assert.equal(await focusedText(page), c.item, name);
      assert.deepEqual((await keysSeen(page)).filter((k) => !k[1]), [], `${name}: a key reached the browser`);
      if (c.item) await page.keyboard.press("Escape");
      await sleep(30);
      assert.equal(await ended(page), false, `${name}: the program ended`);
      assert.equal(await page.$(".fw-help, .fw-backdrop:not([hidden])"), null, `${name}: a window opened`);
      assert.equal(await shown(page), state, name);
    }

    // A press outside closes it and presses nothing.
    await altSpace(page);
    await page.click(control(IDC_FORWARD));
    assert.equal(await menuOpen(page), false);
    await sleep(50);
    assert.equal(await shown(page), state, "the press on >> was only the menu's");

    // Enter chooses the focused item.
    await altSpace(page);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await page.waitForSelector(".fw-backdrop .fw-window[data-shown]");
    assert.equal(await page.$eval(".fw-backdrop .fw-caption", (e) => e.textContent), "About Sarv");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.querySelector(".fw-backdrop"));
    assert.equal(await ended(page), false);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("the window menu opens whole on the screen wherever the window is clicked", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server);
  try {
    const client = await (await page.$("#fw-desktop > .fw-window .fw-client")).boundingBox();
    for (const [x, y] of [[600, 300], [630, 480], [20, 480], [300, 100]]) {
      await page.mouse.click(client.x + x, client.y + y, { button: "right" });
      await page.waitForSelector(".fw-menu");
      const seen = await page.evaluate(() => {
        const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
        return Array.from(document.querySelectorAll(".fw-menu [role=menuitem]")).map((e) => {
          const r = e.getBoundingClientRect();
          const inside = r.left >= 0 && r.top >= 0 && r.right <= vw && r.bottom <= vh;
          return inside && document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === e;
        });
      });
      assert.deepEqual(seen, [true, true, true], `right click at ${x},${y}: every item can be seen`);
      // The pointer resting where the menu appeared does not take the keys' choice.
      await sleep(50);
      await page.keyboard.press("ArrowDown");
      assert.equal(await focusedText(page), "About Sarv...", `right click at ${x},${y}`);
      await page.keyboard.press("Escape");
    }
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// Each in-page modal window keeps its keys: the window menu does not open
// over it, Alt+Space presses none of its buttons, F1 is nobody's, and Tab
// goes round its own controls.
// Every modal window keeps the keyboard: the program's own dialogs over the
// main window (the About box, the short help note) as the page's in-page
// ones. F6 does not lead out of them to the page's own controls.
test("the keys of a modal window stay in it", pageTests, async () => {
  const windows = [
    { name: "the About box", sel: ".fw-backdrop .fw-window[data-shown]", owned: true, open: async (page) => {
      await altSpace(page);
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Enter");
    } },
    { name: "the help note", sel: ".fw-backdrop .fw-window[data-shown]", owned: true,
      open: (page) => page.click(control(IDC_HELPBTN)) },
    { name: "the file dialog", sel: ".fw-file", open: (page) => page.click(control(IDC_OPEN)) },
    { name: "the help", sel: ".fw-help", open: (page) => page.keyboard.press("F1") },
    {
      name: "a message box",
      sel: ".fw-message",
      open: async (page) => {
        await page.click(control(IDC_DELAY), { clickCount: 3 });
        await page.keyboard.type("abc");
        await page.click(control(IDC_AUTO));
      },
    },
  ];
  for (const w of windows) {
    const { page, errors } = await openProgram(browser, server);
    try {
      const state = await threeStepsOfK10(page);
      await w.open(page);
      await page.waitForSelector(w.sel);
      await recordKeys(page);
      const inside = () => page.evaluate((sel) => document.querySelector(sel).contains(document.activeElement), w.sel);
      assert.equal(await inside(), true, `${w.name}: it has the focus`);

      // A dialog of the program's has a window menu of its own.
      const f6 = (p) => p.keyboard.press("F6");
      const presses = w.owned ? [f6, f6, f6] : [altSpace, altSpace, (p) => p.keyboard.press("F1"), f6, f6, f6];
      for (const press of presses) {
        await press(page);
        await sleep(50);
        assert.equal((await page.$$(w.sel)).length, 1, `${w.name}: still up, nothing pressed`);
        assert.equal(await inside(), true, `${w.name}: a key took the focus out of it`);
        assert.equal(await menuOpen(page), false, `${w.name}: no window menu over it`);
        assert.equal((await page.$$(".fw-modal")).length, w.owned ? 0 : 1, `${w.name}: no help over it`);
      }
      for (const k of ["Tab", "F6", "Tab", "Tab", "Tab", "Tab"]) {
        await page.keyboard.press(k);
        assert.equal(await inside(), true, `${w.name}: Tab left it`);
      }
      await page.keyboard.down("Shift");
      for (let i = 0; i < 4; i++) {
        await page.keyboard.press("Tab");
        assert.equal(await inside(), true, `${w.name}: Shift+Tab left it`);
      }
      await page.keyboard.up("Shift");
      const reached = (await keysSeen(page)).filter((k) => !k[1] && k[0] !== "Alt" && k[0] !== "Shift");
      assert.deepEqual(reached, [], `${w.name}: keys reached the browser`);

      await page.keyboard.press("Escape");
      await page.waitForFunction((sel) => !document.querySelector(sel), {}, w.sel);
      assert.equal(await ended(page), false, w.name);
      assert.equal(await shown(page), state, `${w.name}: the graph is as it was`);
      // Closed, it gives the page's own controls back.
      await page.keyboard.press("F6");
      assert.equal(await page.evaluate(() => document.activeElement.id), "sarv-copy-link", w.name);
      assert.deepEqual(errors, [], w.name);
    } finally {
      await page.close();
    }
  }
});

test("keys typed into the help page are the help window's", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server);
  try {
    await page.keyboard.press("F1");
    await page.waitForSelector(".fw-help iframe");
    const frame = await (await page.$(".fw-help iframe")).contentFrame();
    await frame.waitForSelector("body");
    await frame.click("body");
    await recordKeys(page);
    await page.keyboard.press("Tab");
    const focus = await page.evaluate(() => document.activeElement.tagName + " " + document.activeElement.textContent);
    assert.equal(focus, "BUTTON Закрыть", "Tab from the page goes to the window's button");
    await frame.click("body");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.querySelector(".fw-help"));
    assert.equal(await ended(page), false);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("the focus stays where it can be seen; the delay field keeps the browser's own menu", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server);
  try {
    await recordKeys(page);
    // A click on the page around the window keeps the focus where it was,
    // so Enter acts on what the user sees focused.
    await page.click(control(IDC_DELAY));
    await page.mouse.click(4, 4);
    assert.equal(await focusedId(page), String(IDC_DELAY), "the click on the page took the focus");
    // And when the focus has gone anyway, Enter only shows it again.
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press("Enter");
    assert.equal(await focusedId(page), String(IDC_DELAY));
    await sleep(50);
    assert.equal(await ended(page), false, "Enter acted on a control without the focus ring");

    // A right click in the delay field is the browser's (cut, copy, paste).
    const field = await (await page.$(control(IDC_DELAY))).boundingBox();
    await page.evaluate(() => {
      window.__menus = [];
      window.addEventListener("contextmenu", (e) => window.__menus.push(e.defaultPrevented));
    });
    await page.mouse.click(field.x + 5, field.y + 5, { button: "right" });
    await sleep(50);
    assert.equal(await menuOpen(page), false);
    assert.deepEqual(await page.evaluate(() => window.__menus), [false]);

    // The message box of the delay field is captioned with the program's name.
    await page.click(control(IDC_DELAY), { clickCount: 3 });
    await page.keyboard.type("-5");
    await page.click(control(IDOK));
    await page.waitForSelector(".fw-message");
    assert.equal(await page.$eval(".fw-message .fw-caption", (e) => e.textContent), "Sarv");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector(".fw-message"));

    // After "Выход" the focus is on starting the program again.
    await page.click(control(IDC_DELAY), { clickCount: 3 });
    await page.keyboard.type("500");
    await page.click(control(IDOK));
    await page.waitForSelector("body[data-ended]");
    assert.equal(await page.evaluate(() => document.activeElement.id), "fw-restart");
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("each group box's caption has its box's edge on both sides", pageTests, async () => {
  const { page } = await openProgram(browser, server);
  try {
    const gaps = await page.$$eval("#fw-desktop .fw-group", (groups) => groups.map((g) => {
      const box = g.getBoundingClientRect(), legend = g.firstChild.getBoundingClientRect();
      return [g.firstChild.textContent, Math.round(legend.left - box.left), Math.round(box.right - legend.right)];
    }));
    for (const [text, left, right] of gaps) {
      assert.ok(left >= 4 && right >= 4, `"${text}": ${left} and ${right} pixels of the edge beside it`);
    }
  } finally {
    await page.close();
  }
});
