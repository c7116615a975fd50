// The web port's page side under node: its event queue and timers
// (framework/ports/web/fw_web_loop.js) with a hand-driven clock in place of the
// page's, and its rules for fitting windows to the screen (fw_web_fit.js)
// and reading chosen files (fw_web_upload.js). The protocol's numbers come
// from the module's table, printed by the web build's web_protocol_json.
//
//   SARV_WEB_PROTOCOL=build-web/tests/web/web_protocol_json.js SARV_WEB_JS=<the files, ":" between> \
//     node tests/web/fw_web_test.mjs
// (ctest --preset web sets both.)
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import vm from "node:vm";

// The page side in the order the module has it.
assert.ok(process.env.SARV_WEB_JS, "SARV_WEB_JS must list the page side's files, as the web build joins them");
const source = process.env.SARV_WEB_JS.split(":").map((file) => readFileSync(file, "utf8")).join("\n");

assert.ok(process.env.SARV_WEB_PROTOCOL, "SARV_WEB_PROTOCOL must name the build's web_protocol_json.js");
const P = JSON.parse(execFileSync(process.execPath, [process.env.SARV_WEB_PROTOCOL], { encoding: "utf8" }));
const EV_TIMER = P.Event.Timer;

// A fresh copy of the script with intervals and tasks (setTimeout) that run
// only when told.
function load() {
  const intervals = new Map();
  let nextHandle = 1;
  let tasks = [];
  const context = {
    HEAP32: new Int32Array(16),
    document: { addEventListener() {}, getElementById() { return null; } },
    setTimeout(fn) { tasks.push(fn); },
    setInterval(fn) { intervals.set(nextHandle, fn); return nextHandle++; },
    clearInterval(h) { intervals.delete(h); },
    Promise,
    Map,
  };
  vm.createContext(context);
  vm.runInContext(source + "\nthis.fwWeb = fwWeb; this.fwWebFit = fwWebFit; this.fwWebUpload = fwWebUpload;", context);
  const web = context.fwWeb;
  web.start(P);
  return {
    web,
    fit: context.fwWebFit,
    upload: context.fwWebUpload,
    tickAll() { for (const fn of [...intervals.values()]) fn(); },
    runTasks() {
      const now = tasks;
      tasks = [];
      now.forEach((fn) => fn());
    },
    running: () => intervals.size,
    // Every event waiting, as [kind, dialog, window, value].
    drain() {
      const out = [];
      while (web.next(0)) out.push([...context.HEAP32.slice(0, 4)]);
      return out;
    },
  };
}

test("a timer has at most one tick waiting, and ticks again once it is taken", () => {
  const t = load();
  t.web.setTimer(20, 10, 1, 5);
  t.web.setTimer(30, 10, 2, 5);
  t.tickAll();
  t.tickAll();
  t.tickAll();
  assert.deepEqual(t.drain(), [[EV_TIMER, 10, 20, 1], [EV_TIMER, 10, 30, 2]]);
  assert.deepEqual(t.drain(), []);
  t.tickAll();
  assert.deepEqual(t.drain(), [[EV_TIMER, 10, 20, 1], [EV_TIMER, 10, 30, 2]]);
});

test("killing or restarting a timer drops its waiting tick", () => {
  const cases = [
    { name: "kill", act: (w) => w.killTimer(20, 1), running: 1, after: [] },
    // Set again: the period counts from now, so the old tick is gone but the timer runs.
    { name: "restart", act: (w) => w.setTimer(20, 10, 1, 50), running: 2, after: [[EV_TIMER, 10, 20, 1]] },
  ];
  for (const c of cases) {
    const t = load();
    t.web.setTimer(20, 10, 1, 5);
    t.web.setTimer(30, 10, 1, 5);   // same id, another window: untouched
    t.tickAll();
    c.act(t.web);
    assert.equal(t.running(), c.running, c.name);
    assert.deepEqual(t.drain(), [[EV_TIMER, 10, 30, 1]], c.name);
    t.tickAll();
    assert.deepEqual(t.drain().filter((e) => e[2] === 20), c.after, c.name);
  }
});

test("the shortest period ticks first when the script ends, a longer one only at its interval", async () => {
  const scriptEnds = () => new Promise((r) => setImmediate(r));
  const cases = [
    { name: "1 ms", set: (w) => w.setTimer(20, 10, 1, 1), atOnce: [[EV_TIMER, 10, 20, 1]] },
    { name: "5 ms", set: (w) => w.setTimer(20, 10, 1, 5), atOnce: [] },
    { name: "killed first", set: (w) => { w.setTimer(20, 10, 1, 1); w.killTimer(20, 1); }, atOnce: [], running: 0 },
    // Set twice in one script: one tick, of the timer set last.
    { name: "set again", set: (w) => { w.setTimer(20, 10, 1, 1); w.setTimer(20, 10, 1, 1); }, atOnce: [[EV_TIMER, 10, 20, 1]] },
    { name: "two timers", set: (w) => { w.setTimer(20, 10, 1, 1); w.setTimer(30, 10, 2, 0); },
      atOnce: [[EV_TIMER, 10, 20, 1], [EV_TIMER, 10, 30, 2]], running: 2 },
    // A redraw request: killed in its first tick, it never runs at an interval.
    { name: "killed in its tick", set: (w) => w.setTimer(20, 10, 1, 1), inTick: (w) => w.killTimer(20, 1),
      atOnce: [[EV_TIMER, 10, 20, 1]], running: 0 },
  ];
  for (const c of cases) {
    const t = load();
    c.set(t.web);
    assert.deepEqual(t.drain(), [], `${c.name}: nothing while the script that sets it runs`);
    await scriptEnds();
    assert.deepEqual(t.drain(), c.atOnce, c.name);
    if (c.inTick) c.inTick(t.web);
    t.web.wait();   // the module has taken the tick and waits again
    const running = c.running ?? 1;
    assert.equal(t.running(), running, c.name);
    t.tickAll();
    assert.equal(t.drain().length, running, `${c.name}: then at the interval`);
  }
});

test("a shortest timer set again from its own tick waits for its interval: the page is not starved", async () => {
  const t = load();
  const scriptEnds = () => new Promise((r) => setImmediate(r));
  t.web.setTimer(20, 10, 1, 1);
  await scriptEnds();
  assert.equal(t.drain().length, 1);
  t.web.setTimer(20, 10, 1, 1);   // from the tick, in the same task
  await scriptEnds();
  assert.deepEqual(t.drain(), []);
  t.runTasks();                   // a later task may tick promptly again
  t.web.setTimer(20, 10, 1, 1);
  await scriptEnds();
  assert.equal(t.drain().length, 1);
});

test("the one wait resolves when something is queued", async () => {
  const t = load();
  const order = [];
  const pending = t.web.wait().then(() => order.push("woken"));
  await new Promise((r) => setImmediate(r));
  assert.deepEqual(order, [], "nothing queued yet");
  t.web.setTimer(20, 10, 1, 5);
  t.tickAll();
  await pending;
  assert.deepEqual(order, ["woken"]);
  // With a tick already waiting, the next wait returns at once.
  await t.web.wait();
  assert.equal(t.drain().length, 1);
});

test("no two names of a group of the protocol share a number", () => {
  for (const [group, rows] of Object.entries(P)) {
    const values = Object.values(rows);
    assert.ok(values.length > 0, group);
    assert.equal(new Set(values).size, values.length, `${group}: ${JSON.stringify(rows)}`);
  }
});

// ---------------------------------------------------------------------------
// Fitting a window to the screen

test("a window's scale gives each picture pixel whole device pixels where that fits", () => {
  const { fit } = load();
  const W = 643;   // the main window with its border
  const cases = [
    // room (CSS pixels), device pixel ratio -> scale, whole
    { room: 984, ratio: 1, scale: 1, whole: true },
    { room: 1384, ratio: 2, scale: 1, whole: true },
    { room: 1384, ratio: 3, scale: 1, whole: true },
    { room: 1384, ratio: 1.25, scale: 0.8, whole: true },       // one device pixel: 125 % gives no room for two
    { room: 1384, ratio: 1.5, scale: 2 / 1.5, whole: true },    // two, the window a third larger
    { room: 1384, ratio: 2.5, scale: 3 / 2.5, whole: true },
    { room: 800, ratio: 1.5, scale: 1, whole: false },          // two do not fit, one is too small
    { room: 1000, ratio: 2.25, scale: 2 / 2.25, whole: true },  // two fit where 2.25 does not
    { room: 374, ratio: 3, scale: 374 / W, whole: false },      // a phone: 1122 device pixels across
    { room: 374, ratio: 1, scale: 1, whole: true },             // never below one device pixel
  ];
  for (const c of cases) {
    const got = fit.scaleFor(W, c.room, c.ratio);
    const name = `room ${c.room} at ${c.ratio}`;
    assert.ok(Math.abs(got.scale - c.scale) < 1e-9, `${name}: ${got.scale}`);
    assert.equal(got.whole, c.whole, name);
    if (got.whole) assert.equal(Math.round(got.scale * c.ratio), got.scale * c.ratio, name);
  }
});

test("controls take touches around them without reaching into each other", () => {
  const { fit } = load();
  // The main window's push buttons and delay field, in its pixels.
  const du = (x, y, cx, cy) => {
    const px = (v, n, d) => Math.round((v * n) / d);
    const left = px(x, 6, 4), top = px(y, 13, 8);
    return { left, top, right: left + px(cx, 6, 4), bottom: top + px(cy, 13, 8) };
  };
  const rects = [du(370, 16, 50, 14), du(221, 18, 40, 12), du(87, 18, 32, 12), du(127, 18, 32, 12),
                 du(169, 18, 32, 12), du(269, 18, 32, 12), du(313, 16, 50, 14), du(14, 18, 52, 12)];
  const bounds = { left: 0, top: 0, right: 641, bottom: 496 };
  const out = fit.reaches(rects, bounds, 16);
  const grown = rects.map((r, i) => ({ left: r.left - out[i].left, top: r.top - out[i].top,
                                       right: r.right + out[i].right, bottom: r.bottom + out[i].bottom }));
  grown.forEach((g, i) => {
    assert.ok(g.left >= 0 && g.top >= 0 && g.right <= 641 && g.bottom <= 496, `control ${i} leaves the window`);
    // 24 CSS pixels on a phone, where the window is scaled to 0.58.
    assert.ok(g.right - g.left >= 42 && g.bottom - g.top >= 42, `control ${i}: ${JSON.stringify(g)}`);
    grown.forEach((h, j) => {
      if (j <= i) return;
      const apart = g.left >= h.right || h.left >= g.right || g.top >= h.bottom || h.top >= g.bottom;
      assert.ok(apart, `controls ${i} and ${j} overlap`);
    });
  });
  // Two controls 10 pixels apart share the gap; the window's edge stops a reach.
  const pair = fit.reaches([{ left: 2, top: 20, right: 30, bottom: 30 }, { left: 40, top: 20, right: 60, bottom: 30 }],
                           { left: 0, top: 0, right: 100, bottom: 100 }, 16);
  assert.deepEqual(JSON.parse(JSON.stringify(pair)), [{ left: 2, top: 16, right: 5, bottom: 16 },
                                                      { left: 5, top: 16, right: 16, bottom: 16 }]);
});

// ---------------------------------------------------------------------------
// Reading a chosen file

// A blob that records the pieces asked of it, and may fail one.
function recordingBlob(bytes, failAt = -1, shortAt = -1) {
  const blob = new Blob([bytes]);
  const pieces = [];
  return {
    size: blob.size,
    pieces,
    slice(start, end) {
      const n = pieces.push(end - start) - 1;
      if (n === failAt) return { arrayBuffer: () => Promise.reject(new Error("NotReadableError")) };
      if (n === shortAt) return blob.slice(start, end - 1);
      return blob.slice(start, end);
    },
    arrayBuffer() { throw new Error("the whole file read at once"); },
  };
}

test("a chosen file is read in pieces into one array", async () => {
  const { upload } = load();
  const bytes = new Uint8Array(2.5 * upload.PIECE);
  for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 7) & 0xff;
  const file = recordingBlob(bytes);
  const progress = [];
  const got = await upload.read(file, (done, total) => progress.push([done, total]), () => false);
  assert.deepEqual(file.pieces, [upload.PIECE, upload.PIECE, upload.PIECE / 2]);
  assert.equal(Buffer.compare(Buffer.from(got), Buffer.from(bytes)), 0);
  assert.deepEqual(progress.map((p) => p[0]), [upload.PIECE, 2 * upload.PIECE, bytes.length]);
  assert.equal((await upload.read(recordingBlob(new Uint8Array(0)), null, null)).length, 0);
});

test("a file that cannot be read whole is refused", async () => {
  const { upload } = load();
  const bytes = new Uint8Array(3 * upload.PIECE);
  let asked = 0;
  const huge = { size: upload.LIMIT + 1, slice() { asked++; return new Blob([]); } };
  let stops = 0;
  const cases = [
    { name: "past the limit", file: huge },
    { name: "a read error", file: recordingBlob(bytes, 1) },
    { name: "shorter than it said", file: recordingBlob(bytes, -1, 2) },
    { name: "stopped", file: recordingBlob(bytes), stop: () => ++stops > 2 },
  ];
  for (const c of cases) {
    // Any error will do: the page takes each as a failed load.
    await assert.rejects(upload.read(c.file, null, c.stop || null), () => true, c.name);
  }
  assert.equal(asked, 0, "a file past the limit is not read at all");
  assert.deepEqual(cases[3].file.pieces, [upload.PIECE, upload.PIECE], "no piece read after the stop");
});
