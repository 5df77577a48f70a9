// The stored folder shared by every tab of the page in one browser profile:
// what one tab writes is never undone by another that loaded the folder
// before it, and what a tab was doing when it went is there at the next visit.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { openBrowser, solution } from './support/session.mjs';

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
