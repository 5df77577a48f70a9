// The mouse on the editor's canvas as a player uses it: a click on a slot of
// the set strip chooses its block, a click on the rack places it, a drag with
// the right button erases; each screen is the headless editor's shot after
// the same pointer lines.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { countDifferences } from './support/png.mjs';
import { headlessShot, openBrowser, runHeadless, shippedFolder } from './support/session.mjs';

// Start-up answers as the editor page's own test gives them, then the rack.
const StartKeys = ['n', 'Enter', '3', 'Enter', '1', 'Enter', 'n'];
const StartScript = 'key n Enter\nwait 2\nkey 3 Enter\nwait 2\nkey 1 Enter\nwait 2\nkey n\nwait 2\n';

// Pixels of the 320 x 200 screen: slot 2 of the strip, cells (5, 3) to (7, 3).
const Steps = [
  { lines: 'pointer 10 185\nclick left\npointer 38 24\nclick left\n', shot: 'placed.png',
    actions: [['click', 10, 185, 0], ['click', 38, 24, 0]] },
  { lines: 'pointer 38 24\npress right\npointer 52 24\nrelease right\n', shot: 'erased.png',
    actions: [['down', 38, 24, 2], ['move', 52, 24, 2], ['up', 52, 24, 2]] },
];

async function canvasPoint(page, x, y) {
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, w: c.width, h: c.height };
  });
  return { x: box.left + (x + 0.5) * box.width / box.w, y: box.top + (y + 0.5) * box.height / box.h };
}

async function act(page, [what, x, y, button]) {
  const at = await canvasPoint(page, x, y);
  const name = button === 2 ? 'right' : 'left';
  await page.mouse.move(at.x, at.y);
  if (what === 'click') await page.mouse.click(at.x, at.y, { button: name });
  if (what === 'down') await page.mouse.down({ button: name });
  if (what === 'up') await page.mouse.up({ button: name });
}

describe('the mouse on the editor page', () => {
  let browser;
  let reference;

  before(async () => {
    browser = await openBrowser('editor-mouse');
    reference = shippedFolder('editor-mouse');
  });
  after(async () => {
    await browser?.close();
    fs.rmSync(reference, { recursive: true, force: true });
  });

  test('clicks and drags on the canvas edit the rack as the pointer lines do headless', async () => {
    const script = StartScript + Steps.map((s) => `${s.lines}wait 2\nshot ${s.shot}\n`).join('') +
                   'key Esc\nwait 1\nkey n\nwait 2\nquit\n';
    runHeadless('tileforg', reference, script);
    // The block placed, then erased: the two screens differ.
    assert.ok(countDifferences(headlessShot(reference, 'placed.png'), headlessShot(reference, 'erased.png')) > 0);
    await browser.open('editor.html');
    await browser.page.focus('#screen');
    for (const key of StartKeys) await browser.page.keyboard.press(key === 'Enter' ? 'Enter' : key);
    for (const step of Steps) {
      for (const action of step.actions) await act(browser.page, action);
      assert.equal(await browser.settlesOn(headlessShot(reference, step.shot)), 0,
        `${step.shot}: pixels that differ (-1: another size)`);
    }
  });
});
