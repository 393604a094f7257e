// Progress that is never lost, in headless Chromium: a browser without
// IndexedDB still plays, a failed IndexedDB write is tried again until the
// level solved before it is kept, one tab plays at a time (a second takes
// over only after the first saved what it had, or starts when the first
// closes), and a save merges with what another page stored meanwhile.
// Run by CTest (label web) with node --test --test-name-pattern=NAME.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  at, launchBrowser, levelList, menuReady, menuShown, noteText, openPage, panelText, solveLevel1, tap,
  waitForState, withPage,
} from "./page.mjs";

const webDir = process.env.PEXIRO_WEB_DIR;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test("starts without IndexedDB", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url, null, (p) => p.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", { configurable: true, value: undefined });
    }));
    await waitForState(page, "the main menu", menuReady);
    assert.match(await noteText(page), /keeps no progress/);
    await tap(page, 320, 568);
    await waitForState(page, "the level screen", (s) => at(s.scene, "@StartLayer.#1") !== undefined);
    assert.equal(await page.evaluate(() => window.pexiro.persisted()), true);
    assert.deepEqual(page.problems, []);
  });
});

// IndexedDB made to fail its next `window.pexiroFailWrites` write
// transactions, each in the way `fault` names; window.pexiroNotes collects
// every note the page showed.
function injectWriteFaults(fault) {
  const transaction = IDBDatabase.prototype.transaction;
  window.pexiroFailWrites = 0;
  IDBDatabase.prototype.transaction = function (stores, mode) {
    const made = transaction.apply(this, arguments);
    if (mode !== "readwrite" || window.pexiroFailWrites <= 0) return made;
    window.pexiroFailWrites -= 1;
    if (fault === "abort") {
      queueMicrotask(() => made.abort());
    } else if (fault === "request error") {
      const store = made.objectStore(stores[0]);
      store.add(1, "/fault");
      store.add(2, "/fault");  // ConstraintError: the key exists
    } else if (fault === "full disk") {
      made.objectStore = () => { throw new DOMException("the disk is full", "QuotaExceededError"); };
    }
    return made;
  };
  window.pexiroNotes = [];
  document.addEventListener("DOMContentLoaded", () => {
    const note = document.getElementById("note");
    new MutationObserver(() => {
      if (!note.hidden) window.pexiroNotes.push(note.textContent);
    }).observe(note, { attributes: true, childList: true });
  });
}

for (const fault of ["abort", "request error", "full disk"]) {
  test(`a failed save is tried again: ${fault}`, async () => {
    await withPage(browser, webDir, async (context, url) => {
      const page = await openPage(context, url, null,
                                  (p) => p.evaluateOnNewDocument(injectWriteFaults, fault));
      await solveLevel1(page, () => page.evaluate(() => { window.pexiroFailWrites = 2; }));
      await page.waitForFunction(() => window.pexiroFailWrites === 0, { timeout: 10000 });
      await page.waitForFunction(() => window.pexiro.persisted(), { timeout: 15000 });
      const notes = await page.evaluate(() => window.pexiroNotes);
      assert.ok(notes.some((text) => /could not be saved/.test(text)), `notes: ${notes}`);
      assert.equal(await noteText(page), null, "the note goes once a save succeeds");
      assert.deepEqual(page.problems, []);

      await page.reload();
      assert.equal(await levelList(page), "Easy - 2% completed");
    });
  });
}

test("two tabs play one at a time", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const first = await openPage(context, url, null,
                                 (p) => p.evaluateOnNewDocument(injectWriteFaults, "abort"));
    await waitForState(first, "the main menu", menuReady);
    const second = await openPage(context, url);
    await second.waitForFunction(() => !document.getElementById("panel").hidden, { timeout: 10000 });
    assert.match(await panelText(second), /open in another tab/);
    assert.equal(await second.evaluate(() => window.pexiro.running()), false);

    // The first tab solves level 1 but cannot store it yet: its copy waits
    // for a retry when the second takes over. (Only the tab in front draws.)
    await first.bringToFront();
    await solveLevel1(first, () => first.evaluate(() => { window.pexiroFailWrites = 1000; }));
    await first.waitForFunction(() => window.pexiroFailWrites <= 998, { timeout: 10000 });
    await first.evaluate(() => { window.pexiroFailWrites = 0; });
    await second.bringToFront();
    await second.click("#panel-button");
    await first.waitForFunction(() => !document.getElementById("panel").hidden, { timeout: 10000 });
    assert.match(await panelText(first), /played in another tab/);
    assert.equal(await levelList(second), "Easy - 2% completed", "saved before giving up");

    // The first tab writes nothing more, whatever its game saves.
    const copies = await first.evaluate(() => PexiroStore.copies());
    await first.evaluate(() => Module.pexiroPersist());
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(await first.evaluate(() => PexiroStore.copies()), copies);
    assert.deepEqual(first.problems, []);
    assert.deepEqual(second.problems, []);
  });
});

test("a waiting tab plays once the other closes", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const first = await openPage(context, url);
    await waitForState(first, "the main menu", menuReady);
    const second = await openPage(context, url);
    await second.waitForFunction(() => !document.getElementById("panel").hidden, { timeout: 10000 });
    await first.close();
    await second.bringToFront();
    await waitForState(second, "the main menu in the second tab", menuShown, 30);
    assert.equal(await panelText(second), null);
    assert.deepEqual(second.problems, []);
  });
});

// The stored progress record's bytes, read from the page's IndexedDB.
function storedRecord(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/data", 21);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const read = open.result.transaction(["FILE_DATA"], "readonly")
        .objectStore("FILE_DATA").get("/data/pexiro.dat");
      read.onsuccess = () => {
        open.result.close();
        resolve(read.result ? [...read.result.contents] : null);
      };
      read.onerror = () => reject(read.error);
    };
  }));
}

test("a save keeps what another page stored meanwhile", async () => {
  await withPage(browser, webDir, async (context, url) => {
    const page = await openPage(context, url);
    await waitForState(page, "the main menu", menuReady);
    await page.waitForFunction(() => window.pexiro.persisted(), { timeout: 10000 });
    // An older page, which knows no lock, stores level 8 of stage 2 solved
    // and three more hints while this one plays.
    const before = await storedRecord(page);
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
      const record = new Uint8Array(bytes.length ? bytes : 228);
      const view = new DataView(record.buffer);
      view.setInt32(12, view.getInt32(12, true) + 3, true);
      record[28 + 50 + 7] = 1;
      const open = indexedDB.open("/data", 21);
      open.onsuccess = () => {
        const write = open.result.transaction(["FILE_DATA"], "readwrite");
        write.objectStore("FILE_DATA").put(
          { timestamp: new Date(), mode: 0o100644, contents: record }, "/data/pexiro.dat");
        write.oncomplete = () => { open.result.close(); resolve(); };
        write.onerror = () => reject(write.error);
      };
    }), before ?? []);
    const hintsBefore = before ? new DataView(new Uint8Array(before).buffer).getInt32(12, true) : 0;

    await solveLevel1(page);
    await page.waitForFunction(() => window.pexiro.persisted(), { timeout: 10000 });
    const after = new Uint8Array(await storedRecord(page));
    assert.equal(after[28], 1, "level 1 of this page");
    assert.equal(after[28 + 50 + 7], 1, "level 8 of stage 2 of the other page");
    // This page's two hints from the video on top of the other page's three.
    assert.equal(new DataView(after.buffer).getInt32(12, true), hintsBefore + 3 + 2);
    assert.deepEqual(page.problems, []);
  });
});
