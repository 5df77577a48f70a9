// The game's page in a real browser, visit after visit in one profile: the
// first visit answers the questions, the next plays a rack of the campaign to
// its completion box, a third ends a game in the high-score table, and the
// last finds the table as it was written. What the canvas showed is set
// pixel for pixel beside the headless program's own shots of the same
// moments, and the tones beside its sound log.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { countDifferences } from './support/png.mjs';
import {
  headlessShot, openBrowser, replayOfTrace, runHeadless, shippedFolder, solution,
} from './support/session.mjs';

// The first visit: the write-protect question, the start-up menus (VGA with
// the speaker, the high scores kept) and the title screen.
const FirstVisit = `wait 1
shot question.txt
type n
key Enter
wait 0.5
shot mode.txt
type 3
key Enter
wait 0.5
shot sound.txt
type 2
key Enter
wait 0.5
shot reset.txt
type n
key Enter
wait 4
shot title.png
quit
`;

// From the completion box of rack 1: on to rack 2, every ball given up, and
// a name for the table.
const EndOfGame = `key Enter
wait 3
${Array(5).fill('key ?\nwait 5').join('\n')}
shot over.png
key Enter
wait 2
type WEB
key Enter
wait 2
shot table.png
quit
`;

// A visit that only comes to the title screen.
const BackAgain = `key Enter
wait 4
shot title.png
quit
`;

function assertSamePicture(got, want, what) {
  assert.equal(`${got.width} x ${got.height}`, `${want.width} x ${want.height}`, `${what}: size`);
  assert.equal(countDifferences(got, want), 0, `${what}: pixels that differ`);
}

// A sound log line as the tone it logs: pitch and length in ticks.
function loggedTones(log) {
  return log.trim().split('\n').map((line) => {
    const [, frequency, ticks] = line.split(' ');
    return `${frequency} ${Number(ticks).toFixed(2)}`;
  });
}

describe('the game page', () => {
  let browser;
  const folders = [];
  const folder = (label) => {
    const f = shippedFolder(label);
    folders.push(f);
    return f;
  };

  before(async () => {
    browser = await openBrowser('game');
  });
  after(async () => {
    await browser?.close();
    for (const f of folders) fs.rmSync(f, { recursive: true, force: true });
  });

  test('the first visit asks the questions and shows the title as the headless program does', async () => {
    browser.script('first.keys', FirstVisit);
    await browser.open('index.html', 'keys=first.keys');
    assert.equal(await browser.ended(), 3, await browser.notice());

    const reference = folder('first');
    assert.equal(runHeadless('tumbix', reference, FirstVisit), 3);
    for (const name of ['question.txt', 'mode.txt', 'sound.txt', 'reset.txt'])
      assert.equal(await browser.shot(name), headlessShot(reference, name), name);
    assertSamePicture(await browser.shot('title.png'), headlessShot(reference, 'title.png'), 'title');
    assert.equal(await browser.readFile('TUMBIX.CFG'), 'VGA SPEAKER\r\n');
  });

  test('a reload asks no menus and plays rack 1 of the campaign to its completion box', async () => {
    browser.script('rack1.keys', `${solution(1)}shot complete.png\nquit\n`);
    await browser.open('index.html', 'keys=rack1.keys&seed=1&trace');
    // A click, as a player's first key or click, lets the page sound.
    await browser.page.click('#screen');
    assert.equal(await browser.ended(), 3, await browser.notice());
    const trace = await browser.page.evaluate(() => window.tumbixPage.trace());
    assert.ok(trace && trace.trim().split('\n').length > 100, 'a trace of the ticks');
    const tones = await browser.page.evaluate(() => window.tumbixPage.tones());
    const audio = await browser.page.evaluate(() => window.tumbixPage.audioStats);

    const reference = folder('rack1');
    fs.copyFileSync(path.join(folders[0], 'TUMBIX.CFG'), path.join(reference, 'TUMBIX.CFG'));
    assert.equal(runHeadless('tumbix', reference, replayOfTrace(trace, 'wait 10\nshot complete.png\nquit\n'), ['--seed', '1', '--sound-log', 'tones.log']), 3);
    assertSamePicture(await browser.shot('complete.png'), headlessShot(reference, 'complete.png'),
      'the completion box');

    const logged = loggedTones(fs.readFileSync(path.join(reference, 'tones.log'), 'utf8'));
    const played = tones.map((t) => `${Math.round(t.frequency)} ${(t.totalSeconds * 18.2).toFixed(2)}`);
    assert.ok(logged.length > 50, 'the rack has its sounds');
    assert.deepEqual(played, logged);
    assert.ok(audio.buffers > 0 && audio.seconds > 0.5, `Web Audio played ${JSON.stringify(audio)}`);
  });

  test('a game ends in the high-score table, and the next visit finds it as written', async () => {
    browser.script('game.keys', `${solution(1)}${EndOfGame}`);
    browser.script('reset.keys', 'type n\nkey Enter\nwait 0.5\ntype 3\nkey Enter\nwait 0.5\ntype 2\n' +
                                 'key Enter\nwait 0.5\ntype y\nkey Enter\nwait 3\nquit\n');
    await browser.open('index.html', 'keys=reset.keys&menus');
    assert.equal(await browser.ended(), 3, await browser.notice());
    await browser.open('index.html', 'keys=game.keys&seed=1');
    assert.equal(await browser.ended(120), 3, await browser.notice());
    const written = await browser.readFile('TUMBIX.HSC');
    assert.match(written, /^WEB\r\n[1-9][0-9]*\r\n/);

    browser.script('back.keys', BackAgain);
    await browser.open('index.html', 'keys=back.keys');
    assert.equal(await browser.ended(), 3, await browser.notice());
    assert.equal(await browser.readFile('TUMBIX.HSC'), written);
    assert.equal(await browser.readFile('TUMBIX.CFG'), 'VGA SPEAKER\r\n');

    const reference = folder('back');
    fs.writeFileSync(path.join(reference, 'TUMBIX.HSC'), Buffer.from(written, 'latin1'));
    fs.writeFileSync(path.join(reference, 'TUMBIX.CFG'), 'VGA SPEAKER\r\n');
    assert.equal(runHeadless('tumbix', reference, BackAgain), 3);
    assertSamePicture(await browser.shot('title.png'), headlessShot(reference, 'title.png'),
      'the title with the table');
  });
});
