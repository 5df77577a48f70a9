import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';
import fs from 'node:fs';
const site = '../../build-web/site';
const server = await serve([process.argv[3] || '/tmp/webkeys', site]);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  userDataDir: fs.mkdtempSync('/tmp/chr-') });
const page = await browser.newPage(); await page.setViewport({width: 1280, height: 1000});
page.on('console', m => console.log('console:', m.text()));
page.on('pageerror', e => console.log('pageerror:', e.message));
const t0 = Date.now();
await page.goto(server.url + (process.argv[2] || 'index.html'));
await new Promise(r => setTimeout(r, Number(process.argv[4] || 3000)));
console.log('timeline', JSON.stringify(await page.evaluate(() => window.tumbixPage.timeline)));
console.log('notice', await page.evaluate(() => document.getElementById('notice').textContent));
console.log('shots', await page.evaluate(() => window.tumbixPage.shotNames()));
const el = await page.$('#screen');
await el.screenshot({ path: '/tmp/webshot.png' }); await page.screenshot({path: '/tmp/webpage.png'});
await browser.close(); await server.close();
