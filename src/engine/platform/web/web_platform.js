// The page's side of the browser backend (web_platform.cpp): the canvas, the pointers and
// keys, the page's size and life, the browser's storage, Web Audio, sharing and links.
// Linked into the module as a JavaScript library; runs on the page's thread only.

mergeInto(LibraryManager.library, {
  $JoyWeb__deps: ['$FS', '$PThread'],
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
    kept: null,  // path -> stamp (see localFiles) of what was handed to the browser's storage
    readOk: false,  // the storage was read at start: what the folder holds is the whole truth
    registration: null,  // the service worker's
    handed: null,  // write id -> the bytes a thread copied for it (see joy_web_hand_bytes)
    late: null,  // write ids whose bytes came after their write was done without them
    keeps: null,  // file node -> the copy of its bytes for the browser's storage
    // What the page's tests read (window.joyburrow): offered pictures, opened links, frame
    // costs in milliseconds, the time of the first frame on the canvas.
    // The page thread's time taken by file work (the calls other threads hand it, and the
    // handing over to storage). The sound: frames played from the mixer, frames of silence
    // played for want of mixed ones, the loudest sample played.
    // (The sound's figures are read from the ring: made at install.)
    record: { offers: [], opened: [], frameMs: [], liftFrames: [], firstFrameAt: 0, syncs: 0, fileWorkMs: [], lateWrites: 0 },
    audioFigure: function(slot) {
      const audio = JoyWeb.audio;
      if (!audio) return 0;
      if (slot === 3) return HEAPF32[(audio.header >> 2) + 3];
      return Atomics.load(HEAPU32, (audio.header >> 2) + slot);
    },

    install: function() {
      const canvas = Module['canvas'];
      JoyWeb.canvas = canvas;
      JoyWeb.fingers = new Set();
      ['audioFrames', 'audioGaps', 'audioPeak'].forEach(function(name, i) {
        Object.defineProperty(JoyWeb.record, name, { enumerable: true, get: function() { return JoyWeb.audioFigure(i + 1); } });
      });
      Module['joyRecord'] = JoyWeb.record;
      Module['joySaveFolderBusy'] = function() { return JoyWeb.busy; };
      Module['joyAudioState'] = function() { return JoyWeb.audio ? JoyWeb.audio.context.state : 'none'; };
      JoyWeb.handed = new Map();
      JoyWeb.late = new Set();
      JoyWeb.keeps = new WeakMap();
      JoyWeb.hookThreads();
      // The persistent folder lives in the browser's storage for this site; it is read in
      // before main() starts (once the service worker wrote what the page before this one
      // left) and written back after every save and when the page goes.
      if (navigator.serviceWorker) {
        navigator.serviceWorker.getRegistration().then(function(r) { JoyWeb.registration = r || null; }, function() {});
        navigator.serviceWorker.addEventListener('controllerchange', function() { JoyWeb.keeperRefused = false; });
        navigator.serviceWorker.addEventListener('message', function(e) {
          const d = e.data || {};
          if (d.joyStorage === 'written') JoyWeb.record.syncs++;
          else if (d.joyStorage === 'failed') JoyWeb.keepFailed(d.error);
        });
      }
      // One tab of the app on the site at a time looks after its saves (they share the
      // site's storage): the first holds the browser's lock for as long as it lives; a later
      // one finds it held, shows the app's notice, writes nothing, and starts again once the
      // first has gone.
      addOnPreRun(function() {
        if (!navigator.locks) return;  // an old browser: nothing tells the tabs apart
        addRunDependency('joy-claim');
        navigator.locks.request(JoyWeb.lockName, { ifAvailable: true }, function(lock) {
          removeRunDependency('joy-claim');
          if (lock) return new Promise(function() {});  // held while the page lives
          JoyWeb.busy = true;
          navigator.locks.request(JoyWeb.lockName, function() { location.reload(); }).catch(function() {});
        }).catch(function(error) {
          console.warn('Storage: the other tabs of the app cannot be told apart (' + error.message + ')');
          removeRunDependency('joy-claim');
        });
      });
      addOnPreRun(function() {
        FS.mkdir('/persistent');
        addRunDependency('joy-persistent');
        JoyWeb.settle(function() {
          JoyWeb.readFiles(function(error) {
            if (error) {
              console.warn('Storage: could not read the saved files (' + (error && error.message || error) + ')');
            } else {
              JoyWeb.readOk = true;
              const now = JoyWeb.localFiles();
              JoyWeb.kept = {};
              for (const path in now) JoyWeb.kept[path] = now[path].stamp;
            }
            removeRunDependency('joy-persistent');
          });
        });
      });
      // The cost of each frame, for the page's figures.
      Module['preMainLoop'] = function() { JoyWeb.frameStart = performance.now(); };
      Module['postMainLoop'] = function() {
        const ms = JoyWeb.record.frameMs;
        ms.push(performance.now() - JoyWeb.frameStart);
        if (ms.length > 20000) {
          const cut = ms.length - 10000;
          ms.splice(0, cut);
          JoyWeb.record.liftFrames = JoyWeb.record.liftFrames.map(function(i) { return i - cut; }).filter(function(i) { return i >= 0; });
        }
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
            // The next frame takes the lift (and starts the stroke's save): which one it is.
            JoyWeb.record.liftFrames.push(JoyWeb.record.frameMs.length);
          } else {
            push(JoyWeb.ev.fingerMotion, e.pointerId, x, y);
          }
        }
      };
      // The browser lets the sound start in answer to a click or a key, and for a finger or a
      // pen once it is lifted (a touch may still become a scroll until then): the first
      // touch's lift starts it.
      canvas.addEventListener('pointerdown', function(e) {
        if (e.pointerType === 'mouse') JoyWeb.unlockAudio();
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        pointer(e, 'down');
      });
      canvas.addEventListener('pointermove', function(e) { pointer(e, 'move'); });
      canvas.addEventListener('pointerup', function(e) {
        if (e.pointerType !== 'mouse') JoyWeb.unlockAudio();
        pointer(e, 'up');
      });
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

    // The persistent folder's files and folders: path -> { stamp, node }, the stamp telling
    // one version of a file from another (its modification time and its node: every write
    // makes a fresh file that is renamed into place).
    localFiles: function() {
      const files = {};
      const walk = function(folder) {
        let names;
        try {
          names = FS.readdir(folder);
        } catch (e) {
          return;
        }
        names.forEach(function(name) {
          if (name === '.' || name === '..') return;
          const path = folder + '/' + name;
          let node;
          try {
            node = FS.lookupPath(path, { follow: false }).node;
          } catch (e) {
            return;
          }
          if (!FS.isDir(node.mode) && !FS.isFile(node.mode)) return;
          files[path] = { stamp: node.timestamp + ':' + node.id, node: node };
          if (FS.isDir(node.mode)) walk(path);
        });
      };
      walk('/persistent');
      return files;
    },

    // Where saves go: the service worker, which outlives the page (null while none runs, or
    // while the one that runs is of a version that does not write for pages).
    keeper: function() {
      const workers = navigator.serviceWorker;
      if (!workers || JoyWeb.keeperRefused) return null;
      return workers.controller || (JoyWeb.registration && JoyWeb.registration.active) || null;
    },
    keeperRefused: false,
    lockName: 'joyburrow-saves',
    busy: false,  // another tab of the app looks after the saves: this one writes nothing

    // Calls `done` once the service worker has written everything pages handed it before.
    // One that does not answer within a few seconds is not waited for, and not given saves
    // (until another one takes the page over).
    settle: function(done) {
      const keeper = navigator.serviceWorker && navigator.serviceWorker.controller;
      if (!keeper) return done();
      let called = false;
      const once = function(answered) {
        if (called) return;
        called = true;
        JoyWeb.keeperRefused = !answered;
        done();
      };
      const channel = new MessageChannel();
      channel.port1.onmessage = function() { once(true); };
      keeper.postMessage({ joyStorage: 'settle' }, [channel.port2]);
      setTimeout(function() { once(false); }, 3000);
    },

    // Reads the browser's storage into the persistent folder: folders first, files as they
    // were kept (bytes, or a Blob).
    readFiles: function(done) {
      JoyStorage.readAll().then(function(entries) {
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
      }, done);
    },

    // Hands what changed in the persistent folder since the last call to the browser's
    // storage, as one batch written in one transaction (all of it or nothing), before this
    // returns: to the service worker where one runs, else written by the page itself. A
    // file's contents are the Blob its writer's thread made (see joy_web_hand_bytes), else a
    // copy of its bytes made here (small files). After a failed write the next batch is the
    // whole folder.
    syncFiles: function() {
      if (JoyWeb.busy) return;
      JoyWeb.timed(JoyWeb.syncNow);
    },
    syncNow: function() {
      const now = JoyWeb.localFiles(), kept = JoyWeb.kept || {};
      const whole = !JoyWeb.kept && JoyWeb.readOk;
      const puts = [], transfer = [];
      Object.keys(now).sort().forEach(function(path) {
        if (!whole && kept[path] === now[path].stamp) return;
        const node = now[path].node;
        const entry = { timestamp: new Date(node.timestamp), mode: node.mode };
        if (FS.isFile(node.mode)) {
          const handed = JoyWeb.keeps.get(node);
          JoyWeb.keeps.delete(node);
          if (handed && handed.contents === node.contents && handed.keep.size === node.usedBytes) {
            entry.contents = handed.keep;
          } else {
            entry.contents = node.contents ? node.contents.slice(0, node.usedBytes) : new Uint8Array(0);
            transfer.push(entry.contents.buffer);
          }
        }
        puts.push([path, entry]);
      });
      const removes = JoyWeb.kept ? Object.keys(kept).filter(function(p) { return !(p in now); }) : [];
      const stamps = {};
      for (const path in now) stamps[path] = now[path].stamp;
      JoyWeb.kept = stamps;
      if (puts.length || removes.length || whole) {
        const batch = { puts: puts, removes: removes.sort().reverse(), whole: whole };
        const keeper = JoyWeb.keeper();
        if (keeper) {
          keeper.postMessage({ joyStorage: 'write', batch: batch }, transfer);
        } else {
          JoyStorage.write(batch).then(function() { JoyWeb.record.syncs++; }, JoyWeb.keepFailed);
        }
      }
    },

    // Runs `work`, adding the time it takes to the page's file work (once when nested).
    timed: function(work) {
      if (JoyWeb.timing) return work();
      JoyWeb.timing = true;
      const started = performance.now();
      try {
        return work();
      } finally {
        JoyWeb.timing = false;
        const ms = JoyWeb.record.fileWorkMs;
        ms.push(performance.now() - started);
        if (ms.length > 20000) ms.splice(0, ms.length - 10000);
      }
    },
    timing: false,

    keepFailed: function(error) {
      JoyWeb.kept = null;
      console.warn('Storage: could not keep the saved files (' + (error && error.message || error) + ')');
    },

    // Messages of the module's threads (see joy_web_hand_bytes).
    fromThread: function(message) {
      const id = message.joyWrite;
      if (JoyWeb.late.delete(id)) return;  // its write was done without them
      JoyWeb.handed.set(id, message);
    },

    // The threads' messages reach the page through the handler emscripten gives each of them;
    // the app's own are taken out before it, and the page's time spent on file calls the
    // threads hand it is kept for the figures.
    hookThreads: function() {
      const load = PThread.loadWasmModuleToWorker;
      PThread.loadWasmModuleToWorker = function(worker) {
        const result = load.apply(this, arguments);
        const theirs = worker.onmessage;
        worker.onmessage = function(e) {
          const d = e.data;
          if (d && d.joyWrite) return JoyWeb.fromThread(d);
          if (!d || d.cmd !== 'processQueuedMainThreadWork') return theirs.call(this, e);
          const self = this;
          JoyWeb.timed(function() { theirs.call(self, e); });
        };
        return result;
      };
    },

    unlockAudio: function() {
      const audio = JoyWeb.audio;
      if (audio && audio.context.state !== 'running') audio.context.resume().catch(function() {});
    },

    fullScreenPending: false,
    coarse: null,  // the page's '(pointer: coarse)' query, made on first use
  },

  joy_web_canvas_size__deps: ['$JoyWeb'],
  joy_web_canvas_size: function(width, height) {
    if (!JoyWeb.canvas) return;
    const size = JoyWeb.size();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
  },

  // The screen's pixels to an inch. A page's pixel is nominally a 96th of an inch, and so it
  // is on a desktop's screen; a phone's or a tablet's browser makes it larger, near a 160th
  // of an inch (a touch screen is held closer): where the page's main pointer is a finger,
  // 160 of them make an inch. The screen has devicePixelRatio of its own pixels in one.
  joy_web_page_dpi__deps: ['$JoyWeb'],
  joy_web_page_dpi: function() {
    if (JoyWeb.coarse === null && window.matchMedia) JoyWeb.coarse = window.matchMedia('(pointer: coarse)');
    const perInch = JoyWeb.coarse && JoyWeb.coarse.matches ? 160 : 96;
    return perInch * (window.devicePixelRatio || 1);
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

  // On a thread of the module: copies `size` bytes for write `id` out of the module's memory
  // and sends them to the page, one copy to become the file's contents and one, as a Blob, for
  // the browser's storage, so that the page's thread copies neither (joy_web_write_handed):
  // the bytes move to the page as they are, and a Blob goes on to the service worker as a
  // handle (bytes would be copied for it on the page's thread: about 7 ms for a 3 MiB page).
  joy_web_hand_bytes: function(id, data, size) {
    const bytes = HEAPU8.slice(data, data + size);
    const keep = new Blob([HEAPU8.slice(data, data + size)]);
    postMessage({ joyWrite: id, bytes: bytes, keep: keep }, [bytes.buffer]);
  },

  // On the page's thread, for a thread that waits: writes the bytes of write `id` into the
  // fresh file `fd`. The copies the thread sent normally came first (its messages arrive in
  // order, and this call is announced by one of them); when the page's thread was waiting
  // itself and could not take them in, the bytes are copied from the module's memory as any
  // write's are, and the copies are dropped when they come. Returns the bytes written, or
  // minus the error number.
  joy_web_write_handed__deps: ['$JoyWeb'],
  joy_web_write_handed__proxy: 'sync',
  joy_web_write_handed__sig: 'iiiii',
  joy_web_write_handed: function(fd, id, data, size) {
    const handed = JoyWeb.handed.get(id);
    if (handed) {
      JoyWeb.handed.delete(id);
    } else {
      JoyWeb.late.add(id);
      JoyWeb.record.lateWrites++;
    }
    try {
      const stream = FS.getStream(fd);
      if (!stream) return -{{{ cDefine('EBADF') }}};
      const node = stream.node;
      if (handed && handed.bytes.length === size && stream.position === 0 && !node.usedBytes) {
        FS.write(stream, handed.bytes, 0, size, undefined, true);
        if (node.contents && node.contents.buffer === handed.bytes.buffer)
          JoyWeb.keeps.set(node, { contents: node.contents, keep: handed.keep });
      } else {
        FS.write(stream, HEAP8, data, size);
      }
      return size;
    } catch (e) {
      return -(e.errno || {{{ cDefine('EIO') }}});
    }
  },

  joy_web_save_folder_busy__deps: ['$JoyWeb'],
  joy_web_save_folder_busy: function() { return JoyWeb.busy ? 1 : 0; },

  // The run ended (the app quit): a tab the user opened cannot be closed by its page, so the
  // page's own hook (Module.onRunEnded) shows what comes next.
  joy_web_run_ended: function() {
    if (Module['onRunEnded']) Module['onRunEnded']();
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

  // The sound's way out: an AudioWorklet (joyburrow-audio.js) that plays what the mixer's
  // thread leaves in the ring at `ring` (`capacity` frames; its header at `header`). The
  // context starts suspended; the first touch or key lets it play (browsers ask for one).
  joy_web_audio_open__deps: ['$JoyWeb'],
  joy_web_audio_open: function(header, ring, capacity, rate) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || typeof AudioWorkletNode === 'undefined') return 0;
    let context;
    try {
      context = new Context({ latencyHint: 'interactive' });
    } catch (error) {
      return 0;
    }
    const audio = { context: context, node: null, header: header };
    JoyWeb.audio = audio;
    context.audioWorklet.addModule('joyburrow-audio.js').then(function() {
      if (JoyWeb.audio !== audio) return;  // closed meanwhile
      audio.node = new AudioWorkletNode(context, 'joyburrow-mixer', {
        numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2],
        processorOptions: { memory: wasmMemory, header: header, ring: ring, capacity: capacity },
      });
      audio.node.connect(context.destination);
    }, function(error) {
      console.warn('Audio: the sound could not start (' + (error && error.message || error) + ')');
    });
    HEAP32[rate >> 2] = context.sampleRate;
    return 1;
  },

  joy_web_audio_close__deps: ['$JoyWeb'],
  joy_web_audio_close: function() {
    const audio = JoyWeb.audio;
    if (!audio) return;
    if (audio.node) audio.node.disconnect();
    audio.context.close().catch(function() {});
    JoyWeb.audio = null;
  },
});
