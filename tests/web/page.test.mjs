// The browser build in headless Chromium: the splash and the main menu
// (against the headless desktop program's picture), level 1 played by clicks
// and found again after a reload, Escape and the browser's back button as the
// back key, and a start without the resource archive.
// Run by CTest (label web) with node --test --test-name-pattern=NAME; the
// environment names the build's files (tests/web/CMakeLists.txt).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import {
  at, launchBrowser, openPage, pictureDifference, serve, sleep, state, tap, waitForState,
} from "./page.mjs";

const webDir = process.env.PEXIRO_WEB_DIR;
const work = process.env.PEXIRO_TEST_WORK;
fs.mkdirSync(work, { recursive: true });

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Serves `folder` to a fresh browser context for the length of `body`.
async function withPage(folder, body) {
  const server = await serve(folder);
  const context = await browser.createBrowserContext();
  try {
    await body(context, server.url);
  } finally {
    await context.close();
    server.stop();
  }
}

const menuShown = (s) => at(s.scene, "@StartLayer.#0.#8") !== undefined;
// The main menu once its buttons take taps: 4 s of play after the start, as
// the desktop's scripts wait.
const menuReady = (s) => menuShown(s) && s.frame >= 4 * 60;

test("splash then main menu", async () => {
  await withPage(webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the splash", (s) => at(s.scene, "@InitWorld") !== undefined);
    await waitForState(page, "the main menu", menuShown);
    // As long after the start as the desktop's picture below.
    await waitForState(page, "3.6 s of play", (s) => s.frame >= 3.6 * 60, 30);
    const webPicture = path.join(work, "menu-web.png");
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
  await withPage(webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    await tap(page, 320, 568);  // play
    await sleep(1);
    await tap(page, 106, 866);  // level 1
    const board = "@StartLayer.@GameScene.#0";
    await waitForState(page, "the board", (s) => at(s.scene, `${board}.#1`) !== undefined);
    // Two hints from the stand-in's rewarded video, as the desktop's "host reward".
    await page.evaluate(() => { window.pexiro.completeReward(); window.pexiro.completeReward(); });
    const hints = "@StartLayer.#5.#16.children.0.#16.text";
    await waitForState(page, "two hints", (s) => at(s.scene, hints) === "2");
    // Cell 1 takes swatch 0, cell 5 swatch 2 of the palette over it.
    await tap(page, 380, 688);
    await waitForState(page, "the palette", (s) => at(s.scene, "@StartLayer.@GameScene.#1") !== undefined);
    await tap(page, 290, 778);
    await waitForState(page, "cell 1 filled", (s) => at(s.scene, "@StartLayer.@GameScene.#1") === undefined);
    await tap(page, 380, 448);
    await waitForState(page, "the palette", (s) => at(s.scene, "@StartLayer.@GameScene.#1") !== undefined);
    await tap(page, 410, 538);
    await waitForState(page, "the completion panel", (s) => at(s.scene, "@StartLayer.#6") !== undefined);
    await page.waitForFunction(() => window.pexiro.persisted(), { timeout: 10000 });
    assert.deepEqual(page.problems, []);

    await page.reload();
    page.problems = [];
    await waitForState(page, "the main menu", menuReady);
    await tap(page, 320, 568);
    const stage = await waitForState(page, "the level list",
      (s) => at(s.scene, "@StartLayer.#2.#19") !== undefined);
    assert.equal(at(stage.scene, "@StartLayer.#2.#19.#-1.text"), "Easy - 2% completed");
    await sleep(1);
    await tap(page, 106, 866);
    await waitForState(page, "the board", (s) => at(s.scene, `${board}.#1`) !== undefined);
    const kept = await waitForState(page, "the hint count", (s) => at(s.scene, hints) !== undefined);
    assert.equal(at(kept.scene, hints), "2");
    assert.deepEqual(page.problems, []);
  });
});

test("escape and the back button", async () => {
  await withPage(webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    const levelScreen = (s) => at(s.scene, "@StartLayer.#1") !== undefined;
    for (const back of [() => page.keyboard.press("Escape"), () => page.goBack()]) {
      await tap(page, 320, 568);
      await waitForState(page, "the level screen", levelScreen);
      await sleep(0.5);
      await back();
      await waitForState(page, "the main menu again", (s) => !levelScreen(s) && menuShown(s));
      await sleep(0.5);
    }
    assert.equal(page.url(), url + "pexiro.html", "the page stays");
    assert.deepEqual(page.problems, []);
  });
});

test("sound starts with the first click", async () => {
  await withPage(webDir, async (context, url) => {
    const page = await openPage(context, url);
    const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
    await waitForState(page, "the main menu", menuReady);
    assert.equal(await audio(), "none");  // silent until the page may sound
    await tap(page, 60, 1076);  // the day/night switch
    await page.waitForFunction(() => Module.SDL2?.audioContext?.state === "running",
                               { timeout: 10000 });
    assert.deepEqual(page.problems, []);
  });
});

test("a hidden page is the game in the background", async () => {
  await withPage(webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    // A headless page is never hidden: the page is told it is.
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await tap(page, 320, 568);  // the level screen slides in, but the game stands still
    await sleep(1);
    const hidden = await state(page);
    assert.notDeepEqual(at(hidden.scene, "@StartLayer.#1.position"), [0, 0]);
    await setHidden(false);
    await waitForState(page, "the level screen in place",
      (s) => JSON.stringify(at(s.scene, "@StartLayer.#1.position")) === "[0,0]");
    assert.deepEqual(page.problems, []);
  });
});

test("a store link opens in a new tab", async () => {
  await withPage(webDir, async (context, url) => {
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
  await withPage(webDir, async (context, url) => {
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
  // The page beside a data package of the resource root less Resources.zip.
  const folder = path.join(work, "no-archive");
  const res = path.join(work, "res-no-archive");
  fs.rmSync(folder, { recursive: true, force: true });
  fs.rmSync(res, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  fs.cpSync(process.env.PEXIRO_RES, res, { recursive: true });
  fs.rmSync(path.join(res, "Resources.zip"));
  for (const name of ["pexiro.html", "pexiro.js", "pexiro.wasm"]) {
    fs.copyFileSync(path.join(webDir, name), path.join(folder, name));
  }
  execFileSync("python3", [process.env.PEXIRO_FILE_PACKAGER, "pexiro.data", "--preload",
                           `${res}@/res`, "--js-output=pexiro.data.js"], { cwd: folder, stdio: "pipe" });
  await withPage(folder, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuShown);
    const later = await waitForState(page, "frames after the menu", (s) => s.frame > 300, 30);
    assert.ok(at(later.scene, "@StartLayer") !== undefined);
    assert.deepEqual(page.problems, []);
  });
});
