// Helpers for the page tests: serve a folder on 127.0.0.1 with the page's
// own server, start Debian's Chromium headless through puppeteer-core, read
// the game's state dump, tap design points, and the plays several tests
// share.
import { execFileSync, spawn } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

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

// The page's own server (host/web/serve.py: the root URL is the page, the
// pre-compressed copies go to browsers that take them).
export const servePy = fileURLToPath(new URL("../../host/web/serve.py", import.meta.url));

// Serves `folder`; resolves to { url, stop }.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", servePy, folder, "0"],
                         { stdio: ["ignore", "pipe", "pipe"] });
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const port = /port (\d+)/.exec(text);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error(`serve.py ended (${code})`)));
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
    // A browser that stops answering fails the case with a stack well
    // before CTest's timeout.
    protocolTimeout: 60000,
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1 },
  });
}

// A page of its own browser context (with `viewport`, else 540 x 960 CSS
// pixels at ratio 1); every console error and page error is collected in
// page.problems, every console line in page.lines. `prepare(page)` runs
// before the page is opened (faults, interceptions).
export async function openPage(context, url, viewport, prepare) {
  const page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
  page.problems = [];
  page.lines = [];
  page.on("console", (message) => {
    page.lines.push(message.text());
    if (message.type() === "error") page.problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => page.problems.push(`page: ${error.message}`));
  if (prepare) await prepare(page);
  await page.goto(url + "pexiro.html");
  return page;
}

// The text of the page's panel (a failed download, another tab playing),
// or null while it is hidden.
export async function panelText(page) {
  return page.evaluate(() => {
    const panel = document.getElementById("panel");
    return panel.hidden ? null : document.getElementById("panel-text").textContent;
  });
}

// The progress note, or null while none shows.
export async function noteText(page) {
  return page.evaluate(() => {
    const note = document.getElementById("note");
    return note.hidden ? null : note.textContent;
  });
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
  // null until the game runs (also while a navigation replaces the page)
  return page.evaluate(() => (window.pexiro?.running() ? window.pexiro.state() : null));
}

// Waits until `test(state)` holds; fails after `seconds`.
export async function waitForState(page, what, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const now = await state(page);
    if (now && test(now)) return now;
    if (Date.now() > until) {
      const shown = await page.evaluate(() => document.getElementById("panel-text")?.textContent);
      throw new Error(`timed out waiting for ${what}` + (shown ? ` (the page says: ${shown})` : ""));
    }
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

// Serves `folder` to a fresh context of `browser` for the length of `body`,
// which gets the context, the page's URL and the server.
export async function withPage(browser, folder, body) {
  const server = await serve(folder);
  const context = await browser.createBrowserContext();
  try {
    await body(context, server.url, server);
  } finally {
    await context.close();
    server.stop();
  }
}

// Lists `files` of `folder` anew in its pexiro.files.json (the page checks
// its downloads against it).
export function relist(folder, files) {
  const listing = path.join(folder, "pexiro.files.json");
  const manifest = JSON.parse(fs.readFileSync(listing, "utf8"));
  for (const name of files) {
    const bytes = fs.readFileSync(path.join(folder, name));
    manifest.files[name] = {
      size: bytes.length, sha256: crypto.createHash("sha256").update(bytes).digest("hex"),
    };
  }
  fs.writeFileSync(listing, JSON.stringify(manifest));
}

export const menuShown = (s) => at(s.scene, "@StartLayer.#0.#8") !== undefined;
// The main menu once its buttons take taps: 4 s of play after the start, as
// the desktop's scripts wait.
export const menuReady = (s) => menuShown(s) && s.frame >= 4 * 60;
export const board = "@StartLayer.@GameScene.#0";
export const hints = "@StartLayer.#5.#16.children.0.#16.text";

// From the start to level 1 solved by clicks, with two hints from the
// stand-in's rewarded video (as the desktop's "host reward");
// `beforeSolving` runs before the click that solves it.
export async function solveLevel1(page, beforeSolving) {
  await waitForState(page, "the main menu", menuReady);
  await tap(page, 320, 568);  // play
  await sleep(1);
  await tap(page, 106, 866);  // level 1
  await waitForState(page, "the board", (s) => at(s.scene, `${board}.#1`) !== undefined);
  await page.evaluate(() => { window.pexiro.completeReward(); window.pexiro.completeReward(); });
  await waitForState(page, "two hints", (s) => at(s.scene, hints) === "2");
  // Cell 1 takes swatch 0, cell 5 swatch 2 of the palette over it.
  const palette = (s) => at(s.scene, "@StartLayer.@GameScene.#1") !== undefined;
  await tap(page, 380, 688);
  await waitForState(page, "the palette", palette);
  await tap(page, 290, 778);
  await waitForState(page, "cell 1 filled", (s) => !palette(s));
  await tap(page, 380, 448);
  await waitForState(page, "the palette", palette);
  if (beforeSolving) await beforeSolving();
  await tap(page, 410, 538);
  await waitForState(page, "the completion panel", (s) => at(s.scene, "@StartLayer.#6") !== undefined);
}

// From the start to the level list; its first stage's progress line.
export async function levelList(page) {
  await waitForState(page, "the main menu", menuReady);
  await tap(page, 320, 568);
  const stage = await waitForState(page, "the level list",
    (s) => at(s.scene, "@StartLayer.#2.#19") !== undefined);
  return at(stage.scene, "@StartLayer.#2.#19.#-1.text");
}

// A headless page is never hidden: the page is told it is.
export async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}
