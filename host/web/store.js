// The writable folder /data kept in the page's IndexedDB.
//
// read() fetches the stored files before the game starts; the page writes
// them into /data. After every save the game calls Module.pexiroPersist(),
// which copies the folder back in one transaction, so a tab closed meanwhile
// keeps the old record or the new one. The stored layout is the one older
// pages wrote (database "/data", object store FILE_DATA keyed by path,
// values {timestamp, mode, contents}), so their progress is read.
//
// Every way a write can end (complete, error, abort, a refused or blocked
// database, a full disk, no answer at all) ends the copy: a failed copy is
// tried again with the next save or after a pause, and the page shows a note
// until a copy succeeds. The progress record is merged with the stored one
// (record.js) so that a write never loses a solved level or a hint that
// another tab stored meanwhile.
"use strict";

var PexiroStore = (function () {
  var DB_NAME = "/data";
  var DB_VERSION = 21;
  var STORE = "FILE_DATA";
  var FOLDER = "/data";
  var RECORD = "/data/pexiro.dat";
  var WRITE_TIMEOUT_MS = 10000;
  var RETRY_MAX_MS = 30000;

  var NOTE_NONE = "This browser keeps no progress: the game plays, but what you solve is lost when the page closes.";
  var NOTE_FAILED = "Progress could not be saved just now. The game keeps trying.";
  var NOTE_UNREAD = "Saved progress could not be read. New progress is still saved.";

  var state = {
    db: null,
    base: null,       // the record as this tab's game last read or stored it
    writing: false,
    pending: false,   // a save waits for the copy in progress, or for a retry
    held: false,      // another tab plays: nothing is written any more
    failures: 0,
    retryTimer: null,
    copies: 0,
    idle: [],         // flush() callers waiting for the copies to end
    note: function () {},
    FS: null,         // the game's file system, once it saved
  };

  function factory() {
    try {
      return window.indexedDB || null;
    } catch (error) {
      return null;  // some private windows throw on the mere access
    }
  }

  function available() {
    return factory() !== null;
  }

  // Opens (once) the database; resolves to it, rejects with the reason.
  function connect() {
    if (state.db) return Promise.resolve(state.db);
    return new Promise(function (resolve, reject) {
      var request;
      try {
        request = factory().open(DB_NAME, DB_VERSION);
      } catch (error) {
        reject(error);
        return;
      }
      request.onupgradeneeded = function () {
        var db = request.result;
        var files = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
                                                        : db.createObjectStore(STORE);
        if (!files.indexNames.contains("timestamp")) {
          files.createIndex("timestamp", "timestamp", { unique: false });
        }
      };
      request.onsuccess = function () {
        var db = request.result;
        // Another page upgrading the database, or the browser closing it
        // (storage cleared): the next copy opens it again.
        db.onversionchange = function () { db.close(); if (state.db === db) state.db = null; };
        db.onclose = function () { if (state.db === db) state.db = null; };
        state.db = db;
        resolve(db);
      };
      request.onerror = function (event) {
        event.preventDefault();
        reject(request.error || new Error("IndexedDB refused the database"));
      };
      request.onblocked = function () {
        reject(new Error("IndexedDB is blocked by another page"));
      };
    });
  }

  // Runs `fill(store)` in one transaction; resolves to null once it is
  // committed, or to the reason it is not. Settles exactly once.
  function transact(mode, fill) {
    return new Promise(function (resolve) {
      var settled = false;
      var timer = setTimeout(function () { end(new Error("IndexedDB did not answer")); },
                             WRITE_TIMEOUT_MS);
      function end(error) {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        if (error && state.db) {
          // A fresh connection for the next try.
          try { state.db.close(); } catch (ignored) { /* closed already */ }
          state.db = null;
        }
        resolve(error || null);
      }
      connect().then(function (db) {
        var transaction;
        try {
          transaction = db.transaction([STORE], mode);
        } catch (error) {
          end(error);
          return;
        }
        transaction.oncomplete = function () { end(null); };
        transaction.onerror = function () { end(transaction.error || new Error("IndexedDB error")); };
        transaction.onabort = function () {
          end(transaction.error || new Error("the IndexedDB write was aborted"));
        };
        try {
          fill(transaction.objectStore(STORE), function (error) {
            try { transaction.abort(); } catch (ignored) { /* already ended */ }
            end(error);
          });
        } catch (error) {
          try { transaction.abort(); } catch (ignored) { /* already ended */ }
          end(error);
        }
      }, end);
    });
  }

  // The stored files under /data: resolves to { files: {path: bytes} }, with
  // `error` set when they could not be read.
  function read() {
    if (!available()) {
      state.note(NOTE_NONE);
      return Promise.resolve({ files: {}, error: new Error("no IndexedDB") });
    }
    var files = {};
    return transact("readonly", function (store, fail) {
      var cursor = store.openCursor();
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (!at) return;
        var value = at.value;
        if (typeof at.key === "string" && at.key.indexOf(FOLDER + "/") === 0 &&
            value && value.contents) {
          files[at.key] = new Uint8Array(value.contents);
        }
        try { at.continue(); } catch (error) { fail(error); }
      };
    }).then(function (error) {
      if (error) {
        console.warn("pexiro: saved progress could not be read (" + error + ")");
        state.note(NOTE_UNREAD);
        files = {};
      }
      state.base = files[RECORD] || null;
      return { files: files, error: error };
    });
  }

  // The files in /data now.
  function snapshot(FS) {
    var files = {};
    FS.readdir(FOLDER).forEach(function (name) {
      if (name === "." || name === "..") return;
      var path = FOLDER + "/" + name;
      var stat = FS.stat(path);
      if (FS.isFile(stat.mode)) files[path] = { mode: stat.mode, contents: FS.readFile(path) };
    });
    return files;
  }

  function write(files) {
    var base = state.base;
    return transact("readwrite", function (store, fail) {
      var keys = store.getAllKeys();
      var stored = store.get(RECORD);
      stored.onsuccess = function () {
        try {
          var now = new Date();
          Object.keys(files).forEach(function (path) {
            var contents = files[path].contents;
            if (path === RECORD) {
              var theirs = stored.result && stored.result.contents;
              contents = PexiroRecord.merge(contents, base,
                                            theirs ? new Uint8Array(theirs) : null);
            }
            store.put({ timestamp: now, mode: files[path].mode, contents: contents }, path);
          });
          (keys.result || []).forEach(function (key) {
            if (typeof key === "string" && key.indexOf(FOLDER + "/") === 0 && !files[key]) {
              store.delete(key);
            }
          });
        } catch (error) {
          fail(error);
        }
      };
    });
  }

  function wakeFlushes() {
    var waiting = state.idle;
    state.idle = [];
    waiting.forEach(function (resolve) { resolve(); });
  }

  function settle() {
    if (!state.writing && !state.pending) wakeFlushes();
  }

  function copy(FS) {
    if (state.held) {
      state.pending = false;
      settle();
      return;
    }
    if (state.writing) {
      state.pending = true;
      return;
    }
    if (state.retryTimer !== null) {
      clearTimeout(state.retryTimer);
      state.retryTimer = null;
    }
    state.pending = false;
    state.writing = true;
    var files;
    try {
      files = snapshot(FS);
    } catch (error) {
      files = null;
      finish(FS, null, error);
      return;
    }
    write(files).then(function (error) { finish(FS, files, error); });
  }

  function finish(FS, files, error) {
    state.writing = false;
    state.copies += 1;
    if (error) {
      state.failures += 1;
      console.warn("pexiro: progress could not be saved (" + error + "); trying again");
      state.note(NOTE_FAILED);
      state.pending = true;
      var pause = Math.min(RETRY_MAX_MS, 500 * Math.pow(2, state.failures - 1));
      if (!state.held) {
        state.retryTimer = setTimeout(function () {
          state.retryTimer = null;
          copy(FS);
        }, pause);
      }
      // A flush (another tab taking over) waits for one attempt only.
      wakeFlushes();
      return;
    }
    if (state.failures > 0) state.note(null);
    state.failures = 0;
    if (files && files[RECORD]) state.base = files[RECORD].contents;
    if (state.pending) copy(FS);
    else settle();
  }

  return {
    available: available,
    read: read,
    // After a save of the game's: copies /data to IndexedDB.
    save: function (FS) {
      if (!available()) return;
      state.FS = FS;
      copy(FS);
    },
    // True when every save so far has reached IndexedDB (or there is none).
    persisted: function () {
      return !available() || (!state.writing && !state.pending);
    },
    // Resolves once the copy in progress (and one that waits) has ended; a
    // copy waiting for its retry starts now.
    flush: function () {
      return new Promise(function (resolve) {
        state.idle.push(resolve);
        if (state.pending && !state.writing && state.FS) copy(state.FS);
        else settle();
      });
    },
    // Another tab plays from now on: this one writes nothing more.
    hold: function () {
      state.held = true;
      if (state.retryTimer !== null) clearTimeout(state.retryTimer);
      state.retryTimer = null;
    },
    onNote: function (show) { state.note = show; },
    copies: function () { return state.copies; },
  };
})();
