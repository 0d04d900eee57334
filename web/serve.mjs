// A small static server for the page (make web-play, and the tests and the bench): the
// files of one directory, read-only, on 127.0.0.1, each file's pre-compressed copy (.br,
// .gz beside it, made by the build) sent to a browser that accepts it, as a host should.
//
//   node web/serve.mjs DIR [PORT]

import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".ttf": "font/ttf",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

// The codings a request accepts, best first, of those the build makes.
function acceptedCodings(header = "") {
  const accepted = header
    .split(",")
    .map((part) => part.trim().split(";"))
    .filter(([, q]) => q === undefined || parseFloat(q.trim().replace(/^q=/, "")) > 0)
    .map(([coding]) => coding.trim().toLowerCase());
  return [["br", ".br"], ["gzip", ".gz"]].filter(([coding]) => accepted.includes(coding));
}

// The file under `root` a URL path names, or null: nothing outside root, no directories
// but the root's index.html.
function fileOf(root, pathname) {
  let relative;
  try {
    relative = path.normalize(decodeURIComponent(pathname)).replace(/^[/\\]+/, "");
  } catch {
    return null;
  }
  const file = path.join(root, relative === "" ? "index.html" : relative);
  if (!file.startsWith(root + path.sep)) return null;
  try {
    return fs.statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// `cacheControl` is sent with every file: the tests send "no-store", a player's server
// "no-cache" (the browser asks again each load; the service worker keeps the offline copy).
export function pageServer(root, { cacheControl = "no-cache" } = {}) {
  const base = path.resolve(root);
  return http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const file = fileOf(base, url.pathname);
    if (file === null || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(file === null ? 404 : 405).end();
      return;
    }
    const headers = {
      "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
      "Cache-Control": cacheControl,
      Vary: "Accept-Encoding",
    };
    let body = file;
    for (const [coding, suffix] of acceptedCodings(request.headers["accept-encoding"])) {
      if (fs.existsSync(file + suffix)) {
        body = file + suffix;
        headers["Content-Encoding"] = coding;
        break;
      }
    }
    headers["Content-Length"] = fs.statSync(body).size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else fs.createReadStream(body).pipe(response);
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = "8080"] = process.argv.slice(2);
  if (root === undefined) {
    console.error("usage: node web/serve.mjs DIR [PORT]");
    process.exit(2);
  }
  pageServer(root).listen(Number(port), "127.0.0.1");
}
