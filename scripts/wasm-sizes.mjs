// What a WebAssembly file holds: its sections' sizes, and its function bodies' sizes by name
// (needs a build linked with --profiling-funcs, which keeps the names), largest first, summed
// by a name's leading part too (a namespace or a library's prefix).
//   node scripts/wasm-sizes.mjs FILE.wasm [TOP]
import fs from 'node:fs';

const bytes = fs.readFileSync(process.argv[2]);
const top = Number(process.argv[3] || 40);
let at = 8;
const leb = () => {
  let value = 0, shift = 0, b;
  do { b = bytes[at++]; value += (b & 0x7f) * 2 ** shift; shift += 7; } while (b & 0x80);
  return value;
};
const name = () => { const n = leb(); const s = bytes.toString('utf8', at, at + n); at += n; return s; };
const kinds = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start',
  'element', 'code', 'data', 'datacount', 'tag'];
const sections = [];
let imports = 0, bodies = [], names = new Map();
while (at < bytes.length) {
  const id = bytes[at++];
  const size = leb();
  const start = at;
  let label = kinds[id] || `#${id}`;
  if (id === 0) label = `custom ${name()}`;
  if (id === 2) {
    for (let n = leb(), i = 0; i < n; ++i) {
      name(); name();
      const kind = bytes[at++];
      if (kind === 0) { leb(); ++imports; } else if (kind === 1) { at++; const f = leb(); leb(); if (f & 1) leb(); }
      else if (kind === 2) { const f = leb(); leb(); if (f & 1) leb(); } else if (kind === 3) { at += 2; } else if (kind === 4) { at++; leb(); }
    }
  }
  if (id === 10) {
    for (let n = leb(), i = 0; i < n; ++i) { const s = leb(); bodies.push(s); at += s; }
  }
  if (label === 'custom name') {
    while (at < start + size) {
      const sub = bytes[at++], len = leb(), end = at + len;
      if (sub === 1) for (let n = leb(), i = 0; i < n; ++i) { const index = leb(); names.set(index, name()); }
      at = end;
    }
  }
  sections.push([label, size]);
  at = start + size;
}
console.log('sections:');
for (const [label, size] of sections) console.log(`  ${label.padEnd(28)} ${String(size).padStart(9)}`);
const fns = bodies.map((size, i) => [names.get(imports + i) || `#${imports + i}`, size]);
fns.sort((a, b) => b[1] - a[1]);
console.log(`\n${fns.length} function bodies, ${fns.reduce((s, f) => s + f[1], 0)} bytes; the largest:`);
for (const [n, s] of fns.slice(0, top)) console.log(`  ${String(s).padStart(7)}  ${n.slice(0, 110)}`);
const group = new Map();
for (const [n, s] of fns) {
  const m = /^(?:void |int |bool )?((?:[A-Za-z_]\w*::){1,2}|[a-z]+_|[A-Z][a-z]+|\w{1,6})/.exec(n);
  const key = m ? m[1] : n.slice(0, 12);
  group.set(key, (group.get(key) || 0) + s);
}
console.log('\nby leading part:');
for (const [k, s] of [...group].sort((a, b) => b[1] - a[1]).slice(0, top)) console.log(`  ${String(s).padStart(8)}  ${k}`);
