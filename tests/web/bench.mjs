// A small benchmark of the program's page in headless Chromium: navigation
// to the first picture, one timer tick's redraw of the complete 10-vertex
// graph, the sizes of sarv.wasm and sarv.js (raw and gzip) and the page's
// memory. Medians over RUNS page loads and redraws.
//
//   node tests/web/bench.mjs [build-web] [RUNS]
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { startServer } from "./server.mjs";
import puppeteer from "puppeteer-core";

const site = path.resolve(process.argv[2] || "build-web");
const runs = Number(process.argv[3] || 9);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Before the page's scripts: the time of every picture copied to a canvas,
// and the module's memory when it is instantiated.
function instrument() {
  window.__blits = [];
  window.__ticks = [];
  const every = window.setInterval;
  window.setInterval = function (fn, ms) {
    return every.call(window, function () {
      window.__ticks.push(performance.now());
      return fn.apply(this, arguments);
    }, ms);
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    if (this.canvas.isConnected) window.__blits.push(performance.now());
    return put.apply(this, arguments);
  };
  const keep = (result) => {
    const instance = result.instance || result;
    window.__memory = instance.exports && Object.values(instance.exports).find((e) => e instanceof WebAssembly.Memory);
    return result;
  };
  const inst = WebAssembly.instantiate, stream = WebAssembly.instantiateStreaming;
  WebAssembly.instantiate = function () { return inst.apply(this, arguments).then(keep); };
  if (stream) WebAssembly.instantiateStreaming = function () { return stream.apply(this, arguments).then(keep); };
}

const server = await startServer(site);
const profile = mkdtempSync(path.join(tmpdir(), "sarv-bench-"));
const browser = await puppeteer.launch({
  executablePath: process.env.SARV_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
});

try {
  const firsts = [], redraws = [], clicks = [];
  let memory = null;
  for (let run = 0; run < runs; run++) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(instrument);
    await page.goto(`${server.url}/index.html`);
    await page.waitForFunction(() => window.__blits.length > 0);
    firsts.push(await page.evaluate(() => window.__blits[0]));

    // k10 from the examples, then one step forward and back, timed from the
    // click to the picture its tick copies out.
    await page.click('[data-id="1006"]');
    await page.waitForSelector(".fw-example");
    await page.$$eval(".fw-example", (l) => l.find((e) => e.textContent === "k10.in").click());
    await page.waitForFunction(() => !document.querySelector(".fw-file") && window.__blits.length > 1);
    for (const id of [1003, 1001]) {
      const ms = await page.evaluate(async (id) => {
        await new Promise((r) => setTimeout(r, 20));
        const before = window.__blits.length;
        const t0 = performance.now();
        document.querySelector(`#fw-desktop [data-id="${id}"]`).click();
        while (window.__blits.length === before) await new Promise((r) => setTimeout(r, 0));
        const blit = window.__blits[before];
        const tick = window.__ticks.filter((t) => t >= t0 && t <= blit).pop();
        return [blit - tick, blit - t0];
      }, id);
      redraws.push(ms[0]);
      clicks.push(ms[1]);
    }
    if (run === runs - 1) {
      const m = await page.metrics();
      const wasm = await page.evaluate(() => (window.__memory ? window.__memory.buffer.byteLength : 0));
      memory = { jsHeap: m.JSHeapUsedSize, wasm };
    }
    await page.close();
  }
  const size = (name) => {
    const bytes = readFileSync(path.join(site, name));
    return `${bytes.length} raw, ${gzipSync(bytes, { level: 9 }).length} gzip`;
  };
  console.log(`navigation to the first picture  ${median(firsts).toFixed(1)} ms (median of ${runs})`);
  console.log(`one tick's redraw of k10         ${median(redraws).toFixed(2)} ms from the tick to the picture on the canvas (median of ${redraws.length})`);
  console.log(`  from the click                 ${median(clicks).toFixed(2)} ms (the 1-ms tick waits in between)`);
  console.log(`sarv.wasm                        ${size("sarv.wasm")} bytes`);
  console.log(`sarv.js                          ${size("sarv.js")} bytes`);
  console.log(`index.html                       ${size("index.html")} bytes`);
  console.log(`page memory                      JS heap ${(memory.jsHeap / 1048576).toFixed(1)} MiB, wasm memory ${(memory.wasm / 1048576).toFixed(1)} MiB`);
} finally {
  await browser.close();
  await new Promise((done) => server.close(done));
  rmSync(profile, { recursive: true, force: true });
}
