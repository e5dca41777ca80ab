// The page's side of the browser backend (web_platform.cpp): the canvas, the pointers and
// keys, the page's size and life, the browser's storage, Web Audio, sharing and links.
// Linked into the module as a JavaScript library; runs on the page's thread only.

mergeInto(LibraryManager.library, {
  $JoyWeb__deps: ['$FS', '$IDBFS'],
  $JoyWeb__postset: 'if (!ENVIRONMENT_IS_PTHREAD) JoyWeb.install();',
  $JoyWeb: {
    // The event numbers of engine::PlatformEvent::Type.
    ev: {
      windowSizeChanged: 1, fingerDown: 4, fingerMotion: 5, fingerUp: 6, mouseMotion: 7,
      mouseButtonDown: 8, mouseButtonUp: 9, mouseWheel: 10, keyDown: 11, keyUp: 12,
    },
    canvas: null,
    context: null,
    image: null,
    fingers: null,  // the pointers (fingers, pens) that are down; made at install
    audio: null,
    hidden: false,
    kept: null,  // path -> modification time of what the browser's storage holds
    // What the page's tests read (window.joyburrow): offered pictures, opened links, frame
    // costs in milliseconds, the time of the first frame on the canvas.
    // The loudest sample the mixer has handed to the speakers so far.
    record: { offers: [], opened: [], frameMs: [], firstFrameAt: 0, syncs: 0, audioPeak: 0 },

    install: function() {
      const canvas = Module['canvas'];
      JoyWeb.canvas = canvas;
      JoyWeb.fingers = new Set();
      Module['joyRecord'] = JoyWeb.record;
      Module['joyAudioState'] = function() { return JoyWeb.audio ? JoyWeb.audio.context.state : 'none'; };
      // The persistent folder lives in the browser's storage for this site; it is read in
      // before main() starts and written back after every save and when the page goes.
      addOnPreRun(function() {
        FS.mkdir('/persistent');
        FS.mount(IDBFS, {}, '/persistent');
        addRunDependency('joy-persistent');
        JoyWeb.readFiles(function(error) {
          if (error) console.warn('Storage: could not read the saved files (' + error + ')');
          else JoyWeb.kept = JoyWeb.localFiles();
          removeRunDependency('joy-persistent');
        });
      });
      // The cost of each frame, for the page's figures.
      Module['preMainLoop'] = function() { JoyWeb.frameStart = performance.now(); };
      Module['postMainLoop'] = function() {
        const ms = JoyWeb.record.frameMs;
        ms.push(performance.now() - JoyWeb.frameStart);
        if (ms.length > 20000) ms.splice(0, ms.length - 10000);
      };
      if (!canvas) return;
      canvas.style.touchAction = 'none';
      const push = function(type, a, b, c) {
        if (Module['calledRun']) _joy_web_event(type, a || 0, b || 0, c || 0, 0);
      };
      const where = function(e) {
        const r = canvas.getBoundingClientRect();
        return [(e.clientX - r.left) / Math.max(r.width, 1), (e.clientY - r.top) / Math.max(r.height, 1)];
      };
      // DOM buttons (0 left, 1 middle, 2 right) to the engine's (0 left, 1 right, 2 middle).
      const button = function(b) { return b === 1 ? 2 : b === 2 ? 1 : b; };
      const pointer = function(e, kind) {
        e.preventDefault();
        const [x, y] = where(e);
        if (e.pointerType === 'mouse') {
          const px = Math.round(x * canvas.width), py = Math.round(y * canvas.height);
          if (kind === 'down') push(JoyWeb.ev.mouseButtonDown, button(e.button), px, py);
          else if (kind === 'up') push(JoyWeb.ev.mouseButtonUp, button(e.button), px, py);
          else push(JoyWeb.ev.mouseMotion, 0, px, py);
          return;
        }
        // Fingers and pens: every one is a touch of its own.
        if (kind === 'down') {
          JoyWeb.fingers.add(e.pointerId);
          push(JoyWeb.ev.fingerDown, e.pointerId, x, y);
        } else if (JoyWeb.fingers.has(e.pointerId)) {
          if (kind === 'up') {
            JoyWeb.fingers.delete(e.pointerId);
            push(JoyWeb.ev.fingerUp, e.pointerId, x, y);
          } else {
            push(JoyWeb.ev.fingerMotion, e.pointerId, x, y);
          }
        }
      };
      canvas.addEventListener('pointerdown', function(e) {
        JoyWeb.unlockAudio();
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        pointer(e, 'down');
      });
      canvas.addEventListener('pointermove', function(e) { pointer(e, 'move'); });
      canvas.addEventListener('pointerup', function(e) { pointer(e, 'up'); });
      canvas.addEventListener('pointercancel', function(e) { pointer(e, 'up'); });
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      canvas.addEventListener('wheel', function(e) {
        e.preventDefault();
        push(JoyWeb.ev.mouseWheel, -e.deltaX / 100, -e.deltaY / 100);
      }, { passive: false });
      // Keys by the engine's key values (SDL's): letters and digits are their characters.
      const named = {
        Escape: 27, BrowserBack: 27, GoBack: 27, Enter: 13, ' ': 32, Backspace: 8, Tab: 9,
        Delete: 127, F11: (1 << 30) | 68, ArrowRight: (1 << 30) | 79,
        ArrowLeft: (1 << 30) | 80, ArrowDown: (1 << 30) | 81, ArrowUp: (1 << 30) | 82,
      };
      const keyCode = function(e) {
        if (e.key in named) return named[e.key];
        if (e.key.length === 1 && /[a-z0-9]/i.test(e.key)) return e.key.toLowerCase().charCodeAt(0);
        return 0;
      };
      const key = function(e, down) {
        if (e.ctrlKey || e.metaKey || e.altKey) return;  // the browser's own shortcuts
        const code = keyCode(e);
        if (!code) return;
        e.preventDefault();
        if (down) JoyWeb.unlockAudio();
        push(down ? JoyWeb.ev.keyDown : JoyWeb.ev.keyUp, code, e.repeat ? 1 : 0);
      };
      window.addEventListener('keydown', function(e) { key(e, true); });
      window.addEventListener('keyup', function(e) { key(e, false); });
      const resized = function() {
        const size = JoyWeb.size();
        push(JoyWeb.ev.windowSizeChanged, size[0], size[1]);
      };
      window.addEventListener('resize', resized);
      if (window.ResizeObserver) new ResizeObserver(resized).observe(canvas);
      // Leaving the page, or hiding it, keeps what the child made.
      const hide = function() {
        if (JoyWeb.hidden || !Module['calledRun']) return;
        JoyWeb.hidden = true;
        _joy_web_suspend();
        JoyWeb.syncFiles();
      };
      const show = function() {
        if (!JoyWeb.hidden || !Module['calledRun']) return;
        JoyWeb.hidden = false;
        _joy_web_resume();
      };
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') hide(); else show();
      });
      window.addEventListener('pagehide', hide);
      window.addEventListener('pageshow', function(e) { if (e.persisted) show(); });
    },

    // The canvas's size in device pixels: its size on the page times the pixel ratio.
    size: function() {
      const r = JoyWeb.canvas.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      return [Math.max(1, Math.round(r.width * ratio)), Math.max(1, Math.round(r.height * ratio))];
    },

    // The persistent folder's files and folders with their modification times.
    localFiles: function() {
      const mount = FS.lookupPath('/persistent').node.mount;
      let files = null;
      IDBFS.getLocalSet(mount, function(error, set) { if (!error) files = set.entries; });
      const times = {};
      for (const path in files || {}) times[path] = files[path].timestamp.getTime();
      return times;
    },

    // Reads the browser's storage into the persistent folder: folders first, files as they
    // were kept (a Blob, as syncFiles writes them, or bytes, as emscripten's sync does).
    readFiles: function(done) {
      IDBFS.getDB('/persistent', function(error, db) {
        if (error) return done(error);
        const entries = [];
        let transaction;
        try {
          transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
          transaction.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function(e) {
            const cursor = e.target.result;
            if (!cursor) return;
            entries.push([cursor.key, cursor.value]);
            cursor.continue();
          };
        } catch (e) {
          return done(e);
        }
        transaction.onerror = function(e) { e.preventDefault(); done(transaction.error || e); };
        transaction.oncomplete = function() {
          entries.sort(function(a, b) { return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0; });
          const next = function(i) {
            if (i === entries.length) return done(null);
            const path = entries[i][0], entry = entries[i][1];
            const place = function(contents) {
              try {
                if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
                else FS.writeFile(path, contents, { canOwn: true });
                FS.chmod(path, entry.mode);
                FS.utime(path, entry.timestamp, entry.timestamp);
              } catch (e) {
                console.warn('Storage: could not read ' + path + ' (' + e + ')');
              }
              next(i + 1);
            };
            const c = entry.contents;
            if (!FS.isDir(entry.mode) && typeof Blob !== 'undefined' && c instanceof Blob)
              c.arrayBuffer().then(function(b) { place(new Uint8Array(b)); }, function(e) {
                console.warn('Storage: could not read ' + path + ' (' + e + ')');
                next(i + 1);
              });
            else place(c);
          };
          next(0);
        };
      });
    },

    // Writes what changed in the persistent folder since the last write to the browser's
    // storage, in one transaction (all of it or nothing) that starts before this returns, so
    // a page being left still gets its last saves written. Transactions on the store apply in
    // the order they start, so each one writes the difference to what the ones before it
    // write. After a failed one, and before the storage was first read, emscripten's own
    // (slower, asynchronous) sync compares with what the storage really holds.
    syncFiles: function() {
      const db = IDBFS.dbs['/persistent'];
      if (!db || !JoyWeb.kept) {
        const now = JoyWeb.localFiles();
        FS.syncfs(false, function(error) {
          if (error) console.warn('Storage: could not keep the saved files (' + error + ')');
          else {
            JoyWeb.record.syncs++;
            JoyWeb.kept = now;
          }
        });
        return;
      }
      const now = JoyWeb.localFiles(), kept = JoyWeb.kept;
      const changed = Object.keys(now).filter(function(p) { return kept[p] !== now[p]; });
      const gone = Object.keys(kept).filter(function(p) { return !(p in now); });
      if (!changed.length && !gone.length) return;
      const failed = function(error) {
        JoyWeb.kept = null;
        console.warn('Storage: could not keep the saved files (' + error + ')');
      };
      try {
        const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        // Files go as Blobs: the browser takes those over far faster than bytes (a 3 MB page's
        // work: about 3 ms on the page's thread instead of 10).
        changed.sort().forEach(function(path) {
          IDBFS.loadLocalEntry(path, function(error, entry) {
            if (error) throw error;
            if (entry.contents) entry.contents = new Blob([entry.contents]);
            store.put(entry, path);
          });
        });
        gone.sort().reverse().forEach(function(path) { store.delete(path); });
        transaction.oncomplete = function() { JoyWeb.record.syncs++; };
        transaction.onerror = function(e) { e.preventDefault(); failed(transaction.error || e); };
        transaction.onabort = function() { failed(transaction.error || 'aborted'); };
        if (transaction.commit) transaction.commit();
        JoyWeb.kept = now;
      } catch (error) {
        failed(error);
      }
    },

    unlockAudio: function() {
      const audio = JoyWeb.audio;
      if (audio && audio.context.state !== 'running') audio.context.resume().catch(function() {});
    },

    fullScreenPending: false,
  },

  joy_web_canvas_size__deps: ['$JoyWeb'],
  joy_web_canvas_size: function(width, height) {
    if (!JoyWeb.canvas) return;
    const size = JoyWeb.size();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
  },

  joy_web_present__deps: ['$JoyWeb'],
  joy_web_present: function(pixels, x, y, width, height, frameWidth, frameHeight) {
    const canvas = JoyWeb.canvas;
    if (!canvas) return;
    if (canvas.width !== frameWidth || canvas.height !== frameHeight) {
      canvas.width = frameWidth;
      canvas.height = frameHeight;
      JoyWeb.context = null;
    }
    if (!JoyWeb.context) JoyWeb.context = canvas.getContext('2d', { alpha: false });
    let image = JoyWeb.image;
    if (!image || image.width !== width || image.height !== height)
      image = JoyWeb.image = new ImageData(width, height);
    // The module's memory is shared with its workers: the pixels are copied out of it.
    image.data.set(HEAPU8.subarray(pixels, pixels + width * height * 4));
    JoyWeb.context.putImageData(image, x, y);
    if (!JoyWeb.record.firstFrameAt) JoyWeb.record.firstFrameAt = performance.now();
  },

  joy_web_full_screen__deps: ['$JoyWeb'],
  joy_web_full_screen: function(on) {
    const page = document.documentElement;
    if (!document.fullscreenEnabled || !page.requestFullscreen) return 0;
    const settled = function() { JoyWeb.fullScreenPending = false; };
    if (on && !document.fullscreenElement) {
      JoyWeb.fullScreenPending = true;
      page.requestFullscreen({ navigationUI: 'hide' }).then(settled, function(error) {
        settled();
        console.info('Screen: the browser kept the page as it is (' + error.message + ')');
      });
    }
    if (!on && document.fullscreenElement) {
      JoyWeb.fullScreenPending = true;
      document.exitFullscreen().then(settled, settled);
    }
    return 1;
  },

  // 1 in full screen, 0 not, -1 while a switch asked for is still under way.
  joy_web_is_full_screen__deps: ['$JoyWeb'],
  joy_web_is_full_screen: function() {
    if (JoyWeb.fullScreenPending) return -1;
    return document.fullscreenElement ? 1 : 0;
  },

  joy_web_open_url__deps: ['$JoyWeb'],
  joy_web_open_url: function(url) {
    const address = UTF8ToString(url);
    JoyWeb.record.opened.push(address);
    window.open(address, '_blank', 'noopener,noreferrer');
  },

  joy_web_sync_files__deps: ['$JoyWeb'],
  joy_web_sync_files: function() { JoyWeb.syncFiles(); },

  joy_web_offer_picture__deps: ['$JoyWeb'],
  joy_web_offer_picture: function(name, bytes, size) {
    const fileName = UTF8ToString(name);
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'image/png' });
    const download = function(via) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = fileName;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
      JoyWeb.record.offers.push({ name: fileName, size: size, via: via });
    };
    const file = typeof File === 'function' ? new File([blob], fileName, { type: 'image/png' }) : null;
    if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: 'Joyburrow' }).then(function() {
        JoyWeb.record.offers.push({ name: fileName, size: size, via: 'share' });
      }, function(error) {
        // Closed by the user: nothing more to do; refused by the browser: download instead.
        if (error && error.name === 'AbortError')
          JoyWeb.record.offers.push({ name: fileName, size: size, via: 'share-closed' });
        else download('download');
      });
      return;
    }
    download('download');
  },

  joy_web_audio_open__deps: ['$JoyWeb'],
  joy_web_audio_open: function(device, rate) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let context;
    try {
      context = new Context({ latencyHint: 'interactive' });
    } catch (error) {
      return 0;
    }
    // The mixer runs on the page's thread, a block of frames at a time; the browser lets it
    // play once a finger or a key has touched the page.
    const frames = 2048;
    const buffer = _malloc(frames * 2 * 4);
    const node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(e) {
      const out = e.outputBuffer;
      const n = out.length;
      _joy_web_audio_mix(device, buffer, n);
      const samples = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n * 2);
      const left = out.getChannelData(0), right = out.getChannelData(1);
      let peak = JoyWeb.record.audioPeak;
      for (let i = 0; i < n; i++) {
        left[i] = samples[2 * i];
        right[i] = samples[2 * i + 1];
        peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
      }
      JoyWeb.record.audioPeak = peak;
    };
    node.connect(context.destination);
    JoyWeb.audio = { context: context, node: node, buffer: buffer };
    HEAP32[rate >> 2] = context.sampleRate;
    return 1;
  },

  joy_web_audio_close__deps: ['$JoyWeb'],
  joy_web_audio_close: function() {
    const audio = JoyWeb.audio;
    if (!audio) return;
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.context.close().catch(function() {});
    _free(audio.buffer);
    JoyWeb.audio = null;
  },
});
