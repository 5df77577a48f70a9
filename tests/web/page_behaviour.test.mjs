// What the page does around its program: the program's keys are kept from
// the browser while the canvas has the focus, and a page that cannot start
// says why in words a player understands.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { headlessShot, makeTempDir, openBrowser, runHeadless, shippedFolder, Site } from './support/session.mjs';

// Each press made on the canvas (given the focus again first), and whether
// the page kept it from the browser: "Control+KeyS true". The record is kept
// in the session's storage, so that a reload the browser makes of an F5 let
// through would not lose it.
async function pressAndReport(page, presses) {
  await page.evaluate(() => {
    sessionStorage.setItem('seen', '');
    window.addEventListener('keydown', (e) => {
      if (['Control', 'Shift', 'Alt'].includes(e.key)) return;
      const ctrl = e.ctrlKey ? 'Control+' : '';
      sessionStorage.setItem('seen', `${sessionStorage.getItem('seen')}${ctrl}${e.code} ${e.defaultPrevented}\n`);
    });
  });
  for (const keys of presses) {
    await page.focus('#screen');
    for (const key of keys) await page.keyboard.down(key);
    for (const key of [...keys].reverse()) await page.keyboard.up(key);
  }
  return page.evaluate(() => sessionStorage.getItem('seen').trim().split('\n'));
}

describe('the keyboard on the page', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('keys');
  });
  after(async () => browser?.close());

  // Keys each program reads are its own; the browser keeps the rest: reload,
  // full screen, the developer tools, find, print, the address bar, and Tab,
  // which moves on from the canvas.
  const pages = [
    { file: 'index.html', own: ['Backspace', 'F1', 'ArrowDown', 'PageDown', 'Home', 'Insert', 'Delete', 'Escape', 'Enter',
      'Space', 'KeyX', 'Control+KeyS', 'Control+KeyG'],
    browsers: ['Tab', 'F3', 'F5', 'F11', 'F12', 'Control+KeyR', 'Control+KeyF', 'Control+KeyP', 'Control+KeyL',
      'Control+Digit1'] },
    { file: 'editor.html', own: ['Backspace', 'F1', 'PageUp', 'End', 'Enter', 'Space', 'KeyQ', 'Control+KeyL',
      'Control+KeyC', 'Control+KeyX'],
    browsers: ['Tab', 'Insert', 'Delete', 'F5', 'F11', 'F12', 'Control+KeyR', 'Control+KeyF', 'Control+KeyP'] },
  ];
  for (const { file, own, browsers } of pages) {
    test(`${file}: the program's keys are kept from the browser's shortcuts, other keys are not`, async () => {
      await browser.open(file);
      const address = browser.page.url();
      const presses = [...own, ...browsers].map((k) => k.split('+'));
      const seen = await pressAndReport(browser.page, presses);
      assert.deepEqual(seen, [...own.map((k) => `${k} true`), ...browsers.map((k) => `${k} false`)]);
      assert.equal(browser.page.url(), address);
    });
  }

  test('Tab leaves the canvas for the rest of the page', async () => {
    await browser.open('index.html');
    await browser.page.focus('#screen');
    await browser.page.keyboard.press('Tab');
    assert.notEqual(await browser.page.evaluate(() => document.activeElement.id), 'screen');
  });

  test('characters typed at the question reach the program as its script would type them', async () => {
    const reference = shippedFolder('typed');
    try {
      assert.equal(runHeadless('tumbix', reference, 'type No, thanks!\nkey Backspace\nwait 1\nshot typed.png\nquit\n'), 3);
      await browser.open('index.html');
      await browser.page.focus('#screen');
      await browser.page.keyboard.type('No, thanks!');
      await browser.page.keyboard.press('Backspace');
      assert.equal(await browser.settlesOn(headlessShot(reference, 'typed.png')), 0);
    } finally {
      fs.rmSync(reference, { recursive: true, force: true });
    }
  });

  test('a held key repeats while the program reads keys, and no faster than it reads them', async () => {
    // The menus once, so that the next start goes straight to the speed
    // calibration, a second and more that reads no key.
    browser.script('menus.keys', 'type n\nkey Enter\nwait 0.5\ntype 3\nkey Enter\nwait 0.5\ntype 2\n' +
                                 'key Enter\nwait 0.5\ntype n\nkey Enter\nwait 3\nquit\n');
    await browser.open('index.html', 'keys=menus.keys');
    assert.equal(await browser.ended(), 3);

    const reference = shippedFolder('held');
    try {
      fs.writeFileSync(path.join(reference, 'TUMBIX.CFG'), 'VGA SPEAKER\r\n');
      // At the question every repeat is read at once and typed; during the
      // calibration only the first Space waits for the title screen, which
      // shows its help line for it and waits for the second.
      assert.equal(runHeadless('tumbix', reference, 'type xxxx\nwait 0.5\nshot typed.png\nkey Backspace ' +
        'Backspace Backspace Backspace Enter\nwait 0.3\nkey Space\nwait 4\nshot help.png\nquit\n'), 3);
      await browser.open('index.html');
      await browser.page.focus('#screen');
      const hold = async (key, repeats) => {
        for (let i = 0; i <= repeats; ++i) await browser.page.keyboard.down(key);
        await browser.page.keyboard.up(key);
      };
      await hold('x', 3);
      assert.equal(await browser.settlesOn(headlessShot(reference, 'typed.png')), 0, 'four x typed');
      for (let i = 0; i < 4; ++i) await browser.page.keyboard.press('Backspace');
      await browser.page.keyboard.press('Enter');
      await new Promise((resolve) => setTimeout(resolve, 300));
      await hold(' ', 10);
      assert.equal(await browser.settlesOn(headlessShot(reference, 'help.png'), 8), 0,
        'the title with its help line, the game not started');
    } finally {
      fs.rmSync(reference, { recursive: true, force: true });
    }
  });

  test('the canvas that lost the focus asks for it back', async () => {
    await browser.open('index.html');
    await browser.page.click('h1');
    assert.equal(await browser.page.evaluate(() => document.getElementById('focus-hint').hidden), false);
    await browser.page.click('#focus-hint');
    assert.equal(await browser.page.evaluate(() => document.activeElement.id), 'screen');
    assert.equal(await browser.page.evaluate(() => document.getElementById('focus-hint').hidden), true);
  });
});

describe('around the program', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('around');
  });
  after(async () => browser?.close());

  test('an ended program offers a new start without its script', async () => {
    browser.script('quit.keys', 'quit\n');
    await browser.open('index.html', 'keys=quit.keys&seed=3');
    assert.equal(await browser.ended(), 3);
    assert.equal(await browser.notice(), 'TUMBIX has ended.');
    // The last box it showed does not stay behind as if it still asked.
    const { rgba } = await browser.canvas();
    assert.ok(rgba.every((v, i) => i % 4 === 3 || v === 0), 'the canvas is black');
    await Promise.all([browser.page.waitForNavigation(), browser.page.click('#restart')]);
    assert.equal(new URL(browser.page.url()).search, '');
    await browser.page.waitForFunction(() => window.tumbixPage.running);
  });

  test('a browser that keeps no files still plays, and says what is lost', async () => {
    const page = await browser.page.browser().newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
    browser.script('answers.keys', 'type n\nkey Enter\nwait 0.5\ntype 1\nkey Enter\nwait 0.5\n' +
                                   'type 1\nkey Enter\nwait 0.5\ntype n\nkey Enter\nwait 4\nshot title.png\nquit\n');
    await page.goto(`${browser.url}index.html?keys=answers.keys`);
    await page.waitForFunction(() => window.tumbixPage.ended !== null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.tumbixPage.ended), 3);
    assert.deepEqual(await page.evaluate(() => window.tumbixPage.shotNames()), ['title.png']);
    assert.equal(await page.evaluate(() => window.tumbixPage.readFile('TUMBIX.CFG')), 'CGA NONE\r\n');
    assert.match(await page.evaluate(() => document.getElementById('warning').textContent),
      /^This browser keeps no files for the page: high scores, settings and racks are lost when the page is reloaded or closed\.$/);
    await page.close();
  });
});

describe('a page that cannot start', () => {
  let whole;
  let broken;
  let site;
  before(async () => {
    whole = await openBrowser('failing');
    // The site without its packed files.
    site = makeTempDir('site');
    for (const name of fs.readdirSync(Site))
      if (name !== 'shipped.data') fs.copyFileSync(path.join(Site, name), path.join(site, name));
    broken = await openBrowser('broken', site);
  });
  after(async () => {
    await whole?.close();
    await broken?.close();
    fs.rmSync(site, { recursive: true, force: true });
  });

  const cases = [
    { what: 'a file that fails to load', broken: true, file: 'index.html', query: '',
      message: /^The game's files could not be loaded \(shipped\.data\): 404 Not Found$/ },
    { what: 'a script name that is not a plain file name', file: 'index.html', query: 'keys=../x.keys',
      message: /^keys= takes the name of an input script beside the page \(NAME\.keys\), not "\.\.\/x\.keys"\.$/ },
    { what: 'a served file that is not a script', file: 'index.html', query: 'keys=tumbix.wasm',
      message: /^keys= takes the name of an input script beside the page \(NAME\.keys\), not "tumbix\.wasm"\.$/ },
    { what: 'a script file that is not text', file: 'editor.html', query: 'keys=binary.keys',
      files: { 'binary.keys': Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x0a]) },
      message: /^The input script binary\.keys is not a text file of script lines\.$/ },
    { what: 'a script that is not there', file: 'editor.html', query: 'keys=none.keys',
      message: /^The input script none\.keys could not be loaded \(none\.keys\): 404 Not Found$/ },
    { what: 'a seed that is not a number', file: 'index.html', query: 'seed=one',
      message: /^seed= takes a number, not "one"\.$/ },
  ];
  for (const c of cases) {
    test(`${c.what} is named`, async () => {
      const browser = c.broken ? broken : whole;
      for (const [name, bytes] of Object.entries(c.files || {})) browser.script(name, bytes);
      await browser.open(c.file, c.query);
      assert.match(await browser.notice(), c.message);
      assert.equal(await browser.page.evaluate(() => document.getElementById('notice').className), 'error');
      assert.equal(await browser.page.evaluate(() => document.getElementById('after-end').hidden), false,
        'a button to start again');
    });
  }

  test('a browser without WebAssembly is told so', async () => {
    const page = await whole.page.browser().newPage();
    await page.evaluateOnNewDocument(() => {
      delete globalThis.WebAssembly;
    });
    await page.goto(`${whole.url}index.html`);
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.match(await page.evaluate(() => document.getElementById('notice').textContent),
      /^This browser cannot run WebAssembly, which TUMBIX needs\./);
    await page.close();
  });
});

describe('damaged files', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('damaged');
  });
  after(async () => browser?.close());

  const packed = fs.readFileSync(path.join(Site, 'shipped.data'));
  const flipped = Buffer.from(packed);
  flipped[flipped.length - 100] ^= 0xff;
  const cases = [
    { what: 'packed files cut short', name: 'shipped.data', bytes: packed.subarray(0, packed.length - 4000),
      message: new RegExp(`^The game's files \\(shipped\\.data\\) are damaged: they are not the files this build made ` +
                          `\\(${packed.length - 4000} bytes, where the build made ${packed.length}\\)\\. Loading the page again fetches them anew\\.$`) },
    { what: 'packed files with a byte changed', name: 'shipped.data', bytes: flipped,
      message: /^The game's files \(shipped\.data\) are damaged: / },
    { what: 'a program file that is no program', name: 'tumbix.wasm',
      bytes: fs.readFileSync(path.join(Site, 'tumbix.wasm')).subarray(0, 5000),
      message: /^TUMBIX stopped: its program file \(tumbix\.wasm\) is damaged or does not belong with this page\. Loading the page again fetches it anew\.$/ },
  ];
  for (const c of cases) {
    test(`${c.what}: named before the program starts, in plain words`, async () => {
      browser.script(c.name, c.bytes);
      try {
        await browser.open('index.html');
        assert.match(await browser.notice(), c.message);
        assert.deepEqual(await browser.page.evaluate(() => window.tumbixPage.shotNames()), []);
        assert.equal(await browser.page.evaluate(() => document.getElementById('after-end').hidden), false);
      } finally {
        fs.rmSync(path.join(browser.scripts, c.name));
      }
    });
  }
});

describe('a changed program file', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('changed');
  });
  after(async () => browser?.close());

  test('stops with the self-check message before the first question', async () => {
    const wasm = fs.readFileSync(path.join(Site, 'tumbix.wasm'));
    const at = wasm.indexOf('write-protected disk');
    assert.ok(at > 0);
    wasm[at] = 'W'.charCodeAt(0);
    browser.script('tumbix.wasm', wasm);
    // With a script the message does not wait for a key.
    browser.script('wait.keys', 'wait 30\n');
    await browser.open('index.html', 'keys=wait.keys');
    assert.equal(await browser.ended(), 1);
    assert.match(await browser.notice(),
      /^TUMBIX ended with an error\. The program file has been changed since it was built and will not start\./);
  });
});

describe('a game out of sight', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('hidden');
    browser.script('setup.keys', 'type n\nkey Enter\nwait 0.5\ntype 3\nkey Enter\nwait 0.5\ntype 2\n' +
                                 'key Enter\nwait 0.5\ntype n\nkey Enter\nwait 3\nquit\n');
    await browser.open('index.html', 'keys=setup.keys');
    assert.equal(await browser.ended(), 3);
  });
  after(async () => browser?.close());

  const ticks = async (page) => (await page.evaluate(() => window.tumbixPage.trace())).trim().split('\n').length;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  test('pauses while its page is hidden, says how to go on, and plays on at a key', async () => {
    const { page } = browser;
    await browser.open('index.html', 'trace');
    await page.focus('#screen');
    await page.keyboard.press('Enter');
    await sleep(3500);
    await page.keyboard.press('Space');
    await page.keyboard.press('Space');
    await sleep(1500);
    assert.ok(await ticks(page) > 10, 'the game is in play');

    const other = await page.browser().newPage();
    await other.goto('about:blank');
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    await sleep(300);
    const atHiding = await ticks(page);
    await sleep(3000);
    assert.equal(await ticks(page), atHiding, 'no tick while hidden');

    await page.bringToFront();
    await other.close();
    assert.match(await browser.notice(), /^The game paused while the page was out of sight: press a key to play on\.$/);
    await sleep(1000);
    assert.equal(await ticks(page), atHiding, 'none until a key');
    await page.focus('#screen');
    await page.keyboard.press('Enter');
    await sleep(1000);
    assert.ok(await ticks(page) > atHiding + 10, 'in play again');
    assert.equal(await page.evaluate(() => document.getElementById('notice').hidden), true);
  });

  test('a page that is hidden at the title screen asks nothing of the game', async () => {
    const { page } = browser;
    await browser.open('index.html');
    await sleep(1000);
    const other = await page.browser().newPage();
    await other.goto('about:blank');
    await sleep(500);
    await page.bringToFront();
    await other.close();
    assert.equal(await browser.notice(), '');
    assert.equal(await page.evaluate(() => window.tumbixPage.running), true);
  });
});

describe('the page around the game', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('page');
  });
  after(async () => browser?.close());

  test('a slow load shows its bytes and a bar as they come', async () => {
    const session = await browser.page.createCDPSession();
    // About 100 kB a second: the page's files take a few seconds.
    await session.send('Network.emulateNetworkConditions',
      { offline: false, latency: 40, downloadThroughput: 100000, uploadThroughput: 50000 });
    await browser.page.setCacheEnabled(false);
    await browser.page.evaluateOnNewDocument(() => {
      window.loadingSeen = [];
      new MutationObserver(() => {
        const text = document.getElementById('loading-text')?.textContent;
        const bar = document.getElementById('loading-bar');
        if (text && window.loadingSeen.at(-1)?.text !== text)
          window.loadingSeen.push({ text, value: bar.value, max: bar.max, shown: !document.getElementById('loading').hidden });
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    try {
      await browser.open('index.html');
      const seen = await browser.page.evaluate(() => window.loadingSeen);
      const counted = seen.filter((s) => /^Loading… [0-9]+ kB of [0-9]+ kB$/.test(s.text));
      assert.ok(counted.length >= 5, JSON.stringify(seen.slice(0, 5)));
      assert.ok(counted.every((s) => s.shown && s.value <= s.max));
      for (let i = 1; i < counted.length; ++i) assert.ok(counted[i].value >= counted[i - 1].value);
      const last = counted.at(-1).text.match(/([0-9]+) kB of ([0-9]+) kB/);
      assert.equal(last[1], last[2], 'all of it came');
      assert.equal(await browser.page.evaluate(() => document.getElementById('loading').hidden), true);
      const { started, progressShown } = await browser.page.evaluate(() => window.tumbixPage.timeline);
      assert.ok(progressShown - started < 500, `${progressShown - started} ms`);
    } finally {
      await session.send('Network.emulateNetworkConditions',
        { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await browser.page.setCacheEnabled(true);
    }
  });

  test('the volume and the mute are kept for the next visit', async () => {
    const page = await browser.page.browser().newPage();
    try {
      const set = (volume, muted) => page.evaluate((v, m) => {
        const volumeInput = document.getElementById('volume');
        volumeInput.value = String(v);
        volumeInput.dispatchEvent(new Event('input'));
        const mute = document.getElementById('mute');
        if (mute.checked !== m) mute.click();
      }, volume, muted);
      const shown = () => page.evaluate(() => [Number(document.getElementById('volume').value),
        document.getElementById('mute').checked, Math.round(window.tumbixPage.soundLevel() * 100) / 100]);
      await page.goto(`${browser.url}index.html`);
      assert.deepEqual(await shown(), [100, false, 1]);
      await set(30, true);
      assert.deepEqual(await shown(), [30, true, 0]);
      await page.reload();
      await page.waitForFunction(() => window.tumbixPage.running);
      assert.deepEqual(await shown(), [30, true, 0]);
      // A key lets the page sound, at the level kept.
      await page.focus('#screen');
      await page.keyboard.press('n');
      await set(30, false);
      assert.deepEqual(await shown(), [30, false, 0.3]);
    } finally {
      await page.close();
    }
  });
});

describe('a gamepad', () => {
  let browser;
  before(async () => {
    browser = await openBrowser('pad');
  });
  after(async () => browser?.close());

  test('answers the questions through the Gamepad API as the keys the window gives it', async () => {
    const reference = shippedFolder('pad');
    try {
      assert.equal(runHeadless('tumbix', reference, 'type n\nkey Enter\nwait 1\nshot mode.png\nquit\n'), 3);
      // A pad in the standard layout whose buttons the test presses.
      await browser.page.evaluateOnNewDocument(() => {
        window.testPad = { index: 0, id: 'test pad', connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
          buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
        navigator.getGamepads = () => [window.testPad];
      });
      await browser.open('index.html');
      await browser.page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
      const press = async (index) => {
        for (const down of [true, false]) {
          await browser.page.evaluate((i, d) => { window.testPad.buttons[i] = { pressed: d, value: d ? 1 : 0 }; }, index, down);
          await new Promise((resolve) => setTimeout(resolve, 150));
        }
      };
      await press(2);  // west: n
      await press(0);  // south, while the question waits for a key: Enter
      assert.equal(await browser.settlesOn(headlessShot(reference, 'mode.png')), 0, 'the mode menu');
    } finally {
      fs.rmSync(reference, { recursive: true, force: true });
    }
  });
});
