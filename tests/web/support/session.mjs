// What the browser tests share: the built site served on this machine, the
// system's Chromium driven through puppeteer-core with a profile of its own
// (so the stored folder starts empty and lasts across reloads), and the
// native headless programs run on the same scripts in temporary folders.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../../web/serve.mjs';
import { countDifferences, readPng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const Build = path.resolve(process.env.TUMBIX_WEB_BUILD || path.join(here, '../../../build-web'));
export const Site = path.join(Build, 'site');
export const Shipped = path.join(Build, 'shipped');
export const HostPrograms = path.join(Build, 'host', 'play');
export const Racks = path.resolve(here, '../../../data/racks');

export function makeTempDir(label) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `tumbix-web-${label}-`));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
}

// A browser with a fresh profile, the site (or another folder in its place)
// served beside a folder of the test's own files, which come first;
// close() ends both and removes the folders.
export async function openBrowser(label, site = Site) {
  const scripts = makeTempDir(`${label}-scripts`);
  const profile = makeTempDir(`${label}-profile`);
  const server = await serve([scripts, site]);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1000 });
  // The site's offline copy would serve a test the files of the test before
  // (offline.test.mjs tests it in pages of its own).
  await page.setBypassServiceWorker(true);
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  // The editor asks before the tab goes while it runs.
  page.on('dialog', (dialog) => dialog.accept());
  return {
    page,
    url: server.url,
    scripts,
    // Puts a script (or another file) beside the page.
    script(name, content) {
      fs.writeFileSync(path.join(scripts, name), content);
    },
    // Loads the page with this query and waits until its program runs.
    async open(file, query = '') {
      await page.goto(`${server.url}${file}${query ? `?${query}` : ''}`);
      await page.waitForFunction(() => window.tumbixPage &&
        (window.tumbixPage.running || window.tumbixPage.ended !== null ||
         !document.getElementById('notice').hidden && document.getElementById('notice').className === 'error'),
      { timeout: 20000 });
    },
    // Waits for the program to end; its status.
    async ended(seconds = 60) {
      await page.waitForFunction(() => window.tumbixPage.ended !== null, { timeout: seconds * 1000 });
      return page.evaluate(() => window.tumbixPage.ended);
    },
    notice: () => page.evaluate(() => document.getElementById('notice').textContent),
    // A shot the page's script kept: { width, height, rgba } or, for .txt, its text.
    async shot(name) {
      const shot = await page.evaluate((n) => window.tumbixPage.shot(n), name);
      if (!shot) throw new Error(`the page kept no shot ${name}`);
      if (shot.text !== null) return shot.text;
      return { width: shot.width, height: shot.height, rgba: Buffer.from(shot.rgba, 'base64') };
    },
    // What the canvas shows now.
    async canvas() {
      const picture = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < data.length; i += 0x8000)
          binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        return { width: canvas.width, height: canvas.height, rgba: btoa(binary) };
      });
      return { width: picture.width, height: picture.height, rgba: Buffer.from(picture.rgba, 'base64') };
    },
    // The canvas comes to the picture within a few refreshes of the key that
    // leads there (real time); the pixels that still differ after a while
    // (-1: another size).
    async settlesOn(want, seconds = 5) {
      let differences = -1;
      for (const until = Date.now() + seconds * 1000; differences !== 0 && Date.now() < until;) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        differences = countDifferences(await this.canvas(), want);
      }
      return differences;
    },
    readFile: (name) => page.evaluate((n) => window.tumbixPage.readFile(n), name),
    async close() {
      await browser.close().catch(() => {});
      await server.close();
      fs.rmSync(scripts, { recursive: true, force: true });
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A folder holding the shipped files, as a player's folder starts.
export function shippedFolder(label) {
  const folder = makeTempDir(label);
  for (const name of fs.readdirSync(Shipped)) fs.copyFileSync(path.join(Shipped, name), path.join(folder, name));
  return folder;
}

// Runs the native program headless in `folder` on the script; its status.
export function runHeadless(program, folder, script, extra = []) {
  fs.writeFileSync(path.join(folder, 'script.keys'), script);
  const run = spawnSync(path.join(HostPrograms, program), ['--headless', '--keys', 'script.keys', ...extra],
    { cwd: folder, encoding: 'utf8', timeout: 120000 });
  if (run.error) throw run.error;
  return run.status;
}

export function headlessShot(folder, name) {
  const file = path.join(folder, name);
  return name.endsWith('.txt') ? fs.readFileSync(file, 'utf8') : readPng(file);
}

// A solution script of the campaign as the rack solver wrote it.
export function solution(rack) {
  return fs.readFileSync(path.join(Racks, `rack${rack}.keys`), 'utf8');
}

// `key` lines for the names, sixteen a line.
function keyLines(names) {
  const lines = [];
  for (let i = 0; i < names.length; i += 16) lines.push(`key ${names.slice(i, i + 16).join(' ')}`);
  return lines.join('\n');
}

// A game the page played in real time, again in the headless program: from
// the title screen, the keys of every tick as the page's trace has them
// ("q", a key the game ignores, where a tick read none). They are all handed
// over before the first life starts, so that the flush at its start takes
// twenty blanks and every tick after it its own key, whatever the timing.
// `ending` follows: the script lines of what comes after the last tick.
export function replayOfTrace(trace, ending) {
  const keys = trace.trim().split('\n').map((line) => line.split(' ')[2]).map((k) => (k === '-' ? 'q' : k));
  return `key Enter\nwait 3\nkey Space Space\n${keyLines(Array(20).fill('q'))}\n${keyLines(keys)}\n${ending}`;
}
