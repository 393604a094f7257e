// The page around the game: downloads it (loader.js), waits for this tab's
// turn to play (tabs.js), fills /data from IndexedDB (store.js) and starts
// it; then passes the page's events to the game: the first gesture (sound),
// the back button (history.js), keys (keys.js), hiding and showing.
"use strict";

(function () {
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var bar = document.getElementById("bar");
  var panel = document.getElementById("panel");
  var panelText = document.getElementById("panel-text");
  var panelButton = document.getElementById("panel-button");
  var note = document.getElementById("note");
  var fullscreenButton = document.getElementById("fullscreen");

  var yielded = false;  // another tab plays now
  var ended = false;
  var unloading = false;
  // Before the game's own listeners, which quit it.
  window.addEventListener("beforeunload", function () { unloading = true; });
  window.addEventListener("pagehide", function () { unloading = true; });
  // Back on the page from the browser's cache after the game ended: it
  // starts anew.
  window.addEventListener("pageshow", function (event) {
    unloading = false;
    if (event.persisted && ended) location.reload();
  });

  var panelShows = null;  // what the panel tells: "tab", "load", "ended", "gpu"
  function showPanel(kind, text, button, action) {
    panelShows = kind;
    panelText.textContent = text;
    panelButton.textContent = button || "";
    panelButton.hidden = !button;
    panelButton.onclick = action || null;
    panel.hidden = false;
  }
  function hidePanel(kind) {
    if (kind && kind !== panelShows) return;
    panel.hidden = true;
    panelShows = null;
  }

  PexiroStore.onNote(function (text) {
    note.textContent = text || "";
    note.hidden = !text;
  });

  // The game's lines on stdout: the level loader's "_level:N" trace is for
  // the desktop's logs only.
  function print(text) {
    if (!/^_level:-?\d+$/.test(text)) console.log(text);
  }

  var Module = window.Module = {
    canvas: canvas,
    print: print,
    printErr: function (text) { console.warn(text); },
    onFirstFrame: function () {
      window.pexiroFirstFrameAt = performance.now();
      loading.hidden = true;
    },
    onEnded: function () {
      ended = true;
      // Closing or reloading the page ends the game too (SDL quits before
      // the page unloads): only an ending of the player's own leaves.
      if (!unloading) pageHistory.leave();
    },
    onAbort: function () {
      loading.hidden = true;
      showPanel("ended", "The game stopped unexpectedly.", "Reload", function () { location.reload(); });
    },
    pexiroPersist: function () { PexiroStore.save(Module.FS); },
  };
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  function running() {
    return !!Module.calledRun && !ended;
  }
  function whenRunning(call) {
    if (running()) call();
  }

  // This tab's turn, then the stored files: /data is filled before main.
  var turn = PexiroTabs.play({
    waiting: function (takeOver) {
      showPanel("tab", "The game is open in another tab.", "Play here", function () {
        hidePanel("tab");
        takeOver();
      });
    },
    giveUp: function () {
      yielded = true;
      applySound();
      whenRunning(function () {
        Module._pexiro_page_visibility(1);
        Module.pauseMainLoop();
      });
      showPanel("tab", "The game is now played in another tab.", "Play here",
                PexiroTabs.reloadToPlay);
      return PexiroStore.flush().then(function () { PexiroStore.hold(); });
    },
  });
  var stored = turn.then(function () {
    hidePanel("tab");  // the other tab closed
    return PexiroStore.read();
  });
  Module.preRun = [function () {
    var FS = Module.FS;
    FS.mkdir("/data");
    Module.addRunDependency("pexiro-record");
    stored.then(function (found) {
      Object.keys(found.files).forEach(function (path) {
        FS.writeFile(path, found.files[path]);
      });
      Module.removeRunDependency("pexiro-record");
    });
  }];

  // Sound may start with the first tap, click or key.
  var gestures = ["pointerdown", "touchstart", "keydown"];
  function firstGesture() {
    if (!running()) return;
    Module._pexiro_page_gesture();
    gestures.forEach(function (type) { window.removeEventListener(type, firstGesture, true); });
  }
  gestures.forEach(function (type) { window.addEventListener(type, firstGesture, true); });
  canvas.addEventListener("pointerdown", function () { canvas.focus(); });

  // The game asks "Leave the game?": its exit alert is on the main layer.
  var EXIT_ALERT_TAG = 26;
  function askingToLeave() {
    if (!running()) return false;
    var scene = window.pexiro.state().scene || {};
    var layer = (scene.children || []).find(function (c) { return c.class === "StartLayer"; });
    return !!layer && (layer.children || []).some(function (c) { return c.tag === EXIT_ALERT_TAG; });
  }
  var pageHistory = PexiroHistory.install(function () {
    whenRunning(function () { Module._pexiro_page_back(); });
  }, askingToLeave);

  // The audio context runs while the game sounds (it tells, SoundSleep.cpp)
  // and the page shows and plays: a hidden page is the game in the
  // background. Suspending and resuming are queued by the context in the
  // order asked, so each change is asked for as it comes.
  var sound = { awake: true, hidden: false, running: true };
  function applySound() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    var run = sound.awake && !sound.hidden && !yielded;
    if (!audio || audio.state === "closed" || run === sound.running) return;
    sound.running = run;
    (run ? audio.resume() : audio.suspend()).catch(function () {});
  }
  Module.pexiroSoundAwake = function (awake) {
    sound.awake = awake;
    applySound();
  };
  function setHidden(hidden) {
    sound.hidden = hidden;
    applySound();
    if (yielded) return;
    whenRunning(function () { Module._pexiro_page_visibility(hidden ? 1 : 0); });
  }
  document.addEventListener("visibilitychange", function () { setHidden(document.hidden); });
  window.addEventListener("pagehide", function () { setHidden(true); });
  window.addEventListener("pageshow", function () { setHidden(document.hidden); });

  // A lost WebGL context takes every texture of the game with it, and SDL's
  // renderer cannot be made again on this canvas without losing the
  // canvas's input handlers: when the browser gives the context back, the
  // page keeps what is saved and starts the game again (the board in play
  // is not kept, as after a reload).
  var PANEL_LOST = "The game's pictures were lost by the browser. It starts again when they are back.";
  function startAgain() { location.reload(); }
  canvas.addEventListener("webglcontextlost", function (event) {
    event.preventDefault();  // asks the browser for the context back
    if (running()) showPanel("gpu", PANEL_LOST, "Start again", startAgain);
  });
  canvas.addEventListener("webglcontextrestored", function () {
    if (!running()) return;
    PexiroStore.flush().then(startAgain, startAgain);
  });

  // Fullscreen: the button, Alt+Enter; F11 stays the browser's.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
    canvas.focus();
  }
  fullscreenButton.hidden = !document.fullscreenEnabled;
  fullscreenButton.addEventListener("click", toggleFullscreen);
  PexiroKeys.install(toggleFullscreen);

  // The download, with what failed and a retry button.
  var loader = PexiroLoader.create(Module, function (fraction) {
    bar.style.width = (100 * fraction).toFixed(1) + "%";
  });
  function load() {
    hidePanel("load");
    loader.start().then(function () {
      canvas.focus();
      if ("serviceWorker" in navigator && loader.version()) {
        navigator.serviceWorker.register("sw.js?v=" + loader.version()).catch(function (error) {
          console.warn("pexiro: works online only (" + error + ")");
        });
      }
    }, function (error) {
      if (!(error instanceof PexiroLoader.LoadError)) throw error;
      showPanel("load", "The game could not be loaded: " + error.file + " failed (" + error.reason + ").",
                "Try again", load);
    });
  }
  load();

  // For tests and the budgets: the state dump and design points on the page.
  window.pexiro = {
    state: function () { return JSON.parse(Module.UTF8ToString(Module._pexiro_page_state())); },
    point: function (x, y) { return JSON.parse(Module.UTF8ToString(Module._pexiro_page_point(x, y))); },
    persisted: function () { return PexiroStore.persisted(); },
    completeReward: function () { Module._pexiro_page_reward(); },
    redraw: function () { Module._pexiro_page_redraw(); },
    running: function () { return !!Module.calledRun; },
  };
})();
