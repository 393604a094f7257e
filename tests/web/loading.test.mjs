// Loading the page in headless Chromium: a failed or cut-off download shows
// what failed and starts the game on retry, the installed page plays with
// the network gone, the manifest's icons are what it says, the Chinese fonts
// come only for a Chinese player, and a loading bar shows until the game
// draws.
// Run by CTest (label web) with node --test --test-name-pattern=NAME.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import {
  at, board, launchBrowser, menuReady, menuShown, openPage, panelText, sleep, tap, waitForState,
  withPage,
} from "./page.mjs";

const webDir = process.env.PEXIRO_WEB_DIR;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Answers requests for `file` as `how` says while `state.failing` holds.
function failRequests(page, file, how, state) {
  const bytes = fs.readFileSync(path.join(webDir, file));
  return async () => {
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (!state.failing || new URL(request.url()).pathname !== `/${file}`) {
        request.continue();
      } else if (how === "404") {
        request.respond({ status: 404, contentType: "text/plain", body: "not here" });
      } else if (how === "network") {
        request.abort("connectionreset");
      } else if (how === "cut off") {
        request.respond({ status: 200, contentType: "application/octet-stream",
                          body: bytes.subarray(0, bytes.length >> 1) });
      }
    });
  };
}

test("a failed download offers a retry", async () => {
  const cases = [
    ["pexiro.files.json", "404", /answered 404/],
    ["pexiro.data", "404", /answered 404/],
    ["pexiro.data", "network", /network failed/],
    ["pexiro.data", "cut off", /incomplete/],
    ["pexiro.data.js", "404", /answered 404/],
    ["pexiro.js", "cut off", /incomplete/],
    ["pexiro.wasm", "network", /network failed/],
  ];
  for (const [file, how, reason] of cases) {
    await withPage(browser, webDir, async (context, url) => {
      const state = { failing: true };
      const page = await context.newPage();
      page.problems = [];
      page.on("pageerror", (error) => page.problems.push(`page: ${error.message}`));
      await failRequests(page, file, how, state)();
      await page.goto(url + "pexiro.html");
      await page.waitForFunction(() => !document.getElementById("panel").hidden, { timeout: 20000 });
      const text = await panelText(page);
      assert.ok(text.includes(file) && reason.test(text), `${file} ${how}: "${text}"`);
      assert.equal(await page.evaluate(() => !!window.Module.calledRun), false, `${file} ${how}`);

      state.failing = false;
      await page.click("#panel-button");
      await waitForState(page, `the main menu after ${file} ${how}`, menuShown, 30);
      assert.deepEqual(page.problems, [], `${file} ${how}`);
    });
  }
});

test("plays offline on a second visit", async () => {
  await withPage(browser, webDir, async (context, url, server) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuShown);
    // The service worker has stored the build once it controls the page.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                               { timeout: 20000 });
    server.stop();
    await sleep(0.3);
    await page.reload();
    page.problems = [];
    await waitForState(page, "the main menu offline", menuReady, 30);
    await tap(page, 320, 568);
    await sleep(1);
    await tap(page, 106, 866);
    await waitForState(page, "level 1 offline", (s) => at(s.scene, `${board}.#1`) !== undefined);
    assert.deepEqual(page.problems, []);
  });
});

test("installable with its icons", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    const found = await page.evaluate(async () => {
      const link = (rel) => document.querySelector(`link[rel="${rel}"]`).href;
      const manifestUrl = link("manifest");
      const manifest = await (await fetch(manifestUrl)).json();
      // Each icon's PNG size, from its header.
      const sizeOf = async (href) => {
        const response = await fetch(new URL(href, manifestUrl));
        const header = new DataView(await response.arrayBuffer());
        return response.ok ? `${header.getUint32(16)}x${header.getUint32(20)}` : response.status;
      };
      const icons = [];
      for (const icon of manifest.icons) icons.push([icon.sizes, await sizeOf(icon.src)]);
      return {
        manifest, icons,
        theme: document.querySelector('meta[name="theme-color"]').content,
        favicon: await sizeOf(link("icon")),
        touch: await sizeOf(link("apple-touch-icon")),
      };
    });
    assert.equal(found.manifest.name, "Pexiro");
    assert.equal(found.manifest.orientation, "portrait");
    assert.equal(found.manifest.theme_color, found.theme);
    for (const [declared, actual] of found.icons) assert.equal(actual, declared);
    const declared = found.icons.map(([size]) => Number(size.split("x")[0]));
    assert.ok(declared.includes(16) && declared.includes(512), `icons: ${declared}`);
    assert.equal(found.favicon, "32x32");
    assert.equal(found.touch, "256x256");
    assert.deepEqual(page.problems, []);
  });
});

test("the Chinese fonts only for a Chinese player", async () => {
  for (const [language, chinese] of [["en-US", false], ["fr", false], ["zh-TW", true], ["zh", true]]) {
    await withPage(browser, webDir, async (context, url) => {
      const requested = [];
      const page = await openPage(context, url, null, (p) => {
        p.on("request", (request) => requested.push(new URL(request.url()).pathname));
        return p.evaluateOnNewDocument((first) => {
          Object.defineProperty(navigator, "languages", { get: () => [first, "en"] });
          Object.defineProperty(navigator, "language", { get: () => first });
        }, language);
      });
      await waitForState(page, "the main menu", menuShown);
      assert.equal(requested.includes("/pexiro-cjk.data"), chinese, `${language}: ${requested}`);
      const fonts = await page.evaluate(() => ["SC", "TC"].map(
        (script) => Module.FS.analyzePath(`/res/font/NotoSansCJK-${script}-Subset.otf`).exists));
      assert.deepEqual(fonts, [chinese, chinese], language);
      assert.deepEqual(page.problems, [], language);
    });
  }
});

test("a loading bar until the first frame", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url, null, async (p) => {
      // 10 Mbit/s: the download takes a few seconds.
      const client = await p.createCDPSession();
      await client.send("Network.emulateNetworkConditions", {
        offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8,
      });
      await p.evaluateOnNewDocument(() => {
        window.barWidths = [];
        document.addEventListener("DOMContentLoaded", () => {
          const bar = document.getElementById("bar");
          new MutationObserver(() => window.barWidths.push(parseFloat(bar.style.width)))
            .observe(bar, { attributes: true });
        });
      });
    });
    const title = await page.$eval("#loading", (box) => [box.textContent, !box.hidden]);
    assert.deepEqual(title, ["Pexiro", true]);
    await waitForState(page, "the splash", (s) => s.frame > 0, 30);
    await page.waitForFunction(() => document.getElementById("loading").hidden, { timeout: 5000 });
    const widths = await page.evaluate(() => window.barWidths);
    assert.ok(widths.some((w) => w > 5 && w < 95), `no step between: ${widths}`);
    assert.deepEqual(widths, [...widths].sort((a, b) => a - b), "the bar went back");
    assert.equal(widths[widths.length - 1], 100);
    assert.deepEqual(page.problems, []);
  });
});
