// The browser's CPU while the game sits idle, beside a plain page, in one run of Debian's
// headless Chromium: each page alone in a fresh browser, the whole browser's process tree
// (browser, renderer, GPU and utility processes) measured from /proc over SECONDS after it
// has settled. The plain page is a 9x9 table with a clock ticking every second.
//   node scripts/measure-web-idle.mjs [SECONDS] [SETTLE]     (after scripts/web-build.sh;
//   default 20 s measured after 30 s settling, by when the puzzle supply has filled; needs tests/web's npm packages)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from '../tests/web/harness.mjs';

// The table also goes to docs/performance.md (scripts/perf_page.py; PERF_PAGE=0 for a trial run).
function record(section, title, command, body, startLoad) {
  spawnSync('python3', [path.join(h.root, 'scripts/perf_page.py'), section, title, command, startLoad],
    { input: body, stdio: ['pipe', 'inherit', 'inherit'] });
}

const startLoad = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];

const seconds = Number(process.argv[2] || 20);
const settle = Number(process.argv[3] || 30);
const ticks = 100;  // USER_HZ of /proc's times, as on every Linux Debian ships
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

// CPU seconds of a process and all its descendants so far.
function treeSeconds(root) {
  const children = new Map();
  const times = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    let stat;
    try { stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8'); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    times.set(Number(pid), (Number(fields[11]) + Number(fields[12])) / ticks);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(pid));
  }
  let total = 0;
  const walk = (pid) => { total += times.get(pid) || 0; (children.get(pid) || []).forEach(walk); };
  walk(root);
  return total;
}

const plainPage = `data:text/html;charset=utf-8,${encodeURIComponent(`<!doctype html>
<meta name=viewport content="width=device-width"><style>td{width:36px;height:36px;border:1px solid #888;text-align:center}</style>
<p id=clock></p><table>${'<tr>' + '<td>5</td>'.repeat(9) + '</tr>'.repeat(1)}${('<tr>' + '<td></td>'.repeat(9) + '</tr>').repeat(8)}</table>
<script>let s=0;setInterval(()=>{s++;clock.textContent=String(Math.floor(s/60)).padStart(2,'0')+':'+String(s%60).padStart(2,'0')},1000)</script>`)}`;

const server = await h.startServer();
const scenes = [
  ['about:blank', async (page) => page.goto('about:blank')],
  ['plain page: 9x9 table, ticking clock', async (page) => page.goto(plainPage)],
  ['game: main screen', async (page) => {
    await page.goto(server.url + '?seed=7', { waitUntil: 'load' });
    await h.evaluate(page, () => window.sudokuStarted());
  }],
  ['game: playing, clock running', async (page) => {
    await page.goto(server.url + '?seed=7', { waitUntil: 'load' });
    await h.evaluate(page, () => window.sudokuStarted());
    await h.startGame(page, 'Easy');
  }],
  ['game: paused', async (page) => {
    await page.goto(server.url + '?seed=7', { waitUntil: 'load' });
    await h.evaluate(page, () => window.sudokuStarted());
    await h.startGame(page, 'Easy');
    await h.tap(page, 'pauseBtn');
  }],
];

const rows = [];
let version = '';
for (const [name, open] of scenes) {
  const profile = h.tempProfile();
  const browser = await h.launch(profile);
  version = await browser.version();
  const page = await browser.newPage();
  await page.setViewport({ ...h.phones[0], isMobile: true, hasTouch: true });
  await open(page);
  await sleep(settle);
  const pid = browser.process().pid;
  const before = treeSeconds(pid), start = process.hrtime.bigint();
  await sleep(seconds);
  const used = treeSeconds(pid) - before;
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  let frames = null;
  if (name.startsWith('game')) {
    await h.evaluate(page, () => window.sudokuFrameStats.start());
    await sleep(5);
    frames = (await h.evaluate(page, () => window.sudokuFrameStats.stop())).frames / 5;
  }
  rows.push([name, (100 * used / wall), frames]);
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
server.close();
const plain = rows[1][1];
const lines = [`${version}, each page alone in a fresh browser; CPU of the browser's whole process tree over ${seconds} s after ${settle} s settling.`, '',
  '| page | CPU (% of a core) | against the plain page | game frames per second |', '|---|---|---|---|'];
for (const [name, cpu, frames] of rows) {
  lines.push(`| ${name} | ${cpu.toFixed(2)} % | ${(cpu / plain).toFixed(2)}x | ${frames === null ? '' : frames.toFixed(1)} |`);
}
const body = lines.join('\n') + '\n';
console.log(body);
record('web-idle', 'Browser: CPU while idle, beside a plain page', `node scripts/measure-web-idle.mjs ${seconds} ${settle}`, body, startLoad);
