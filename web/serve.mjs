// Serves the browser edition on this machine only, for trying it by hand
// (`make serve`) and for the browser tests:
//   node web/serve.mjs SITE_DIR [PORT]
// Files are looked up in each folder in turn (a test puts its scripts in a
// folder of its own before the site's); nothing outside them is served.
import http from 'node:http';
import fs from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.keys': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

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
      if ((await fs.stat(file)).isFile()) return file;
    } catch {
      // not in this folder
    }
  }
  return null;
}

// Starts serving; resolves to { url, close() }. Port 0 takes a free one.
export function serve(folders, port = 0) {
  const roots = folders.map((f) => path.resolve(f));
  const server = http.createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    const file = await find(roots, request.url || '/');
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
      return;
    }
    const body = await fs.readFile(file);
    response.writeHead(200, {
      'Content-Type': Types[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
    });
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
