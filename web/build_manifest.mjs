// Writes what the page and its service worker need to know of one build into
// the site folder, after everything else is in it:
//   node web/build_manifest.mjs SITE_DIR WORKER_TEMPLATE
// build.json: the build's stamp (a digest of every file the site serves), and
// each file's size, its size compressed with gzip -9 and its SHA-256, which
// the page checks the packed files against and the README's figures quote.
// offline.js: the service worker that keeps this build's files, named by
// its stamp.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, workerTemplate] = process.argv.slice(2);
if (!site || !workerTemplate) {
  console.error('usage: node web/build_manifest.mjs SITE_DIR WORKER_TEMPLATE');
  process.exit(2);
}

// What the manifest describes: everything served but the manifest and the
// worker, which are made from it.
const Made = new Set(['build.json', 'offline.js']);
const names = fs.readdirSync(site).filter((n) => !Made.has(n) && fs.statSync(path.join(site, n)).isFile()).sort();
const files = {};
const digest = crypto.createHash('sha256');
for (const name of names) {
  const bytes = fs.readFileSync(path.join(site, name));
  const sha256 = crypto.createHash('sha256').update(bytes).digest('hex');
  files[name] = { bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length, sha256 };
  digest.update(`${name} ${sha256}\n`);
}
const stamp = digest.digest('hex').slice(0, 16);
const write = (name, text) => {
  const file = path.join(site, name);
  // Unchanged files keep their time, so that nothing downstream is made again.
  if (fs.existsSync(file) && fs.readFileSync(file, 'utf8') === text) return;
  fs.writeFileSync(file, text);
};
write('build.json', `${JSON.stringify({ stamp, files }, null, 1)}\n`);
write('offline.js', fs.readFileSync(workerTemplate, 'utf8').replaceAll('@STAMP@', stamp)
  .replace('@FILES@', JSON.stringify(['./', 'build.json', ...names])));

// The download of each page, compressed, as the README's figures quote it:
// written beside the site and shown in the build's output.
const pages = {
  'game page (index.html)': ['index.html', 'tumbix.js', 'tumbix.wasm'],
  'editor page (editor.html)': ['editor.html', 'tileforg.js', 'tileforg.wasm'],
};
const shared = ['page.css', 'page.js', 'shipped.data'];
const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
const gzip = (list) => list.reduce((sum, name) => sum + (files[name] ? files[name].gzip : 0), 0);
let sizes = `Download sizes of build ${stamp}, gzip -9 (build.json not counted):\n`;
for (const [page, own] of Object.entries(pages))
  sizes += `  ${page.padEnd(28)} ${kB(gzip([...own, ...shared]))} (its program ${kB(gzip(own.slice(1)))})\n`;
sizes += `  shared by both: ${shared.map((n) => `${n} ${kB(files[n].gzip)}`).join(', ')}\n`;
write(path.join('..', 'sizes.txt'), sizes);
process.stdout.write(sizes);
