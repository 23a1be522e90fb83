// The browser build as an installed phone app, in Debian's headless Chromium: starts with the
// server gone after one visit, takes a new version at the next start and never half of one,
// the back gesture closes what the player opened, the first load shows its progress and its
// failures, the player's dark look from the first paint, no frames while nothing changes, and
// the browser asked to keep the data once a game is saved. Run by ./test.sh (node --test).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import * as h from './harness.mjs';

let server;
before(async () => { server = await h.startServer(); });
after(() => server.close());

// A copy of the built site in a folder of its own, served by its own server (which a test
// may stop, or change the files under).
function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sudoku-site-'));
  fs.cpSync(h.site, dir, { recursive: true });
  return dir;
}

const ready = (page) => h.evaluate(page, async () => {
  const reg = await navigator.serviceWorker.ready;
  // Controlled once the worker has claimed the page.
  if (!navigator.serviceWorker.controller) {
    await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  }
  return reg.active.scriptURL;
});

const pageText = (page) => h.evaluate(page, () => document.documentElement.outerHTML);

describe('offline and installable', () => {
  test('after one visit the game starts with the server gone: reload, new tab, the installed start page', async () => {
    const dir = siteCopy();
    const profile = h.tempProfile();
    const own = await h.startServer(dir);
    const browser = await h.launch(profile);
    try {
      const page = await h.openGame(browser, own.url, h.phones[0], '?seed=3');
      await ready(page);
      const cached = await h.evaluate(page, async () => {
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort() };
      });
      assert.equal(cached.names.length, 1, 'one version kept');
      const served = fs.readdirSync(dir).filter((f) => !/\.(br|gz)$/.test(f) && f !== 'sw.js' && !f.startsWith('screenshot-')).sort();
      assert.deepEqual(cached.files, served, 'every file of the version');

      // Installable: the browser finds nothing missing, the manifest is whole and matches the page.
      const cdp = await page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = JSON.parse(fs.readFileSync(path.join(dir, 'manifest.webmanifest'), 'utf8'));
      for (const key of ['id', 'description', 'screenshots', 'lang']) assert.ok(manifest[key], `manifest ${key}`);
      for (const shot of manifest.screenshots) {
        const [w, hgt] = shot.sizes.split('x').map(Number);
        const png = fs.readFileSync(path.join(dir, shot.src));
        assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [w, hgt], `${shot.src}: its size`);
      }
      const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
      const pageBackground = async () => h.evaluate(page, () => getComputedStyle(document.documentElement).backgroundColor);
      const lightBackground = await pageBackground();
      assert.equal(lightBackground, `rgb(${rgb(manifest.background_color).join(', ')})`);
      assert.equal(manifest.theme_color, manifest.background_color);
      await h.tap(page, 'SettingButton');
      await h.tap(page, 'Setting_darkMode');
      await h.run(page, 'frames 5');
      assert.equal(await pageBackground(), `rgb(${rgb(manifest.user_preferences.color_scheme_dark.background_color).join(', ')})`);
      await h.tap(page, 'Setting_darkMode');

      own.close();
      await page.reload({ waitUntil: 'load' });
      await h.evaluate(page, () => window.sudokuStarted());
      const again = await h.openGame(browser, own.url.replace(/\?.*$/, ''), h.phones[1]);
      assert.ok(h.objectNamed(await h.dump(again), 'NewGameButton'), 'a new tab starts the game');
      const start = await h.openGame(browser, new URL(manifest.start_url, own.url).href, h.phones[0]);
      assert.ok(h.objectNamed(await h.dump(start), 'NewGameButton'), 'the start page of the installed app');
      assert.deepEqual([...page.errors, ...again.errors, ...start.errors], []);
    } finally {
      await browser.close();
      own.close();
      fs.rmSync(profile, { recursive: true, force: true });
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  test('a new version comes in the background and is taken whole at the next start; a mixed one never', async () => {
    const dir = siteCopy();
    const profile = h.tempProfile();
    const own = await h.startServer(dir);
    const browser = await h.launch(profile);
    const release = (mark) => {
      // A new build: the page changed, the offline list made again.
      const page = path.join(dir, 'sudoku.html');
      fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</body>', `<!-- ${mark} -->\n</body>`));
      execFileSync(process.execPath, [path.join(h.root, 'scripts/web-package.mjs'), dir], { stdio: 'ignore' });
    };
    const waiting = (page) => h.evaluate(page, async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      await reg.update().catch(() => {});
      for (let i = 0; i < 100 && (reg.installing || !reg.waiting); ++i) await new Promise((r) => setTimeout(r, 100));
      return Boolean(reg.waiting);
    });
    try {
      let page = await h.openGame(browser, own.url, h.phones[0]);
      await ready(page);
      release('version two');
      assert.ok(await waiting(page), 'the new version installed beside the running one');
      assert.ok(!(await pageText(page)).includes('version two'), 'the running page is the old one');

      // The next start takes it, whole.
      await page.close();
      page = await h.openGame(browser, own.url, h.phones[0]);
      assert.ok((await pageText(page)).includes('version two'), 'the next start is the new version');
      assert.equal((await h.evaluate(page, () => caches.keys())).length, 1, 'the old version is gone');

      // A version whose files do not all match its list (a file replaced during the install)
      // is not taken: the page stays on the whole one.
      release('version three');
      fs.appendFileSync(path.join(dir, 'sudoku.js'), '\n// changed under the list\n');
      for (const ext of ['.br', '.gz']) fs.rmSync(path.join(dir, 'sudoku.js' + ext), { force: true });
      assert.equal(await waiting(page), false, 'the mixed version is refused');
      await page.close();
      own.close();
      page = await h.openGame(browser, own.url, h.phones[0]);
      const text = await pageText(page);
      assert.ok(text.includes('version two') && !text.includes('version three'), 'still version two, offline');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      own.close();
      fs.rmSync(profile, { recursive: true, force: true });
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe('the back gesture', () => {
  const state = async (page) => {
    await h.refreshes(page, 3);
    await h.run(page, 'frames 30');
    await h.refreshes(page, 3);
    const d = await h.dump(page);
    return { form: d.form, dialogs: d.dialogs, picker: Boolean(h.objectNamed(d, 'Level_Easy')), d };
  };
  const back = async (page) => {
    await h.evaluate(page, () => history.back());
    return state(page);
  };

  test('closes the top screen, dialog or picker as Escape does, down to the main screen, then leaves', async () => {
    const browser = await h.launch();
    try {
      const page = await browser.newPage();
      await page.goto('about:blank');
      page.errors = [];
      page.on('pageerror', (e) => page.errors.push(e.message));
      await page.setViewport({ ...h.phones[0], isMobile: true, hasTouch: true });
      await page.goto(server.url + '?seed=17', { waitUntil: 'load' });
      await h.evaluate(page, () => window.sudokuStarted());
      const main = (s) => s.form === 'UIForm_Main' && s.dialogs.length === 0 && !s.picker;

      await h.tap(page, 'NewGameButton');
      assert.ok((await state(page)).picker, 'the picker is open');
      assert.ok(main(await back(page)), 'back closes the picker');

      await h.tap(page, 'NewGameButton');
      await h.tap(page, 'Level_Easy');
      await h.waitFor(page, (d) => d.cells && h.hasText(d, '错误'), 'the game screen', 60);
      await h.tap(page, 'pauseBtn');
      let s = await state(page);
      assert.deepEqual([s.form, s.dialogs], ['UIForm_Core', ['UITip_Pause']]);
      s = await back(page);
      assert.deepEqual([s.form, s.dialogs], ['UIForm_Core', []], 'back closes the pause dialog');
      assert.ok(main(await back(page)), 'back leaves the game for the main screen');

      // Forward does not open anything again.
      await h.evaluate(page, () => history.forward());
      assert.ok(main(await state(page)), 'forward changes nothing');

      await h.tap(page, 'SettingButton');
      assert.equal((await state(page)).form, 'UIForm_Setting');
      await h.tap(page, 'Setting_teachHints');  // the hint button then opens the teaching card
      assert.ok(main(await back(page)), 'back closes the settings');

      await h.tap(page, 'NewGameButton');
      await h.tap(page, 'Level_Easy');
      await h.waitFor(page, (d) => d.cells && h.hasText(d, '错误'), 'the game screen', 60);
      await h.tap(page, 'tipBtn');
      s = await state(page);
      assert.ok(s.d.hint, 'the teaching card is open');
      s = await back(page);
      assert.deepEqual([s.form, s.d.hint], ['UIForm_Core', null], 'back closes the teaching card');
      assert.ok(main(await back(page)), 'and then the game');

      // Closed by its own button: its entry goes, so one back from the main screen leaves.
      await h.tap(page, 'NewGameButton');
      await h.tap(page, 'closeBtn');
      assert.ok(main(await state(page)));
      await Promise.all([page.waitForNavigation(), h.evaluate(page, () => history.back())]);
      assert.equal(page.url(), 'about:blank', 'back from the main screen leaves the game');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('on a main screen tab returns home; on the fail dialog goes home keeping it; on the video cancels it', async () => {
    const browser = await h.launch();
    try {
      const page = await browser.newPage();
      await page.goto('about:blank');
      page.errors = [];
      page.on('pageerror', (e) => page.errors.push(e.message));
      await page.setViewport({ ...h.phones[0], isMobile: true, hasTouch: true });
      await page.goto(server.url + '?seed=17', { waitUntil: 'load' });
      await h.evaluate(page, () => window.sudokuStarted());
      const home = (s) => s.form === 'UIForm_Main' && s.dialogs.length === 0 && Boolean(h.objectNamed(s.d, 'NewGameButton'));

      for (const tab of ['DailyChallengeToggle', 'RecordToggle']) {
        await h.tap(page, tab);
        assert.ok(!home(await state(page)), `${tab}: another tab`);
        assert.ok(home(await back(page)), `${tab}: back returns to the home tab`);
      }

      await h.startGame(page, 'Easy');
      const { cell, digit } = h.wrongEntry(await h.dump(page));
      const wrong = `tap Cell_${cell % 9}_${Math.floor(cell / 9)}\ntap Solver_${digit}\n`;
      await h.run(page, `${wrong}tap clearBtn\n${wrong}tap clearBtn\n${wrong}seconds 1.5`);
      const failed = (s) => s.form === 'UIForm_Core' && s.dialogs.join() === 'UITip_Failed';
      assert.ok(failed(await state(page)), 'the fail dialog');
      assert.ok(home(await back(page)), 'back from the fail dialog goes home');
      await h.tap(page, 'ContinueGameButton');
      await h.run(page, 'seconds 1.5');
      assert.ok(failed(await state(page)), 'continue shows the lost game at its dialog again');

      await h.tap(page, 'continueBtn');
      await h.run(page, 'until 视频广告 10');
      let s = await state(page);
      assert.ok(h.hasText(s.d, '视频广告'), 'the video plays');
      s = await back(page);
      assert.ok(!h.hasText(s.d, '视频广告'), 'back closes the video');
      await h.run(page, 'seconds 8');
      s = await state(page);
      assert.ok(failed(s) && h.hasText(s.d, '3/3'), 'no second chance was given');
      assert.ok(home(await back(page)), 'then back goes home');
      await Promise.all([page.waitForNavigation(), h.evaluate(page, () => history.back())]);
      assert.equal(page.url(), 'about:blank', 'and back again leaves');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});

// A server in front of the site that cuts `cut` (a file name) short after half its bytes,
// fails `missing` with 404, and counts the requests.
async function faultyServer(target) {
  // hold: a promise the files fetched after the first frame (late.*) wait for; lateMissing:
  // those answer 404; lateSent counts the ones answered.
  const faults = { cut: null, missing: null, hold: null, lateMissing: false, lateSent: 0 };
  const proxy = http.createServer(async (req, res) => {
    const name = new URL(req.url, 'http://x').pathname.slice(1);
    const late = name.startsWith('late.');
    if (late && faults.hold) await faults.hold;
    if (late) ++faults.lateSent;
    if (name === faults.missing || (late && faults.lateMissing)) { res.writeHead(404).end(); return; }
    const headers = { ...req.headers, 'accept-encoding': 'identity' };
    delete headers.host;
    const upstream = http.request(new URL(req.url, target), { headers }, (up) => {
      if (name !== faults.cut) { res.writeHead(up.statusCode, up.headers); up.pipe(res); return; }
      res.writeHead(up.statusCode, up.headers);
      const half = Number(up.headers['content-length']) / 2;
      let sent = 0;
      up.on('data', (chunk) => {
        if (sent >= half) return;
        res.write(chunk.subarray(0, half - sent));
        sent += chunk.length;
        if (sent >= half) setTimeout(() => res.socket.destroy(), 50);
      });
    });
    upstream.end();
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${proxy.address().port}/sudoku.html`, faults,
    close: () => { proxy.close(); proxy.closeAllConnections(); },
  };
}

describe('the first load', () => {
  const loading = (page) => h.evaluate(page, () => {
    const visible = (id) => { const e = document.getElementById(id); return Boolean(e) && !e.hidden && e.getClientRects().length > 0; };
    return {
      shown: visible('loading'), bar: visible('bar'), retry: visible('retry'),
      value: Number(document.getElementById('bar').getAttribute('aria-valuenow')),
      problem: visible('problem') ? document.getElementById('problem').textContent : '',
    };
  });

  test('shows its progress from the start, a message with a retry for a cut or missing download, and starts on retry', async () => {
    const proxy = await faultyServer(server.url);
    const browser = await h.launch();
    try {
      // Slow enough to watch: the bar is there within half a second and fills as bytes come.
      let page = await browser.newPage();
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
      await page.setViewport({ ...h.phones[0], isMobile: true, hasTouch: true });
      await page.goto(server.url + '?seed=1', { waitUntil: 'domcontentloaded' });
      await new Promise((r) => setTimeout(r, 500));
      const early = await loading(page);
      assert.ok(early.shown && early.bar, 'the progress bar within half a second');
      let later = early;
      for (let i = 0; i < 60 && !(later.value > 0 && later.value < 100); ++i) {
        await new Promise((r) => setTimeout(r, 100));
        later = await loading(page);
      }
      assert.ok(later.value > 0, `the bar moves (${later.value}%)`);
      await h.evaluate(page, () => window.sudokuStarted());
      assert.equal((await loading(page)).shown, false, 'gone once the game is drawn');
      await page.close();

      for (const fault of [{ cut: 'sudoku.wasm' }, { missing: 'sudoku.data' }]) {
        Object.assign(proxy.faults, { cut: null, missing: null }, fault);
        // A first visit each time: no offline copy from the one before.
        const context = await browser.createBrowserContext();
        page = await context.newPage();
        await page.setViewport({ ...h.phones[0], isMobile: true, hasTouch: true });
        await page.goto(proxy.url + '?seed=2', { waitUntil: 'load' });
        let seen = await loading(page);
        for (let i = 0; i < 100 && !seen.retry; ++i) {
          await new Promise((r) => setTimeout(r, 100));
          seen = await loading(page);
        }
        assert.ok(seen.retry && seen.problem.length > 0, `${JSON.stringify(fault)}: a message and a retry button (${seen.problem})`);
        assert.equal(seen.bar, false);
        Object.assign(proxy.faults, { cut: null, missing: null });
        await page.click('#retry');
        await h.evaluate(page, () => window.sudokuStarted());
        assert.ok(h.objectNamed(await h.dump(page), 'NewGameButton'), `${JSON.stringify(fault)}: the game after the retry`);
        await context.close();
      }
    } finally {
      await browser.close();
      proxy.close();
    }
  });

  test('draws the first frame before the Hard lists and sounds come; a Hard game waits for them, a failed download is tried again, offline they are kept', async () => {
    const proxy = await faultyServer(server.url);
    const profile = h.tempProfile();
    const browser = await h.launch(profile);
    const inGame = (d) => d.cells && h.hasText(d, '错误') && d.form !== 'UIForm_Main' && d.loadingBar === null;
    try {
      let release;
      proxy.faults.hold = new Promise((resolve) => { release = resolve; });
      const page = await h.openGame(browser, proxy.url, h.phones[0], '?seed=4');
      assert.equal(proxy.faults.lateSent, 0, 'the first frame came before any of the later files');
      assert.equal(await h.evaluate(page, () => Module.sudokuLateFilesState()), 1, 'they are on their way');
      await h.tap(page, 'NewGameButton');
      await h.tap(page, 'Level_Hard');
      await new Promise((r) => setTimeout(r, 1500));
      const waiting = await h.dump(page);
      assert.notEqual(waiting.loadingBar, null, 'the loading dialog shows while they come');
      release();
      proxy.faults.hold = null;
      const hard = await h.waitFor(page, inGame, 'the Hard game', 60);
      assert.equal(hard.puzzle.split(',')[0].length, 81);
      await ready(page);

      // The server gone: a new tab's Master game reads its list from the offline copy.
      proxy.close();
      const errors = page.errors;
      await page.close();
      const offline = await h.openGame(browser, proxy.url, h.phones[0]);
      // The tab comes back to the Hard game it left; back to the main screen for a new one.
      await h.waitFor(offline, inGame, 'the Hard game again');
      await h.run(offline, 'key Escape');
      await h.waitFor(offline, (x) => x.form === 'UIForm_Main', 'the main screen');
      await h.startGame(offline, 'Master');
      await h.waitFor(offline, inGame, 'a Master game offline', 60);
      assert.deepEqual([...errors, ...offline.errors], []);
    } finally {
      await browser.close();
      proxy.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }

    // A failed download: the game says it has no puzzle (as for a missing list) and fetches
    // them again at the next start.
    const again = await faultyServer(server.url);
    const second = await h.launch();
    try {
      again.faults.lateMissing = true;
      const page = await h.openGame(second, again.url, h.phones[0], '?seed=5');
      for (let i = 0; i < 300 && (await h.evaluate(page, () => Module.sudokuLateFilesState())) !== 2; ++i) {
        await new Promise((r) => setTimeout(r, 100));
      }
      assert.equal(await h.evaluate(page, () => Module.sudokuLateFilesState()), 2, 'the download failed');
      await h.tap(page, 'NewGameButton');
      await h.tap(page, 'Level_Hard');
      await h.waitFor(page, (d) => h.hasText(d, '数独加载失败'), 'the no-puzzle message', 30);
      again.faults.lateMissing = false;
      await h.run(page, 'key Escape');
      await h.waitFor(page, (x) => x.form === 'UIForm_Main' && h.objectNamed(x, 'NewGameButton') && x.loadingBar === null, 'the main screen');
      await h.tap(page, 'NewGameButton');
      await h.tap(page, 'Level_Hard');
      await h.waitFor(page, inGame, 'the Hard game after the second download', 60);
    } finally {
      await second.close();
      again.close();
    }
  });

  test('a browser without what the game needs gets a message, not an endless wait', async () => {
    const browser = await h.launch();
    try {
      for (const [lack, strip] of [['WebAssembly', () => { delete window.WebAssembly; }],
        ['WebGL', () => { HTMLCanvasElement.prototype.getContext = () => null; }]]) {
        const page = await browser.newPage();
        await page.evaluateOnNewDocument(strip);
        await page.goto(server.url, { waitUntil: 'load' });
        const seen = await loading(page);
        assert.ok(seen.problem.includes(lack), `${lack}: ${seen.problem}`);
        assert.equal(seen.retry, false);
        await page.close();
      }
    } finally {
      await browser.close();
    }
  });

  // The page while its program is still on the way: held back until the picture is taken.
  async function firstPaint(browser, { system, stored }) {
    const page = await browser.newPage();
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: system }]);
    if (stored) {
      await page.goto(new URL('manifest.webmanifest', server.url).href);
      await h.evaluate(page, (look) => localStorage.setItem('sudoku.look', look), stored);
    }
    await page.setRequestInterception(true);
    const held = [];
    page.on('request', (r) => (r.url().includes('sudoku.wasm') ? held.push(r) : r.continue()));
    await page.setViewport({ ...h.phones[1], isMobile: true, hasTouch: true });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    const shot = await page.screenshot({ encoding: 'base64' });
    const seen = await h.evaluate(page, async (url) => {
      const img = new Image();
      img.src = url;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return { corner: Array.from(g.getImageData(2, 2, 1, 1).data).slice(0, 3),
        theme: document.querySelector('meta[name=theme-color]').content };
    }, 'data:image/png;base64,' + shot);
    held.forEach((r) => r.continue());
    return { page, ...seen };
  }

  test('paints the player\'s look from the first frame: the stored one, else the system\'s', async () => {
    const browser = await h.launch();
    try {
      const dark = { corner: [18, 19, 22], theme: '#121316' }, light = { corner: [247, 248, 250], theme: '#f7f8fa' };
      for (const [system, stored, want] of [['dark', null, dark], ['light', null, light],
        ['light', 'dark', dark], ['dark', 'light', light]]) {
        const { page, corner, theme } = await firstPaint(browser, { system, stored });
        assert.deepEqual({ corner, theme }, want, `system ${system}, stored ${stored}`);
        await page.close();
      }
      // The game writes the look it applies, and the browser's bar follows it.
      const page = await h.openGame(browser, server.url, h.phones[0]);
      await h.tap(page, 'SettingButton');
      await h.tap(page, 'Setting_darkMode');
      await h.run(page, 'frames 5');
      assert.deepEqual(await h.evaluate(page, () => [localStorage.getItem('sudoku.look'),
        document.querySelector('meta[name=theme-color]').content]), ['dark', '#121316']);
      await h.tap(page, 'Setting_darkMode');
      await h.run(page, 'frames 5');
      assert.equal(await h.evaluate(page, () => localStorage.getItem('sudoku.look')), 'light');
    } finally {
      await browser.close();
    }
  });
});

describe('idle in the browser', () => {
  test('draws no frames while nothing changes: the main screen, a game with its clock, the pause', async () => {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[0], '?seed=9');
      const framesIn = async (seconds) => {
        await h.evaluate(page, () => window.sudokuFrameStats.start());
        await new Promise((r) => setTimeout(r, seconds * 1000));
        return (await h.evaluate(page, () => window.sudokuFrameStats.stop())).frames;
      };
      const settle = () => new Promise((r) => setTimeout(r, 3000));  // the puzzle queue fills
      await settle();
      const figures = { main: await framesIn(3) };
      await h.startGame(page, 'Easy');
      await settle();
      figures.game = await framesIn(3);
      await h.tap(page, 'pauseBtn');
      await settle();
      figures.pause = await framesIn(3);
      console.log(`frames in 3 s idle (60 Hz would draw 180): ${JSON.stringify(figures)}`);
      // The clock's second, or nothing: a handful, not a frame per refresh.
      for (const [screen, frames] of Object.entries(figures)) assert.ok(frames <= 12, `${screen}: ${frames} frames`);
      // Input wakes it: a tap still plays.
      await h.tap(page, 'ResumeBtn');
      assert.deepEqual((await h.dump(page)).dialogs, []);
    } finally {
      await browser.close();
    }
  });
});

describe('the player\'s storage', () => {
  test('is asked to persist at the first saved game, not before', async () => {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[0], '?seed=4', { beforeLoad: () => {
        window.persistAsked = 0;
        Object.defineProperty(navigator, 'storage', { configurable: true, value: {
          persisted: () => Promise.resolve(false),
          persist: () => { window.persistAsked += 1; return Promise.resolve(true); },
        } });
      } });
      await h.refreshes(page, 10);
      assert.equal(await h.evaluate(page, () => window.persistAsked), 0, 'not at the start');
      const d = await h.startGame(page, 'Easy');
      await h.fillCells(page, d, h.emptyCells(d).slice(0, 2));
      await h.tap(page, 'backBtn');
      await h.refreshes(page, 5);
      assert.equal(await h.evaluate(page, () => window.persistAsked), 1, 'once the game is saved');
    } finally {
      await browser.close();
    }
  });
});
