// The writable folder on IndexedDB (prepended to pexiro.js).
//
// Before main runs, /data is mounted on IndexedDB and filled from it, so the
// splash reads the saved record. After each save the game's C++ side calls
// Module.pexiroPersist(), which copies the folder back; IndexedDB writes one
// copy in a single transaction, so a tab closed meanwhile keeps the old
// record or the new one. A copy asked for while one runs follows it.
var pexiroStore = { copying: false, again: false, copies: 0 };

Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("pexiro-data");
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn("pexiro: saved progress could not be read (" + error + "); starting without it");
    }
    removeRunDependency("pexiro-data");
  });
});

Module["pexiroPersist"] = function () {
  if (pexiroStore.copying) {
    pexiroStore.again = true;
    return;
  }
  pexiroStore.copying = true;
  FS.syncfs(false, function (error) {
    if (error) {
      console.warn("pexiro: progress could not be saved in this browser (" + error + ")");
    }
    pexiroStore.copying = false;
    pexiroStore.copies += 1;
    if (pexiroStore.again) {
      pexiroStore.again = false;
      Module["pexiroPersist"]();
    }
  });
};

// True when every save so far has reached IndexedDB.
Module["pexiroPersisted"] = function () {
  return !pexiroStore.copying && !pexiroStore.again;
};
