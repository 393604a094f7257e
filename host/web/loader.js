// Downloads the game before it starts, with a progress bar, and shows what
// failed with a retry button instead of a black page.
//
// pexiro.files.json (written by the build) lists the game's files with their
// sizes and SHA-256. Those a player needs (the Chinese fonts' package only
// for a Chinese player) are fetched here and checked against it, so a
// cut-off download never starts the game with missing texts; the data
// packages' loaders and the program take theirs from memory
// (Module.getPreloadedPackage, Module.wasmBinary), and the scripts run from
// the checked bytes.
"use strict";

var PexiroLoader = (function () {
  var MANIFEST = "pexiro.files.json";

  // The game's language comes from the browser's first language (emscripten
  // sets LANG from it); only Chinese needs the Chinese fonts.
  function needsChineseFonts() {
    var first = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    return /^zh\b/i.test(first);
  }

  // The scripts in the order they run: the data packages before the program.
  function scriptsFor(chinese) {
    return ["pexiro.data.js"].concat(chinese ? ["pexiro-cjk.data.js"] : [], "pexiro.js");
  }
  function filesFor(chinese) {
    return ["pexiro.data", "pexiro.wasm"].concat(chinese ? ["pexiro-cjk.data"] : [],
                                                 scriptsFor(chinese));
  }

  function LoadError(file, reason) {
    this.file = file;
    this.reason = reason;
  }

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
      return (b < 16 ? "0" : "") + b.toString(16);
    }).join("");
  }

  // Reads `response` whole, reporting each chunk's size to `progress`.
  function readBody(response, progress) {
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (buffer) {
        progress(buffer.byteLength);
        return buffer;
      });
    }
    var reader = response.body.getReader();
    var chunks = [];
    var length = 0;
    function next() {
      return reader.read().then(function (part) {
        if (part.done) {
          var whole = new Uint8Array(length);
          var at = 0;
          chunks.forEach(function (chunk) { whole.set(chunk, at); at += chunk.length; });
          return whole.buffer;
        }
        chunks.push(part.value);
        length += part.value.length;
        progress(part.value.length);
        return next();
      });
    }
    return next();
  }

  // The file's bytes, checked against the manifest's size and hash.
  function download(file, expected, progress) {
    return fetch(file).catch(function () {
      throw new LoadError(file, "the network failed");
    }).then(function (response) {
      if (!response.ok) {
        throw new LoadError(file, "the server answered " + response.status +
                                  (response.statusText ? " " + response.statusText : ""));
      }
      return readBody(response, progress).catch(function () {
        throw new LoadError(file, "the download broke off");
      });
    }).then(function (buffer) {
      if (buffer.byteLength !== expected.size) {
        throw new LoadError(file, "it arrived incomplete (" + buffer.byteLength + " of " +
                                  expected.size + " bytes)");
      }
      if (!(window.crypto && crypto.subtle && expected.sha256)) return buffer;
      return crypto.subtle.digest("SHA-256", buffer).then(function (digest) {
        if (hex(digest) !== expected.sha256) throw new LoadError(file, "it arrived damaged");
        return buffer;
      });
    });
  }

  // Runs checked script bytes, in the page's global scope.
  function runScript(file, buffer) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement("script");
      var url = URL.createObjectURL(new Blob([buffer], { type: "text/javascript" }));
      script.src = url;
      script.onload = function () { URL.revokeObjectURL(url); resolve(); };
      script.onerror = function () {
        URL.revokeObjectURL(url);
        script.remove();
        reject(new LoadError(file, "it could not be run"));
      };
      document.body.appendChild(script);
    });
  }

  function fetchManifest() {
    return fetch(MANIFEST, { cache: "no-cache" }).catch(function () {
      throw new LoadError(MANIFEST, "the network failed");
    }).then(function (response) {
      if (!response.ok) throw new LoadError(MANIFEST, "the server answered " + response.status);
      return response.json().catch(function () {
        throw new LoadError(MANIFEST, "it arrived damaged");
      });
    });
  }

  // A loader for `Module`: start() resolves once the scripts ran, or rejects
  // with a LoadError; started again after a failure, it fetches only what is
  // still missing. `onProgress(fraction)` follows the downloads.
  function create(Module, onProgress) {
    var chinese = needsChineseFonts();
    var SCRIPTS = scriptsFor(chinese);
    var FILES = filesFor(chinese);
    var manifest = null;
    var buffers = {};
    var received = {};
    var scriptsRun = 0;

    function progress() {
      var bytes = 0;
      var total = 0;
      FILES.forEach(function (file) {
        var size = manifest.files[file].size;
        total += size;
        bytes += buffers[file] ? size : Math.min(size, received[file] || 0);
      });
      onProgress(total > 0 ? bytes / total : 0);
    }

    function fetchMissing() {
      return Promise.all(FILES.map(function (file) {
        if (buffers[file]) return null;
        received[file] = 0;
        return download(file, manifest.files[file], function (bytes) {
          received[file] += bytes;
          progress();
        }).then(function (buffer) {
          buffers[file] = buffer;
          progress();
        });
      }));
    }

    function runScripts() {
      if (scriptsRun === SCRIPTS.length) return null;
      var file = SCRIPTS[scriptsRun];
      return runScript(file, buffers[file]).then(function () {
        scriptsRun += 1;
        return runScripts();
      });
    }

    function start() {
      var ready = manifest ? Promise.resolve(manifest) : fetchManifest();
      return ready.then(function (files) {
        manifest = files;
        progress();
        return fetchMissing();
      }).then(function () {
        Module.wasmBinary = buffers["pexiro.wasm"];
        Module.getPreloadedPackage = function (name) { return buffers[name]; };
        return runScripts();
      }).then(function () {
        buffers = {};  // the file system and the program have their copies
      });
    }

    return {
      start: start,
      version: function () { return manifest && manifest.version; },
    };
  }

  return { create: create, LoadError: LoadError };
})();
