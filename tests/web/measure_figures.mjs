// The browser edition's figures for the README (not a test: nothing here
// passes or fails). Run after `make web`, from tests/web after `npm ci`:
//
//   node measure_figures.mjs [SECONDS]
//
// Download size: what the build wrote into build.json (each file compressed
// with gzip -9), for the game's page as a whole against its goal. Start: from
// the page's navigation to the first question on its canvas, in headless
// Chromium with an empty cache, the median of five loads. Loading progress:
// from the page's script to its progress bar on emulated Fast 3G. CPU: the
// page's main-thread task time (the browser's performance metrics) over
// SECONDS (default 20) of wall time, after the page has settled.
import fs from 'node:fs';
import path from 'node:path';

import { PredefinedNetworkConditions } from 'puppeteer-core';

import { openBrowser, Site } from './support/session.mjs';

const seconds = Number(process.argv[2] || 20);
const settle = 6;

const { files } = JSON.parse(fs.readFileSync(path.join(Site, 'build.json'), 'utf8'));
const gzipSize = (...names) => names.reduce((sum, name) => sum + (files[name] ? files[name].gzip : 0), 0);
const goal = (met) => (met ? 'goal met' : 'GOAL MISSED');

const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
console.log(fs.readFileSync(path.join(Site, '..', 'sizes.txt'), 'utf8').trimEnd());
const gamePage = gzipSize('index.html', 'page.css', 'page.js', 'tumbix.js', 'tumbix.wasm', 'shipped.data');
console.log(`the game's page, all of it: ${kB(gamePage)} (goal at most 250 kB: ${goal(gamePage <= 250000)})`);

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
              `(of ${starts.map((s) => s.toFixed(0)).join(', ')}; goal under 200 ms: ${goal(starts[2] < 200)})`);

  {
    const context = await browser.page.browser().createBrowserContext();
    const page = await context.newPage();
    await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 3G']);
    await page.goto(`${browser.url}index.html`);
    await page.waitForFunction(() => window.tumbixPage?.timeline.progressShown !== undefined, { timeout: 60000 });
    const { started, progressShown } = await page.evaluate(() => window.tumbixPage.timeline);
    const shown = progressShown - started;
    const fromNavigation = progressShown;
    console.log(`Fast 3G: loading progress ${shown.toFixed(0)} ms after the page's script started ` +
                `(${fromNavigation.toFixed(0)} ms after navigation; goal within 500 ms: ${goal(shown <= 500)})`);
    await context.close();
  }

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
