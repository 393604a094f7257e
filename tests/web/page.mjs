// Helpers for the page tests: serve a folder on 127.0.0.1 with Python's
// http.server, start Debian's Chromium headless through puppeteer-core, read
// the game's state dump, and tap design points.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";

// puppeteer-core lives in build-web/node_modules (scripts/build-web-deps.sh).
const require = createRequire(path.join(process.env.PEXIRO_NODE_MODULES, "index.js"));
const puppeteer = require("puppeteer-core");

export function chromiumPath() {
  if (process.env.PEXIRO_CHROMIUM) return process.env.PEXIRO_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (set PEXIRO_CHROMIUM)");
}

// Serves `folder`; resolves to { url, stop }.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                     "--directory", folder], { stdio: ["ignore", "pipe", "pipe"] });
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const port = /port (\d+)/.exec(text);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error(`http.server ended (${code})`)));
  });
}

export async function launchBrowser() {
  const args = [
    "--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
    "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--disable-quic", "--autoplay-policy=user-gesture-required",
    // No name but this machine's resolves: a store link's tab goes nowhere.
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "pexiro-chromium-")),
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1 },
  });
}

// A page of its own browser context (with `viewport`, else 540 x 960 CSS
// pixels at ratio 1); every console error and page error is collected in
// page.problems.
export async function openPage(context, url, viewport) {
  const page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
  page.problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") page.problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => page.problems.push(`page: ${error.message}`));
  await page.goto(url + "pexiro.html");
  return page;
}

// The node at a dump path: "@Class" (first child of that game class), "#TAG"
// (first child with that tag), a number (child or list index), else a key.
export function at(node, pathText) {
  let here = node;
  for (const step of pathText.split(".")) {
    if (here === undefined || here === null) return undefined;
    const children = here.children || [];
    if (step.startsWith("@")) here = children.find((c) => c.class === step.slice(1));
    else if (step.startsWith("#")) here = children.find((c) => c.tag === Number(step.slice(1)));
    else if (/^\d+$/.test(step) && Array.isArray(here)) here = here[Number(step)];
    else here = here[step];
  }
  return here;
}

export async function state(page) {
  return page.evaluate(() => (window.pexiro.running() ? window.pexiro.state() : null));
}

// Waits until `test(state)` holds; fails after `seconds`.
export async function waitForState(page, what, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const now = await state(page);
    if (now && test(now)) return now;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A click at design point (x, y).
export async function tap(page, x, y) {
  const [px, py] = await page.evaluate((a, b) => window.pexiro.point(a, b), x, y);
  await page.mouse.click(px, py);
}

export function sleep(seconds) {
  return new Promise((r) => setTimeout(r, seconds * 1000));
}

// ImageMagick's normalised root-mean-square difference of two pictures (0..1).
export function pictureDifference(a, b) {
  try {
    execFileSync("compare", ["-metric", "RMSE", a, b, "null:"], { stdio: "pipe" });
    return 0;
  } catch (error) {
    const text = String(error.stderr);
    const match = /\(([\d.e-]+)\)/.exec(text);
    if (!match) throw new Error(`compare failed: ${text}`);
    return Number(match[1]);
  }
}
