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

// Resolves to the listening server, with .url its address (a free port).
// fault(name) may make a path fail: "missing" answers 404, "reset" drops the
// connection without an answer. With cache, the browser may keep what it
// gets for an hour (the benchmark's second visits).
export function startServer(root, fault = () => null, { cache = false } = {}) {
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
      const body = await readFile(file);
      const type = types[path.extname(file)] || "application/octet-stream";
      res.writeHead(200, { "Content-Type": type, "Cache-Control": cache ? "max-age=3600" : "no-store" }).end(body);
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
