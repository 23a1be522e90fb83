// The browser build in Debian's headless Chromium, on phone-shaped pages with touch: the page
// itself, games started and won by real touches, data kept across reloads and browser
// restarts, sound after the first touch, the daily calendar on the browser's date, and the
// automation entry point. Run by ./test.sh after the browser build (node --test).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

let server;
before(async () => { server = await h.startServer(); });
after(() => server.close());

// The colour at a point of a PNG data URL, decoded by the page itself.
async function pixelAt(page, dataUrl, x, y) {
  return h.evaluate(page, async (url, px, py) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return { size: [img.width, img.height], rgb: Array.from(g.getImageData(px, py, 1, 1).data).slice(0, 3) };
  }, dataUrl, Math.round(x), Math.round(y));
}

// A PNG icon beside the SVG drawing as the browser itself draws it at the icon's size (a
// full-bleed icon: the drawing at 80% in the middle of its background colour). Returns the
// PNG's size, the mean difference per channel, whether every pixel is opaque, the alpha of
// its top-left pixel, and the largest difference from the background outside the central
// circle of 40% radius that launchers keep.
async function iconAgainstDrawing(page, icon, drawingUrl) {
  return h.evaluate(page, async ({ url, size, fullBleed }, svg) => {
    const load = async (src) => { const i = new Image(); i.src = src; await i.decode(); return i; };
    const [png, drawing] = await Promise.all([load(url), load(svg)]);
    const pixels = (draw) => {
      const c = new OffscreenCanvas(size, size);
      const g = c.getContext('2d');
      draw(g);
      return g.getImageData(0, 0, size, size).data;
    };
    const got = pixels((g) => g.drawImage(png, 0, 0));
    const whole = pixels((g) => g.drawImage(drawing, 0, 0, size, size));
    const background = Array.from(whole.slice((1 * size + size / 2) * 4, (1 * size + size / 2) * 4 + 3));
    const want = fullBleed ? pixels((g) => {
      g.fillStyle = `rgb(${background.join(',')})`;
      g.fillRect(0, 0, size, size);
      const inner = Math.round(size * 0.8), at = Math.floor((size - inner) / 2);
      g.drawImage(drawing, at, at, inner, inner);
    }) : whole;
    let difference = 0, opaque = true, outsideSafeCircle = 0;
    for (let i = 0; i < got.length; i += 4) {
      for (let k = 0; k < 4; ++k) difference += Math.abs(got[i + k] - want[i + k]);
      if (got[i + 3] !== 255) opaque = false;
      const p = i / 4, x = p % size + 0.5 - size / 2, y = Math.floor(p / size) + 0.5 - size / 2;
      if (Math.hypot(x, y) > 0.4 * size) {
        for (let k = 0; k < 3; ++k) outsideSafeCircle = Math.max(outsideSafeCircle, Math.abs(got[i + k] - background[k]));
      }
    }
    return { size: [png.width, png.height], difference: difference / got.length, opaque, cornerAlpha: got[3], outsideSafeCircle };
  }, icon, drawingUrl);
}

const centre = (o) => [o.rect[0] + o.rect[2] / 2, o.rect[1] + o.rect[3] / 2];
const inside = (o, w, h) =>
  o.rect[0] >= -0.5 && o.rect[1] >= -0.5 && o.rect[0] + o.rect[2] <= w + 0.5 && o.rect[1] + o.rect[3] <= h + 0.5;

describe('the page', () => {
  test('fills the screen of every phone shape at its pixel ratio, without zoom, scroll or questions', async () => {
    const browser = await h.launch();
    try {
      for (const phone of h.phones) {
        const page = await h.openGame(browser, server.url, phone);
        const dialogs = [];
        page.on('dialog', (d) => { dialogs.push(d.message()); d.dismiss(); });
        await h.refreshes(page, 5);
        const m = await h.evaluate(page, () => {
          const c = document.getElementById('canvas');
          const r = c.getBoundingClientRect();
          return {
            canvas: [c.width, c.height], css: [r.width, r.height], inner: [innerWidth, innerHeight],
            ratio: devicePixelRatio,
            scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
            viewport: document.querySelector('meta[name=viewport]').content,
            manifest: document.querySelector('link[rel=manifest]').href,
          };
        });
        assert.deepEqual(m.css, m.inner, `${phone.name}: the canvas covers the page`);
        m.canvas.forEach((v, i) => assert.ok(Math.abs(v - m.inner[i] * m.ratio) < 1,
          `${phone.name}: one canvas pixel per device pixel (${m.canvas} for ${m.inner} at ${m.ratio})`));
        assert.ok(m.scroll[0] <= m.inner[0] && m.scroll[1] <= m.inner[1], `${phone.name}: nothing to scroll`);
        assert.doesNotMatch(m.viewport, /user-scalable=no|maximum-scale/, "the page may be zoomed");
        assert.match(m.viewport, /width=device-width/);

        // The game lays itself out for the canvas: every shown object on it, the main button
        // drawn in the primary blue where the dump says it is, in the browser's own picture.
        const d = await h.dump(page);
        for (const o of d.objects) assert.ok(inside(o, ...m.canvas), `${phone.name}: ${o.name} off the screen`);
        const button = h.objectNamed(d, 'NewGameButton');
        assert.ok(button, `${phone.name}: 新游戏 takes taps`);
        const shot = 'data:image/png;base64,' + await page.screenshot({ encoding: 'base64' });
        // The button's label is at its centre: sample left of it, inside the button.
        const seen = await pixelAt(page, shot, button.rect[0] + button.rect[2] * 0.1, centre(button)[1]);
        seen.size.forEach((v, i) => assert.ok(Math.abs(v - m.canvas[i]) <= 1,
          `${phone.name}: the page's picture (${seen.size}) is the canvas (${m.canvas})`));
        assert.deepEqual(seen.rgb, [14, 99, 199], `${phone.name}: the button's colour in the page`);
        assert.deepEqual(dialogs, []);
        await page.close();
      }
      // An installable web app: its manifest and icons are served.
      const page = await browser.newPage();
      const manifest = await (await page.goto(new URL('manifest.webmanifest', server.url).href)).json();
      assert.equal(manifest.display, 'standalone');
      for (const icon of manifest.icons) {
        const r = await page.goto(new URL(icon.src, server.url).href);
        assert.equal(r.status(), 200);
        assert.equal(r.headers()['content-type'], icon.type);
      }
      const png = (purpose, size) => manifest.icons.some((i) => i.type === 'image/png' && i.purpose === purpose && i.sizes === `${size}x${size}`);
      for (const size of [192, 512]) {
        assert.ok(png('any', size), `a ${size} PNG icon`);
        assert.ok(png('maskable', size), `a ${size} maskable PNG icon`);
      }
      const start = await h.openGame(browser, server.url, h.phones[0]);
      const touchIcon = await h.evaluate(start, () => document.querySelector('link[rel=apple-touch-icon]').href);
      const icons = [...manifest.icons.filter((i) => i.type === 'image/png')
        .map((i) => ({ url: new URL(i.src, server.url).href, size: parseInt(i.sizes, 10), fullBleed: i.purpose === 'maskable' })),
      { url: touchIcon, size: 180, fullBleed: true }];
      for (const icon of icons) {
        const seen = await iconAgainstDrawing(start, icon, new URL('icon.svg', server.url).href);
        assert.deepEqual(seen.size, [icon.size, icon.size], `${icon.url}: its size`);
        assert.ok(seen.difference < 4, `${icon.url}: the drawing as the browser draws it (mean difference ${seen.difference})`);
        if (icon.fullBleed) {
          assert.ok(seen.opaque, `${icon.url}: no transparent pixel`);
          assert.ok(seen.outsideSafeCircle < 8, `${icon.url}: only background outside the launcher's circle (${seen.outsideSafeCircle})`);
        } else {
          assert.equal(seen.cornerAlpha, 0, `${icon.url}: rounded, transparent corners`);
        }
      }
    } finally {
      await browser.close();
    }
  });

  test('follows a rotation: the canvas and the game\'s screen take the new shape', async () => {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[0]);
      for (const phone of [h.phones[3], h.phones[1], h.phones[0]]) {
        await page.setViewport({ ...phone, isMobile: true, hasTouch: true });
        await h.refreshes(page, 10);
        const size = await h.evaluate(page, () => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
        [phone.width, phone.height].forEach((v, i) =>
          assert.ok(Math.abs(size[i] - v * phone.deviceScaleFactor) < 1, `${phone.name}: canvas ${size}`));
        // The game draws its frames at the new size.
        const frame = await pixelAt(page, (await h.run(page, 'shot')).trim(), 0, 0);
        assert.deepEqual(frame.size, size, `${phone.name}: the game's frame is the canvas`);
      }
    } finally {
      await browser.close();
    }
  });
});

describe('the page beside a notch', () => {
  test('shows the game\'s background in the strips beside a sideways notch, in either look', async () => {
    const browser = await h.launch();
    try {
      const phone = h.phones[3];
      const safe = { left: 47, right: 47, bottom: 21 };
      const page = await h.openGame(browser, server.url, phone, '?seed=13', { safeArea: safe });
      await h.tap(page, 'SettingButton');
      // The settings screen has bare background at the canvas's right edge.
      const strips = async () => {
        await h.run(page, 'frames 30');
        const shot = 'data:image/png;base64,' + await page.screenshot({ encoding: 'base64' });
        const y = phone.height / 2 * phone.deviceScaleFactor;
        const x = (css) => css * phone.deviceScaleFactor;
        return Promise.all([pixelAt(page, shot, x(10), y), pixelAt(page, shot, x(phone.width - safe.right - 10), y),
          pixelAt(page, shot, x(phone.width - 10), y)].map(async (p) => (await p).rgb));
      };
      const [leftLight, gameLight, rightLight] = await strips();
      assert.deepEqual(leftLight, gameLight, 'left strip, light look');
      assert.deepEqual(rightLight, gameLight, 'right strip, light look');
      await h.tap(page, 'Setting_darkMode');
      const [leftDark, gameDark, rightDark] = await strips();
      assert.notDeepEqual(gameDark, gameLight, 'the dark look is on');
      assert.deepEqual(leftDark, gameDark, 'left strip, dark look');
      assert.deepEqual(rightDark, gameDark, 'right strip, dark look');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('the system\'s look', () => {
  test('the game follows prefers-color-scheme, live, until the player chooses; the page keeps the look shown', async () => {
    const profile = h.tempProfile();
    // The page's background (the game paints it in its look) and what the page remembers.
    const look = async (page) => {
      await h.refreshes(page, 3);
      return h.evaluate(page, () => [getComputedStyle(document.body).backgroundColor, localStorage.getItem('sudoku.look')]);
    };
    const system = (page, value) => page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value }]);
    try {
      let browser = await h.launch(profile);
      let page = await h.openGame(browser, server.url, h.phones[0], '?seed=51', { colorScheme: 'dark' });
      const [darkPage, first] = await look(page);
      assert.equal(first, 'dark', 'a fresh page follows the dark system');
      await system(page, 'light');
      const [lightPage, second] = await look(page);
      assert.equal(second, 'light', 'and turns light with it, live');
      assert.notEqual(lightPage, darkPage);
      // Drawn so without a touch: the canvas's background beside the page's.
      const shot = 'data:image/png;base64,' + await page.screenshot({ encoding: 'base64' });
      const drawn = (await pixelAt(page, shot, 4, h.phones[0].height * h.phones[0].deviceScaleFactor / 2)).rgb;
      assert.equal(`rgb(${drawn.join(', ')})`, lightPage, 'the game drew the light look');
      await system(page, 'dark');
      assert.deepEqual(await look(page), [darkPage, 'dark'], 'and dark again');

      await h.tap(page, 'SettingButton');
      await h.tap(page, 'Setting_darkMode_light');
      assert.deepEqual(await look(page), [lightPage, 'light'], 'the player chose light');
      await system(page, 'light');
      await system(page, 'dark');
      assert.deepEqual(await look(page), [lightPage, 'light'], 'the choice stands when the system changes');
      await h.evaluate(page, () => window.sudokuPersisted());
      await browser.close();

      browser = await h.launch(profile);
      page = await h.openGame(browser, server.url, h.phones[0], '?seed=52', { colorScheme: 'dark' });
      assert.deepEqual(await look(page), [lightPage, 'light'], 'the choice after the browser is closed');
      await h.tap(page, 'SettingButton');
      await h.tap(page, 'Setting_darkMode_system');
      assert.deepEqual(await look(page), [darkPage, 'dark'], 'following the system again');
      assert.deepEqual(page.errors, []);
      await browser.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
});

// The canvas's size in device pixels, and the page's size less the side insets at the pixel
// ratio, which it should have.
async function canvasSize(page, safe) {
  return h.evaluate(page, (sides) => {
    const c = document.getElementById('canvas');
    return { size: [c.width, c.height], css: [(innerWidth - sides) * devicePixelRatio, innerHeight * devicePixelRatio] };
  }, (safe.left || 0) + (safe.right || 0));
}

const turned = (phone) => ({ ...phone, name: `${phone.name} turned`, width: phone.height, height: phone.width });

// Every screen and dialog in the order a player reaches them: `go` takes the page there from
// the one before by touch (automation only for long entry sequences), `taps` must then be on
// the screen and take taps.
const screens = [
  { name: 'main', go: async () => {},
    taps: ['NewGameButton', 'SettingButton', 'HomeToggle', 'DailyChallengeToggle', 'RecordToggle'] },
  { name: 'level picker', go: (page) => h.tap(page, 'NewGameButton'),
    taps: ['Level_Newbee', 'Level_Easy', 'Level_Middle', 'Level_Hard', 'Level_Master', 'closeBtn'] },
  { name: 'game', go: async (page) => {
    await h.tap(page, 'Level_Easy');
    await h.waitFor(page, (d) => d.cells && h.hasText(d, '错误'), 'the game screen', 60);
  }, taps: ['Cell_0_0', 'Cell_8_0', 'Cell_0_8', 'Cell_8_8', 'Solver_1', 'Solver_9', 'backBtn', 'undoBtn',
    'markBtn', 'markAllBtn', 'tipBtn', 'pauseBtn', 'clearBtn'] },
  { name: 'pause dialog', go: (page) => h.tap(page, 'pauseBtn'), taps: ['ResumeBtn', 'RestartBtn'] },
  { name: 'fail dialog', go: async (page) => {
    await h.tap(page, 'ResumeBtn');
    const { cell, digit } = h.wrongEntry(await h.dump(page));
    const wrong = `tap Cell_${cell % 9}_${Math.floor(cell / 9)}\ntap Solver_${digit}\ntap clearBtn\n`;
    // The losing digit flashes for a second before the dialog opens.
    await h.run(page, `frames 30\n${wrong.repeat(2)}tap Solver_${digit}\nseconds 1.5`);
  }, taps: ['continueBtn', 'newGameBtn'] },
  { name: 'stand-in video', go: async (page) => {
    await h.tap(page, 'continueBtn');
    await h.run(page, 'until 关闭 15');
  }, taps: ['adCloseBtn'] },
  { name: 'finish dialog', go: async (page) => {
    await h.tap(page, 'adCloseBtn');
    await h.run(page, 'frames 30');
    const d = await h.dump(page);
    const s = h.solution(d);
    await h.run(page, h.emptyCells(d).map((i) => `tap Cell_${i % 9}_${Math.floor(i / 9)}\ntap Solver_${s[i]}`).join('\n'));
  }, taps: ['nextGameBtn', 'homeBtn'] },
  { name: 'daily calendar', go: async (page) => {
    await h.tap(page, 'homeBtn');
    await h.tap(page, 'DailyChallengeToggle');
  }, taps: ['startDailyBtn', 'leftMonth', 'HomeToggle', 'RecordToggle'] },
  { name: 'records', go: (page) => h.tap(page, 'RecordToggle'),
    taps: ['RecordToggle_0', 'RecordToggle_1', 'RecordToggle_2', 'RecordToggle_3', 'RecordToggle_4', 'RecordToggle_5'] },
  { name: 'settings', go: async (page) => {
    await h.tap(page, 'HomeToggle');
    await h.tap(page, 'SettingButton');
  }, taps: ['Setting_sounds', 'Setting_vibrate', 'Setting_darkMode', 'Setting_largeText', 'Setting_teachHints', 'backBtn'] },
];

// Notched phones' insets in CSS pixels, upright and sideways (the notch then on a side).
const notched = {
  tall: { upright: { top: 47, bottom: 34 }, sideways: { left: 47, right: 47, bottom: 21 } },
  'wide-android': { upright: { top: 32 }, sideways: { left: 32 } },
  landscape: { upright: { top: 47, bottom: 34 }, sideways: { left: 47, right: 47, bottom: 21 } },
};

describe('turning the phone', () => {
  // Each screen is reached in one orientation, checked, turned and checked again, so every
  // screen is seen both ways, is reached by touches both ways, and portrait comes back after
  // landscape. A page loaded in portrait and one loaded in landscape take their own turns, on
  // notched phones whose insets move as they turn.
  for (const phone of [h.phones[0], h.phones[2], h.phones[3]]) {
    test(`every screen fits the window and its safe area and takes taps after each turn (${phone.name})`, async () => {
      const browser = await h.launch();
      try {
        let shape = phone;
        const insetsOf = (s) => notched[phone.name][s.width > s.height ? 'sideways' : 'upright'];
        const page = await h.openGame(browser, server.url, shape, '?seed=12', { safeArea: insetsOf(shape) });
        const fits = async (screen) => {
          await h.refreshes(page, 3);         // the page's resize reaches the game
          await h.run(page, 'frames 40');     // and what it set moving comes to rest
          const d = await h.dump(page);
          const where = `${screen.name} at ${shape.name} ${shape.width}x${shape.height}`;
          const safe = insetsOf(shape);
          const { size, css } = await canvasSize(page, safe);
          size.forEach((v, i) => assert.ok(Math.abs(v - css[i]) < 1, `${where}: canvas ${size}, page ${css}`));
          const top = (safe.top || 0) * shape.deviceScaleFactor, bottom = (safe.bottom || 0) * shape.deviceScaleFactor;
          for (const o of d.objects) {
            if (!o.taps) continue;
            assert.ok(inside(o, ...size), `${where}: ${o.name} at ${o.rect} leaves the ${size} window`);
            assert.ok(o.rect[1] >= top - 0.5 && o.rect[1] + o.rect[3] <= size[1] - bottom + 0.5,
              `${where}: ${o.name} at ${o.rect} under the insets ${top} and ${bottom}`);
          }
          for (const name of screen.taps) assert.ok(h.objectNamed(d, name), `${where}: ${name} on screen, taking taps`);
        };
        for (const screen of screens) {
          await screen.go(page);
          await fits(screen);
          shape = shape === phone ? turned(phone) : phone;
          await h.setSafeArea(page, insetsOf(shape));
          await page.setViewport({ ...shape, isMobile: true, hasTouch: true });
          await fits(screen);
        }
        assert.deepEqual(page.errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});

describe('playing by touch', () => {
  for (const phone of h.phones) {
    test(`a game started by taps and won by taps (${phone.name} ${phone.width}x${phone.height})`, async () => {
      const browser = await h.launch();
      try {
        const page = await h.openGame(browser, server.url, phone, '?seed=21');
        const audio = () => h.evaluate(page, () => (Module.SDL2 && Module.SDL2.audioContext
          ? Module.SDL2.audioContext.state : 'none'));
        // (Headless Chromium lets audio start without a gesture, so only the state after the
        // first touch is checked: the page must not leave it suspended.)
        let d = await h.startGame(page, 'Newbee');
        assert.equal(await audio(), 'running', 'sound once the page was touched');
        await h.fillCells(page, d, h.emptyCells(d));
        d = await h.waitFor(page, (d) => h.objectNamed(d, 'nextGameBtn') || h.objectNamed(d, 'homeBtn'),
          'the finish dialog');
        assert.ok(d.dialogs.length > 0, 'a dialog is open');
        assert.deepEqual(d.cells, h.solution(d));
        assert.equal(d.errors, 0);
        assert.deepEqual(page.errors, []);
      } finally {
        await browser.close();
      }
    });
  }

  test('a completed row glows unless the system asks for reduced motion, followed live', async () => {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[0], '?seed=9');
      const d = await h.startGame(page, 'Newbee');
      const sol = h.solution(d);
      // The rows with an empty cell, each filled by automation; the dump right after the row's
      // last digit is taken within the glow's first frames.
      const rows = [...new Set(h.emptyCells(d).map((i) => Math.floor(i / 9)))];
      assert.ok(rows.length >= 2);
      const completeRow = async (y) => {
        let commands = '';
        for (const i of h.emptyCells(d).filter((c) => Math.floor(c / 9) === y))
          commands += `tap Cell_${i % 9}_${y}\ntap Solver_${sol[i]}\n`;
        const lines = (await h.run(page, commands + 'dump')).trim().split('\n');
        const glowing = JSON.parse(lines[lines.length - 1]).glowing;
        await h.run(page, 'frames 30');
        return glowing;
      };
      const first = await completeRow(rows[0]);
      assert.ok(first.some(([, y]) => y === rows[0]), 'the row glows');
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      assert.deepEqual(await completeRow(rows[1]), [], 'nothing glows under reduced motion');
      assert.deepEqual((await h.dump(page)).glowing, []);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('the keyboard plays as on the desktop', async () => {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[0], '?seed=8');
      let d = await h.startGame(page, 'Easy');
      const sol = h.solution(d);
      const target = h.emptyCells(d)[0];
      await h.tap(page, `Cell_${target % 9}_${Math.floor(target / 9)}`);
      await page.keyboard.press(String(sol[target]));
      await h.refreshes(page, 3);
      d = await h.dump(page);
      assert.equal(d.cells[target], sol[target]);
      await page.keyboard.press('Space');  // pause
      await h.waitFor(page, (d) => h.objectNamed(d, 'ResumeBtn'), 'the pause dialog');
    } finally {
      await browser.close();
    }
  });
});

describe('the keyboard alone', () => {
  test('a first launch to a won game and back: Tab, arrows, Return, digits and Escape', async () => {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[0], '?seed=8');
      const key = async (k, frames = 6) => {
        await page.keyboard.press(k);
        await h.refreshes(page, frames);
        return h.dump(page);
      };
      let d = await h.waitFor(page, (d) => d.form === 'UIForm_Main', 'the main screen');
      assert.equal(d.focus, null, 'no focus before a key');
      assert.equal((await key('Tab')).focus, 'NewGameButton', 'Tab stays in the game');
      d = await key('Enter', 20);
      d = await h.waitFor(page, (d) => h.objectNamed(d, 'Level_Newbee'), 'the level picker');
      assert.equal(d.focus, 'Level_Newbee');
      await key('Enter');
      d = await h.waitFor(page, (d) => d.cells && d.form === 'UIForm_Core' && d.dialogs.length === 0,
        'the game screen', 60);
      assert.equal(d.focus, 'Borad');
      const sol = h.solution(d);
      let [x, y] = d.selected || [-1, -1];
      if (x < 0) {
        await page.keyboard.press('ArrowRight');  // the first arrow selects the corner
        x = y = 0;
      }
      for (const i of h.emptyCells(d)) {
        for (; x < i % 9; ++x) await page.keyboard.press('ArrowRight');
        for (; x > i % 9; --x) await page.keyboard.press('ArrowLeft');
        for (; y < Math.floor(i / 9); ++y) await page.keyboard.press('ArrowDown');
        for (; y > Math.floor(i / 9); --y) await page.keyboard.press('ArrowUp');
        await page.keyboard.press(String(sol[i]));
      }
      d = await h.waitFor(page, (d) => h.objectNamed(d, 'homeBtn'), 'the finish dialog');
      assert.deepEqual(d.cells, sol);
      assert.equal(d.errors, 0);
      assert.equal(d.focus, 'nextGameBtn');
      await key('Escape');
      d = await h.waitFor(page, (d) => d.form === 'UIForm_Main' && d.dialogs.length === 0,
        'the main screen again');
      assert.ok(d.focus, 'the keys still have a place');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('vibration', () => {
  // The page's vibration stands in for the phone's: every call is counted.
  const countVibrations = () => {
    window.vibrations = [];
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true, value: (pattern) => { window.vibrations.push(pattern); return true; },
    });
  };
  const wrongDigit = async (page) => {
    const d = await h.dump(page);
    const { cell, digit } = h.wrongEntry(d);
    await h.tap(page, `Cell_${cell % 9}_${Math.floor(cell / 9)}`);
    await h.tap(page, `Solver_${digit}`);
    await h.tap(page, 'clearBtn');
    return (await h.dump(page)).errors;
  };
  const vibrations = (page) => h.evaluate(page, () => window.vibrations);

  test('a wrong digit vibrates through the page while the switch is on, and not once it is off', async () => {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[0], '?seed=41', { beforeLoad: countVibrations });
      await h.startGame(page, 'Easy');
      assert.equal(await wrongDigit(page), 1);
      const on = await vibrations(page);
      assert.equal(on.length, 1, `one vibration for the wrong digit: ${JSON.stringify(on)}`);
      assert.ok(on[0] > 0, 'a vibration of some length');

      await h.tap(page, 'backBtn');
      await h.tap(page, 'SettingButton');
      await h.tap(page, 'Setting_vibrate');
      await h.tap(page, 'backBtn');
      await h.tap(page, 'ContinueGameButton');
      await h.waitFor(page, (d) => d.cells && h.hasText(d, '错误'), 'the continued game');
      assert.equal(await wrongDigit(page), 2);
      assert.deepEqual(await vibrations(page), on, 'no vibration with the switch off');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('a browser that cannot vibrate plays on without it', async () => {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[1], '?seed=42',
        { beforeLoad: () => { delete Navigator.prototype.vibrate; } });
      await h.startGame(page, 'Easy');
      assert.equal(await wrongDigit(page), 1);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('the player\'s data', () => {
  test('a game in progress continues after a reload and after the browser is closed; records survive', async () => {
    const profile = h.tempProfile();
    const recordTexts = async (page) => {
      await h.tap(page, 'RecordToggle');
      await h.refreshes(page, 20);
      return (await h.dump(page)).texts.map((t) => t.text).join('|');
    };
    try {
      let browser = await h.launch(profile);
      let page = await h.openGame(browser, server.url, h.phones[0], '?seed=33');
      const freshRecords = await recordTexts(page);
      await h.tap(page, 'HomeToggle');
      let d = await h.startGame(page, 'Newbee');
      const empty = h.emptyCells(d);
      await h.fillCells(page, d, empty.slice(0, 3));
      const played = (await h.dump(page)).cells;
      await h.evaluate(page, () => window.sudokuPersisted());

      await page.reload({ waitUntil: 'load' });
      await h.evaluate(page, () => window.sudokuStarted());
      // The page comes back on the game it was showing, its undo history with it.
      d = await h.waitFor(page, (d) => d.cells && h.hasText(d, '错误'), 'the continued game');
      assert.equal(d.form, 'UIForm_Core', 'the game, not the main screen');
      assert.deepEqual(d.cells, played, 'the digits entered before the reload');
      await h.tap(page, 'undoBtn');
      d = await h.dump(page);
      assert.equal(d.cells[empty[2]], 0, 'undo takes back the last digit entered before the reload');
      await h.tap(page, 'redoBtn');
      d = await h.dump(page);
      assert.deepEqual(d.cells, played, 'and redo brings it back');

      // Won, then the browser is closed and started again on the same profile.
      await h.fillCells(page, d, h.emptyCells(d));
      await h.tap(page, 'homeBtn');
      await h.waitFor(page, (d) => d.form === 'UIForm_Main' && d.dialogs.length === 0, 'the main screen');
      const wonRecords = await recordTexts(page);
      assert.notEqual(wonRecords, freshRecords, 'the win shows in the records');
      await h.tap(page, 'HomeToggle');
      d = await h.startGame(page, 'Easy');
      await h.fillCells(page, d, h.emptyCells(d).slice(0, 2));
      const unfinished = (await h.dump(page)).cells;
      await h.evaluate(page, () => window.sudokuPersisted());
      await browser.close();

      browser = await h.launch(profile);
      page = await h.openGame(browser, server.url, h.phones[0], '?seed=34');
      d = await h.waitFor(page, (d) => d.cells && h.hasText(d, '错误'), 'the continued game');
      assert.deepEqual(d.cells, unfinished, 'the game left when the browser closed');
      await h.tap(page, 'backBtn');
      assert.equal(await recordTexts(page), wonRecords, 'the records after a restart');
      assert.deepEqual(page.errors, []);
      await browser.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  test('two tabs of the game: the second shows the first one\'s data, writes nothing, and can move play to itself', async () => {
    const profile = h.tempProfile();
    const notice = (d) => (d.texts.find((t) => t.name === 'storeNoticeText') || {}).text || '';
    // The saved game on screen, from wherever the page starts (its board, or the main screen).
    const theGame = async (page, what) => {
      let d = await h.waitFor(page, (d) => d.cells || h.objectNamed(d, 'ContinueGameButton'), what);
      if (!d.cells) await h.tap(page, 'ContinueGameButton');
      return h.waitFor(page, (d) => d.cells && h.hasText(d, '错误'), what);
    };
    const toMain = async (page) => {
      await h.tap(page, 'backBtn');
      return h.waitFor(page, (d) => d.form === 'UIForm_Main' && d.dialogs.length === 0, 'the main screen');
    };
    try {
      const browser = await h.launch(profile);
      const first = await h.openGame(browser, server.url, h.phones[0], '?seed=51');
      let d = await h.startGame(first, 'Newbee');
      const empty = h.emptyCells(d);
      await h.fillCells(first, d, empty.slice(0, 2));
      const left = (await h.dump(first)).cells;
      await h.evaluate(first, () => window.sudokuPersisted());

      const second = await h.openGame(browser, server.url, h.phones[0], '?seed=52');
      await second.bringToFront();  // a tab in the background draws no frames
      d = await h.waitFor(second, (d) => notice(d) !== '', 'the second tab\'s notice');
      assert.equal(notice(d), '游戏已在另一个标签页打开，这里的进度不会保存');
      d = await theGame(second, 'the first tab\'s game in the second');  // shown, and playable
      assert.deepEqual(d.cells, left);
      assert.ok(!h.objectNamed(d, 'takeOverBtn'), 'no button over the board');
      await h.fillCells(second, d, empty.slice(2, 3));
      assert.ok(h.hasText(await h.dump(second), '存档失败'), 'a save the second tab cannot make');
      assert.equal(notice(await h.dump(first)), '', 'the first tab writes on');

      // Play moves to the second tab: it starts again as the writer with the first one's data;
      // the first stops writing and says so.
      d = await toMain(second);
      const button = await h.waitFor(second, (d) => h.objectNamed(d, 'takeOverBtn'), 'the button');
      const toPage = await h.canvasToPage(second);
      await second.touchscreen.touchStart(...toPage(h.objectNamed(button, 'takeOverBtn')));
      await h.refreshes(second, 1);
      await Promise.all([second.waitForNavigation({ waitUntil: 'load' }), second.touchscreen.touchEnd()]);
      await h.evaluate(second, () => window.sudokuStarted());
      await first.bringToFront();
      d = await h.waitFor(first, (d) => notice(d) !== '', 'the first tab told', 10);
      assert.equal(notice(d), '游戏已移到另一个标签页，这里不再保存进度');
      await h.fillCells(first, d, empty.slice(3, 4));
      assert.ok(h.hasText(await h.dump(first), '存档失败'), 'the first tab saves no more');

      await second.bringToFront();
      d = await theGame(second, 'the game, moved');
      assert.equal(notice(d), '');
      assert.deepEqual(d.cells, left, 'the first tab\'s game, without what no tab could save');
      await h.fillCells(second, d, empty.slice(4, 5));
      const moved = (await h.dump(second)).cells;
      await h.evaluate(second, () => window.sudokuPersisted());
      await first.close();
      await second.reload({ waitUntil: 'load' });
      await h.evaluate(second, () => window.sudokuStarted());
      d = await theGame(second, 'the game after a reload');
      assert.deepEqual(d.cells, moved, 'the second tab now keeps the game');
      assert.equal(notice(d), '');
      assert.deepEqual(first.errors.concat(second.errors), []);
      await browser.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  test('the daily calendar shows the browser\'s local date', async () => {
    const browser = await h.launch();
    try {
      // Two zones a day apart for much of the day: each page must pick its own local date.
      for (const timezone of ['Pacific/Kiritimati', 'Pacific/Pago_Pago']) {
        const page = await h.openGame(browser, server.url, h.phones[0], '', { timezone });
        const today = await h.evaluate(page, () => {
          const n = new Date();
          // The grid starts on the Sunday of the month's first week.
          const first = new Date(n.getFullYear(), n.getMonth(), 1).getDay();
          return { year: n.getFullYear(), month: n.getMonth() + 1, day: n.getDate(), cell: first + n.getDate() - 1 };
        });
        await h.tap(page, 'DailyChallengeToggle');
        await h.refreshes(page, 20);
        const d = await h.dump(page);
        const texts = d.texts.map((t) => t.text);
        assert.ok(texts.includes(`${today.year}年${today.month}月`),
          `${timezone}: the month of ${JSON.stringify(today)} in ${texts.join('|')}`);
        // The calendar's selection marks today's cell.
        const selected = d.objects.find((o) => o.name === 'Selected');
        const day = h.objectNamed(d, `Day_${today.cell}`);
        assert.ok(selected && day, `${timezone}: a selection and today's cell`);
        const [sx, sy] = centre(selected);
        assert.ok(sx > day.rect[0] && sx < day.rect[0] + day.rect[2] && sy > day.rect[1] && sy < day.rect[1] + day.rect[3],
          `${timezone}: the selection on day ${today.day}`);
        await page.close();
      }
    } finally {
      await browser.close();
    }
  });
});

describe('automation in the browser', () => {
  test('runs the desktop commands: dump lines, shots as data URLs, failures with their line', async () => {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[1], '?seed=5&now=2025-03-15T10:00:00');
      const out = await h.run(page, 'dump\nframes 10\ndump');
      const lines = out.trim().split('\n');
      assert.equal(lines.length, 2);
      for (const l of lines) assert.equal(JSON.parse(l).form, 'UIForm_Main');

      const shot = (await h.run(page, 'shot')).trim();
      assert.match(shot, /^data:image\/png;base64,/);
      const d = await h.dump(page);
      const button = h.objectNamed(d, 'NewGameButton');
      const seen = await pixelAt(page, shot, button.rect[0] + 10, centre(button)[1]);
      assert.deepEqual(seen.size, [720, 1280]);
      assert.deepEqual(seen.rgb, [14, 99, 199]);

      await assert.rejects(h.run(page, 'dump\ntap NoSuchThing'), /script line 2: tap: no active visible object named 'NoSuchThing'/);

      // The query string's options: --now sets the calendar, --seed the puzzles.
      await h.run(page, 'tap DailyChallengeToggle\nframes 30');
      assert.ok((await h.dump(page)).texts.some((t) => t.text === '2025年3月'));
      const puzzles = [];
      for (let i = 0; i < 2; ++i) {
        const p = await h.openGame(browser, server.url, h.phones[1], '?seed=5');
        await h.run(p, 'tap NewGameButton\nframes 30\ntap Level_Easy\nuntil 错误 60');
        puzzles.push((await h.dump(p)).puzzle);
        await p.close();
      }
      assert.equal(puzzles[0], puzzles[1]);
    } finally {
      await browser.close();
    }
  });

  test('takes the screenshots of the screens the README shows', async () => {
    const out = path.join(h.root, 'build/web-screenshots');
    fs.mkdirSync(out, { recursive: true });
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url, h.phones[0], '?seed=11&now=2026-03-14T10:00:00');
      const shot = async (name, check) => {
        await h.run(page, 'frames 20');
        const d = await h.dump(page);
        assert.ok(check(d), `${name}: form ${d.form}, dialogs ${d.dialogs}`);
        const file = path.join(out, `${name}.png`);
        await page.screenshot({ path: file });
        assert.ok(fs.statSync(file).size > 10000, `${name}: a picture with something on it`);
        return d;
      };
      const main = (d) => d.form === 'UIForm_Main';
      await h.run(page, 'tap NewGameButton');
      await shot('main-level-picker', (d) => main(d) && h.objectNamed(d, 'Level_Master'));
      await h.run(page, 'tap Level_Easy\nuntil 错误 60');
      let d = await shot('game', (d) => d.cells);
      const sol = h.solution(d);
      const empty = h.emptyCells(d);
      await h.run(page, `tap Cell_${empty[0] % 9}_${Math.floor(empty[0] / 9)}\ntap Solver_${sol[empty[0]]}`);
      const mark = h.wrongEntry(await h.dump(page));
      await h.run(page, `tap markBtn\ntap Cell_${mark.cell % 9}_${Math.floor(mark.cell / 9)}\ntap Solver_${mark.digit}\n` +
        `tap Solver_${sol[mark.cell]}`);
      await shot('game-pencil', (d) => d.marks.some((m) => m !== 0));
      await h.run(page, 'tap markBtn\ntap pauseBtn');
      await shot('pause', (d) => h.objectNamed(d, 'ResumeBtn'));
      await h.run(page, 'tap ResumeBtn\nframes 20\ntap backBtn');
      await shot('main-home-continue', (d) => main(d) && h.objectNamed(d, 'ContinueGameButton'));
      await h.run(page, 'tap DailyChallengeToggle');
      await shot('main-daily', (d) => main(d) && h.objectNamed(d, 'startDailyBtn'));
      await h.run(page, 'tap RecordToggle');
      await shot('main-records', (d) => main(d) && h.objectNamed(d, 'RecordToggle_0'));
      await h.run(page, 'tap HomeToggle\nframes 20\ntap SettingButton');
      await shot('settings', (d) => h.objectNamed(d, 'Setting_sounds'));
      await h.run(page, 'key Escape\nframes 20\ntap ContinueGameButton\nuntil 错误 20');
      // Three wrong digits in one cell: the second-chance dialog, then its stand-in video.
      d = await h.dump(page);
      const { cell, digit: wrongDigit } = h.wrongEntry(d);
      const tapCell = `tap Cell_${cell % 9}_${Math.floor(cell / 9)}`;
      await h.run(page, `${tapCell}\ntap Solver_${wrongDigit}\ntap clearBtn\ntap Solver_${wrongDigit}\ntap clearBtn\ntap Solver_${wrongDigit}\nseconds 1.5`);
      await shot('fail', (d) => h.objectNamed(d, 'continueBtn'));
      await h.run(page, 'tap continueBtn\nseconds 2.5');
      await shot('ads', (d) => d.dialogs.length > 0 || d.texts.length > 0);
      await h.run(page, 'until 关闭 15\ntap adCloseBtn\nframes 30');
      d = await h.dump(page);
      const s = h.solution(d);
      await h.run(page, h.emptyCells(d).map((i) => `tap Cell_${i % 9}_${Math.floor(i / 9)}\ntap Solver_${s[i]}`).join('\n'));
      await shot('finish', (d) => h.objectNamed(d, 'nextGameBtn') || h.objectNamed(d, 'homeBtn'));
      await h.run(page, 'tap homeBtn\nframes 20\ntap NewGameButton\nframes 30\ntap Level_Middle\nframes 15');
      await shot('loading', (d) => d.form !== 'UIForm_Main');
    } finally {
      await browser.close();
    }
  });
});
