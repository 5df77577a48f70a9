// The editor's page driven as a player drives it, by key presses on the
// canvas: each screen it comes to is the headless editor's shot after the
// same keys, and the rack it saves is the rack the game's page then plays.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { countDifferences } from './support/png.mjs';
import { headlessShot, openBrowser, replayOfTrace, runHeadless, shippedFolder } from './support/session.mjs';

// Each step: keys as input scripts name them, and the shot of where they lead.
const Steps = [
  { keys: [], shot: 'question.png' },
  { keys: ['n', 'Enter'], shot: 'mode.png' },
  { keys: ['3', 'Enter'], shot: 'sound.png' },
  { keys: ['1', 'Enter'], shot: 'help.png' },
  { keys: ['n'], shot: 'rack.png' },
  { keys: ['Down', 'Down', 'Down', 'Down', 'Right', 'Right', 'Right', 'Right', 'q', 'w', 'e', 'a', 's', 'd'],
    shot: 'drawn.png' },
  { keys: ['Ctrl+S'], shot: 'saved.png' },
];

// Rack 1 at the start of a game, paused (p) so that the picture holds still.
const GameStart = 'key Enter\nwait 3\nkey Space Space\nwait 2.5\nkey p\nwait 1\nshot start.png\nquit\n';

const PageKeys = { Down: 'ArrowDown', Right: 'ArrowRight', Enter: 'Enter', Esc: 'Escape' };

async function press(page, name) {
  if (name.startsWith('Ctrl+')) {
    await page.keyboard.down('Control');
    await page.keyboard.press(`Key${name.slice(5).toUpperCase()}`);
    await page.keyboard.up('Control');
  } else if (PageKeys[name]) {
    await page.keyboard.press(PageKeys[name]);
  } else {
    await page.keyboard.type(name);
  }
}

function script(steps) {
  return steps.map((s) => `${s.keys.length ? `key ${s.keys.join(' ')}\n` : ''}wait 2\nshot ${s.shot}\n`).join('') +
         'key Esc\nwait 2\nquit\n';
}

describe('the editor page', () => {
  let browser;
  let reference;

  before(async () => {
    browser = await openBrowser('editor');
    reference = shippedFolder('editor');
  });
  after(async () => {
    await browser?.close();
    fs.rmSync(reference, { recursive: true, force: true });
  });

  test('keys typed on the canvas draw and save a rack as the headless editor does', async () => {
    // The editor ends by itself at the Esc after the save.
    assert.equal(runHeadless('tileforg', reference, script(Steps)), 0);
    await browser.open('editor.html');
    await browser.page.focus('#screen');
    for (const step of Steps) {
      for (const key of step.keys) await press(browser.page, key);
      assert.equal(await browser.settlesOn(headlessShot(reference, step.shot)), 0,
        `${step.shot}: pixels that differ (-1: another size)`);
    }
    await press(browser.page, 'Esc');
    assert.equal(await browser.ended(), 0, await browser.notice());
    const names = await browser.page.evaluate(() => window.tumbixPage.listFiles());
    const saved = await browser.readFile(names.find((n) => n.toLowerCase() === 'rack1.rbl'));
    assert.equal(Buffer.from(saved, 'latin1').compare(fs.readFileSync(`${reference}/rack1.rbl`)), 0,
      'the rack the page saved is the rack the headless editor saved');
  });

  test('the game page plays the rack the editor page saved', async () => {
    browser.script('start.keys', GameStart);
    await browser.open('index.html', 'keys=start.keys&trace');
    assert.equal(await browser.ended(), 3, await browser.notice());
    // One file whatever the spelling: the editor's RACK1.rbl is the game's rack1.rbl.
    const racks = (await browser.page.evaluate(() => window.tumbixPage.listFiles()))
      .filter((name) => name.toLowerCase() === 'rack1.rbl');
    assert.equal(racks.length, 1, racks.join(' '));

    // The ticks before the pause shortened the time bar: as many in the
    // replay. The tick that reads p is traced only once the pause is over.
    const trace = await browser.page.evaluate(() => window.tumbixPage.trace());
    assert.equal(runHeadless('tumbix', reference,
      replayOfTrace(trace, 'key p\nwait 10\nshot start.png\nquit\n')), 3);
    const got = await browser.shot('start.png');
    assert.equal(countDifferences(got, headlessShot(reference, 'start.png')), 0, 'the rack at the start');
  });
});
