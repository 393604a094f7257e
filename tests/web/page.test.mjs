// The browser build in headless Chromium: the splash and the main menu
// (against the headless desktop program's picture), level 1 played by clicks
// and found again after a reload, Escape and the browser's back button as the
// back key, leaving the game, which keys the game takes, fullscreen, sound,
// a lost graphics context, a hidden page, a board of the day, a store link,
// resizes, and a start without the resource archive.
// Run by CTest (label web) with node --test --test-name-pattern=NAME; the
// environment names the build's files (tests/web/CMakeLists.txt).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import {
  at, launchBrowser, levelList, menuReady, menuShown, openPage, panelText, pictureDifference, relist,
  sleep, setHidden, solveLevel1, state, tap, waitForState, withPage, board, hints,
} from "./page.mjs";

const webDir = process.env.PEXIRO_WEB_DIR;
const work = process.env.PEXIRO_TEST_WORK;
fs.mkdirSync(work, { recursive: true });

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test("splash then main menu", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the splash", (s) => at(s.scene, "@InitWorld") !== undefined);
    await waitForState(page, "the main menu", menuShown);
    // As long after the start as the desktop's picture below.
    await waitForState(page, "3.6 s of play", (s) => s.frame >= 3.6 * 60, 30);
    const webPicture = path.join(work, "menu-web.png");
    await page.evaluate(() => { document.getElementById("fullscreen").hidden = true; });
    await page.screenshot({ path: webPicture });

    const script = path.join(work, "menu.txt");
    const desktopPicture = path.join(work, "menu-desktop.png");
    fs.writeFileSync(script, `wait 3.6\nscreenshot ${desktopPicture}\n`);
    fs.rmSync(path.join(work, "desktop-data"), { recursive: true, force: true });
    execFileSync(process.env.PEXIRO_DESKTOP, [
      "--headless", "--size", "540x960", "--data", path.join(work, "desktop-data"),
      "--script", script,
    ], { stdio: "pipe" });
    // 640 x 1136 on 540 x 960 leaves 0.75 px above and below the game, which
    // the GL and software renderers round differently: those rows are left
    // out. Edges differ by their anti-aliasing (about 0.02).
    const designArea = "[540x956+0+2]";
    const difference = pictureDifference(webPicture + designArea, desktopPicture + designArea);
    assert.ok(difference < 0.03, `the menus differ by ${difference} (RMSE)`);
    assert.deepEqual(page.problems, []);
  });
});

test("level 1 solved and kept", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await solveLevel1(page);
    await page.waitForFunction(() => window.pexiro.persisted(), { timeout: 10000 });
    assert.deepEqual(page.problems, []);
    // Nothing on the console for sound that waits for a gesture, nor the
    // level loader's trace.
    assert.deepEqual(page.lines.filter((line) => /audio:|_level:/.test(line)), []);

    await page.reload();
    page.problems = [];
    assert.equal(await levelList(page), "Easy - 2% completed");
    await sleep(1);
    await tap(page, 106, 866);
    await waitForState(page, "the board", (s) => at(s.scene, `${board}.#1`) !== undefined);
    const kept = await waitForState(page, "the hint count", (s) => at(s.scene, hints) !== undefined);
    assert.equal(at(kept.scene, hints), "2");
    assert.deepEqual(page.problems, []);
  });
});

test("escape and the back button", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    const levelScreen = (s) => at(s.scene, "@StartLayer.#1") !== undefined;
    const entries = await page.evaluate(() => history.length);
    const back = () => page.goBack();
    for (const press of [() => page.keyboard.press("Escape"), back, back, back]) {
      await tap(page, 320, 568);
      await waitForState(page, "the level screen", levelScreen);
      await sleep(0.5);
      await press();
      await waitForState(page, "the main menu again", (s) => !levelScreen(s) && menuShown(s));
      await sleep(0.5);
    }
    assert.equal(page.url(), url + "pexiro.html", "the page stays");
    assert.equal(await page.evaluate(() => history.length), entries, "history does not grow");
    assert.deepEqual(page.problems, []);
  });
});

const exitAlert = (s) => at(s.scene, "@StartLayer.#26") !== undefined;

// Waits until the tab shows `wanted` (a URL).
async function waitForUrl(page, wanted) {
  const until = Date.now() + 10000;
  while (page.url() !== wanted) {
    if (Date.now() > until) throw new Error(`still at ${page.url()}, not ${wanted}`);
    await sleep(0.05);
  }
}

test("leaving the game", async () => {
  // The exit question answered yes, or the back button pressed again: the
  // tab goes back to where it was before the game.
  const answers = [["yes", (page) => tap(page, 480, 190)], ["back again", (page) => page.goBack()]];
  for (const [name, answer] of answers) {
    await withPage(browser, webDir, async (context, url) => {
      const page = await openPage(context, url, null, (p) => p.goto(url + "pexiro.files.json"));
      await waitForState(page, "the main menu", menuReady);
      await page.goBack();
      await waitForState(page, "the exit question", exitAlert);
      await sleep(0.3);
      await answer(page);
      await waitForUrl(page, url + "pexiro.files.json");
      assert.deepEqual(page.problems, [], name);
    });
  }
  // A tab that opened on the game has nothing to go back to: the game
  // starts again.
  await withPage(browser, webDir, async (context, url) => {
    const opener = await context.newPage();
    await opener.goto(url + "pexiro.files.json");
    await opener.evaluate((game) => { window.open(game); }, url + "pexiro.html");
    const target = await context.waitForTarget((t) => t.url() === url + "pexiro.html");
    const page = await target.page();
    page.problems = [];
    page.on("pageerror", (error) => page.problems.push(`page: ${error.message}`));
    await waitForState(page, "the main menu", menuReady);
    await page.goBack();
    await waitForState(page, "the exit question", exitAlert);
    await sleep(0.3);
    await tap(page, 480, 190);
    await waitForState(page, "the splash again", (s) => at(s.scene, "@InitWorld") !== undefined);
    assert.equal(page.url(), url + "pexiro.html");
    assert.deepEqual(page.problems, []);
  });
});

test("the game's keys and the browser's", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    // Whether each key's browser action was cancelled, once every listener
    // had it (the recorder listens first, reads after the dispatch).
    await page.evaluate(() => {
      window.keysSeen = [];
      window.addEventListener("keydown", (event) => {
        setTimeout(() => window.keysSeen.push([event.code, event.defaultPrevented]), 0);
      }, true);
    });
    const keys = [
      // The browser's: reload, find, zoom, the address bar, developer tools.
      [["F5"], false], [["Control", "KeyR"], false], [["Control", "KeyF"], false],
      [["Control", "Digit0"], false], [["Control", "KeyL"], false], [["F12"], false],
      [["Control", "KeyH"], false], [["Alt", "ArrowLeft"], false],
      // The game's, which must neither scroll nor move the focus.
      [["ArrowDown"], true], [["Space"], true], [["Tab"], true], [["Shift", "Tab"], true],
      [["PageDown"], true], [["Digit3"], true], [["Numpad2"], true], [["Control", "KeyZ"], true],
      [["Control", "Shift", "KeyZ"], true], [["F1"], true],
    ];
    for (const [chord] of keys) {
      for (const key of chord) await page.keyboard.down(key);
      for (const key of [...chord].reverse()) await page.keyboard.up(key);
    }
    await sleep(0.3);
    // In the order pressed: each chord's keys, the last one the key that acts.
    const seen = await page.evaluate(() => window.keysSeen);
    assert.equal(seen.length, keys.reduce((sum, [chord]) => sum + chord.length, 0));
    let at = 0;
    for (const [chord, cancelled] of keys) {
      at += chord.length;
      const [code, prevented] = seen[at - 1];
      assert.equal(code, chord[chord.length - 1]);
      assert.equal(prevented, cancelled, `${chord.join("+")} ${cancelled ? "kept" : "cancelled"}`);
    }
    const where = await page.evaluate(() => [document.activeElement.id, scrollX, scrollY,
                                             document.scrollingElement.scrollTop]);
    assert.deepEqual(where, ["canvas", 0, 0, 0]);
    assert.deepEqual(page.problems, []);
  });
});

test("fullscreen by the button and by Alt with Enter", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await page.keyboard.down("Alt");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Alt");
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    assert.equal(await fullscreen(), false);
    // The game's own Enter is not taken for it.
    assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
    assert.deepEqual(page.problems, []);
  });
});

// Counts the samples of the page's output that are not silent, in
// window.soundHeard, from SDL's audio node as the page's first gesture made it.
function listenToTheOutput() {
  const node = Module.SDL2.audio.scriptProcessorNode;
  const mix = node.onaudioprocess;
  window.soundHeard = 0;
  node.onaudioprocess = (event) => {
    mix(event);
    for (const sample of event.outputBuffer.getChannelData(0)) if (sample !== 0) window.soundHeard += 1;
  };
}

test("sound starts with the first click and sleeps while the game is silent", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
    const running = (want) => page.waitForFunction(
      (state) => Module.SDL2.audioContext.state === state, { timeout: 10000 }, want);
    const heard = () => page.evaluate(() => window.soundHeard);
    await waitForState(page, "the main menu", menuReady);
    assert.equal(await audio(), "none");  // silent until the page may sound
    await tap(page, 270, 800);  // nothing there: the output opens, nothing plays
    await running("running");
    await page.evaluate(listenToTheOutput);
    await running("suspended");  // a second after the last sound
    assert.equal(await heard(), 0);
    // The day/night switch clicks, played from a sleeping output and again
    // after it slept: the whole click is heard both times.
    const clicks = [];
    for (let i = 0; i < 2; ++i) {
      const before = await heard();
      await tap(page, 60, 1076);
      await running("running");
      await running("suspended");
      clicks.push((await heard()) - before);
    }
    assert.ok(clicks[0] > 1000, `the click sounded for ${clicks[0]} samples`);
    assert.ok(Math.abs(clicks[1] - clicks[0]) <= clicks[0] / 50, `clicks of ${clicks} samples`);
    // A hidden page's sound stops with it, though the game sounds.
    await page.evaluate(() => Module.pexiroSoundAwake(true));
    await running("running");
    for (const [hidden, sound] of [[true, "suspended"], [false, "running"]]) {
      await setHidden(page, hidden);
      await running(sound);
    }
    assert.deepEqual(page.problems, []);
  });
});

test("a lost graphics context starts the game again, its progress kept", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await solveLevel1(page);
    // The browser's own way to lose and restore the canvas's context.
    // (A lost context gives no extensions: the one asked for first is kept.)
    const loseContext = (restore) => page.evaluate((again) => {
      if (!window.contextLoser) {
        const canvas = document.getElementById("canvas");
        const gl = canvas.getContext("webgl2") || canvas.getContext("webgl");
        window.contextLoser = gl.getExtension("WEBGL_lose_context");
      }
      if (again) window.contextLoser.restoreContext(); else window.contextLoser.loseContext();
    }, restore);
    await loseContext(false);
    await page.waitForFunction(() => !document.getElementById("panel").hidden, { timeout: 5000 });
    assert.match(await panelText(page), /pictures were lost/);
    const reloaded = page.waitForNavigation({ timeout: 20000 });
    await loseContext(true);
    await reloaded;
    page.problems = [];
    assert.equal(await levelList(page), "Easy - 2% completed");
    assert.equal(await page.evaluate(() => document.getElementById("panel").hidden), true);
    assert.deepEqual(page.problems, []);
  });
});

test("a hidden page is the game in the background", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    await setHidden(page, true);
    await tap(page, 320, 568);  // the level screen slides in, but the game stands still
    await sleep(1);
    const hidden = await state(page);
    assert.notDeepEqual(at(hidden.scene, "@StartLayer.#1.position"), [0, 0]);
    await setHidden(page, false);
    await waitForState(page, "the level screen in place",
      (s) => JSON.stringify(at(s.scene, "@StartLayer.#1.position")) === "[0,0]");
    assert.deepEqual(page.problems, []);
  });
});

// The board the desktop build's level tool makes for `day` at `difficulty`:
// its grid's rows ('.' a hole, '#' a clue, '0'-'3' a cell's colour).
function dailyGrid(day, difficulty) {
  const listing = execFileSync(process.env.PEXIRO_LEVELS, ["daily", day, difficulty],
                               { encoding: "utf8" });
  return listing.trim().split("\n").slice(1);
}

test("a board of the day from the daily page", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    // The page's own calendar day, as the game reads it.
    const day = await page.evaluate(() => {
      const now = new Date();
      const two = (n) => String(n).padStart(2, "0");
      return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
    });
    await tap(page, 580, 568);  // the board-of-the-day button
    await sleep(0.5);
    await tap(page, 320, 643);  // Medium
    const shown = await waitForState(page, "the board of the day",
      (s) => (at(s.scene, board)?.children?.length ?? 0) > 0, 60);
    assert.equal(at(shown.scene, "@StartLayer.#5.#19.children.1.text"), "Daily · Medium");
    // Every cell where the grid puts it, each clue with its neighbours' counts.
    const rows = dailyGrid(day, "medium");
    const cells = at(shown.scene, board).children;
    const byTag = new Map(cells.map((cell) => [cell.tag, cell]));
    const colourAt = (r, c) => (rows[r] && /[0-3]/.test(rows[r][c]) ? Number(rows[r][c]) : -1);
    rows.forEach((row, r) => [...row].forEach((kind, c) => {
      const cell = byTag.get(r * row.length + c);
      const where = `${day} row ${r} column ${c}`;
      if (kind === ".") return assert.equal(cell, undefined, where);
      assert.ok(cell, where);
      if (kind !== "#") return assert.equal(cell.children[0].picture, "cel_21.png", where);
      const counts = [0, 0, 0, 0];
      for (const dr of [-1, 0, 1]) {
        for (const dc of [-1, 0, 1]) {
          const colour = colourAt(r + dr, c + dc);
          if ((dr || dc) && colour >= 0) counts[colour] += 1;
        }
      }
      assert.equal(cell.picture, "cell_hint.png", where);
      assert.deepEqual(cell.children.slice(0, 4).map((count) => Number(count.text)), counts, where);
    }));
    assert.equal(cells.length, rows.join("").replace(/\./g, "").length);
    assert.deepEqual(page.problems, []);
  });
});

test("a store link opens in a new tab", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    const opened = new Promise((resolve) => {
      context.on("targetcreated", (target) => resolve(target.url()));
    });
    await tap(page, 320, 403);  // more games, then yes: the developer's store page
    await waitForState(page, "the alert", (s) => at(s.scene, "@StartLayer.#27.#1002.#0") !== undefined);
    await sleep(0.3);
    await tap(page, 480, 190);
    const link = await opened;
    assert.match(link, /^https:\/\/[^/]+\/store\/apps\/dev\?id=/);
    const after = await waitForState(page, "the link recorded", (s) => s.host.openedUrls.length === 1);
    assert.equal(after.host.openedUrls[0], link);
    assert.deepEqual(page.problems, []);
  });
});

test("follows resizes and the pixel ratio", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url, { width: 400, height: 700, deviceScaleFactor: 2 });
    const canvasSize = () => page.evaluate(() => [canvas.width, canvas.height]);
    await waitForState(page, "the main menu", menuReady);
    assert.deepEqual(await canvasSize(), [800, 1400]);
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    await sleep(0.5);
    assert.deepEqual(await canvasSize(), [800, 600]);
    // The play button (green left of its white arrow), drawn again at its
    // new place, takes the tap there.
    const [x, y] = await page.evaluate(() => window.pexiro.point(220, 568));
    const picture = path.join(work, "resized.png");
    await page.screenshot({ path: picture });
    const centre = execFileSync("convert", [picture, "-crop", `1x1+${Math.round(x)}+${Math.round(y)}`,
                                            "-format", "%[fx:r*255],%[fx:g*255],%[fx:b*255]", "info:"],
                                { encoding: "utf8" }).split(",").map(Number);
    assert.ok(centre[1] > 180 && centre[0] < 200 && centre[2] < 120, `not the play button's green: ${centre}`);
    await tap(page, 320, 568);
    await waitForState(page, "the level screen", (s) => at(s.scene, "@StartLayer.#1") !== undefined);
    assert.deepEqual(page.problems, []);
  });
});

test("starts without the archive", async () => {
  // The page beside a data package of the resource root less Resources.zip,
  // listed with its own sizes and hashes.
  const folder = path.join(work, "no-archive");
  const res = path.join(work, "res-no-archive");
  fs.rmSync(folder, { recursive: true, force: true });
  fs.rmSync(res, { recursive: true, force: true });
  fs.cpSync(webDir, folder, { recursive: true, filter: (from) => !/\.(gz|br)$/.test(from) });
  fs.cpSync(process.env.PEXIRO_RES, res, { recursive: true });
  fs.rmSync(path.join(res, "Resources.zip"));
  execFileSync("python3", [process.env.PEXIRO_FILE_PACKAGER, "pexiro.data", "--preload",
                           `${res}@/res`, "--js-output=pexiro.data.js"], { cwd: folder, stdio: "pipe" });
  relist(folder, ["pexiro.data", "pexiro.data.js"]);
  await withPage(browser, folder, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuShown);
    const later = await waitForState(page, "frames after the menu", (s) => s.frame > 300, 30);
    assert.ok(at(later.scene, "@StartLayer") !== undefined);
    assert.deepEqual(page.problems, []);
  });
});
