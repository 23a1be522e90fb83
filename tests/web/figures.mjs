// The browser build's figures, measured in Debian's headless Chromium (not a test):
//   node tests/web/figures.mjs [RUNS]      (after scripts/web-build.sh; RUNS default 5)
// The page's file sizes raw, gzipped and as served; the first frame after a cold load (fresh profile, no
// cache) and after a reload (cached, IndexedDB filled); the game's work per frame while a game
// is played by touch. Medians of RUNS.
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const runs = Number(process.argv[2] || 5);
const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

// As served: the precompressed brotli copy where the build made one (web/serve.mjs sends it
// to every browser that takes brotli), else the file itself. The install dialog's
// screenshots are not part of a load.
let total = 0, totalGz = 0, totalBr = 0;
console.log('| file | raw | gzip -9 | served (brotli) |\n|---|---|---|---|');
const size = (f) => (fs.existsSync(f) ? fs.statSync(f).size : null);
for (const f of fs.readdirSync(h.site).sort()) {
  if (/\.(br|gz)$/.test(f) || f.startsWith('screenshot-')) continue;
  const file = path.join(h.site, f);
  const raw = fs.statSync(file).size;
  const gz = size(file + '.gz') ?? raw, br = size(file + '.br') ?? raw;
  total += raw; totalGz += gz; totalBr += br;
  console.log(`| ${f} | ${kb(raw)} | ${kb(gz)} | ${kb(br)} |`);
}
console.log(`| all | ${kb(total)} | ${kb(totalGz)} | ${kb(totalBr)} |`);

const server = await h.startServer();
const cold = [], warm = [], frames = [];
for (let i = 0; i < runs; ++i) {
  const profile = h.tempProfile();
  const browser = await h.launch(profile);
  const page = await browser.newPage();
  await page.setCacheEnabled(true);
  await page.setViewport({ ...h.phones[0], isMobile: true, hasTouch: true });
  await page.goto(server.url + `?seed=${40 + i}`, { waitUntil: 'load' });
  cold.push(await h.evaluate(page, async () => { await window.sudokuStarted(); return window.sudokuFirstFrame; }));
  await page.reload({ waitUntil: 'load' });
  warm.push(await h.evaluate(page, async () => { await window.sudokuStarted(); return window.sudokuFirstFrame; }));

  const d = await h.startGame(page, 'Easy');
  await h.evaluate(page, () => window.sudokuFrameStats.start());
  await h.fillCells(page, d, h.emptyCells(d).slice(0, 20));
  frames.push(await h.evaluate(page, () => window.sudokuFrameStats.stop()));
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
server.close();
console.log(`\nfirst frame, cold: ${median(cold).toFixed(0)} ms; after a reload: ${median(warm).toFixed(0)} ms`);
console.log(`frame work while playing (${frames.reduce((n, f) => n + f.frames, 0)} frames): ` +
  `median ${median(frames.map((f) => f.median)).toFixed(2)} ms, ` +
  `p95 ${median(frames.map((f) => f.p95)).toFixed(2)} ms, max ${Math.max(...frames.map((f) => f.max)).toFixed(1)} ms`);
