// The stored folder shared by every tab of the page in one browser profile:
// what one tab writes is never undone by another that loaded the folder
// before it, and what a tab was doing when it went is there at the next visit.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { headlessShot, openBrowser, runHeadless, shippedFolder, solution } from './support/session.mjs';

// The start-up menus with a fresh high-score table, so that the next starts
// go straight to the title.
const Setup = 'type n\nkey Enter\nwait 0.5\ntype 3\nkey Enter\nwait 0.5\ntype 2\n' +
              'key Enter\nwait 0.5\ntype y\nkey Enter\nwait 3\nquit\n';

// Rack 1 played, every ball given up, and `name` typed into the table.
function gameEndingWith(name, ending) {
  return `${solution(1)}key Enter\nwait 3\n${Array(5).fill('key ?\nwait 5').join('\n')}\n` +
         `key Enter\nwait 2\ntype ${name}\n${ending}`;
}

// A tab in the background draws no frames: its page is asked at intervals.
async function ended(page, seconds = 150) {
  await page.waitForFunction(() => window.tumbixPage && window.tumbixPage.ended !== null,
    { timeout: seconds * 1000, polling: 250 });
  return page.evaluate(() => window.tumbixPage.ended);
}

describe('two windows of the game', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('two-tabs');
  });
  after(async () => browser?.close());

  test('each ends a game in the table, and both entries are kept', async () => {
    browser.script('setup.keys', Setup);
    await browser.open('index.html', 'keys=setup.keys');
    assert.equal(await browser.ended(), 3, await browser.notice());

    // Both load the folder before either has written its entry.
    browser.script('one.keys', gameEndingWith('ONE', 'key Enter\nwait 2\nquit\n'));
    browser.script('two.keys', gameEndingWith('TWO', 'wait 4\nkey Enter\nwait 2\nquit\n'));
    const second = await browser.page.browser().newPage();
    await Promise.all([
      browser.page.goto(`${browser.url}index.html?keys=one.keys&seed=1`),
      second.goto(`${browser.url}index.html?keys=two.keys&seed=1`),
    ]);
    assert.deepEqual(await Promise.all([ended(browser.page), ended(second)]), [3, 3]);
    await second.close();

    await browser.open('index.html', 'keys=setup.keys&menus');
    const table = (await browser.readFile('TUMBIX.HSC')).split('\r\n');
    assert.deepEqual([table[0], table[2]].sort(), ['ONE', 'TWO'], table.join(' | '));
  });
});

describe('a game page that goes during the name entry', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('leaving-game');
    browser.script('setup.keys', Setup);
    await browser.open('index.html', 'keys=setup.keys');
    assert.equal(await browser.ended(), 3, await browser.notice());
  });
  after(async () => browser?.close());

  const cases = [
    { what: 'reloaded', name: 'RE', go: async (page) => {
      await page.reload();
      return page;
    } },
    { what: 'closed', name: 'CL', go: async (page) => {
      await page.close({ runBeforeUnload: true });
      const next = await browser.page.browser().newPage();
      await next.goto(`${browser.url}index.html`);
      return next;
    } },
  ];
  for (const c of cases) {
    test(`${c.what}: the name typed so far is in the table at the next visit`, async () => {
      const page = await browser.page.browser().newPage();
      browser.script(`${c.name}.keys`, gameEndingWith(c.name, 'shot typed.png\nwait 60\n'));
      await page.goto(`${browser.url}index.html?keys=${c.name}.keys&seed=1`);
      await page.waitForFunction(() => window.tumbixPage.shotNames().includes('typed.png'),
        { timeout: 120000, polling: 250 });
      const next = await c.go(page);
      await next.waitForFunction(() => window.tumbixPage?.running, { timeout: 20000, polling: 100 });
      const table = await next.evaluate(() => window.tumbixPage.readFile('TUMBIX.HSC'));
      // Among the entries of the cases before.
      assert.match(table, new RegExp(`(^|\\n)${c.name}\\r\\n[1-9][0-9]*\\r\\n`));
      await next.close();
    });
  }
});

describe('an editor page that goes', () => {
  let browser;
  let reference;
  const dialogs = [];
  before(async () => {
    browser = await openBrowser('leaving-editor');
    browser.page.on('dialog', (dialog) => dialogs.push(dialog.type()));
    reference = shippedFolder('leaving-editor');
  });
  after(async () => {
    await browser?.close();
    fs.rmSync(reference, { recursive: true, force: true });
  });

  // From the first question to rack 1 on the screen, then a few blocks; a
  // later visit asks the mode no more.
  const ToTheRack = [['n', 'Enter'], ['3', 'Enter'], ['1', 'Enter'], ['n']];
  const ToTheRackAgain = [['n', 'Enter'], ['n']];
  const Drawing = ['ArrowDown', 'ArrowRight', 'q', 'w', 'e'];
  async function drawOnRack1(page) {
    for (const keys of ToTheRack) {
      for (const key of keys) await page.keyboard.press(key);
      await new Promise((resolve) => setTimeout(resolve, 3000));
    }
    for (const key of Drawing) await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, 500));
  }

  test('asks before it goes only while a change is unsaved', async () => {
    const cases = [
      { what: 'a change unsaved', save: false, asked: ['beforeunload'] },
      { what: 'saved with Ctrl+S', save: true, asked: [] },
    ];
    for (const c of cases) {
      await browser.open('editor.html');
      await browser.page.focus('#screen');
      await drawOnRack1(browser.page);
      if (c.save) {
        await browser.page.keyboard.down('Control');
        await browser.page.keyboard.press('KeyS');
        await browser.page.keyboard.up('Control');
        await new Promise((resolve) => setTimeout(resolve, 1500));
      }
      dialogs.length = 0;
      await browser.page.goto(`${browser.url}index.html?keys=none.keys`);
      assert.deepEqual(dialogs, c.asked, c.what);
    }
  });

  test('unsaved work is kept as it goes and offered at the next visit', async () => {
    browser.script('quit.keys', 'quit\n');
    await browser.open('editor.html');
    await browser.page.focus('#screen');
    await drawOnRack1(browser.page);
    await browser.page.reload();
    await browser.page.waitForFunction(() => window.tumbixPage.running);
    const names = await browser.page.evaluate(() => window.tumbixPage.listFiles());
    const kept = names.find((n) => /^rack1\.rbl\.save$/i.test(n));
    assert.ok(kept, names.join(' '));

    // The headless editor offers the same copy the same way, over the rack
    // the test before saved.
    for (const name of names.filter((n) => /^(rack1\.rbl|tumbix\.cfg)/i.test(n))) {
      for (const old of fs.readdirSync(reference).filter((n) => n.toLowerCase() === name.toLowerCase()))
        fs.rmSync(`${reference}/${old}`);
      fs.writeFileSync(`${reference}/${name}`, Buffer.from(await browser.readFile(name), 'latin1'));
    }
    const keys = ToTheRackAgain.map((k) => `key ${k.join(' ')}\nwait 3\n`).join('');
    assert.equal(runHeadless('tileforg', reference, `${keys}shot offer.png\nquit\n`), 3);
    await browser.page.focus('#screen');
    for (const step of ToTheRackAgain) {
      for (const key of step) await browser.page.keyboard.press(key);
      await new Promise((resolve) => setTimeout(resolve, 3000));
    }
    const differences = await browser.settlesOn(headlessShot(reference, 'offer.png'));
    assert.equal(differences, 0, 'the offer of the kept work');
  });
});
