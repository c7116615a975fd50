// The program's page in headless Chromium: files that cannot be read, a
// module that cannot load, and the memory a chosen file holds.
//
//   SARV_PAGE=build-web SARV_EXAMPLES=examples SARV_GOLDEN=tests/cli/golden node tests/web/page_files_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { closeSync, openSync, writeFileSync, ftruncateSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import {
  IDC_AUTO, IDC_DELAY, IDC_FORWARD, control, examples, expectPicture, graphText, openExample, openProgram,
  openThroughFileInput, pageDir, pageSuite, pageTests, servePage, stop, waitForGraphText,
} from "./browser.mjs";

let server;
let browser;
let scratch;
pageSuite((made) => ({ server, browser, scratch } = made), "page-files");

// A file that reads as size zero bytes without taking the room (a hole).
function sparseFile(name, size) {
  const file = path.join(scratch, name);
  const fd = openSync(file, "w");
  ftruncateSync(fd, size);
  closeSync(fd);
  return file;
}

// The upload folder of the module's file system.
const uploaded = (page) => page.evaluate(() => {
  try {
    return Module.FS.readdir("/upload").filter((n) => n !== "." && n !== "..");
  } catch (err) {
    return [];
  }
});

test("a file that cannot be read is a failed load", pageTests, async () => {
  const cases = [
    { name: "above 2 GB", file: () => sparseFile("big.in", 2 ** 31 + 1) },
    {
      name: "a read error",
      file: () => path.join(examples, "triangle.in"),
      before: (page) => page.evaluate(() => {
        Blob.prototype.arrayBuffer = () => Promise.reject(new DOMException("gone", "NotReadableError"));
      }),
    },
  ];
  for (const c of cases) {
    const { page, errors } = await openProgram(browser, server);
    try {
      await openExample(page, "k10.in");
      await expectPicture(page, "k10-00.png");
      if (c.before) await c.before(page);
      await openThroughFileInput(page, c.file());
      await expectPicture(page, "bad-00.png");
      assert.equal(await graphText(page), "Ошибка ввода!", c.name);
      assert.deepEqual(await uploaded(page), [], c.name);
      assert.deepEqual(errors, [], c.name);
    } finally {
      await page.close();
    }
  }
});

// The page says what went wrong and what to do when its module cannot come.
test("a module that cannot load is reported, in Russian", pageTests, async () => {
  const cases = [
    { name: "sarv.wasm missing", fault: (n) => (n === "/sarv.wasm" ? "missing" : null), says: /sarv\.wasm/ },
    { name: "sarv.js missing", fault: (n) => (n === "/sarv.js" ? "missing" : null), says: /sarv\.js/ },
    { name: "the connection reset", fault: (n) => (n === "/sarv.wasm" ? "reset" : null), says: /соединение/ },
    { name: "opened from file://", url: pathToFileURL(path.join(pageDir, "index.html")).href, says: /file:\/\// },
  ];
  for (const c of cases) {
    const faulty = c.fault ? await servePage(c.fault) : null;
    const page = await browser.newPage();
    try {
      await page.goto(c.url || `${faulty.url}/index.html`);
      await page.waitForSelector("body[data-failed]", { timeout: 20000 }).catch(async (e) => {
        throw new Error(`${c.name}: ${e.message}; the page says ${await page.evaluate(() => document.body.innerText)}`);
      });
      const text = await page.$eval("#fw-failed", (e) => e.textContent);
      assert.match(text, c.says, c.name);
      assert.match(text, /обновите страницу|Откройте её через веб-сервер/, c.name);
      assert.equal(await page.$("#fw-loading"), null, `${c.name}: still "loading"`);
      assert.equal(await page.evaluate(() => document.activeElement.id), "fw-reload", c.name);
    } finally {
      await page.close();
      if (faulty) await stop(faulty);
    }
  }
});

// A file is read in pieces and whole in memory once; the page lets go of it
// once the program has loaded it, also when play went on while it was read;
// a long load says that it is working.
test("a chosen file is read in pieces and let go once loaded", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server);
  try {
    await openExample(page, "k10.in");
    await page.click(control(IDC_DELAY), { clickCount: 3 });
    await page.keyboard.type("100");
    await page.click(control(IDC_AUTO));
    const large = path.join(scratch, "large.in");
    const records = 2000000;
    writeFileSync(large, "0 1 5\n".repeat(records));
    await page.evaluate(() => {
      window.__reads = [];
      const read = Blob.prototype.arrayBuffer;
      // Each piece a little late, so that play ticks while the file is read.
      Blob.prototype.arrayBuffer = function () {
        window.__reads.push(this.size);
        const bytes = read.apply(this, arguments);
        return new Promise((done) => setTimeout(() => done(bytes), 150));
      };
      window.__busy = [];
      new MutationObserver(() => {
        const busy = document.querySelector(".fw-busy");
        window.__busy.push(busy ? busy.textContent : null);
      }).observe(document.body, { childList: true, subtree: true });
    });
    await openThroughFileInput(page, large);
    await page.waitForFunction((sel) => !document.querySelector(sel).disabled, { timeout: 30000 }, control(IDC_FORWARD));
    const reads = await page.evaluate(() => window.__reads);
    assert.ok(reads.length >= 3, `read in ${reads.length} pieces`);
    assert.ok(Math.max(...reads) <= 4 * 1024 * 1024, `a piece of ${Math.max(...reads)} bytes`);
    assert.ok((await page.evaluate(() => window.__busy)).includes("Загрузка графа…"), "no word that it is loading");
    assert.equal(await page.$(".fw-busy"), null, "the loading note stays after the load");
    assert.deepEqual(await uploaded(page), [], "the file's bytes are kept after the load");
    await waitForGraphText(page, new RegExp(`^Начало: вершин — 2, рёбер — ${records}$`));

    // Another file chosen: nothing of either stays.
    await openThroughFileInput(page, path.join(examples, "triangle.in"));
    await expectPicture(page, "triangle-00.png");
    assert.deepEqual(await uploaded(page), []);
    assert.equal(await graphText(page), "Начало: вершин — 3, рёбер — 3");
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
