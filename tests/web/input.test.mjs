// Keys and a gamepad reach the game on the page: the keyboard's arrows bring
// the focus ring, Enter presses the play button; a pad plugged in through the
// browser's Gamepad API (a stand-in navigator.getGamepads, since headless
// Chromium has no pads) moves the ring with its d-pad and presses with A.
// Run by CTest (label web); see tests/web/CMakeLists.txt.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { at, launchBrowser, menuReady, openPage, sleep, waitForState, withPage } from "./page.mjs";

const webDir = process.env.PEXIRO_WEB_DIR;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const ringShown = (s) => at(s.scene, "@StartLayer.#30") !== undefined;
const levelScreenShown = (s) => at(s.scene, "@StartLayer.#1") !== undefined;

test("keys reach the game", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    await page.keyboard.press("ArrowDown");
    await waitForState(page, "the focus ring", ringShown, 5);
    await page.keyboard.press("Enter");
    await waitForState(page, "the level screen", levelScreenShown, 5);
    assert.deepEqual(page.problems, []);
  });
});

// A pad in the shape the Gamepad API gives ("standard" mapping: button 0 is
// A, 13 the d-pad's down), whose buttons the test presses.
function installPad() {
  const pad = {
    id: "Test pad (standard)", index: 0, connected: true, mapping: "standard", timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  navigator.getGamepads = () => [pad, null, null, null];
  window.testPad = {
    connect() {
      const event = new Event("gamepadconnected");
      event.gamepad = pad;
      window.dispatchEvent(event);
    },
    set(button, down) {
      pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp += 1;
    },
  };
}

test("a gamepad plays through the browser", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url, undefined, (p) => p.evaluateOnNewDocument(installPad));
    await waitForState(page, "the main menu", menuReady);
    await page.evaluate(() => window.testPad.connect());
    await sleep(0.3);
    const press = async (button) => {
      await page.evaluate((b) => window.testPad.set(b, true), button);
      await sleep(0.2);
      await page.evaluate((b) => window.testPad.set(b, false), button);
      await sleep(0.2);
    };
    await press(13);  // d-pad down: the ring on the play button
    await waitForState(page, "the focus ring", ringShown, 5);
    await press(0);   // A: presses play
    await waitForState(page, "the level screen", levelScreenShown, 5);
    assert.deepEqual(page.problems, []);
  });
});
