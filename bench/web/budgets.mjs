// The browser build's budgets, printed as rows of the budget table:
//   node bench/web/budgets.mjs WEB_DIR LEVELS_TOOL [--runs N] [--pairs P]
// (scripts/bench.sh runs it after the desktop's table; PEXIRO_NODE_MODULES
// names build-web/node_modules)
// - transfer size: every file of the page's folder (not its compressed
//   copies), each gzip-compressed as a server would send it;
// - navigation to the first splash frame in headless Chromium on SwiftShader:
//   performance.now() (from navigation start) when the page's first frame is
//   drawn, median of N loads in fresh browser contexts;
// - in a page whose WebGL calls are counted: the canvas's context attributes,
//   the calls per drawn frame and the draw calls of an idle page over 2 s;
// - main-thread time per drawn frame of stage 3's first 8 x 9 board with the
//   palette open, every frame drawn, from Chromium's task accounting over
//   4 s, at pixel ratios 1 and 3, beside that of reference.html (a minimal
//   WebGL page drawing as many textured quads straight into its canvas),
//   measured in P turns each (default 5), and the median of the turns'
//   ratios (with the ratio of the two medians beside it). The record that opens the board (stages 1
//   and 2 and the levels before it solved) is put into the page's IndexedDB
//   before the page loads.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { execFileSync } from "node:child_process";
import {
  at, launchBrowser, openPage, serve, sleep, state, tap, waitForState,
} from "../../tests/web/page.mjs";

const webDir = process.argv[2];
// pexiro-levels of the desktop build, which lists the boards and their sizes.
const levelsTool = process.argv[3];
const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 10;
const pairsAt = process.argv.indexOf("--pairs");
const pairs = pairsAt > 0 ? Number(process.argv[pairsAt + 1]) : 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The first 8 x 9 board of stage 3 (index 2), as the desktop's frame bench picks it.
function largestStageThreeLevel() {
  const listing = execFileSync(levelsTool, ["print"], { encoding: "utf8" });
  for (const line of listing.split("\n")) {
    const [word, stage, level, , width, height] = line.split(" ");
    if (word === "board" && stage === "2" && width === "8" && height === "9") return Number(level);
  }
  throw new Error("stage 3 has no 8 x 9 board");
}

// pexiro.dat as the game writes it: reserved bytes, no hints, the flags, then
// one solved byte per level, stage-major.
function progressBefore(level) {
  const bytes = new Uint8Array(228);
  bytes.set([1, 1, 1, 1], 24);
  bytes.fill(1, 28, 28 + 100 + level);
  return Array.from(bytes);
}

// Wraps the WebGL calls that show how frames reach the canvas, counting
// them in window.webglCalls, and keeps the page's context in
// window.webglContext. Runs in the page before its own scripts.
function countWebGlCalls() {
  window.webglCalls = {};
  const names = ["drawElements", "drawArrays", "clear", "checkFramebufferStatus", "bindFramebuffer"];
  for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of names) {
      const real = type.prototype[name];
      type.prototype[name] = function (...args) {
        window.webglCalls[name] = (window.webglCalls[name] || 0) + 1;
        return real.apply(this, args);
      };
    }
  }
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
    const context = getContext.call(this, kind, attributes);
    if (context && String(kind).startsWith("webgl")) window.webglContext = context;
    return context;
  };
}

// The game's page in `context`, its WebGL calls counted when `counted`.
async function gamePage(context, url, viewport, counted) {
  if (!counted) return openPage(context, url, viewport);
  const page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
  await page.evaluateOnNewDocument(countWebGlCalls);
  await page.goto(url + "pexiro.html");
  return page;
}

// A page showing that board with a palette open, in a browser context of its own.
async function boardWithPalette(browserOf, url, viewport, counted = false) {
  const level = largestStageThreeLevel();
  const context = await browserOf.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url + "pexiro.data.js");  // same origin, no game
  await page.evaluate((contents) => new Promise((resolve, reject) => {
    // The database persist.js's IndexedDB file system keeps /data in.
    const open = indexedDB.open("/data", 21);
    open.onupgradeneeded = () => {
      const store = open.result.createObjectStore("FILE_DATA");
      store.createIndex("timestamp", "timestamp", { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const write = open.result.transaction(["FILE_DATA"], "readwrite");
      write.objectStore("FILE_DATA").put(
        { timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(contents) },
        "/data/pexiro.dat");
      write.oncomplete = () => resolve();
      write.onerror = () => reject(write.error);
    };
  }), progressBefore(level));
  const game = await gamePage(context, url, viewport, counted);
  // The menu takes taps 4 s after the start.
  await waitForState(game, "the main menu",
    (s) => at(s.scene, "@StartLayer.#0.#8") !== undefined && s.frame >= 4 * 60);
  await tap(game, 320, 568);
  await sleep(1);
  for (let stage = 0; stage < 2; ++stage) {
    await tap(game, 400, 190);  // the next stage
    await sleep(0.6);
  }
  const list = await waitForState(game, "its level button", (s) => findTag(at(s.scene, "@StartLayer.#2"), level));
  const button = findTag(at(list.scene, "@StartLayer.#2"), level);
  await tap(game, button.center[0], button.center[1]);
  const shown = await waitForState(game, "the board", (s) => at(s.scene, "@StartLayer.@GameScene.#0") !== undefined);
  for (const cell of at(shown.scene, "@StartLayer.@GameScene.#0").children) {
    await tap(game, cell.center[0], cell.center[1]);
    await sleep(0.3);
    if (at((await state(game)).scene, "@StartLayer.@GameScene.#1") !== undefined) return game;
  }
  throw new Error("no cell of the board opened a palette");
}

// The first node below `node` with tag `tag` that is a button.
function findTag(node, tag) {
  if (!node) return undefined;
  for (const child of node.children || []) {
    if (child.tag === tag && child.type === "MenuItem") return child;
    const below = findTag(child, tag);
    if (below) return below;
  }
  return undefined;
}

// Main-thread task time per drawn frame over `seconds`, from Chromium's
// task accounting. `frames` reads the page's count of drawn frames, outside
// the measured span, so reading it costs the figure nothing.
async function mainThreadMs(page, frames, seconds) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const task = async () => {
    const { metrics } = await session.send("Performance.getMetrics");
    return metrics.find((x) => x.name === "TaskDuration").value;
  };
  const firstFrame = await frames(page);
  const firstTask = await task();
  await sleep(seconds);
  const lastTask = await task();
  const drawn = Math.max(1, (await frames(page)) - firstFrame);
  await session.detach();
  return { ms: ((lastTask - firstTask) * 1000) / drawn, frames: drawn };
}

// The board page drawing every frame, and stopping that: the redraw is asked
// for from emscripten's hook before each of the game's frames, so that the
// page runs no animation-frame callback beyond its own.
const redrawEveryFrame = () => { Module.preMainLoop = () => { window.pexiro.redraw(); }; };
const stopRedrawing = () => { delete Module.preMainLoop; };
const gameFrames = async (page) => (await state(page)).frame;

// reference.html at `viewport` in a browser context of its own, paused.
async function referencePage(browserOf, url, viewport) {
  const context = await browserOf.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  const title = await page.title();
  if (title !== "WebGL reference frame") throw new Error(`reference page not served (${title})`);
  await page.evaluate(() => window.referenceStop());
  return page;
}

// The board page and the reference page at one pixel ratio, measured in
// turns (`pairs` times each, the other page idle meanwhile), so that the
// machine's changing load weighs on both alike.
async function boardAgainstReference(browserOf, url, referenceUrl, viewport, pairs) {
  const board = await boardWithPalette(browserOf, url, viewport);
  const reference = await referencePage(browserOf, referenceUrl, viewport);
  const result = { board: [], reference: [] };
  try {
    for (let i = 0; i < pairs; ++i) {
      await board.evaluate(redrawEveryFrame);
      await sleep(1);
      result.board.push(await mainThreadMs(board, gameFrames, 4));
      await board.evaluate(stopRedrawing);
      await reference.evaluate(() => window.referenceStart());
      await sleep(1);
      result.reference.push(await mainThreadMs(reference, (p) => p.evaluate(() => window.referenceFrames), 4));
      await reference.evaluate(() => window.referenceStop());
    }
  } finally {
    await board.browserContext().close();
    await reference.browserContext().close();
  }
  return result;
}

// The counted WebGL calls so far.
const calls = (page) => page.evaluate(() => ({ ...window.webglCalls }));
const callsBetween = (before, after, name) => (after[name] || 0) - (before[name] || 0);

function row(figure, target, measured, passed) {
  const verdict = passed === null ? "info" : passed ? "pass" : "MISS";
  console.log(`| ${figure} | ${target} | ${measured} | ${verdict} |`);
}

console.log("| figure (browser build) | target | measured | pass/miss |");
console.log("|---|---|---|---|");

// Every file the page's folder serves (its folders too), but the server's
// own compressed copies and the server itself.
function pageFiles(folder, under = "") {
  return fs.readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((entry) => {
    const name = path.join(under, entry.name);
    if (entry.isDirectory()) return pageFiles(folder, name);
    return /\.(br|gz)$/.test(name) || name === "serve.py" ? [] : [name];
  });
}
let raw = 0;
let gzipped = 0;
const parts = [];
for (const name of pageFiles(webDir)) {
  const bytes = fs.readFileSync(path.join(webDir, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  parts.push({ name, packed });
}
const largest = parts.sort((a, b) => b.packed - a.packed).slice(0, 4)
  .map((p) => `${p.name} ${(p.packed / 1e6).toFixed(2)}`).join(", ");
row("transfer size (gzip)", "<= 6 MB",
    `${(gzipped / 1e6).toFixed(2)} MB (${(raw / 1e6).toFixed(2)} MB raw, ${parts.length} files; ${largest}, ...)`,
    gzipped <= 6e6);

const browser = await launchBrowser();
const server = await serve(webDir);
const referenceServer = await serve(path.dirname(new URL(import.meta.url).pathname));
try {
  const starts = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, server.url);
    await page.waitForFunction(() => window.pexiroFirstFrameAt !== undefined, { timeout: 20000 });
    starts.push(await page.evaluate(() => window.pexiroFirstFrameAt));
    await context.close();
  }
  const m = median(starts);
  row("navigation to first splash frame, headless Chromium", "<= 1.5 s",
      `${(m / 1000).toFixed(3)} s median of ${runs} (${(Math.min(...starts) / 1000).toFixed(3)}-${(Math.max(...starts) / 1000).toFixed(3)})`,
      m <= 1500);

  // How frames reach the canvas, counted at pixel ratio 1.
  const counted = await boardWithPalette(browser, server.url, undefined, true);
  const attributes = await counted.evaluate(() => window.webglContext.getContextAttributes());
  row("canvas context", "no depth buffer, drawing buffer not preserved",
      `depth ${attributes.depth}, stencil ${attributes.stencil}, alpha ${attributes.alpha}, ` +
      `antialias ${attributes.antialias}, preserveDrawingBuffer ${attributes.preserveDrawingBuffer}`,
      !attributes.depth && !attributes.preserveDrawingBuffer);
  const idleFrame = await gameFrames(counted);
  const idleFrom = await calls(counted);
  await sleep(2);
  const idleTo = await calls(counted);
  const idleFrames = (await gameFrames(counted)) - idleFrame;
  const idleDraws = ["drawElements", "drawArrays", "clear"]
    .reduce((sum, name) => sum + callsBetween(idleFrom, idleTo, name), 0);
  row("idle board page, 2 s", "0 draw and clear calls", `${idleDraws} calls in ${idleFrames} frames`,
      idleDraws === 0 && idleFrames > 0);
  await counted.evaluate(redrawEveryFrame);
  await sleep(0.5);
  const drawnFrame = await gameFrames(counted);
  const drawnFrom = await calls(counted);
  await sleep(2);
  const drawnTo = await calls(counted);
  const drawn = Math.max(1, (await gameFrames(counted)) - drawnFrame);
  const perFrame = (name) => (callsBetween(drawnFrom, drawnTo, name) / drawn).toFixed(2);
  row("WebGL calls per drawn board frame", "0 framebuffer checks",
      `${perFrame("drawElements")} drawElements, ${perFrame("drawArrays")} drawArrays, ` +
      `${perFrame("clear")} clear, ${perFrame("bindFramebuffer")} bindFramebuffer, ` +
      `${perFrame("checkFramebufferStatus")} checkFramebufferStatus (${drawn} frames)`,
      callsBetween(drawnFrom, drawnTo, "checkFramebufferStatus") === 0);
  await counted.browserContext().close();

  for (const ratio of [1, 3]) {
    const viewport = { width: 540, height: 960, deviceScaleFactor: ratio };
    const { board, reference } = await boardAgainstReference(
      browser, server.url, referenceServer.url + "reference.html", viewport, pairs);
    const figures = (runs) => {
      const ms = runs.map((r) => r.ms);
      return `${median(ms).toFixed(3)} ms median of ${ms.length} (${Math.min(...ms).toFixed(3)}-` +
        `${Math.max(...ms).toFixed(3)}; ${median(runs.map((r) => r.frames))} frames in 4 s)`;
    };
    row(`frame main thread, 8 x 9 board with the palette open, pixel ratio ${ratio}, SwiftShader`, "-",
        figures(board), null);
    row(`frame main thread, reference page (152 quads into its canvas), pixel ratio ${ratio}`, "-",
        figures(reference), null);
    // Each turn's two figures are taken seconds apart, so their ratio leaves
    // out most of the machine's changing load; the verdict is on the median
    // of those ratios.
    const turns = board.map((r, i) => r.ms / reference[i].ms);
    const ratioOf = median(turns);
    const ofMedians = median(board.map((r) => r.ms)) / median(reference.map((r) => r.ms));
    row(`board frame / reference frame, pixel ratio ${ratio}`, "<= 1.15",
        `${ratioOf.toFixed(2)} median of the turns (${turns.map((t) => t.toFixed(2)).join(", ")}); ` +
        `${ofMedians.toFixed(2)} of the medians`, ratioOf <= 1.15);
  }
} finally {
  server.stop();
  referenceServer.stop();
  await browser.close();
}
