// The game on a phone: Chromium's emulation of one, in portrait, played by
// taps alone from the first question to the exit of rack 1, the controls
// never over the picture.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';

import { headlessShot, openBrowser, replayOfTrace, runHeadless, shippedFolder, solution } from './support/session.mjs';

// A script's key names as the buttons that give them.
const Buttons = {
  Enter: 'Enter', Space: ' ', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', '?': '?', p: 'p', x: 'x',
};
const button = (name) => `#touch-pad button[data-key="${Buttons[name] || name}"], ` +
  `#touch-actions button[data-key="${Buttons[name] || name}"], #tap-keys button[data-key="${name}"]`;

describe('the game by touch', () => {
  let browser;
  let reference;
  before(async () => {
    browser = await openBrowser('touch');
    reference = shippedFolder('touch');
  });
  after(async () => {
    await browser?.close();
    fs.rmSync(reference, { recursive: true, force: true });
  });

  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  test('taps answer the questions and play rack 1 to its exit', async () => {
    const { page } = browser;
    await page.emulate(KnownDevices['iPhone 13']);
    await browser.open('index.html', 'seed=1&trace');
    const tap = async (name) => page.tap(button(name)).catch((e) => { throw new Error(`${name}: ${e.message}`); });

    // The controls lie outside the picture.
    const boxes = await page.evaluate(() => [...document.querySelectorAll('#touch-pad, #touch-actions, #touch')]
      .concat([document.getElementById('screen')]).map((e) => e.getBoundingClientRect().toJSON()));
    const screen = boxes.pop();
    for (const box of boxes)
      assert.ok(box.height === 0 || box.top >= screen.bottom || box.left >= screen.right || box.right <= screen.left,
        JSON.stringify({ box, screen }));

    await page.tap('#tap-keyboard');
    for (const answer of ['n', '3', '2', 'n']) {
      await tap(answer);
      await tap('Enter');
      await sleep(700);
    }
    await sleep(3500);
    assert.ok(await browser.readFile('TUMBIX.CFG'), 'the menus answered');

    // The next visit asks only the first question, where the solution starts.
    await page.reload();
    await page.waitForFunction(() => window.tumbixPage.running);
    await page.tap('#tap-keyboard');

    // The solution's keys, a tap each, with its waits ("q", a key the game
    // ignores, from the tap keyboard). A line's taps are sent one after the
    // other without waiting for each, as fast as a thumb on a key: the game
    // reads one a tick and must never find none.
    const session = await page.createCDPSession();
    const centres = {};
    for (const name of ['Enter', 'Space', 'Up', 'Down', 'PgDn', 'q']) {
      centres[name] = await page.$eval(button(name), (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
      });
    }
    for (const line of solution(1).split('\n')) {
      const [command, ...rest] = line.trim().split(/\s+/);
      if (command === 'key') {
        const sent = [];
        for (const name of rest) {
          assert.ok(centres[name], name);
          sent.push(session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [centres[name]] }));
          sent.push(session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }));
        }
        await Promise.all(sent);
      } else if (command === 'wait') {
        await sleep(Number(rest[0]) * 1000);
      }
    }
    const trace = await page.evaluate(() => window.tumbixPage.trace());
    fs.writeFileSync(path.join(reference, 'TUMBIX.CFG'), await browser.readFile('TUMBIX.CFG'), 'latin1');
    assert.equal(runHeadless('tumbix', reference, replayOfTrace(trace, 'wait 10\nshot complete.png\nquit\n'),
      ['--seed', '1']), 3);
    assert.equal(await browser.settlesOn(headlessShot(reference, 'complete.png')), 0, 'the completion box of rack 1');
  });
});
