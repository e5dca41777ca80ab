// Keeps every file of the app, so that after the first visit it starts with no network, and
// serves them cross-origin isolated (the module's threads need it) from any server. It also
// writes the app's saves to the browser's storage for the page: it outlives the page, so a
// save handed over the moment before the page is left or closed is still kept.
'use strict';
importScripts('joyburrow-storage.js');
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'joyburrow-' + VERSION;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); })
    .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(n) { return n.startsWith('joyburrow-') && n !== CACHE; })
      .map(function(n) { return caches.delete(n); }));
  }).then(function() { return self.clients.claim(); }));
});

function isolated(response) {
  if (!response || response.status === 0 || response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers: headers });
}

self.addEventListener('fetch', function(event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own options live in its address: every address of the page is the page.
  const options = { ignoreSearch: request.mode === 'navigate' };
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request, options).then(function(kept) {
      if (kept) return isolated(kept);
      return fetch(request).then(isolated);
    });
  }));
});

// Saves: each batch is one transaction, written in the order the page sent them; the page
// hears when one is kept or failed. "settle" answers once everything sent before is written,
// so that a page starting reads what the one before it left.
let written = Promise.resolve();
self.addEventListener('message', function(event) {
  const message = event.data || {};
  const page = event.source;
  if (message.joyStorage === 'write') {
    const done = JoyStorage.write(message.batch).then(function() {
      if (page) page.postMessage({ joyStorage: 'written' });
    }, function(error) {
      if (page) page.postMessage({ joyStorage: 'failed', error: String(error && error.message || error) });
    });
    written = written.then(function() { return done; });
    event.waitUntil(done);
  } else if (message.joyStorage === 'settle' && event.ports[0]) {
    const port = event.ports[0];
    event.waitUntil(written.then(function() { port.postMessage('settled'); }));
  }
});
