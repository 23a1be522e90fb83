// The page's side of the game: options from the query string, the data folder kept in
// IndexedDB, the scripting entry point, and saving when the tab is hidden or closed.

// "?seed=5&now=2025-03-15T10:00:00&gallery" becomes --seed 5 --now ... --gallery.
Module.arguments = (function () {
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
})();

// SDL's per-user folder on this platform is under /libsdl: that folder lives in IndexedDB,
// read in before the game starts and written back after every committed write.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('sudoku-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('sudoku: cannot read the saved data: ' + err);
    removeRunDependency('sudoku-data');
  });
});

// The page's safe area [top, bottom] in CSS pixels: what a phone's notch, status bar and home
// bar cover of a page laid out with viewport-fit=cover. The game keeps its controls clear of
// them; the canvas itself stays clear of the side ones (shell.html).
Module.sudokuSafeArea = (function () {
  var probe = null;
  return function () {
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
        'pointer-events:none;padding-top:env(safe-area-inset-top,0px);' +
        'padding-bottom:env(safe-area-inset-bottom,0px)';
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    return [parseFloat(style.paddingTop) || 0, parseFloat(style.paddingBottom) || 0];
  };
})();

(function () {
  var persisting = false, again = false, waiters = [];
  Module.sudokuPersist = function () {
    if (persisting) { again = true; return; }
    persisting = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('sudoku: cannot save to IndexedDB: ' + err);
      persisting = false;
      if (again) { again = false; Module.sudokuPersist(); return; }
      var done = waiters; waiters = [];
      done.forEach(function (f) { f(); });
    });
  };
  // Resolves once everything written so far is in IndexedDB.
  window.sudokuPersisted = function () {
    return new Promise(function (resolve) {
      if (persisting) waiters.push(resolve); else resolve();
    });
  };
})();

(function () {
  var started = false, startWaiters = [];
  function whenStarted() {
    return new Promise(function (resolve) {
      if (started) resolve(); else startWaiters.push(resolve);
    });
  }
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(function () {
    // main has built the scene; the next display refresh draws its first frame.
    requestAnimationFrame(function () {
      window.sudokuFirstFrame = performance.now();
      started = true;
      startWaiters.forEach(function (f) { f(); });
      startWaiters = [];
    });
  });
  window.sudokuStarted = whenStarted;

  // Runs automation commands (one a line); resolves with what they printed.
  window.sudokuAutomation = function (text) {
    return whenStarted().then(function () {
      var ptr = Module.ccall('sudoku_automation', 'number', ['string'], [String(text)]);
      var result = JSON.parse(UTF8ToString(ptr));
      Module._free(ptr);
      if (result.error) {
        var e = new Error(result.error);
        e.output = result.output;
        throw e;
      }
      return result.output;
    });
  };

  function hidden() {
    if (started) Module.ccall('sudoku_page_hidden', null, [], []);
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);
})();

// How long the game's frames take (the work of each display refresh), for measurements:
//   sudokuFrameStats.start(); ... sudokuFrameStats.stop() -> {frames, median, p95, max} in ms
window.sudokuFrameStats = (function () {
  var times = null, began = 0;
  Module.preMainLoop = function () { if (times) began = performance.now(); };
  Module.postMainLoop = function () { if (times) times.push(performance.now() - began); };
  return {
    start: function () { times = []; },
    stop: function () {
      var t = (times || []).slice().sort(function (a, b) { return a - b; });
      times = null;
      var at = function (q) { return t.length ? t[Math.min(t.length - 1, Math.floor(q * t.length))] : 0; };
      return { frames: t.length, median: at(0.5), p95: at(0.95), max: t.length ? t[t.length - 1] : 0 };
    },
  };
})();
