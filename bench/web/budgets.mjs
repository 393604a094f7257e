// The browser build's budgets, printed as rows of the budget table:
//   node bench/web/budgets.mjs WEB_DIR LEVELS_TOOL [--runs N]
// (scripts/bench.sh runs it after the desktop's table; PEXIRO_NODE_MODULES
// names build-web/node_modules)
// - transfer size: the page, pexiro.js, pexiro.wasm and the data package,
//   each gzip-compressed as a server would send it;
// - navigation to the first splash frame in headless Chromium on SwiftShader:
//   performance.now() (from navigation start) when the page's first frame is
//   drawn, median of N loads in fresh browser contexts;
// - main-thread CPU per drawn frame of stage 3's first 8 x 9 board with the
//   palette open, every frame drawn, from Chromium's task accounting over
//   5 s; the record that opens it (stages 1 and 2 and the levels before it
//   solved) is put into the page's IndexedDB before the page loads.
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

// A page showing that board with a palette open.
async function boardWithPalette(browserOf, url) {
  const level = largestStageThreeLevel();
  const context = await browserOf.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);  // the folder's listing: same origin, no game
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
  const game = await openPage(context, url);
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

// Main-thread task time per frame over 5 s, every frame drawn.
async function frameMs(page) {
  await page.evaluate(() => {
    const again = () => { window.pexiro.redraw(); requestAnimationFrame(again); };
    requestAnimationFrame(again);
  });
  await sleep(1);
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const sample = async () => {
    const { metrics } = await session.send("Performance.getMetrics");
    return { task: metrics.find((x) => x.name === "TaskDuration").value, frame: (await state(page)).frame };
  };
  const first = await sample();
  await sleep(5);
  const last = await sample();
  const frames = Math.max(1, last.frame - first.frame);
  return { ms: ((last.task - first.task) * 1000) / frames, frames };
}

function row(figure, target, measured, passed) {
  const verdict = passed === null ? "info" : passed ? "pass" : "MISS";
  console.log(`| ${figure} | ${target} | ${measured} | ${verdict} |`);
}

console.log("| figure (browser build) | target | measured | pass/miss |");
console.log("|---|---|---|---|");

const files = ["pexiro.html", "pexiro.js", "pexiro.wasm", "pexiro.data", "pexiro.data.js"];
let raw = 0;
let gzipped = 0;
const parts = [];
for (const name of files) {
  const bytes = fs.readFileSync(path.join(webDir, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  parts.push(`${name} ${(packed / 1e6).toFixed(2)}`);
}
row("transfer size (gzip)", "<= 6 MB", `${(gzipped / 1e6).toFixed(2)} MB (${(raw / 1e6).toFixed(2)} MB raw; ${parts.join(", ")})`,
    gzipped <= 6e6);

const browser = await launchBrowser();
const server = await serve(webDir);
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

  const board = await boardWithPalette(browser, server.url);
  const perFrame = await frameMs(board);
  row("frame CPU, 8 x 9 board with the palette open, SwiftShader", "-",
      `${perFrame.ms.toFixed(3)} ms page main thread (${perFrame.frames} frames drawn in 5 s)`, null);
} finally {
  server.stop();
  await browser.close();
}
