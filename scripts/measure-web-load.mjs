// The browser build's first load on a slow phone network, in Debian's headless Chromium: a
// fresh profile each run, the network at 1.6 Mbps down, 750 kbps up, 150 ms round trips and
// the CPU slowed 4x (CDP's emulation), served by web/serve.mjs with its precompressed files.
// Prints the files as served (bytes on the wire) and the median time to the first frame.
//   node scripts/measure-web-load.mjs [RUNS]       (after scripts/web-build.sh; default 3)
import fs from 'node:fs';
import * as h from '../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 3);
const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

const server = await h.startServer();
const firstFrames = [];
let wire = null, version = '';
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

console.log(`${version}; ${runs} cold loads\n`);
console.log('| file | on the wire |\n|---|---|');
let total = 0;
for (const [name, n] of wire.sort((a, b) => b[1] - a[1])) {
  total += n;
  console.log(`| ${name} | ${kb(n)} |`);
}
console.log(`| all | ${kb(total)} |`);
console.log(`\nfirst frame on slow 4G with a 4x slower CPU: median ${(median(firstFrames) / 1000).toFixed(2)} s ` +
  `(${firstFrames.map((t) => (t / 1000).toFixed(2)).join(', ')})`);
