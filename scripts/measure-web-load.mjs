// The browser build's first load on a slow phone network, in Debian's headless Chromium: a
// fresh profile each run, the network at 1.6 Mbps down, 750 kbps up, 150 ms round trips and
// the CPU slowed 4x (CDP's emulation), served by web/serve.mjs with its precompressed files.
// Prints the files as served (bytes on the wire) and the median time to the first frame.
//   node scripts/measure-web-load.mjs [RUNS]       (after scripts/web-build.sh; default 3)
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

const runs = Number(process.argv[2] || 3);
const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

const server = await h.startServer();
const firstFrames = [];
let wire = null, version = '', downloads = [];
for (let i = 0; i < runs; ++i) {
  const profile = h.tempProfile();
  const browser = await h.launch(profile);
  version = await browser.version();
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const urls = new Map(), bytes = new Map();
  cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
  cdp.on('Network.loadingFinished', (e) => bytes.set(e.requestId, e.encodedDataLength));
  await page.setViewport({ ...h.phones[0], isMobile: true, hasTouch: true });
  await page.goto(server.url + `?seed=${50 + i}`, { waitUntil: 'load' });
  firstFrames.push(await h.evaluate(page, async () => { await window.sudokuStarted(); return window.sudokuFirstFrame; }));
  if (i === 0) {
    downloads = await h.evaluate(page, () => performance.getEntriesByType('resource')
      .filter((e) => /sudoku\.(wasm|data|js)$/.test(e.name)).map((e) => [e.name.split('/').pop(), e.responseEnd]));
  }
  if (!wire) {
    // The files of the first load and what the offline copy fetched after it (revalidated:
    // only headers), as they crossed the network.
    await new Promise((r) => setTimeout(r, 3000));
    wire = [...bytes].map(([id, n]) => [new URL(urls.get(id) || 'x:/?').pathname.slice(1), n]);
  }
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
server.close();

const lines = [`${version}; ${runs} cold loads (fresh profile), 1.6 Mbps down, 750 kbps up, 150 ms round trips, CPU 4x slower.`, '',
  '| file | on the wire |', '|---|---|'];
let total = 0;
for (const [name, n] of wire.sort((a, b) => b[1] - a[1])) {
  total += n;
  lines.push(`| ${name} | ${kb(n)} |`);
}
lines.push(`| all | ${kb(total)} |`, '',
  `First frame: median ${(median(firstFrames) / 1000).toFixed(2)} s (${firstFrames.map((t) => (t / 1000).toFixed(2)).join(', ')} s); ` +
  `in the first run the downloads ended at ${downloads.map(([n, t]) => `${(t / 1000).toFixed(2)} s (${n})`).join(', ')}.`);
const body = lines.join('\n') + '\n';
console.log(body);
record('web-load', 'Browser: first load on slow 4G', `node scripts/measure-web-load.mjs ${runs}`, body, startLoad);
