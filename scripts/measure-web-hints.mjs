// The teaching hint's time in Debian's headless Chromium: bench/web/HintTimes.cpp built as the
// game is (the browser build's flags and model library, a page of its own beside the game),
// the step finder at every stuck point of the shipped Master lists and along the walks on from
// there, each hint timed on its own; the spread (p50, p99, max) goes to docs/performance.md.
//   node scripts/measure-web-hints.mjs [RUNS]      (after scripts/web-build.sh; default 1 run)
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from '../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 1);
const startLoad = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
const build = path.join(h.root, 'build/web');
execFileSync('cmake', ['--build', build, '--target', 'hint-times', '-j', process.env.WEB_JOBS || '4'],
  { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });

const server = await h.startServer(path.join(build, 'hint-times'));
const results = [];
let version = '';
for (let run = 0; run < runs; ++run) {
  const profile = h.tempProfile();
  const browser = await h.launch(profile);
  version = await browser.version();
  try {
    const page = await browser.newPage();
    const line = new Promise((resolve, reject) => {
      page.on('console', (m) => { if (m.text().startsWith('hint-times ')) resolve(m.text()); });
      page.on('pageerror', (e) => reject(e));
    });
    await page.goto(new URL("hint-times.html", server.url).href);
    const timeout = new Promise((_, reject) => setTimeout(() => reject(new Error('no result in 20 min')), 20 * 60 * 1000));
    results.push(JSON.parse((await Promise.race([line, timeout])).slice('hint-times '.length)));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
server.close();

// Of several runs, each figure's median run.
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const row = (name, key) => {
  const f = (k) => median(results.map((r) => r[key][k])).toFixed(1);
  return `| ${name} | ${results[0][key].hints} | ${f('p50')} ms | ${f('p99')} ms | ${f('max')} ms |`;
};
const body = [
  `${version}, headless, one tab; ${runs} run${runs > 1 ? 's' : ''}${runs > 1 ? ', the median run of each figure' : ''}; each hint timed alone (the step finder as the game calls it).`,
  '',
  '| hints on the shipped Master lists | hints | p50 | p99 | max |',
  '|---|---|---|---|---|',
  row('at the stuck points (where singles, locked candidates and subsets end)', 'stuck'),
  row('along the walks from there to the end (steps beyond subsets)', 'walks'),
  '',
].join('\n');
console.log(body);
spawnSync('python3', [path.join(h.root, 'scripts/perf_page.py'), 'web-hints', 'Browser: the hint on the Master lists',
  `node scripts/measure-web-hints.mjs ${runs}`, startLoad], { input: body, stdio: ['pipe', 'inherit', 'inherit'] });
