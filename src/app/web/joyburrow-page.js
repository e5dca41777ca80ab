// Starts the app's module on the page: its options from the page's address (only the
// app's own harmless ones), the loading bar, the service worker that keeps the app for
// offline starts, and window.joyburrow, what the page's tests read.
'use strict';
(function() {
  const canvas = document.getElementById('screen');
  const fill = document.getElementById('fill');
  const wait = document.getElementById('wait');

  // ?scene=2&seed=4 is "--scene 2 --seed 4"; nothing else in the address reaches the app.
  const allowed = ['scene', 'seed', 'page', 'brush', 'color', 'character', 'preset'];
  const args = [];
  new URLSearchParams(location.search).forEach(function(value, name) {
    if (allowed.indexOf(name) >= 0 && /^[A-Za-z0-9_.#-]{1,64}$/.test(value)) args.push('--' + name, value);
  });

  const started = performance.now();
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function(text) { console.log(text); },
    printErr: function(text) {
      // The engine's log lines come on the error stream; its errors and warnings say so.
      if (/^\[error\]/.test(text)) console.error(text);
      else if (/^\[warning\]/.test(text)) console.warn(text);
      else console.log(text);
    },
    setStatus: function(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    onRuntimeInitialized: function() { wait.style.display = 'none'; canvas.focus(); },
    // The app ended (its notice that another tab has it open was closed): the page cannot
    // close its own tab, so it says where to go on, and starts again when that tab has gone.
    onRunEnded: function() {
      if (!window.Module.joySaveFolderBusy()) return;
      canvas.style.display = 'none';
      wait.replaceChildren();
      ['Joyburrow is open in another tab', 'It starts here when that one is closed.'].forEach(function(line, i) {
        const text = document.createElement('div');
        text.textContent = line;
        if (i) text.style.fontSize = '4vmin';
        wait.appendChild(text);
      });
      wait.style.display = 'flex';
    },
  };

  window.joyburrow = {
    started: started,
    // The run's report, as --report writes it (figures by the same names).
    report: function() {
      const m = window.Module;
      return m.calledRun ? JSON.parse(m.ccall('joy_web_report', 'string', [], [])) : null;
    },
    record: function() { return window.Module.joyRecord; },
    // The sound's state: "suspended" until a first touch or key, then "running".
    audioState: function() { return window.Module.joyAudioState ? window.Module.joyAudioState() : 'none'; },
    // Where a named object is on the frame ("x y" in frame pixels, y up), for tests.
    locate: function(name) { return window.Module.ccall('joy_web_locate', 'string', ['string'], [name]); },
    // Resolves once the service worker keeps every file of the app (offline starts work).
    offlineReady: function() {
      if (!('serviceWorker' in navigator)) return Promise.resolve(false);
      return navigator.serviceWorker.ready.then(function(r) { return !!r.active; });
    },
  };

  function start() {
    const script = document.createElement('script');
    script.src = 'joyburrow.js';
    document.body.appendChild(script);
  }

  // The module's threads need the page to be cross-origin isolated. A server that does not
  // send the headers gets them from the service worker: once it runs, the page loads again.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').then(function(registration) {
      if (!window.crossOriginIsolated && !navigator.serviceWorker.controller) {
        navigator.serviceWorker.addEventListener('controllerchange', function() { location.reload(); });
      }
      return registration;
    }).catch(function(error) { console.warn('Offline: no service worker (' + error.message + ')'); });
  }
  if (window.crossOriginIsolated || !('serviceWorker' in navigator)) start();
})();
