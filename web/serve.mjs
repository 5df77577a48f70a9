// Serves the browser edition on this machine only, for trying it by hand
// (`make serve`) and for the browser tests:
//   node web/serve.mjs SITE_DIR [PORT]
// Files are looked up in each folder in turn (a test puts its scripts in a
// folder of its own before the site's); nothing outside them is served. Each
// response carries validators (an ETag from the file's contents, and its
// time), so that a browser asks again cheaply, and goes compressed (gzip)
// to a browser that takes it.
import crypto from 'node:crypto';
import http from 'node:http';
import fs from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.keys': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
// Pictures are compressed already.
const Compressed = new Set(['.png']);

// The file a request names inside one of the folders, or null.
async function find(folders, urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const parts = name.split('/').filter((p) => p !== '');
  if (parts.some((p) => p === '..' || p === '.' || p.includes('\\') || p.includes('\0'))) return null;
  for (const folder of folders) {
    const file = path.join(folder, ...parts);
    if (!file.startsWith(path.resolve(folder) + path.sep)) continue;
    try {
      const info = await fs.stat(file);
      if (info.isFile()) return { file, info };
    } catch {
      // not in this folder
    }
  }
  return null;
}

// Each file's bytes, tag and compressed bytes, made again when it changes.
const made = new Map();
async function prepare(file, info) {
  const known = made.get(file);
  if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) return known;
  const body = await fs.readFile(file);
  const tag = `"${crypto.createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
  const gzip = Compressed.has(path.extname(file).toLowerCase()) || body.length < 256 ? null
    : zlib.gzipSync(body, { level: 9 });
  const entry = { mtimeMs: info.mtimeMs, size: info.size, body, tag, gzip,
    modified: new Date(Math.floor(info.mtimeMs / 1000) * 1000) };
  made.set(file, entry);
  return entry;
}

function takesGzip(request) {
  return /(^|[\s,])gzip(\s*;\s*q=(?!0(\.0*)?\s*($|,))[0-9.]+)?\s*($|,)/i.test(request.headers['accept-encoding'] || '');
}

function unchanged(request, entry) {
  const tags = request.headers['if-none-match'];
  if (tags !== undefined)
    return tags.split(',').map((t) => t.trim().replace(/^W\//, '')).some((t) => t === entry.tag || t === '*');
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return Number.isFinite(since) && entry.modified.getTime() <= since;
}

// Starts serving; resolves to { url, close() }. Port 0 takes a free one.
export function serve(folders, port = 0) {
  const roots = folders.map((f) => path.resolve(f));
  const server = http.createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    const found = await find(roots, request.url || '/');
    if (!found) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
      return;
    }
    let entry;
    try {
      entry = await prepare(found.file, found.info);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
      return;
    }
    const headers = {
      'Content-Type': Types[path.extname(found.file).toLowerCase()] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: entry.tag,
      'Last-Modified': entry.modified.toUTCString(),
      Vary: 'Accept-Encoding',
    };
    if (unchanged(request, entry)) {
      response.writeHead(304, headers).end();
      return;
    }
    const gzip = entry.gzip && takesGzip(request);
    const body = gzip ? entry.gzip : entry.body;
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: chosen } = server.address();
      resolve({ url: `http://127.0.0.1:${chosen}/`, close: () => new Promise((r) => server.close(r)) });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serve([site], Number(port || 8000));
  console.log(`TUMBIX in the browser: ${url} (the editor: ${url}editor.html); Ctrl+C ends`);
}
