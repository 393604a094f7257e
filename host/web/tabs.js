// One tab plays at a time. The playing tab holds the Web Lock "pexiro-play";
// a second tab waits for it and offers to take over. Taking over asks the
// playing tab (BroadcastChannel "pexiro-tabs") to save and stop writing,
// then waits for its lock; a tab that does not answer in time loses the
// lock anyway. Without Web Locks every tab plays, and the record's merge
// keeps what each of them solved.
"use strict";

var PexiroTabs = (function () {
  var LOCK = "pexiro-play";
  var CHANNEL = "pexiro-tabs";
  var TAKE_OVER_WAIT_MS = 4000;
  var RELOAD_GRACE_MS = 1500;
  var TAKING_OVER = "pexiro-take-over";  // sessionStorage: a reload that takes over

  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(CHANNEL) : null;

  // Resolves once this tab plays. `ui.waiting(takeOver)` is called when
  // another tab plays (the promise may still resolve without takeOver(),
  // when that tab closes); `ui.giveUp()` (returning a promise) when another
  // tab takes over from this one: it saves and stops writing.
  function play(ui) {
    var locks = navigator.locks;
    if (!locks) return Promise.resolve();
    var release = null;  // ends this tab's hold on the lock
    function giveUp() {
      if (!release) return;
      var done = release;
      release = null;
      Promise.resolve(ui.giveUp()).then(function () { done(); });
    }
    if (channel) {
      channel.onmessage = function (event) {
        if (event.data === "take-over") giveUp();
      };
    }
    return new Promise(function (resolve) {
      var queued = new AbortController();
      var asking = null;
      // A lock stolen later by another tab means giving up at once.
      function ask(options) {
        var granted = false;
        locks.request(LOCK, options, function () {
          granted = true;
          clearTimeout(asking);
          resolve();
          return new Promise(function (done) { release = done; });
        }).catch(function () {
          if (!granted) return;  // withdrawn before it was granted
          release = null;
          Promise.resolve(ui.giveUp());
        });
      }
      function takeOver() {
        clearTimeout(asking);
        if (channel) channel.postMessage("take-over");
        setTimeout(function () {
          if (release) return;
          queued.abort();
          ask({ steal: true });
        }, TAKE_OVER_WAIT_MS);
      }
      // The lock in the queue: granted at once when no tab plays, soon when
      // this tab reloads (its old page lets go while it unloads), or when
      // the playing tab closes or gives up.
      ask({ signal: queued.signal });
      var takingOver = false;
      try {
        takingOver = sessionStorage.getItem(TAKING_OVER) === "1";
        sessionStorage.removeItem(TAKING_OVER);
      } catch (ignored) { /* no session storage: ask */ }
      if (takingOver) {
        takeOver();
      } else {
        asking = setTimeout(function () { ui.waiting(takeOver); }, RELOAD_GRACE_MS);
      }
    });
  }

  // Reloads the page so that it takes over from the tab that plays now.
  function reloadToPlay() {
    try { sessionStorage.setItem(TAKING_OVER, "1"); } catch (ignored) { /* it asks again */ }
    location.reload();
  }

  return { play: play, reloadToPlay: reloadToPlay };
})();
