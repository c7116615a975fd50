// A static file server on 127.0.0.1 for the browser tests: one folder, no
// listing, nothing outside it.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".in": "text/plain; charset=utf-8",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// The copy of file in an encoding the request accepts, brotli first, with
// its headers set; null when there is none.
async function packed(file, accepted = "", headers) {
  const takes = accepted.split(",").map((e) => e.trim().split(";")[0]);
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!takes.includes(encoding)) continue;
    try {
      const body = await readFile(file + suffix);
      headers["Content-Encoding"] = encoding;
      headers["Vary"] = "Accept-Encoding";
      return body;
    } catch {
      // no copy in this encoding
    }
  }
  return null;
}

// Resolves to the listening server, with .url its address (a free port).
// fault(name) may make a path fail: "missing" answers 404, "reset" drops the
// connection without an answer. With cache, the browser may keep what it
// gets for an hour (the benchmark's second visits). With precompressed, a
// file's .br or .gz beside it goes in its place to a browser that takes
// that encoding, as docs/WEB.md tells hosts to set up.
export function startServer(root, fault = () => null, { cache = false, precompressed = false } = {}) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    let file;
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
      file = path.resolve(base, "." + path.posix.normalize(name));
    } catch {
      res.writeHead(400).end();
      return;
    }
    const failure = fault(name);
    if (failure === "reset") {
      req.socket.destroy();
      return;
    }
    if (failure === "missing") {
      res.writeHead(404).end();
      return;
    }
    if (req.method !== "GET" || (file !== base && !file.startsWith(base + path.sep))) {
      res.writeHead(403).end();
      return;
    }
    try {
      const headers = {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": cache ? "max-age=3600" : "no-store",
      };
      // The file itself first: a copy stands only beside a file that is there.
      const plain = await readFile(file);
      const body = (precompressed && await packed(file, req.headers["accept-encoding"], headers)) || plain;
      res.writeHead(200, headers).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      server.url = `http://127.0.0.1:${server.address().port}`;
      resolve(server);
    });
  });
}
