// The browser edition's figures for the README (not a test: nothing here
// passes or fails). Run after `make web`, from tests/web after `npm ci`:
//
//   node measure_figures.mjs [SECONDS]
//
// Download size: each program's .js and .wasm compressed with gzip -9 (the
// page and the packed files are shared by both and counted apart). Start:
// from the page's navigation to the first question on its canvas, in
// headless Chromium with an empty cache, the median of five loads. CPU: the
// page's main-thread task time (the browser's performance metrics) over
// SECONDS (default 20) of wall time, after the page has settled.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { openBrowser, Site } from './support/session.mjs';

const seconds = Number(process.argv[2] || 20);
const settle = 6;

function gzipSize(...names) {
  return names.reduce((sum, name) =>
    sum + zlib.gzipSync(fs.readFileSync(path.join(Site, name)), { level: 9 }).length, 0);
}

const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
console.log('download, gzip -9:');
for (const program of ['tumbix', 'tileforg'])
  console.log(`  ${program}.js + ${program}.wasm: ${kB(gzipSize(`${program}.js`, `${program}.wasm`))}`);
console.log(`  page (html, css, page.js): ${kB(gzipSize('index.html', 'editor.html', 'page.css', 'page.js'))}`);
console.log(`  shipped.data: ${kB(gzipSize('shipped.data'))}`);

const browser = await openBrowser('figures');
try {
  const starts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.page.browser().createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${browser.url}index.html`);
    await page.waitForFunction(() => window.tumbixPage?.timeline.firstPicture !== undefined, { timeout: 20000 });
    starts.push(await page.evaluate(() => window.tumbixPage.timeline.firstPicture));
    await context.close();
  }
  starts.sort((a, b) => a - b);
  console.log(`page load to the first question: median ${starts[2].toFixed(0)} ms ` +
              `(of ${starts.map((s) => s.toFixed(0)).join(', ')})`);

  // The start-up menus once, so that the measured runs go straight on.
  browser.script('setup.keys', 'type n\nkey Enter\nwait 0.5\ntype 3\nkey Enter\nwait 0.5\ntype 2\n' +
                               'key Enter\nwait 0.5\ntype n\nkey Enter\nwait 3\nquit\n');
  await browser.open('index.html', 'keys=setup.keys');
  await browser.ended();

  const long = settle + seconds + 30;
  let play = 'wait 1\ntype n\nkey Enter\nwait 4\nkey Space Space\nwait 1\n';
  for (let i = 0; i < long / 2; ++i) play += 'key Right\nwait 1\nkey Down\nwait 1\n';
  const scenarios = [
    ['tumbix, question on the text screen', 'index.html', `wait ${long}\n`],
    ['tileforg, question on the text screen', 'editor.html', `wait ${long}\n`],
    ['tumbix, title screen waiting for a key', 'index.html', `wait 1\ntype n\nkey Enter\nwait ${long}\n`],
    ['tileforg, main loop waiting for a key', 'editor.html', `wait 1\nkey Enter\nwait 1\nkey Space\nwait ${long}\n`],
    ['tumbix, a game in play (sound on)', 'index.html', play],
  ];
  for (const [name, file, script] of scenarios) {
    browser.script('scenario.keys', script);
    await browser.open(file, 'keys=scenario.keys');
    // As a player's first key would, the click lets the page sound.
    await browser.page.click('#screen');
    await new Promise((resolve) => setTimeout(resolve, settle * 1000));
    const before = await browser.page.metrics();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = await browser.page.metrics();
    const share = (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
    console.log(`${name.padEnd(44)} ${(100 * share).toFixed(1)} % of one core`);
  }
} finally {
  await browser.close();
}
