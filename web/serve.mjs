// Serves the built page on 127.0.0.1 with the types browsers insist on (wasm), the
// precompressed copy the browser accepts (FILE.br, FILE.gz beside FILE), and validators, so
// that the offline copy's install revalidates what the page has just downloaded instead of
// downloading it again.
//   node web/serve.mjs DIR [PORT]        (PORT 0: any free port; the address is printed)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] ?? 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.json': 'application/json',
};

// The encodings the request accepts, best first, among those with a file here.
function encodingFor(req, file) {
  const accepted = String(req.headers['accept-encoding'] || '');
  for (const [name, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (new RegExp(`\\b${name}\\b`).test(accepted) && fs.existsSync(file + ext)) return { name, ext };
  }
  return null;
}

const server = http.createServer((req, res) => {
  let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  if (name === '/') name = '/sudoku.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) { res.writeHead(404).end('not found'); return; }
    const encoding = encodingFor(req, file);
    const sent = encoding ? file + encoding.ext : file;
    const size = encoding ? fs.statSync(sent).size : st.size;
    const tag = `"${st.size.toString(16)}-${Math.round(st.mtimeMs).toString(16)}${encoding ? '-' + encoding.name : ''}"`;
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': tag,
      'Vary': 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding.name;
    if (req.headers['if-none-match'] === tag) { res.writeHead(304, headers).end(); return; }
    headers['Content-Length'] = size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    fs.createReadStream(sent).pipe(res);
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/sudoku.html`);
});
