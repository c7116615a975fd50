// The program's page as an app in headless Chromium: links that open a
// graph, the copy-link action, files dropped anywhere on the page, the
// manifest and its icons, the offline copy, and the precompressed module.
//
//   SARV_PAGE=build-web SARV_EXAMPLES=examples SARV_GOLDEN=tests/cli/golden node tests/web/page_app_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import {
  IDC_AUTO, IDC_CANVAS, IDC_DELAY, IDC_FORWARD, IDC_OPEN, control, examples, expectPicture, graphText,
  isDisabled, openExample, openProgram, openThroughFileInput, pageDir, pageSuite, pageTests, sleep, stop,
  waitForGraphText,
} from "./browser.mjs";
import { startServer } from "./server.mjs";

let server;
let browser;
let scratch;
pageSuite((made) => ({ server, browser, scratch } = made), "page-app");

const sample = (name) => readFileSync(path.join(examples, name));
// A file's bytes as a link's fragment spells them.
const encoded = (bytes) => [...bytes].map((b) => (/[A-Za-z0-9\-._~]/.test(String.fromCharCode(b))
  ? String.fromCharCode(b) : "%" + b.toString(16).toUpperCase().padStart(2, "0"))).join("");

// A fresh page at index.html with the fragment given, its window up.
async function openLink(fragment, srv = server) {
  const page = await browser.newPage();
  const errors = [];
  const requests = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("request", (r) => requests.push(r.url()));
  await page.setViewport({ width: 1000, height: 900 });
  await page.goto(`${srv.url}/index.html${fragment}`);
  await page.waitForSelector(".fw-window[data-shown]", { timeout: 30000 });
  return { page, errors, requests };
}

const linkNote = (page) => page.$eval("#sarv-link-status", (e) => e.textContent);

// Drags a file of this computer over the page and drops it at (x, y) of the
// viewport, as a file manager does; the effect the page offered while it was
// dragged over.
async function dropFile(page, file, x = 5, y = 5) {
  await page.evaluate(() => {
    window.__effects = [];
    document.addEventListener("dragover", (e) => window.__effects.push(e.dataTransfer.dropEffect));
  });
  const data = { items: [], files: [path.resolve(file)], dragOperationsMask: 1 };
  await page.mouse.dragEnter({ x, y }, data);
  await page.mouse.dragOver({ x, y }, data);
  await page.mouse.drop({ x, y }, data);
  return page.evaluate(() => [...new Set(window.__effects)].join());
}

test("a link opens its graph at the start, and a bad one says so", pageTests, async () => {
  const cases = [
    { name: "#example=", fragment: "#example=k10.in", picture: "k10-00.png", text: /^Начало: вершин — 10, рёбер — 45$/ },
    { name: "#in= with the file's text", fragment: "#in=" + encoded(sample("triangle.in")), picture: "triangle-00.png",
      text: /^Начало: вершин — 3, рёбер — 3$/ },
    { name: "#in= with spaces as the address bar leaves them", fragment: "#in=0 1 5%0A1 2 3%0A0 2 4",
      picture: "triangle-00.png", text: /^Начало: вершин — 3, рёбер — 3$/ },
    { name: "#in= with a bad file", fragment: "#in=" + encoded(sample("bad.in")), picture: "bad-00.png",
      text: /^Ошибка ввода!$/ },
    { name: "#in= empty", fragment: "#in=", picture: "bad-00.png", text: /^Ошибка ввода!$/ },
    { name: "#in= with a stray %", fragment: "#in=0%201%2%", picture: "bad-00.png", text: /^Ошибка ввода!$/ },
  ];
  for (const c of cases) {
    const { page, errors } = await openLink(c.fragment);
    try {
      await waitForGraphText(page, c.text);
      await expectPicture(page, c.picture);
      assert.equal(await linkNote(page), "", c.name);
      if (!/Ошибка/.test(c.text.source)) {
        await page.click(control(IDC_FORWARD));
        await waitForGraphText(page, /^Шаг 1 из/);
      }
      assert.deepEqual(errors, [], c.name);
    } finally {
      await page.close();
    }
  }
});

// The page's script is deferred and the module is not: a page's script that
// comes after the module still has its part of the start (the link).
test("a link opens its graph when the page's script comes after the module", pageTests, async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.setRequestInterception(true);
    let held = null;
    page.on("request", (r) => {
      if (new URL(r.url()).pathname.endsWith("/sarv_page.js")) held = r;
      else r.continue();
    });
    const loaded = page.goto(`${server.url}/index.html#example=k10.in`);
    await page.waitForFunction(() => typeof fwWeb !== "undefined" && document.getElementById("sarv-tools"));
    while (!held) await sleep(20);
    await held.continue();
    await loaded;
    await waitForGraphText(page, /^Начало: вершин — 10, рёбер — 45$/);
  } finally {
    await context.close();
  }
});

test("an example link names one of the examples, or nothing is opened", pageTests, async () => {
  // Malformed escapes too: the name is taken as written, and refused.
  for (const name of ["k11.in", "../sarv/Sarv.html", "%2Fexamples%2Fk10.in", "https%3A%2F%2Fexample.org%2Fg.in", "..",
                      "k10.in%", "%E0%A4%A"]) {
    const { page, errors, requests } = await openLink("#example=" + name);
    try {
      await page.waitForFunction(() => document.getElementById("sarv-link-status").textContent !== "");
      assert.match(await linkNote(page), /^Ссылка не открыта: примера «.*» нет\. Примеры: bad\.in, .*triangle\.in\.$/, name);
      await sleep(200);
      assert.equal(await graphText(page), "", `${name}: a graph was opened`);
      assert.equal(await isDisabled(page, IDC_FORWARD), true, name);
      // Nothing is asked of any server for it.
      const asked = requests.filter((u) => !/\/(index\.html|sarv\.js|sarv\.wasm|sarv_page\.js|manifest(\.en)?\.webmanifest|sw\.js|icons\/[^/]+\.png)(#.*)?$/.test(u));
      assert.deepEqual(asked, [], name);
      assert.deepEqual(errors, [], name);
    } finally {
      await page.close();
    }
  }
});

// A link changed in the open page opens its graph as a dropped file does:
// during play it stops play, as "Открыть" does.
test("a link changed while the page is open opens its graph", pageTests, async () => {
  const { page, errors } = await openLink("#example=k10.in");
  try {
    await waitForGraphText(page, /вершин — 10/);
    await page.click(control(IDC_DELAY), { clickCount: 3 });
    await page.keyboard.type("30");
    await page.click(control(IDC_AUTO));
    await waitForGraphText(page, /^Шаг 2 из 10/);
    await page.evaluate((f) => { location.hash = f; }, "#in=" + encoded(sample("triangle.in")));
    await waitForGraphText(page, /^Начало: вершин — 3, рёбер — 3$/);
    await sleep(300);
    assert.equal(await graphText(page), "Начало: вершин — 3, рёбер — 3", "play went on");
    await expectPicture(page, "triangle-00.png");

    // While a modal window is up the link waits, and opens when it closes.
    await page.click(control(IDC_OPEN));
    await page.waitForSelector(".fw-file");
    await page.evaluate(() => { location.hash = "#example=no-zero.in"; });
    await sleep(300);
    assert.equal(await graphText(page), "Начало: вершин — 3, рёбер — 3");
    await page.keyboard.press("Escape");
    await waitForGraphText(page, /^Начало: вершин — 4/);
    await expectPicture(page, "no-zero-00.png");

    // A refused name leaves the graph on screen.
    await page.evaluate(() => { location.hash = "#example=nothing.in"; });
    await page.waitForFunction(() => document.getElementById("sarv-link-status").textContent !== "");
    assert.match(await graphText(page), /^Начало: вершин — 4/);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("a file dropped anywhere on the page opens as a chosen one", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server, { width: 1000, height: 900 });
  const address = page.url();
  try {
    // Outside the window, on the page's background.
    assert.equal(await dropFile(page, path.join(examples, "triangle.in")), "copy");
    await waitForGraphText(page, /^Начало: вершин — 3, рёбер — 3$/);
    await expectPicture(page, "triangle-00.png");
    assert.deepEqual(await page.evaluate(() => Module.FS.readdir("/drop").filter((n) => n[0] !== ".")), [],
                     "the dropped file is kept after loading");

    // During play, on the graph: play stops, the new file is what is shown.
    await openExample(page, "k10.in");
    await page.click(control(IDC_DELAY), { clickCount: 3 });
    await page.keyboard.type("30");
    await page.click(control(IDC_AUTO));
    await waitForGraphText(page, /^Шаг 2 из 10/);
    const frame = await page.$eval(control(IDC_CANVAS), (e) => {
      const b = e.getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    });
    await dropFile(page, path.join(examples, "bad.in"), frame.x, frame.y);
    await waitForGraphText(page, /^Ошибка ввода!$/);
    await sleep(300);
    await expectPicture(page, "bad-00.png");

    // Over a modal window no file is taken, and the browser does not open it either.
    await page.click(control(IDC_OPEN));
    await page.waitForSelector(".fw-file");
    assert.equal(await dropFile(page, path.join(examples, "k10.in")), "none");
    await page.keyboard.press("Escape");
    await sleep(300);
    assert.equal(await graphText(page), "Ошибка ввода!");
    assert.equal(page.url(), address);

    // Text dragged from elsewhere is none of the page's business.
    const text = await page.evaluate(() => {
      const dt = new DataTransfer();
      dt.setData("text/plain", "0 1 5");
      const drop = new DragEvent("drop", { dataTransfer: dt, bubbles: true, cancelable: true });
      document.body.dispatchEvent(drop);
      return drop.defaultPrevented;
    });
    assert.equal(text, false);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test("the copy-link action copies the link of the graph on screen", pageTests, async () => {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(server.url, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.setViewport({ width: 1000, height: 900 });
  const copy = async () => {
    await page.evaluate(() => navigator.clipboard.writeText("-"));
    await page.click("#sarv-copy-link");
    await page.waitForFunction(() => document.getElementById("sarv-link-status").textContent !== "");
    const note = await linkNote(page);
    const clip = await page.evaluate(() => navigator.clipboard.readText());
    await page.$eval("#sarv-link-status", (e) => { e.textContent = ""; });
    return { note, clip };
  };
  try {
    await page.goto(`${server.url}/index.html`);
    await page.waitForSelector(".fw-window[data-shown]", { timeout: 30000 });
    await page.bringToFront();
    // The button is outside the window, named, and reachable by keys.
    const place = await page.evaluate(() => {
      const b = document.getElementById("sarv-copy-link").getBoundingClientRect();
      const w = document.querySelector("#fw-desktop > .fw-window").getBoundingClientRect();
      return { below: b.top >= w.bottom, name: document.getElementById("sarv-copy-link").textContent };
    });
    assert.deepEqual(place, { below: true, name: "Скопировать ссылку" });

    let got = await copy();
    assert.match(got.note, /Граф ещё не открыт/);
    assert.equal(got.clip, "-");

    await openExample(page, "k10.in");
    got = await copy();
    assert.deepEqual(got, { note: "Ссылка скопирована.", clip: `${server.url}/index.html#example=k10.in` });

    // A file of the computer: its text, which opens the same graph.
    const file = path.join(scratch, "моё.in");
    writeFileSync(file, "0 1 5\r\n1 2 3\r\n\t0 2 4\r\n");
    await openThroughFileInput(page, file);
    await waitForGraphText(page, /вершин — 3/);
    got = await copy();
    assert.equal(got.note, "Ссылка скопирована.");
    assert.equal(got.clip, `${server.url}/index.html#in=0%201%205%0D%0A1%202%203%0D%0A%090%202%204%0D%0A`);
    const again = await openLink(new URL(got.clip).hash);
    try {
      await waitForGraphText(again.page, /^Начало: вершин — 3, рёбер — 3$/);
      await expectPicture(again.page, "triangle-00.png");
    } finally {
      await again.page.close();
    }

    // F6 goes from the window to the button, Enter there copies, and Tab
    // goes on to the language switch and from there back into the window.
    await openExample(page, "triangle.in");
    await page.focus(control(IDC_FORWARD));
    await page.keyboard.press("F6");
    assert.equal(await page.evaluate(() => document.activeElement.id), "sarv-copy-link");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("sarv-link-status").textContent === "Ссылка скопирована.");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${server.url}/index.html#example=triangle.in`);
    assert.equal(await ended(page), false, "Enter on the button reached the window");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "sarv-language");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.dataset.id), String(IDC_FORWARD));

    // Above the limit, the action says why and leaves the clipboard alone.
    const big = path.join(scratch, "big.in");
    writeFileSync(big, "0 1 5\n".repeat(400));
    await openThroughFileInput(page, big);
    await waitForGraphText(page, /рёбер — 400/);
    got = await copy();
    assert.match(got.note, /до 2000 знаков/);
    assert.equal(got.clip, "-");

    // A clipboard the browser refuses: the link is shown to copy by hand.
    await openExample(page, "k10.in");
    await page.evaluate(() => { navigator.clipboard.writeText = () => Promise.reject(new DOMException("no", "NotAllowedError")); });
    await page.click("#sarv-copy-link");
    await page.waitForFunction(() => !document.getElementById("sarv-link-field").hidden);
    assert.equal(await page.$eval("#sarv-link-field", (e) => e.value), `${server.url}/index.html#example=k10.in`);
    assert.equal(await page.evaluate(() => document.activeElement.id), "sarv-link-field");
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

const ended = (page) => page.evaluate(() => document.body.dataset.ended !== undefined);

test("the manifest names the app and its icons are the sizes it says", pageTests, async () => {
  const { page, errors } = await openProgram(browser, server);
  try {
    const found = await page.evaluate(async () => {
      const href = document.querySelector("link[rel=manifest]").href;
      const manifest = await (await fetch(href)).json();
      const icons = [];
      for (const icon of manifest.icons) {
        const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, href))).blob());
        icons.push({ sizes: icon.sizes, purpose: icon.purpose, got: `${bitmap.width}x${bitmap.height}` });
      }
      const favicon = document.querySelector("link[rel=icon]").href;
      const fav = await createImageBitmap(await (await fetch(favicon)).blob());
      return { manifest, icons, favicon: `${fav.width}x${fav.height}`, title: document.title,
               start: new URL(manifest.start_url, href).href };
    });
    assert.equal(found.manifest.short_name, "Sarv");
    assert.match(found.manifest.name, /^Sarv — .*остовное дерево/);
    assert.equal(found.manifest.display, "standalone");
    assert.match(found.manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.equal(found.start, `${server.url}/index.html`);
    for (const icon of found.icons) assert.equal(icon.got, icon.sizes, JSON.stringify(icon));
    for (const size of ["192x192", "512x512"]) assert.ok(found.icons.some((i) => i.sizes === size && i.purpose === "any"), size);
    assert.ok(found.icons.some((i) => i.purpose === "maskable"));
    assert.equal(found.favicon, "32x32");
    assert.match(found.title, /^Sarv — .*остовное дерево/);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
  // Installed from the Russian page or from the English one, it is one app:
  // the browser's identity of it is the same.
  const ids = [];
  for (const address of ["index.html", "index.html?lang=en"]) {
    const other = await browser.newPage();
    try {
      await other.goto(`${server.url}/${address}`);
      await other.waitForSelector(".fw-window[data-shown]", { timeout: 30000 });
      const { appId } = await (await other.createCDPSession()).send("Page.getAppId");
      ids.push(appId);
    } finally {
      await other.close();
    }
  }
  assert.equal(ids[1], ids[0]);
  assert.equal(ids[0], `${server.url}/sarv`);
});

// Without its own script the page still runs the window, and says in its
// language what does not work.
test("a page whose sarv_page.js does not come says so", pageTests, async () => {
  const cases = [
    { address: "index.html", note: /^Не удалось загрузить sarv_page\.js: ссылки на граф и кнопки страницы не работают/ },
    { address: "index.html?lang=en", note: /^sarv_page\.js could not be loaded: links to a graph and the page's buttons/ },
  ];
  for (const c of cases) {
    // A context of its own: no offline copy from the other pages serves it.
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setRequestInterception(true);
      page.on("request", (r) => (r.url().endsWith("/sarv_page.js") ? r.abort() : r.continue()));
      await page.goto(`${server.url}/${c.address}`);
      await page.waitForSelector(".fw-window[data-shown]", { timeout: 30000 });
      await page.waitForFunction(() => !document.getElementById("sarv-tools").hidden);
      const seen = await page.evaluate(() => ({
        note: document.getElementById("sarv-link-status").textContent,
        buttons: [...document.querySelectorAll("#sarv-tools button")].filter((b) => b.offsetParent !== null).length,
      }));
      assert.match(seen.note, c.note, c.address);
      assert.equal(seen.buttons, 0, `${c.address}: buttons that do nothing`);
      // The window itself works.
      await openExample(page, "triangle.in");
      await waitForGraphText(page, /^(Начало|Start)/);
    } finally {
      await context.close();
    }
  }
});

// The service worker in place and its cache full: what a second visit has.
async function waitForOfflineCopy(page) {
  return page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done, { once: true }));
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith("sarv ")));
    return { scope: reg.scope, names, keys: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
}

test("after one visit the page opens and works with the network off", pageTests, async () => {
  // A copy of the page of its own, of the files its worker keeps and the
  // worker: the page needs no other; its worker can be given a new version.
  const dir = path.join(scratch, "site");
  const kept = JSON.parse(/var FILES = (\[[^\]]*\])/.exec(readFileSync(path.join(pageDir, "sw.js"), "utf8"))[1]);
  for (const f of [...kept, "sw.js"]) cpSync(path.join(pageDir, f), path.join(dir, f));
  const site = await startServer(dir);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  try {
    await page.goto(`${site.url}/index.html`);
    await page.waitForSelector(".fw-window[data-shown]", { timeout: 30000 });
    const first = await waitForOfflineCopy(page);
    assert.equal(first.names.length, 1);
    assert.match(first.names[0], /^sarv \/ \d+\.\d+\.\d+\.\d+-[0-9a-f]{12}$/);
    for (const f of ["/index.html", "/sarv.js", "/sarv.wasm", "/sarv_page.js", "/manifest.webmanifest",
                     "/manifest.en.webmanifest", "/icons/sarv-192.png", "/examples/k10.in"])
      assert.ok(first.keys.includes(f), `${f} is not kept`);

    await page.setOfflineMode(true);
    for (const url of [`${site.url}/index.html`, `${site.url}/`, `${site.url}/index.html?from=mail#example=triangle.in`]) {
      await page.goto(url);
      await page.waitForSelector(".fw-window[data-shown]", { timeout: 30000 });
    }
    await waitForGraphText(page, /^Начало: вершин — 3, рёбер — 3$/);
    await openExample(page, "k10.in");
    await page.click(control(IDC_FORWARD));
    await waitForGraphText(page, /^Шаг 1 из 10/);
    await expectPicture(page, "k10-01.png");
    assert.notEqual(await page.evaluate(() => navigator.onLine), true);

    // A new version, once the network is back: its worker takes over and
    // deletes the old cache.
    await page.setOfflineMode(false);
    const sw = path.join(dir, "sw.js");
    writeFileSync(sw, readFileSync(sw, "utf8").replace(/var VERSION = "[^"]*"/, 'var VERSION = "9.9.9.9-000000000000"'));
    await page.goto(`${site.url}/index.html`);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0].endsWith(" 9.9.9.9-000000000000");
    }, { timeout: 30000 });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await stop(site);
  }
});

// What a server sends in place of the page, its script or the module when
// the browser takes gzip or brotli must be that file itself.
test("the precompressed copies are the files", pageTests, () => {
  for (const name of ["index.html", "sarv_page.js", "sarv.js", "sarv.wasm"]) {
    const plain = readFileSync(path.join(pageDir, name));
    assert.ok(gunzipSync(readFileSync(path.join(pageDir, name + ".gz"))).equals(plain), `${name}.gz`);
    assert.ok(brotliDecompressSync(readFileSync(path.join(pageDir, name + ".br"))).equals(plain), `${name}.br`);
  }
});

// Served as docs/WEB.md tells hosts to, with the copies in the files' place,
// the page starts and opens a graph.
test("the page served from its precompressed copies works", pageTests, async () => {
  const site = await startServer(pageDir, () => null, { precompressed: true });
  const encodings = new Map();
  try {
    const { page, errors } = await openLink("#example=k10.in", site);
    await waitForGraphText(page, /^Начало: вершин — 10, рёбер — 45$/);
    const sent = await page.evaluate(() => performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
      .map((e) => [new URL(e.name).pathname.replace(/^.*\//, ""), e.encodedBodySize, e.decodedBodySize]));
    for (const [name, encoded, decoded] of sent) encodings.set(name, encoded < decoded);
    for (const name of ["index.html", "sarv_page.js", "sarv.js", "sarv.wasm"]) assert.ok(encodings.get(name), `${name} came compressed`);
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await stop(site);
  }
});
