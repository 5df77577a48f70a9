import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';
import { readPng, countDifferences } from './support/png.mjs';
import fs from 'node:fs';
const site = '../../build-web/site';
const server = await serve(['/tmp/webkeys', site]);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  userDataDir: fs.mkdtempSync('/tmp/chr-') });
const page = await browser.newPage(); page.on('dialog', d => d.accept()); await page.setViewport({width: 1280, height: 1000});
page.on('console', m => console.log('console:', m.text()));
page.on('pageerror', e => console.log('pageerror:', e.message));
for (const u of process.argv[2].split(',')) {
await page.goto(server.url + u);
await page.waitForFunction(() => window.tumbixPage.ended !== null, { timeout: Number(process.argv[4]||30000) }).catch(e => console.log('timeout'));
console.log('ended', await page.evaluate(() => window.tumbixPage.ended));
console.log('notice', await page.evaluate(() => document.getElementById('notice').textContent));
const names = await page.evaluate(() => window.tumbixPage.shotNames());
for (const n of names) {
  const s = await page.evaluate((n) => window.tumbixPage.shot(n), n);
  if (s.text !== null) { const want = fs.readFileSync(process.argv[3] + '/' + n, 'utf8'); console.log(n, s.text === want ? 'text same' : 'TEXT DIFFERS'); }
  else { const got = { width: s.width, height: s.height, rgba: Buffer.from(s.rgba, 'base64') };
    fs.writeFileSync('/tmp/got_' + n + '.rgba', got.rgba); const want = readPng(process.argv[3] + '/' + n); console.log(n, s.width, s.height, 'diff', countDifferences(got, want)); }
}
console.log('tones', (await page.evaluate(() => window.tumbixPage.tones())).length);
console.log('files', JSON.stringify(await page.evaluate(() => window.tumbixPage.listFiles().filter(n => n.startsWith('T') && n.length < 11))), await page.evaluate(() => window.tumbixPage.readFile('TUMBIX.CFG')));
page.on('requestfailed', r => console.log('failed', r.url())); page.on('response', r => { if (r.status() >= 400) console.log('bad', r.url()); });
await page.screenshot({path: '/tmp/webpage.png'});
}
await browser.close(); await server.close();
