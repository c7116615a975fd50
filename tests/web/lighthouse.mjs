// The page's Lighthouse score on its mobile settings (a mid-range phone, a
// slow 4G network, both simulated), served two ways: as docs/WEB.md tells
// hosts to (the .br and .gz copies beside the files sent in their place)
// and by a server that compresses nothing. A benchmark, not a test: the
// score moves with the machine's load.
//
//   node tests/web/lighthouse.mjs [build-web] [RUNS]
//
// Runs Debian's chromium (CHROME_PATH or SARV_CHROMIUM, else
// /usr/bin/chromium); prints the median score of RUNS (5) for each server,
// its metrics, and what Lighthouse says costs the most.
import path from "node:path";
import lighthouse from "lighthouse";
import puppeteer from "puppeteer-core";
import { startServer } from "./server.mjs";

const site = path.resolve(process.argv[2] || "build-web");
const runs = Number(process.argv[3] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const METRICS = [
  ["first-contentful-paint", "FCP"],
  ["largest-contentful-paint", "LCP"],
  ["total-blocking-time", "TBT"],
  ["cumulative-layout-shift", "CLS"],
  ["speed-index", "SI"],
];
const ADVICE = ["render-blocking-resources", "unused-javascript", "uses-text-compression", "unminified-javascript",
  "bootup-time", "mainthread-work-breakdown", "total-byte-weight"];

const shut = (srv) => new Promise((done) => {
  srv.close(done);
  srv.closeAllConnections();
});

// One Lighthouse run on a browser of its own (a fresh profile: nothing
// cached, no service worker).
async function audit(url) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROME_PATH || process.env.SARV_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: [...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []), "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--accept-lang=ru"],
  });
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(url, { port, output: "json", logLevel: "error", onlyCategories: ["performance"] });
    return result.lhr;
  } finally {
    await browser.close();
  }
}

function report(name, lhrs) {
  const scores = lhrs.map((r) => r.categories.performance.score);
  const mid = lhrs.find((r) => r.categories.performance.score === median(scores));
  console.log(`${name}: score ${median(scores).toFixed(2)} (median of ${runs}: ${scores.map((s) => s.toFixed(2)).join(" ")})`);
  console.log("  " + METRICS.map(([id, short]) => {
    const values = lhrs.map((r) => r.audits[id].numericValue);
    return `${short} ${id === "cumulative-layout-shift" ? median(values).toFixed(3) : Math.round(median(values)) + " ms"}`;
  }).join(", "));
  for (const id of ADVICE) {
    const a = mid.audits[id];
    if (!a || a.score === 1 || a.score === null && a.scoreDisplayMode !== "informative") continue;
    const items = ((a.details && a.details.items) || []).slice(0, 3).map((i) => {
      const what = i.url ? i.url.replace(/^.*\//, "") : i.groupLabel || i.group || "";
      const bytes = i.wastedBytes !== undefined ? ` ${(i.wastedBytes / 1024).toFixed(0)} KiB`
                  : i.totalBytes !== undefined ? ` ${(i.totalBytes / 1024).toFixed(0)} KiB` : "";
      const ms = i.wastedMs !== undefined ? ` ${Math.round(i.wastedMs)} ms` : i.duration !== undefined ? ` ${Math.round(i.duration)} ms` : "";
      return what + bytes + ms;
    });
    console.log(`  ${a.title}: ${a.displayValue || ""}${items.length ? " (" + items.join(", ") + ")" : ""}`);
  }
}

for (const [name, options] of [["served as docs/WEB.md says (precompressed)", { precompressed: true }],
                               ["a server that compresses nothing", {}]]) {
  const server = await startServer(site, () => null, options);
  try {
    const lhrs = [];
    for (let run = 0; run < runs; run++) lhrs.push(await audit(`${server.url}/index.html`));
    report(name, lhrs);
  } finally {
    await shut(server);
  }
}
