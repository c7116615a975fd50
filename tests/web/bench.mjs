// A benchmark of the program's page in headless Chromium:
//   - navigation to the first picture, side by side with a yardstick page
//     that only puts a 641 x 496 image on a canvas: the first visit of each,
//     then RUNS pairs in turns from the browser's HTTP cache (the service
//     worker passed by); medians and their ratio;
//   - a key press to the picture it brings, from outside the page: the
//     driver sends Enter on ">>" or "<<" of the complete 10-vertex graph and
//     polls the canvas until its pixels change; in turns with the yardstick,
//     whose own key handler puts a new image on its canvas (what the same
//     measure costs a page that does nothing else); median and 90th
//     percentile;
//   - the same presses seen from inside the page (its key handler to the
//     picture put on the canvas), and from a trace of them what the browser
//     spent on style, layout and paint;
//   - the first picture of visits to a server that lets the browser keep
//     nothing, on an emulated network, without and with the service
//     worker's cache (the offline copy);
//   - the sizes of the module and the page (raw, gzip and brotli, and the .gz
//     and .br the build writes beside them) and the page's memory at start
//     and after the presses.
//
//   node tests/web/bench.mjs [build-web] [RUNS (15)]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { brotliCompressSync, constants as zlibConstants, gzipSync } from "node:zlib";
import { startServer } from "./server.mjs";
import puppeteer from "puppeteer-core";

const site = path.resolve(process.argv[2] || "build-web");
const runs = Number(process.argv[3] || 15);
const sorted = (xs) => [...xs].sort((a, b) => a - b);
const median = (xs) => sorted(xs)[Math.floor(xs.length / 2)];
const p90 = (xs) => sorted(xs)[Math.min(xs.length - 1, Math.floor(xs.length * 0.9))];

// Before the page's scripts: the time of every picture copied to a canvas
// and of every key pressed, and the module's memory when it is instantiated.
function instrument() {
  window.__blits = [];
  window.__keys = [];
  window.addEventListener("keydown", (e) => window.__keys.push([e.timeStamp, performance.now()]), true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.__puts = [];
  CanvasRenderingContext2D.prototype.putImageData = function () {
    const t0 = performance.now();
    const r = put.apply(this, arguments);
    window.__puts.push(performance.now() - t0);
    if (this.canvas.isConnected) {
      window.__blits.push(performance.now());
      performance.mark("blit");
    }
    return r;
  };
  const keep = (result) => {
    const instance = result.instance || result;
    window.__memory = instance.exports && Object.values(instance.exports).find((e) => e instanceof WebAssembly.Memory);
    if (window.__memory) window.__memoryAtStart = window.__memory.buffer.byteLength;
    window.__instantiated = performance.now();
    return result;
  };
  const inst = WebAssembly.instantiate, stream = WebAssembly.instantiateStreaming;
  WebAssembly.instantiate = function () { return inst.apply(this, arguments).then(keep); };
  if (stream) WebAssembly.instantiateStreaming = function () { return stream.apply(this, arguments).then(keep); };
}

// The yardstick: one page that puts a 641 x 496 picture on a canvas, nothing
// else; Enter puts another one there (made once the first is shown).
const yardstickDir = mkdtempSync(path.join(tmpdir(), "sarv-yardstick-"));
writeFileSync(path.join(yardstickDir, "index.html"), `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>yardstick</title><link rel="icon" href="data:,"></head>
<body><canvas id="c" width="641" height="496"></canvas>
<script>
var ctx = document.getElementById("c").getContext("2d");
function grey(v) {
  var img = ctx.createImageData(641, 496);
  for (var i = 0; i < img.data.length; i += 4) { img.data[i] = img.data[i + 1] = img.data[i + 2] = v; img.data[i + 3] = 255; }
  return img;
}
var shown = [grey(240)], next = 1;
ctx.putImageData(shown[0], 0, 0);
setTimeout(function () { shown.push(grey(200)); }, 0);
document.addEventListener("keydown", function (e) {
  if (e.key !== "Enter" || shown.length < 2) return;
  e.preventDefault();
  ctx.putImageData(shown[next], 0, 0);
  next = 1 - next;
});
</script></body></html>
`);

const cached = { cache: true };
// A server closed now: a service worker may keep a connection open.
const shut = (srv) => new Promise((done) => {
  srv.close(done);
  srv.closeAllConnections();
});
const server = await startServer(site, () => null, cached);
const yardstick = await startServer(yardstickDir, () => null, cached);
const profile = mkdtempSync(path.join(tmpdir(), "sarv-bench-"));
const browser = await puppeteer.launch({
  executablePath: process.env.SARV_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--accept-lang=ru"],
});

async function firstPicture(url, context = browser, setUp = null) {
  const page = await context.newPage();
  if (setUp) await setUp(page);
  await page.evaluateOnNewDocument(instrument);
  await page.goto(url);
  await page.waitForFunction(() => window.__blits.length > 0);
  const ms = await page.evaluate(() => window.__blits[0]);
  const ready = await page.evaluate(() => window.__instantiated || 0);
  return { page, ms, ready };
}

// The complete 10-vertex graph opened from the examples, one step taken and
// the focus on ">>"; then from ">>" to "<<" and back.
async function openK10(page) {
  await page.waitForSelector('[data-id="1006"]');
  await page.click('[data-id="1006"]');
  await page.waitForSelector(".fw-example");
  await page.$$eval(".fw-example", (l) => l.find((e) => e.textContent === "k10.in").click());
  await page.waitForFunction(() => !document.querySelector(".fw-file") && !document.querySelector('[data-id="1003"]').disabled);
  await page.click('[data-id="1003"]');
  await page.waitForFunction(() => !document.querySelector('[data-id="1001"]').disabled);
  await focused(page, 1003);
}
const focused = (page, id) => page.waitForFunction((id) => document.activeElement.dataset.id === String(id), {}, id);
async function toBack(page) {
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  await focused(page, 1001);
}
async function toForward(page) {
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await focused(page, 1003);
}

// The trace events of one kind that lie in [from, to] (microseconds), summed (ms).
function spent(events, names, from, to) {
  let us = 0;
  for (const e of events)
    if (names.includes(e.name) && e.ph === "X" && e.ts >= from && e.ts + (e.dur || 0) <= to) us += e.dur || 0;
  return us / 1000;
}

try {
  // Start-up: the first visit of each page, then both in turns, from the
  // browser's HTTP cache (the service worker, measured below, passed by).
  const httpCache = async (page) => {
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setBypassServiceWorker", { bypass: true });
  };
  const first = { sarv: 0, yard: 0 };
  const starts = { sarv: [], yard: [] };
  const own = [], compiled = [];
  for (let run = -1; run < runs; run++) {
    for (const [name, url] of [["sarv", server.url], ["yard", yardstick.url]]) {
      const { page, ms, ready } = await firstPicture(`${url}/index.html`, browser, httpCache);
      if (run < 0) first[name] = ms;
      else starts[name].push(ms);
      if (run >= 0 && name === "sarv") {
        compiled.push(ready);
        own.push(ms - ready);
      }
      await page.close();
    }
  }

  // The offline copy: a server that lets the browser keep nothing, on a
  // network of 10 Mbit/s with 40 ms round trips (a school's, shared). Each
  // visit fetches the whole page unless the service worker has it.
  const network = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
  const uncached = await startServer(site);
  const viaNetwork = [], viaWorker = [];
  try {
    const context = await browser.createBrowserContext();
    const emulate = (bypass) => async (page) => {
      const cdp = await page.createCDPSession();
      await cdp.send("Network.enable");
      await cdp.send("Network.setBypassServiceWorker", { bypass });
      await cdp.send("Network.emulateNetworkConditions", network);
    };
    for (let run = 0; run < runs; run++) {
      const { page, ms } = await firstPicture(`${uncached.url}/index.html`, context, emulate(true));
      viaNetwork.push(ms);
      await page.close();
    }
    const { page: installer } = await firstPicture(`${uncached.url}/index.html`, context);
    await installer.evaluate(() => navigator.serviceWorker.ready);
    await installer.close();
    for (let run = 0; run < runs; run++) {
      const { page, ms } = await firstPicture(`${uncached.url}/index.html`, context, emulate(false));
      viaWorker.push(ms);
      await page.close();
    }
    await context.close();
  } finally {
    await shut(uncached);
  }

  // Key presses from outside, in turns with the yardstick: the driver's
  // clock from the press sent to the canvas seen changed. Neither page has
  // the instruments above. Reading the whole canvas costs more than a press
  // (0.6 ms), so a first round, not counted, finds for each press of the
  // round a pixel that it changes; the presses counted poll that pixel. Each
  // page puts its new picture with one call, so a changed pixel is the new
  // picture.
  const probe = (selector) => {
    const canvas = document.querySelector(selector);
    const ctx = canvas.getContext("2d");
    const all = () => new Int32Array(ctx.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
    const one = (i) => new Int32Array(ctx.getImageData(i % canvas.width, Math.floor(i / canvas.width), 1, 1).data.buffer)[0];
    let before = null, spot = 0, was = 0;
    // The first pixel that differs from the picture before, or -1.
    window.__snapshot = () => { before = all(); };
    window.__firstChange = () => {
      const after = all();
      for (let i = 0; i < after.length; i++) if (after[i] !== before[i]) return i;
      return -1;
    };
    window.__watch = (i) => { spot = i; was = one(i); };
    window.__moved = () => one(spot) !== was;
  };
  const sarvPage = await browser.newPage();
  await sarvPage.goto(`${server.url}/index.html`);
  await openK10(sarvPage);
  await sarvPage.evaluate(probe, "canvas.fw-picture");
  const yardPage = await browser.newPage();
  await yardPage.goto(`${yardstick.url}/index.html`);
  await yardPage.waitForFunction(() => shown.length === 2);
  await yardPage.evaluate(probe, "#c");
  const now = () => Number(process.hrtime.bigint()) / 1e6;
  const ask = async (cdp, expression) => (await cdp.send("Runtime.evaluate", { expression, returnByValue: true })).result.value;
  // Asks again until the answer passes; a press that changes nothing in 5 s
  // ends the benchmark.
  const poll = async (cdp, expression, passes) => {
    const end = now() + 5000;
    for (;;) {
      const answer = await ask(cdp, expression);
      if (passes(answer)) return answer;
      if (now() > end) throw new Error("a press left the canvas as it was");
    }
  };
  // One press: in the first round it finds the pixel it changes, later ones
  // are timed.
  const pressFromOutside = async (page, cdp, spots, k, into) => {
    if (into) {
      await ask(cdp, `__watch(${spots[k]})`);
      // Polled from the moment the press is sent, one poll after another,
      // not after the browser has told the press done.
      const t0 = now();
      const down = page.keyboard.down("Enter");
      await poll(cdp, "__moved()", (moved) => moved);
      into.push(now() - t0);
      await down;
      await page.keyboard.up("Enter");
    } else {
      await ask(cdp, "__snapshot()");
      await page.keyboard.press("Enter");
      spots[k] = await poll(cdp, "__firstChange()", (i) => i >= 0);
    }
    await new Promise((r) => setTimeout(r, 20));
  };
  const sarvCdp = await sarvPage.createCDPSession(), yardCdp = await yardPage.createCDPSession();
  const outside = { sarv: [], yard: [] }, sarvSpots = [], yardSpots = [];
  for (let round = -1; round < runs; round++) {
    for (const back of [false, true]) {
      await sarvPage.bringToFront();
      if (back) await toBack(sarvPage);
      for (let i = 0; i < 7; i++) await pressFromOutside(sarvPage, sarvCdp, sarvSpots, (back ? 7 : 0) + i, round >= 0 && outside.sarv);
      if (back) await toForward(sarvPage);
      await yardPage.bringToFront();
      for (let i = 0; i < 7; i++) await pressFromOutside(yardPage, yardCdp, yardSpots, (back ? 7 : 0) + i, round >= 0 && outside.yard);
    }
  }
  await sarvPage.close();
  await yardPage.close();

  // Key presses: k10 from the examples, the focus on ">>", then Enter
  // through the steps and back on "<<", under a trace.
  const { page } = await firstPicture(`${server.url}/index.html`);
  const memoryAtStart = await page.evaluate(() => window.__memoryAtStart || 0);
  // How much of it the start has written: fresh memory is zero.
  const touchedAtStart = await page.evaluate(() => {
    const bytes = new Uint8Array(window.__memory.buffer);
    let top = bytes.length;
    while (top > 0 && bytes[top - 1] === 0) top--;
    return top;
  });
  await openK10(page);
  const tracePath = path.join(profile, "trace.json");
  await page.tracing.start({ path: tracePath, categories: ["devtools.timeline", "blink.user_timing", "v8.execute"] });
  const presses = [];
  const rounds = Math.max(2, Math.round(runs / 2));
  for (let round = 0; round < rounds; round++) {
    for (const back of [false, true]) {
      if (back) await toBack(page);
      for (let i = 0; i < 7; i++) {
        const before = await page.evaluate(() => window.__blits.length);
        await page.keyboard.press("Enter");
        await page.waitForFunction((n) => window.__blits.length > n, {}, before);
        presses.push(await page.evaluate(() => [window.__keys[window.__keys.length - 1], window.__blits[window.__blits.length - 1]]));
        await new Promise((r) => setTimeout(r, 30));
      }
      if (back) await toForward(page);
    }
  }
  await page.tracing.stop();
  const trace = JSON.parse(readFileSync(tracePath, "utf8"));
  const events = trace.traceEvents || trace;
  // Page times (ms from its time origin) to trace times (us): through the blit marks.
  const marks = events.filter((e) => e.name === "blit" && e.cat.includes("blink.user_timing")).map((e) => e.ts);
  const blits = await page.evaluate(() => window.__blits);
  const offset = marks.length ? marks[marks.length - 1] - blits[blits.length - 1] * 1000 : 0;
  const keyToPicture = presses.map((p) => p[1] - p[0][1]);
  const inputToPicture = presses.map((p) => p[1] - p[0][0]);
  // The task of each press's keydown: what the page holds the browser for.
  const keyTasks = presses.map(([[, key], blit]) => {
    const from = key * 1000 + offset - 1000, to = blit * 1000 + offset;
    const task = events.find((e) => e.name === "EventDispatch" && e.ph === "X" && e.args && e.args.data &&
                             e.args.data.type === "keydown" && e.ts >= from && e.ts <= to);
    return task ? task.dur / 1000 : NaN;
  }).filter((x) => !Number.isNaN(x));
  if (process.env.SARV_BENCH_DUMP) {
    const [[key], blit] = presses[Math.floor(presses.length / 2)];
    const from = key * 1000 + offset - 200, to = blit * 1000 + offset + 3000;
    for (const e of events)
      if (e.ts >= from && e.ts <= to && e.ph === "X" && (e.dur || 0) > 20)
        console.log(((e.ts - key * 1000 - offset) / 1000).toFixed(3), (e.dur / 1000).toFixed(3), e.name, e.tid);
  }
  // Before the picture, and until the frame that shows it.
  const style = [], layout = [], paint = [], script = [], frame = [];
  const STYLE = ["UpdateLayoutTree", "RecalculateStyles"], LAYOUT = ["Layout"];
  const PAINT = ["Paint", "PrePaint", "UpdateLayer", "Layerize", "CompositeLayers"];
  for (const [[, key], blit] of presses) {
    const from = key * 1000 + offset, to = blit * 1000 + offset;
    style.push(spent(events, STYLE, from, to));
    layout.push(spent(events, LAYOUT, from, to));
    paint.push(spent(events, PAINT, from, to));
    script.push(spent(events, ["FunctionCall", "TimerFire", "EventDispatch", "RunMicrotasks"], from, to));
    // The frame that shows the picture ends with the first paint after it.
    const painted = events.find((e) => e.name === "Paint" && e.ph === "X" && e.ts >= to);
    const next = painted ? painted.ts + painted.dur : to + 17000;
    frame.push([spent(events, STYLE, from, next), spent(events, LAYOUT, from, next), spent(events, PAINT, from, next)]);
  }

  const puts = await page.evaluate(() => window.__puts.slice(-40));
  const m = await page.metrics();
  const wasm = await page.evaluate(() => (window.__memory ? window.__memory.buffer.byteLength : 0));
  await page.close();

  const size = (name) => {
    const bytes = readFileSync(path.join(site, name));
    const br = brotliCompressSync(bytes, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    return `${bytes.length} raw, ${gzipSync(bytes, { level: 9 }).length} gzip, ${br} brotli`;
  };
  const besides = (name) => ["gz", "br"].map((x) => {
    try {
      return `${name}.${x} ${readFileSync(path.join(site, `${name}.${x}`)).length}`;
    } catch {
      return `no ${name}.${x}`;
    }
  }).join(", ");
  const f = (x) => x.toFixed(2);
  const sarvMs = median(starts.sarv), yardMs = median(starts.yard);
  console.log(`first picture, HTTP cache      ${sarvMs.toFixed(1)} ms; yardstick ${yardMs.toFixed(1)} ms; ratio ${(sarvMs / yardMs).toFixed(2)} (medians of ${runs}, taken in turns)`);
  console.log(`  of which                      ${median(compiled).toFixed(1)} ms to the module compiled and instantiated, ${median(own).toFixed(1)} ms its own start to the picture`);
  console.log(`first picture, first visit     ${first.sarv.toFixed(1)} ms; yardstick ${first.yard.toFixed(1)} ms`);
  console.log(`first picture, no HTTP cache, 10 Mbit/s, 40 ms: ${median(viaNetwork).toFixed(1)} ms over the network, ` +
              `${median(viaWorker).toFixed(1)} ms from the service worker's cache (medians of ${runs})`);
  const outsideSarv = median(outside.sarv), outsideYard = median(outside.yard);
  console.log(`key press to picture, outside median ${f(outsideSarv)} ms, p90 ${f(p90(outside.sarv))} ms; yardstick ${f(outsideYard)} ms, ` +
              `p90 ${f(p90(outside.yard))} ms; ratio ${f(outsideSarv / outsideYard)} (${outside.sarv.length} presses of Enter on >> and <<, ` +
              `in turns of 7; the press sent, the canvas polled)`);
  console.log(`  from the page's key handler  median ${f(median(keyToPicture))} ms, p90 ${f(p90(keyToPicture))} ms (${presses.length} presses, instrumented)`);
  console.log(`  the keydown's task           median ${f(median(keyTasks))} ms, p90 ${f(p90(keyTasks))} ms (from the trace)`);
  console.log(`  from the key event's time    median ${f(median(inputToPicture))} ms, p90 ${f(p90(inputToPicture))} ms (the browser's delivery of the key included)`);
  console.log(`  in between, per press        style ${f(median(style))} ms, layout ${f(median(layout))} ms, paint ${f(median(paint))} ms, script ${f(median(script))} ms (medians, from a trace)`);
  console.log(`  of which putImageData        ${f(median(puts))} ms`);
  console.log(`  with the frame that shows it style ${f(median(frame.map((x) => x[0])))} ms, layout ${f(median(frame.map((x) => x[1])))} ms, paint ${f(median(frame.map((x) => x[2])))} ms (medians, from a trace)`);
  console.log(`sarv.wasm                      ${size("sarv.wasm")} bytes`);
  console.log(`sarv.js                        ${size("sarv.js")} bytes`);
  console.log(`index.html                     ${size("index.html")} bytes`);
  console.log(`sarv_page.js                   ${size("sarv_page.js")} bytes`);
  console.log(`  precompressed beside them    ${["sarv.wasm", "sarv.js", "index.html", "sarv_page.js"].map(besides).join(", ")} bytes`);
  console.log(`wasm memory                    ${(memoryAtStart / 1048576).toFixed(1)} MiB at start (written up to ${(touchedAtStart / 1048576).toFixed(1)} MiB), ${(wasm / 1048576).toFixed(1)} MiB after the presses; JS heap ${(m.JSHeapUsedSize / 1048576).toFixed(1)} MiB`);
} finally {
  await browser.close();
  await shut(server);
  await shut(yardstick);
  rmSync(profile, { recursive: true, force: true });
  rmSync(yardstickDir, { recursive: true, force: true });
}
