// Finishes the served folder of the browser build (after emcc and the icons):
//  - sudoku.html learns the sizes of the files its loader counts for the progress bar;
//  - sw.js (from web/sw.js) lists every served file with its SHA-256 digest, and the version
//    they make together, which names its cache;
//  - every file that compresses gets a precompressed .br and .gz beside it (web/serve.mjs
//    sends the one the browser accepts).
//   node scripts/web-package.mjs DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const dir = path.resolve(process.argv[2] || 'build/web/bin');
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.json': 'application/json',
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.svg', '.json', '.txt', '.wav']);
const counted = ['sudoku.wasm', 'sudoku.data', 'sudoku.js'];  // what the loader downloads itself

const served = () => fs.readdirSync(dir).filter((f) => fs.statSync(path.join(dir, f)).isFile() &&
  !/\.(br|gz)$/.test(f) && f !== 'sw.js').sort();
// The install dialog's pictures are not part of the game: not kept offline.
const offline = (f) => !f.startsWith('screenshot-');

const page = path.join(dir, 'sudoku.html');
const sizes = Object.fromEntries(counted.map((f) => [f, fs.statSync(path.join(dir, f)).size]));
const html = fs.readFileSync(page, 'utf8');
const marked = /\/\*@FILE_SIZES@\*\/(null|\{[^}]*\})/;
if (!marked.test(html)) throw new Error('sudoku.html has no /*@FILE_SIZES@*/ mark');
// The page's own texts from the catalogue (assets/lang/*.lang), by language: those the page
// shows before the program runs and those of the screen reader's mirror (web/a11y.js), every
// key of the page's own (Page...), the mirror's (A11y...) and the manifest's (Manifest...).
const pageTexts = {};
const langDir = path.join(root, 'assets', 'lang');
const unescape = (text) => text.replace(/\\(.)/g, (all, c) => (c === 'n' ? '\n' : c === 's' ? ' ' : c));
for (const file of fs.readdirSync(langDir).filter((f) => f.endsWith('.lang')).sort()) {
  const entries = {};
  for (const line of fs.readFileSync(path.join(langDir, file), 'utf8').split('\n')) {
    const m = /^((?:Page|A11y|Manifest)[A-Za-z0-9_]*)\s*=\s*(.*?)\s*$/.exec(line);
    if (m) entries[m[1]] = unescape(m[2]);
  }
  pageTexts[file.replace(/\.lang$/, '')] = entries;
}
const textsMark = /\/\*@PAGE_TEXTS@\*\/(null|\{.*?\}\}(?=;))/;
let finished = html.replace(marked, `/*@FILE_SIZES@*/${JSON.stringify(sizes)}`);
// The files the page fetches after its first frame (late.FOLDER.NAME, app/CMakeLists.txt).
const lateMark = /\/\*@LATE_FILES@\*\/\[[^\]]*\]/;
if (!lateMark.test(finished)) throw new Error('sudoku.html has no /*@LATE_FILES@*/ mark');
const late = served().filter((f) => f.startsWith('late.'));
finished = finished.replace(lateMark, `/*@LATE_FILES@*/${JSON.stringify(late)}`);
if (!textsMark.test(finished)) throw new Error('sudoku.html has no /*@PAGE_TEXTS@*/ mark');
finished = finished.replace(textsMark, `/*@PAGE_TEXTS@*/${JSON.stringify(pageTexts)}`);
fs.writeFileSync(page, finished);

// The manifest in each language: manifest.webmanifest the game's own (Chinese), and
// manifest-<code>.webmanifest for every other; the page links the one of its language.
const manifest = JSON.parse(fs.readFileSync(path.join(root, 'web', 'manifest.webmanifest'), 'utf8'));
for (const [code, texts] of Object.entries(pageTexts)) {
  const own = { ...manifest, name: texts.ManifestName, short_name: texts.PageTitle,
    description: texts.PageDescription, lang: texts.ManifestLang,
    screenshots: manifest.screenshots.map((s, i) => ({ ...s, label: [texts.ManifestShotGame, texts.ManifestShotWide][i] })) };
  const name = code === 'zh' ? 'manifest.webmanifest' : `manifest-${code}.webmanifest`;
  fs.writeFileSync(path.join(dir, name), JSON.stringify(own, null, 2) + '\n');
}

const files = {};
for (const f of served().filter(offline)) {
  const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(dir, f))).digest('hex');
  files[f] = { sha256: digest, type: types[path.extname(f)] || 'application/octet-stream' };
}
const version = crypto.createHash('sha256')
  .update(Object.entries(files).map(([f, { sha256 }]) => `${f} ${sha256}\n`).join('')).digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(root, 'web/sw.js'), 'utf8')
  .replace('/*@FILES@*/{}', JSON.stringify(files, null, 1))
  .replace("/*@VERSION@*/'unbuilt'", JSON.stringify(version));
fs.writeFileSync(path.join(dir, 'sw.js'), worker);

let total = 0;
for (const f of [...served().filter(offline), 'sw.js']) {
  const file = path.join(dir, f);
  const data = fs.readFileSync(file);
  for (const ext of ['.br', '.gz']) fs.rmSync(file + ext, { force: true });
  if (!compressible.has(path.extname(f))) { total += data.length; continue; }
  const br = zlib.brotliCompressSync(data, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } });
  const gz = zlib.gzipSync(data, { level: 9 });
  if (br.length < data.length) fs.writeFileSync(file + '.br', br);
  if (gz.length < data.length) fs.writeFileSync(file + '.gz', gz);
  total += Math.min(br.length, data.length);
}
console.error(`web-package: version ${version}, ${Object.keys(files).length + 1} files, ` +
  `${(total / 1024).toFixed(0)} KB served with brotli`);
