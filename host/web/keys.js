// Which keys the game takes from the browser. The game's keys reach it with
// the browser's action cancelled (no scrolling, no focus leaving the
// canvas); every other key goes to the browser alone (reload, find, zoom,
// the address bar, developer tools). Alt+Enter switches fullscreen.
"use strict";

var PexiroKeys = (function () {
  var PLAIN = {
    Escape: true, ArrowUp: true, ArrowDown: true, ArrowLeft: true, ArrowRight: true,
    Tab: true, Enter: true, NumpadEnter: true, Space: true, PageUp: true, PageDown: true,
    KeyH: true, KeyP: true, Backspace: true, Delete: true, F1: true,
    Digit0: true, Digit1: true, Digit2: true, Digit3: true, Digit4: true,
    Numpad0: true, Numpad1: true, Numpad2: true, Numpad3: true, Numpad4: true,
  };
  var MODIFIERS = {
    ShiftLeft: true, ShiftRight: true, ControlLeft: true, ControlRight: true,
    AltLeft: true, AltRight: true, MetaLeft: true, MetaRight: true,
  };

  // "game", "modifier" (the game follows it, the browser keeps it) or
  // "browser".
  function owner(event) {
    var code = event.code;
    if (MODIFIERS[code]) return "modifier";
    var command = event.ctrlKey || event.metaKey;
    if (command && !event.altKey) {
      // Undo and redo.
      if (code === "KeyZ" || (code === "KeyY" && !event.shiftKey)) return "game";
      return "browser";
    }
    if (event.altKey) return "browser";
    return PLAIN[code] ? "game" : "browser";
  }

  // Filters the keys before the game's own listener on window sees them.
  // `toggleFullscreen` runs for Alt+Enter.
  function install(toggleFullscreen) {
    function filter(event) {
      if (event.altKey && !event.ctrlKey && event.code === "Enter") {
        if (event.type === "keydown" && !event.repeat) toggleFullscreen();
        event.preventDefault();
        event.stopPropagation();
        return;
      }
      var who = owner(event);
      if (who === "game") event.preventDefault();
      else if (who === "browser" && event.type !== "keyup") event.stopPropagation();
    }
    ["keydown", "keypress", "keyup"].forEach(function (type) {
      document.addEventListener(type, filter, true);
    });
  }

  return { install: install, owner: owner };
})();
