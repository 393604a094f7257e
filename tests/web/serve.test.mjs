// The page's server (host/web/serve.py) on the browser build's folder: the
// root URL is the game, pre-compressed copies go to browsers that accept
// them, every file has its MIME type.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before, test } from "node:test";
import zlib from "node:zlib";
import { serve } from "./page.mjs";

const webDir = process.env.PEXIRO_WEB_DIR;
let server;
before(async () => { server = await serve(webDir); });
after(() => server?.stop());

function get(file, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    http.get(server.url + file, { headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ response, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

const decoders = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b };

test("the server sends what the browser accepts", async () => {
  const cases = [
    ["pexiro.wasm", "gzip, deflate, br", "br", "application/wasm"],
    ["pexiro.data", "gzip", "gzip", "application/octet-stream"],
    ["pexiro.js", undefined, "identity", "text/javascript; charset=utf-8"],
    ["pexiro.js", "br;q=1.0, gzip;q=0.8", "br", "text/javascript; charset=utf-8"],
    ["pexiro.webmanifest", "deflate", "identity", "application/manifest+json"],
    ["", "gzip", "gzip", "text/html; charset=utf-8"],  // the root URL is the page
    ["icons/32.png", "gzip, br", "identity", "image/png"],
  ];
  // Without Debian's brotli the build writes gzip copies only.
  const brotli = fs.existsSync(path.join(webDir, "pexiro.wasm.br"));
  for (const [file, accepted, wanted, type] of cases) {
    const encoding = wanted === "br" && !brotli ? "gzip" : wanted;
    const { response, body } = await get(file, accepted);
    const name = `${file || "/"} with ${accepted}`;
    assert.equal(response.statusCode, 200, name);
    assert.equal(response.headers["content-encoding"] ?? "identity", encoding, name);
    assert.equal(response.headers["content-type"], type, name);
    assert.equal(response.headers["cache-control"], "no-cache", name);
    assert.equal(response.headers.vary, "Accept-Encoding", name);
    assert.equal(Number(response.headers["content-length"]), body.length, name);
    const original = fs.readFileSync(path.join(webDir, file || "pexiro.html"));
    assert.ok(decoders[encoding](body).equals(original), `${name}: the bytes differ`);
  }
});

test("the server answers 404 for what is not there", async () => {
  for (const [file, accepted] of [["nothing.js", "br"], ["pexiro.wasm.zst", undefined]]) {
    const { response } = await get(file, accepted);
    assert.equal(response.statusCode, 404, file);
  }
});
