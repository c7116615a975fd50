// The web port's event queue and timers (framework/ports/web/fw_web.js),
// run under node with a hand-driven clock in place of the page's. The
// protocol's numbers come from the module's table, printed by the web
// build's web_protocol_json.
//
//   SARV_WEB_PROTOCOL=build-web/tests/web/web_protocol_json.js node tests/web/fw_web_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const source = readFileSync(
  path.join(path.dirname(fileURLToPath(import.meta.url)), "../../framework/ports/web/fw_web.js"), "utf8");

assert.ok(process.env.SARV_WEB_PROTOCOL, "SARV_WEB_PROTOCOL must name the build's web_protocol_json.js");
const P = JSON.parse(execFileSync(process.execPath, [process.env.SARV_WEB_PROTOCOL], { encoding: "utf8" }));
const EV_TIMER = P.Event.Timer;

// A fresh copy of the script with intervals that tick only when told.
function load() {
  const intervals = new Map();
  let nextHandle = 1;
  const context = {
    HEAP32: new Int32Array(16),
    document: { addEventListener() {}, getElementById() { return null; } },
    setInterval(fn) { intervals.set(nextHandle, fn); return nextHandle++; },
    clearInterval(h) { intervals.delete(h); },
    Promise,
    Map,
  };
  vm.createContext(context);
  vm.runInContext(source + "\nthis.fwWeb = fwWeb;", context);
  const web = context.fwWeb;
  web.start(P);
  return {
    web,
    tickAll() { for (const fn of [...intervals.values()]) fn(); },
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
