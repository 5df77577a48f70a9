// Recorded games on the game's page: a game played there is saved with the
// page's button and replays the same in the headless program; the page plays
// a recording given by keys= and one opened from a file, tick for tick.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { HostPrograms, makeTempDir, openBrowser, shippedFolder } from './support/session.mjs';

// The first visit's questions (VGA, the speaker, the table kept), a start,
// a few pushes, a ball given up, and the end of the script.
const Game = `wait 1
type n
key Enter
wait 0.5
type 3
key Enter
wait 0.5
type 2
key Enter
wait 0.5
type n
key Enter
wait 4
key Space Space
wait 3
key Down Down Down Left Left
wait 1
key ?
wait 6
quit
`;

// The headless program on a recording in a folder of its own: its status,
// standard error, trace and high-score table.
function replayHeadless(folder, recording) {
  fs.writeFileSync(path.join(folder, 'game.keys'), recording);
  const run = spawnSync(path.join(HostPrograms, 'tumbix'),
    ['--headless', '--keys', 'game.keys', '--trace', 'replay.trace'],
    { cwd: folder, encoding: 'utf8', timeout: 120000 });
  if (run.error) throw run.error;
  return {
    status: run.status,
    errors: run.stderr,
    trace: fs.readFileSync(path.join(folder, 'replay.trace'), 'utf8'),
    table: fs.readFileSync(path.join(folder, 'TUMBIX.HSC'), 'latin1'),
  };
}

const pageTrace = (browser) => browser.page.evaluate(() => window.tumbixPage.trace());

describe('recorded games on the game page', () => {
  let browser;
  const folders = [];
  let recording = null;
  let played = null;

  before(async () => {
    browser = await openBrowser('replay');
  });
  after(async () => {
    await browser?.close();
    for (const f of folders) fs.rmSync(f, { recursive: true, force: true });
  });

  test('a game played on the page is saved with its button and replays the same headless', async () => {
    browser.script('game.keys', Game);
    await browser.open('index.html', 'keys=game.keys&trace');
    assert.equal(await browser.ended(), 3, await browser.notice());
    played = await pageTrace(browser);
    assert.ok(played && played.trim().split('\n').length > 50, 'the game had ticks');

    // The button's download, caught where the page hands it to the browser.
    recording = await browser.page.evaluate(async () => {
      let saved = null;
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        saved = { name: this.download, href: this.href };
      };
      document.getElementById('save-game').click();
      HTMLAnchorElement.prototype.click = click;
      if (!saved || !/^tumbix-.*\.keys$/.test(saved.name)) return null;
      return (await fetch(saved.href)).text();
    });
    assert.ok(recording, 'the button saved a recording');
    assert.match(recording, /^#! seed /m);
    assert.match(recording, /^#! calibration /m);
    assert.match(recording, /^key Down$/m);

    const folder = shippedFolder('replay-headless');
    folders.push(folder);
    const replay = replayHeadless(folder, recording);
    assert.equal(replay.status, 3, replay.errors);
    assert.doesNotMatch(replay.errors, /departs/);
    assert.equal(replay.trace, played);
    assert.equal(replay.table, await browser.readFile('TUMBIX.HSC'));
  });

  test('the page plays a recording given by keys= and one opened from a file', async () => {
    assert.ok(recording, 'the first test saved a recording');
    browser.script('recorded.keys', recording);
    await browser.open('index.html', 'keys=recorded.keys&trace');
    assert.equal(await browser.ended(), 3, await browser.notice());
    assert.equal(await pageTrace(browser), played);

    const folder = makeTempDir('replay-file');
    folders.push(folder);
    const file = path.join(folder, 'a game.keys');
    fs.writeFileSync(file, recording);
    await browser.open('index.html', 'trace');
    const input = await browser.page.$('#open-game');
    await Promise.all([browser.page.waitForNavigation(), input.uploadFile(file)]);
    await browser.page.waitForFunction(() => window.tumbixPage &&
      (window.tumbixPage.running || window.tumbixPage.ended !== null), { timeout: 20000 });
    assert.ok((await browser.page.url()).includes('replay'));
    assert.equal(await browser.ended(), 3, await browser.notice());
    assert.equal(await pageTrace(browser), played);
  });
});
