// The player's files out of the browser and back: every file the programs
// wrote, downloaded as one .zip, and added in another browser's profile,
// where the programs find them as their own.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { makeTempDir, openBrowser } from './support/session.mjs';

// The entries of a .zip of stored files, by name.
function unzip(bytes) {
  const entries = {};
  for (let at = 0; bytes.readUInt32LE(at) === 0x04034b50;) {
    const size = bytes.readUInt32LE(at + 18);
    const nameLength = bytes.readUInt16LE(at + 26);
    const start = at + 30 + nameLength + bytes.readUInt16LE(at + 28);
    entries[bytes.toString('latin1', at + 30, at + 30 + nameLength)] = bytes.subarray(start, start + size).toString('latin1');
    at = start + size;
  }
  return entries;
}

describe("the player's files", () => {
  let first;
  let second;
  let downloads;
  before(async () => {
    first = await openBrowser('export');
    second = await openBrowser('import');
    downloads = makeTempDir('downloads');
  });
  after(async () => {
    await first?.close();
    await second?.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  });

  test('are downloaded as one .zip and added in a fresh profile, where the next visit finds them', async () => {
    first.script('setup.keys', 'type n\nkey Enter\nwait 0.5\ntype 3\nkey Enter\nwait 0.5\ntype 2\n' +
                               'key Enter\nwait 0.5\ntype y\nkey Enter\nwait 3\nquit\n');
    await first.open('index.html', 'keys=setup.keys');
    assert.equal(await first.ended(), 3);
    const written = { 'TUMBIX.CFG': await first.readFile('TUMBIX.CFG'), 'TUMBIX.HSC': await first.readFile('TUMBIX.HSC') };

    const session = await first.page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await first.page.click('#export');
    const zip = path.join(downloads, 'tumbix-files.zip');
    for (let i = 0; i < 50 && !fs.existsSync(zip); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
    assert.deepEqual(unzip(fs.readFileSync(zip)), written);
    assert.match(await first.page.evaluate(() => document.getElementById('files-notice').textContent),
      /^Downloaded tumbix-files\.zip: TUMBIX\.CFG, TUMBIX\.HSC\.$/);

    await second.open('index.html');
    assert.equal(await second.readFile('TUMBIX.CFG'), null);
    const input = await second.page.$('#import-files');
    await input.uploadFile(zip);
    await second.page.waitForFunction(() => !document.getElementById('files-notice').hidden);
    assert.equal(await second.page.evaluate(() => document.getElementById('files-notice').textContent),
      'Added TUMBIX.CFG, TUMBIX.HSC; the programs read them when they next open them.');
    await second.open('index.html');
    assert.equal(await second.readFile('TUMBIX.CFG'), written['TUMBIX.CFG']);
    assert.equal(await second.readFile('TUMBIX.HSC'), written['TUMBIX.HSC']);
  });

  test('files that are not the programs\' are refused by name', async () => {
    const folder = makeTempDir('added');
    try {
      const cases = [
        { name: 'notes.txt', bytes: 'hello', why: 'notes.txt (not a file of the programs)' },
        { name: 'RACK7.rbl', bytes: 'x'.repeat(70000), why: 'RACK7.rbl (too large)' },
        { name: 'broken.zip', bytes: 'PK not really', why: 'broken.zip (not a .zip that can be read)' },
      ];
      for (const c of cases) fs.writeFileSync(path.join(folder, c.name), c.bytes);
      await second.open('editor.html');
      const input = await second.page.$('#import-files');
      await input.uploadFile(...cases.map((c) => path.join(folder, c.name)));
      await second.page.waitForFunction(() => !document.getElementById('files-notice').hidden);
      assert.equal(await second.page.evaluate(() => document.getElementById('files-notice').textContent),
        `Not added: ${cases.map((c) => c.why).join(', ')}.`);
      assert.equal(await second.readFile('RACK7.rbl'), null);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});
