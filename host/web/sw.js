// The page's service worker: keeps one build's files for offline play.
//
// The page registers it as sw.js?v=VERSION (pexiro.files.json's version), so
// a new build is a new worker: it stores that build's files in a cache of
// its own, takes over and drops the older caches. Requests go to the network
// first and fall back to the cache, so an online page is always one build
// and an offline one is the last build stored whole.
"use strict";

var VERSION = new URL(self.location.href).searchParams.get("v") || "unversioned";
var CACHE = "pexiro-" + VERSION;
var PREFIX = "pexiro-";

self.addEventListener("install", function (event) {
  event.waitUntil(
    fetch("pexiro.files.json", { cache: "no-cache" }).then(function (response) {
      if (!response.ok) throw new Error("pexiro.files.json: " + response.status);
      return response.json();
    }).then(function (manifest) {
      // The packages only some players need are stored when they fetch them.
      var files = ["./", "pexiro.files.json"].concat(Object.keys(manifest.files).filter(
        function (file) { return manifest.optional.indexOf(file) < 0; }), manifest.page);
      return caches.open(CACHE).then(function (cache) { return cache.addAll(files); });
    }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// Stores a package that only some players download, once one did.
function keepIfOptional(request, response) {
  return caches.open(CACHE).then(function (cache) {
    return cache.match("pexiro.files.json").then(function (listing) {
      return listing ? listing.json() : { optional: [] };
    }).then(function (manifest) {
      var file = new URL(request.url).pathname.split("/").pop();
      if (manifest.optional.indexOf(file) >= 0) return cache.put(request, response);
      return null;
    });
  });
}

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) event.waitUntil(keepIfOptional(request, response.clone()));
    return response;
  }, function (error) {
    return caches.open(CACHE).then(function (cache) {
      return cache.match(request, { ignoreSearch: true });
    }).then(function (stored) {
      if (stored) return stored;
      throw error;
    });
  }));
});
