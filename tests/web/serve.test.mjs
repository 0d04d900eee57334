// The page's own server (make web-play): a file's pre-compressed copy to a browser that
// takes it, the file itself to one that does not, and nothing outside its directory.

import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { after, before, test } from "node:test";

import { pageServer } from "../../web/serve.mjs";

// The served directory, and beside it a file no request may reach.
const parent = fs.mkdtempSync(path.join(os.tmpdir(), "torvenkas-serve-"));
const root = path.join(parent, "page");
const page = Buffer.from("<!doctype html><title>Torvenkas</title>\n".repeat(20));
let server;
let port;

before(async () => {
  fs.mkdirSync(root);
  fs.writeFileSync(path.join(root, "index.html"), page);
  fs.writeFileSync(path.join(root, "index.html.br"), zlib.brotliCompressSync(page));
  fs.writeFileSync(path.join(root, "index.html.gz"), zlib.gzipSync(page));
  fs.mkdirSync(path.join(root, "xterm"));
  fs.writeFileSync(path.join(root, "game.wasm"), Buffer.from([0, 0x61, 0x73, 0x6d]));
  fs.writeFileSync(path.join(parent, "secret"), "not the page's");
  server = pageServer(root);
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  port = server.address().port;
});
after(async () => {
  await new Promise((resolve) => server.close(resolve));
  fs.rmSync(parent, { recursive: true, force: true });
});

function get(pathname, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    http
      .get({ host: "127.0.0.1", port, path: pathname, headers }, (response) => {
        const chunks = [];
        response.on("data", (chunk) => chunks.push(chunk));
        response.on("end", () => resolve({ response, body: Buffer.concat(chunks) }));
      })
      .on("error", reject);
  });
}

const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (body) => body };

test("each file in the coding the browser takes best, or as it is", async () => {
  const cases = [
    { accept: "gzip, deflate, br", coding: "br" },
    { accept: "br;q=0, gzip", coding: "gzip" },
    { accept: "gzip;q=1.0", coding: "gzip" },
    { accept: "identity", coding: "none" },
    { accept: undefined, coding: "none" },
  ];
  for (const { accept, coding } of cases) {
    const { response, body } = await get("/", accept);
    assert.equal(response.statusCode, 200, String(accept));
    assert.equal(response.headers["content-encoding"], coding === "none" ? undefined : coding, String(accept));
    assert.equal(response.headers["content-type"], "text/html; charset=utf-8");
    assert.equal(response.headers.vary, "Accept-Encoding");
    assert.deepEqual(decode[coding](body), page, String(accept));
  }
  const { response } = await get("/game.wasm", "br, gzip");
  assert.equal(response.headers["content-type"], "application/wasm");
  assert.equal(response.headers["content-encoding"], undefined, "no copy made: the file itself");
});

test("paths outside the directory, directories and missing files are not found", async () => {
  for (const pathname of ["/../secret", "/%2e%2e/secret", "/..%2fsecret", "/nothing.js", "/%E0%A4%A", "/xterm"]) {
    const { response } = await get(pathname, "br");
    assert.equal(response.statusCode, 404, pathname);
  }
});
