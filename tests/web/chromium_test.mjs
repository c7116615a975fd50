// Headless Chromium over the probe page: the engine, compiled to wasm, reads
// each sample through the module's file system and grows its tree.
//
//   SARV_SITE=build-web/tests/web/site node tests/web/chromium_test.mjs
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { startServer } from "./server.mjs";
import puppeteer from "puppeteer-core";

const site = process.env.SARV_SITE;
assert.ok(site, "SARV_SITE must name the folder to serve");

let server;
let browser;
let profile;

before(async () => {
  server = await startServer(site);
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
