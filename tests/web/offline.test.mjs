// The site as an installable app that works offline: its manifest and icons,
// the service worker that keeps every file of the build under the build's
// stamp, and the local server's compressed responses and validators.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';

import { serve } from '../../web/serve.mjs';
import { openBrowser, Site } from './support/session.mjs';

const manifest = JSON.parse(fs.readFileSync(path.join(Site, 'build.json'), 'utf8'));

describe('the site offline', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('offline');
  });
  after(async () => browser?.close());

  test('each page is installable, with its icons', async () => {
    for (const [file, program] of [['index.html', 'tumbix'], ['editor.html', 'tileforg']]) {
      const page = await browser.page.browser().newPage();
      await page.goto(`${browser.url}${file}`);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], file);
      const { url, data } = await session.send('Page.getAppManifest');
      assert.ok(url.endsWith(`${program}.webmanifest`), url);
      const icons = JSON.parse(data).icons;
      for (const icon of icons) {
        const png = fs.readFileSync(path.join(Site, icon.src));
        assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
      }
      await page.close();
    }
  });

  test('a second visit offline loads the page from the kept copy and plays', async () => {
    const page = await browser.page.browser().newPage();
    const fetched = [];
    page.on('requestfinished', (r) => {
      if (!r.response()?.fromServiceWorker()) fetched.push(new URL(r.url()).pathname);
    });
    await page.goto(`${browser.url}index.html`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    const kept = await page.evaluate(async () => (await caches.keys()));
    assert.deepEqual(kept, [`tumbix-${manifest.stamp}`]);

    fetched.length = 0;
    await page.setOfflineMode(true);
    try {
      await page.reload();
      await page.waitForFunction(() => window.tumbixPage?.running, { timeout: 20000 });
      await page.waitForFunction(() => window.tumbixPage.timeline.firstPicture !== undefined, { timeout: 20000 });
      assert.deepEqual(fetched, [], 'nothing came from the network');
      assert.equal(await page.evaluate(() => document.getElementById('notice').hidden), true);
    } finally {
      await page.setOfflineMode(false);
      await page.close();
    }
  });

  test("the worker keeps every file of the build under the build's stamp", () => {
    const worker = fs.readFileSync(path.join(Site, 'offline.js'), 'utf8');
    assert.ok(worker.includes(`'tumbix-${manifest.stamp}'`));
    for (const name of Object.keys(manifest.files)) assert.ok(worker.includes(`"${name}"`), name);
  });
});

describe('the local server', () => {
  let server;
  before(async () => {
    server = await serve([Site]);
  });
  after(async () => server?.close());

  function get(name, headers = {}) {
    return new Promise((resolve, reject) => {
      http.get(`${server.url}${name}`, { headers }, (response) => {
        const chunks = [];
        response.on('data', (c) => chunks.push(c));
        response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
      }).on('error', reject);
    });
  }

  test('sends compressed files to a browser that takes them, and the same bytes unpacked', async () => {
    const cases = [
      { name: 'tumbix.wasm', accept: 'gzip, deflate, br', encoding: 'gzip' },
      { name: 'page.js', accept: 'br;q=1.0, gzip;q=0.8', encoding: 'gzip' },
      { name: 'page.js', accept: 'gzip;q=0', encoding: undefined },
      { name: 'shipped.data', accept: '', encoding: undefined },
      { name: 'tumbix-512.png', accept: 'gzip', encoding: undefined },
    ];
    for (const c of cases) {
      const { status, headers, body } = await get(c.name, { 'Accept-Encoding': c.accept });
      assert.equal(status, 200);
      assert.equal(headers['content-encoding'], c.encoding, `${c.name} for "${c.accept}"`);
      assert.equal(headers.vary, 'Accept-Encoding');
      const bytes = c.encoding ? zlib.gunzipSync(body) : body;
      assert.equal(bytes.compare(fs.readFileSync(path.join(Site, c.name))), 0);
    }
  });

  test('answers a request with a validator that still holds with 304 and no body', async () => {
    const first = await get('index.html');
    assert.match(first.headers.etag, /^"[A-Za-z0-9_-]+"$/);
    assert.ok(Date.parse(first.headers['last-modified']));
    const cases = [
      { headers: { 'If-None-Match': first.headers.etag }, status: 304 },
      { headers: { 'If-None-Match': `W/${first.headers.etag}, "other"` }, status: 304 },
      { headers: { 'If-None-Match': '"other"' }, status: 200 },
      { headers: { 'If-Modified-Since': first.headers['last-modified'] }, status: 304 },
      { headers: { 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT' }, status: 200 },
      // The tag decides where both are given.
      { headers: { 'If-None-Match': '"other"', 'If-Modified-Since': first.headers['last-modified'] }, status: 200 },
    ];
    for (const c of cases) {
      const { status, body } = await get('index.html', c.headers);
      assert.equal(status, c.status, JSON.stringify(c.headers));
      if (status === 304) assert.equal(body.length, 0);
    }
  });
});
