// Drives the browser build in Debian's headless Chromium: a static server for the built page,
// phone-shaped pages with touch, the game's own automation (window.sudokuAutomation) to read
// the scene, and real touches at the rectangles it reports.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = process.env.SUDOKU_WEB_SITE || path.join(root, 'build/web/bin');
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// Phones of several shapes (CSS pixels and pixel ratio), portrait and landscape.
export const phones = [
  { name: 'tall', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: 'small', width: 360, height: 640, deviceScaleFactor: 2 },
  { name: 'wide-android', width: 412, height: 915, deviceScaleFactor: 2.625 },
  { name: 'landscape', width: 844, height: 390, deviceScaleFactor: 3 },
];

export async function startServer(dir = site) {
  const child = spawn(process.execPath, [path.join(root, 'web/serve.mjs'), dir, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    child.stdout.once('data', (d) => resolve(String(d).trim()));
    child.once('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
  return { url, close: () => child.kill() };
}

export async function launch(userDataDir) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir,
    args: [
      '--no-sandbox',                      // CI runs as root
      '--enable-unsafe-swiftshader',       // WebGL on the CPU: no GPU here
      '--use-angle=swiftshader',
      '--autoplay-policy=user-gesture-required',  // as phones: sound only after a touch
      '--no-first-run',
      '--lang=zh-CN', '--accept-lang=zh-CN',  // the game's own language, as under CI's locale
    ],
  });
}

export function tempProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'sudoku-chromium-'));
}

// Runs `fn(...args)` in the page as script, not as the player: puppeteer's own evaluate
// counts as a user gesture, which would unlock sound before any touch.
export async function evaluate(page, fn, ...args) {
  if (!page.cdp) page.cdp = await page.createCDPSession();
  const r = await page.cdp.send('Runtime.evaluate', {
    expression: `(${fn})(...${JSON.stringify(args)})`,
    awaitPromise: true, returnByValue: true, userGesture: false,
  });
  if (r.exceptionDetails) {
    const e = r.exceptionDetails.exception;
    throw new Error((e && e.description) || r.exceptionDetails.text);
  }
  return r.result.value;
}

// A page of the phone's shape with touch, the game loaded with `query` and started;
// `beforeLoad` runs in the page before any of its scripts (to stand in for browser features),
// `safeArea` gives the screen insets of a notched phone ({top, bottom, left, right} in CSS px),
// `colorScheme` the system's prefers-color-scheme ('light' or 'dark').
export async function openGame(browser, base, phone, query = '', { timezone, beforeLoad, safeArea, colorScheme } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (timezone) await page.emulateTimezone(timezone);
  if (colorScheme) await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: colorScheme }]);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  if (safeArea) await setSafeArea(page, safeArea);
  await page.setViewport({ ...phone, isMobile: true, hasTouch: true });
  await page.goto(base + query, { waitUntil: 'load' });
  await evaluate(page, () => window.sudokuStarted());
  return page;
}

// What the page reads as env(safe-area-inset-*) from now on.
export async function setSafeArea(page, { top = 0, bottom = 0, left = 0, right = 0 }) {
  if (!page.cdp) page.cdp = await page.createCDPSession();
  await page.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top, bottom, left, right } });
}

export async function run(page, commands) {
  return evaluate(page, (text) => window.sudokuAutomation(text), commands);
}

export async function dump(page) {
  return JSON.parse(await run(page, 'dump'));
}

// Waits for the next `n` display refreshes (the game's real frames).
export async function refreshes(page, n = 2) {
  await evaluate(page, (count) => new Promise((resolve) => {
    const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);
}

// Polls the scene until `test(dump)` holds; fails with the last dump after `seconds`.
export async function waitFor(page, test, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let d;
  for (;;) {
    d = await dump(page);
    if (test(d)) return d;
    if (Date.now() > end) {
      throw new Error(`timed out waiting for ${what}; form ${d.form}, dialogs ${d.dialogs}, ` +
        `texts ${d.texts.map((t) => t.text).join('|').slice(0, 400)}`);
    }
    await refreshes(page, 3);
  }
}

export function objectNamed(d, name) {
  const found = (d.objects || []).filter(
    (o) => o.taps && (o.name === name || o.name.endsWith('/' + name)));
  return found.length === 1 ? found[0] : null;
}

export const hasText = (d, text) => d.texts.some((t) => t.text.includes(text));

// A finger's tap at the centre of the named object, once it has stopped moving: down in one
// display refresh, up in a later one.
export async function tap(page, name) {
  let last = null;
  const d = await waitFor(page, (d) => {
    const o = objectNamed(d, name);
    const settled = o && last && o.rect.every((v, i) => Math.abs(v - last.rect[i]) < 0.5);
    last = o;
    return settled;
  }, `a settled '${name}' that takes taps`);
  const toPage = await canvasToPage(page);
  await touchAt(page, ...toPage(objectNamed(d, name)));
}

// Maps the centre of a rectangle from the dump (canvas pixels) to the page's CSS pixels: the
// canvas may start beside a notch.
export async function canvasToPage(page) {
  const [left, top, ratio] = await evaluate(page, () => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, window.devicePixelRatio];
  });
  return (o) => [left + (o.rect[0] + o.rect[2] / 2) / ratio, top + (o.rect[1] + o.rect[3] / 2) / ratio];
}

export async function touchAt(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await refreshes(page, 1);
  await page.touchscreen.touchEnd();
  await refreshes(page, 2);
}

export const solution = (d) => d.puzzle.split(',')[1].split('').map(Number);

// Taps the given empty cells and their solution digits on the pad. The board and the pad
// stand still while a game is played: their rectangles are read once.
export async function fillCells(page, d, indices) {
  const sol = solution(d);
  await tap(page, `Cell_${indices[0] % 9}_${Math.floor(indices[0] / 9)}`);  // waits for a settled board
  const board = await dump(page);
  const toPage = await canvasToPage(page);
  const touch = async (name) => {
    const o = objectNamed(board, name);
    if (!o) throw new Error(`no '${name}' that takes taps on the game screen`);
    await touchAt(page, ...toPage(o));
  };
  for (const [k, i] of indices.entries()) {
    if (k > 0) await touch(`Cell_${i % 9}_${Math.floor(i / 9)}`);
    await touch(`Solver_${sol[i]}`);
  }
}

// An empty cell and a digit the pad accepts there that is not its solution.
export function wrongEntry(d) {
  const sol = solution(d);
  for (const i of emptyCells(d)) {
    const x = i % 9, y = Math.floor(i / 9);
    const seen = new Set();
    for (let k = 0; k < 9; ++k) {
      seen.add(d.cells[9 * y + k]);
      seen.add(d.cells[9 * k + x]);
      seen.add(d.cells[9 * (3 * Math.floor(y / 3) + Math.floor(k / 3)) + 3 * Math.floor(x / 3) + (k % 3)]);
    }
    const digit = [1, 2, 3, 4, 5, 6, 7, 8, 9].find((v) => !seen.has(v) && v !== sol[i]);
    if (digit) return { cell: i, digit };
  }
  throw new Error('no cell takes a wrong digit');
}

export const emptyCells = (d) => d.cells.flatMap((v, i) => (v === 0 ? [i] : []));

// From the main screen: 新游戏, a level, and the board once it is loaded.
export async function startGame(page, level = 'Newbee') {
  await tap(page, 'NewGameButton');
  await tap(page, `Level_${level}`);
  return waitFor(page, (d) => d.cells && hasText(d, '错误') && d.form !== 'UIForm_Main',
    'the game screen', 60);
}
