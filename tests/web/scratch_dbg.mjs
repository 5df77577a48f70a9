import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';
import fs from 'node:fs';
const server = await serve(['/tmp/webkeys', '../../build-web/site']);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu'], userDataDir: fs.mkdtempSync('/tmp/chr-') });
const page = await browser.newPage();
page.on('console', m => console.log('console:', m.text()));
page.on('response', r => { if (r.status() >= 400) console.log('bad', r.url()); });
await page.goto(server.url + 'index.html?keys=setup.keys');
await page.waitForFunction(() => window.tumbixPage.ended !== null, { timeout: 30000 });
console.log(await page.evaluate(() => { try { return String(window.tumbixPage.readFile('TUMBIX.CFG')); } catch (e) { return 'ERR ' + e; } }));
await browser.close(); await server.close();
