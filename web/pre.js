// The page's side of the game: options from the query string, the data folder kept in
// IndexedDB, the scripting entry point, saving when the tab is hidden or closed, the offline
// copy, the look, and the back gesture.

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
  claimData(function () {
    FS.syncfs(true, function (err) {
      if (err) console.warn('sudoku: cannot read the saved data: ' + err);
      removeRunDependency('sudoku-data');
    });
  });
});

// One tab writes the data at a time: the one holding the page's lock 'sudoku-data' for its
// life. A tab that cannot have it (another tab of the game holds it) starts showing what
// that one saved, and writing nothing (Module.sudokuOtherTab); its player may move play
// there (sudokuTakeStore: the page starts again taking the lock over). A tab whose lock is
// taken over stops writing and says so (sudoku_store_taken). A reload waits a moment for
// the page it replaces to let go of the lock.
function claimData(then) {
  var locks = navigator.locks;
  if (!locks || !locks.request) { then(); return; }  // no other tab can be told apart
  var steal = false;
  try {
    steal = sessionStorage.getItem('sudoku-take-over') === '1';
    sessionStorage.removeItem('sudoku-take-over');
  } catch (e) {}
  var decided = false;
  function decide(ours) {
    if (decided) return;
    decided = true;
    Module.sudokuOtherTab = !ours;
    then();
  }
  var hold = function (lock) {
    if (!lock) return null;
    decide(true);
    return new Promise(function () {});  // held until the page goes
  };
  function lost(e) {
    if (!e || e.name !== 'AbortError' || !decided || Module.sudokuOtherTab) return;
    Module.sudokuLostData = true;
    if (Module.sudokuRan) Module.ccall('sudoku_store_taken', null, [], []);
    else Module.sudokuOtherTab = true;
  }
  if (steal) {
    locks.request('sudoku-data', { steal: true }, hold).catch(lost);
    return;
  }
  locks.request('sudoku-data', { ifAvailable: true }, function (lock) {
    if (lock) return hold(lock);
    var giveUp = new AbortController();
    var timer = setTimeout(function () { giveUp.abort(); decide(false); }, 1500);
    locks.request('sudoku-data', { signal: giveUp.signal }, function (later) {
      clearTimeout(timer);
      return hold(later);
    }).catch(lost);
    return null;
  }).catch(lost);
}

Module.sudokuTakeStore = function () {
  try { sessionStorage.setItem('sudoku-take-over', '1'); } catch (e) {}
  location.reload();
};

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
    if (Module.sudokuLostData) return;  // another tab writes the data now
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

// The files the first screen does not need (the build lists them in sudoku.html as
// late.FOLDER.NAME), fetched after the first frame into /assets/FOLDER/NAME, all before any is
// counted: the game waits while they are pending (its loading dialog), and a failure lets it
// try again (engine::HostFetchLateFiles). 0 ready, 1 pending, 2 failed.
(function () {
  var names = typeof sudokuLateFiles === 'object' && sudokuLateFiles ? sudokuLateFiles : [];
  var state = names.length ? 1 : 0, running = false;
  Module.sudokuLateFilesState = function () { return state; };
  Module.sudokuFetchLateFiles = function () {
    if (running || !names.length || (state === 0 && Module.sudokuLateFilesDone)) return;
    running = true;
    state = 1;
    Promise.all(names.map(function (name) {
      return fetch(name).then(function (response) {
        if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function (body) { return [name, body]; });
    })).then(function (bodies) {
      bodies.forEach(function (entry) {
        var parts = entry[0].split('.');  // late, FOLDER, NAME..., extension
        var folder = '/assets/' + parts[1];
        FS.mkdirTree(folder);
        FS.writeFile(folder + '/' + parts.slice(2).join('.'), new Uint8Array(entry[1]));
      });
      Module.sudokuLateFilesDone = true;
      running = false;
      state = 0;
    }, function (e) {
      console.warn('sudoku: cannot download the later files: ' + e);
      running = false;
      state = 2;
    });
  };
})();

(function () {
  // window.sudokuStarted comes with the page (shell.html): it is there before this script.
  var started = false;
  function whenStarted() { return window.sudokuStarted(); }
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(function () {
    window.sudokuRan = true;
    Module.sudokuRan = true;
    // main has built the scene; the next display refresh draws its first frame.
    requestAnimationFrame(function () {
      window.sudokuFirstFrame = performance.now();
      var loading = document.getElementById('loading');
      if (loading) loading.hidden = true;
      started = true;
      if (Module.sudokuFirstFrameDrawn) Module.sudokuFirstFrameDrawn();
      Module.sudokuFetchLateFiles();
      // Every file of this version kept for starts without the network (web/sw.js), fetched
      // once the game runs so as not to slow its first load.
      if (navigator.serviceWorker && location.protocol !== 'file:') {
        navigator.serviceWorker.register('sw.js').catch(function (e) {
          console.warn('sudoku: no offline copy: ' + e);
        });
      }
    });
  });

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

// The look the game applies, kept for the next load's first paint (shell.html reads it) and
// shown in the browser's bar.
Module.sudokuPageColour = function (r, g, b) {
  var dark = 0.2126 * r + 0.7152 * g + 0.0722 * b < 128;
  var look = dark ? 'dark' : 'light';
  document.documentElement.setAttribute('data-look', look);
  var meta = document.querySelector('meta[name=theme-color]');
  if (meta) meta.content = '#' + [r, g, b].map(function (v) { return (256 + v).toString(16).slice(1); }).join('');
  try { localStorage.setItem('sudoku.look', look); } catch (e) {}
};

// The language the game's texts use, and the one the player chose (kept for the next load's
// first paint, which shell.html reads; empty when none): the page's own texts follow.
Module.sudokuPageLanguage = function (code, chosen) {
  try {
    if (chosen) localStorage.setItem('sudoku.lang', chosen);
    else localStorage.removeItem('sudoku.lang');
  } catch (e) {}
  if (window.sudokuShowLanguage) window.sudokuShowLanguage(code);
};

// The first game saved: the browser is asked to keep the player's data under storage pressure.
Module.sudokuKeepStorage = function () {
  if (!navigator.storage || !navigator.storage.persist) return;
  navigator.storage.persisted().then(function (kept) {
    if (!kept) return navigator.storage.persist();
  }).catch(function (e) { console.warn('sudoku: ' + e); });
};

// The back gesture: one history entry for each level the game has open over its main screen
// (history.state.sudokuLevel counts them). Going back closes the top level as Escape does; a
// level the game closes itself takes its entries off; going forward returns to the entry of
// the open level; from the main screen back leaves the page.
(function () {
  var depth = 0, moving = false;
  var level = function () { return (history.state && history.state.sudokuLevel) || 0; };
  function follow() {
    if (moving) return;
    var at = level();
    if (depth > at) {
      for (var i = at + 1; i <= depth; ++i) history.pushState({ sudokuLevel: i }, '');
    } else if (depth < at) {
      moving = true;  // the popstate of our own move lands here again
      history.go(depth - at);
    }
  }
  Module.sudokuBackDepth = function (levels) {
    depth = levels;
    follow();
  };
  window.addEventListener('popstate', function () {
    if (moving) {
      moving = false;
      follow();
      return;
    }
    if (level() < depth && window.sudokuRan) {
      // The game reports its depth after the Escape's frame, also when nothing closed.
      Module.ccall('sudoku_go_back', null, [], []);
    } else {
      follow();
    }
  });
})();
