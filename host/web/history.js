// The browser's back button as the game's back key. The page keeps exactly
// two history entries of its own, "base" under "top": a back press lands on
// base, which pushes top again and tells the game, so history never grows.
// Leaving hands the button back to the browser: back past the page when the
// tab had history before it, else to the start of the game.
"use strict";

var PexiroHistory = (function () {
  // `onBack()` is the game's back key; `asking()` tells whether the game
  // asks to leave now, when a second back press leaves.
  function install(onBack, asking) {
    var here = history.state && history.state.pexiro;
    var prior = here ? !!history.state.prior : history.length > 1;
    var leaving = false;
    if (!here) {
      history.replaceState({ pexiro: "base", prior: prior }, "");
      here = "base";
    }
    if (here === "base") history.pushState({ pexiro: "top", prior: prior }, "");

    function leave(fromBase) {
      leaving = true;
      if (prior) {
        history.go(fromBase ? -1 : -2);
      } else {
        if (fromBase) history.pushState({ pexiro: "top", prior: prior }, "");
        location.reload();
      }
    }

    window.addEventListener("popstate", function (event) {
      if (leaving || !(event.state && event.state.pexiro === "base")) return;
      if (asking()) {
        leave(true);
        return;
      }
      history.pushState({ pexiro: "top", prior: prior }, "");
      onBack();
    });

    return { leave: function () { leave(false); } };
  }

  return { install: install };
})();
