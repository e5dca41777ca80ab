// The browser's storage of the app's persistent folder: IndexedDB in the layout emscripten's
// IDBFS reads and writes (database "/persistent", store "FILE_DATA", one entry per path:
// { timestamp, mode, contents } for a file, { timestamp, mode } for a folder), so that what an
// earlier version kept is read as it was. Loaded by the page (its reads, and its writes while
// no service worker runs) and by the service worker, which writes for the page: a write the
// page hands over just before it is left still completes there (a page's own transactions
// are aborted when it goes).
'use strict';
self.JoyStorage = (function() {
  const NAME = '/persistent', VERSION = 21, STORE = 'FILE_DATA';
  let opening = null;

  function open() {
    if (!opening) {
      opening = new Promise(function(resolve, reject) {
        const request = indexedDB.open(NAME, VERSION);
        request.onupgradeneeded = function() {
          const db = request.result;
          const store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
            : db.createObjectStore(STORE);
          if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onsuccess = function() {
          const db = request.result;
          db.onversionchange = function() { db.close(); opening = null; };
          resolve(db);
        };
        request.onerror = function(e) {
          e.preventDefault();
          opening = null;
          reject(request.error || new Error('the storage could not be opened'));
        };
      });
    }
    return opening;
  }

  // Every entry, sorted by path (a folder before what it holds).
  function readAll() {
    return open().then(function(db) {
      return new Promise(function(resolve, reject) {
        const entries = [];
        const transaction = db.transaction([STORE], 'readonly');
        transaction.objectStore(STORE).openCursor().onsuccess = function(e) {
          const cursor = e.target.result;
          if (!cursor) return;
          entries.push([cursor.key, cursor.value]);
          cursor.continue();
        };
        transaction.oncomplete = function() {
          entries.sort(function(a, b) { return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0; });
          resolve(entries);
        };
        transaction.onerror = function(e) { e.preventDefault(); reject(transaction.error); };
      });
    });
  }

  // Writes one batch in one transaction, all of it or nothing:
  // { puts: [[path, entry], ...], removes: [path, ...], whole: bool }; `whole` says the puts are
  // everything the folder holds, so any other entry goes. Batches are applied in the order of
  // the calls (transactions on one store run in the order they are made).
  function write(batch) {
    return open().then(function(db) {
      return new Promise(function(resolve, reject) {
        const transaction = db.transaction([STORE], 'readwrite');
        const store = transaction.objectStore(STORE);
        const kept = new Set();
        (batch.puts || []).forEach(function(put) {
          kept.add(put[0]);
          store.put(put[1], put[0]);
        });
        (batch.removes || []).forEach(function(path) { store.delete(path); });
        if (batch.whole) {
          store.getAllKeys().onsuccess = function(e) {
            e.target.result.forEach(function(key) { if (!kept.has(key)) store.delete(key); });
          };
        }
        transaction.oncomplete = function() { resolve(); };
        // A failed request aborts the whole transaction (its error is left to do so).
        transaction.onabort = function() { reject(transaction.error || new Error('the write was aborted')); };
        if (!batch.whole && transaction.commit) transaction.commit();
      });
    });
  }

  return { open: open, readAll: readAll, write: write };
})();
