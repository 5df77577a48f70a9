// The page around one program of the browser edition: it loads the program,
// the shipped files and an input script, keeps the programs' folder in
// IndexedDB, and gives the program's backend (platform/web) the canvas, the
// keyboard, Web Audio and the browser's event loop.
'use strict';

(() => {
  const program = document.body.dataset.program;  // "tumbix" or "tileforg"
  const title = program.toUpperCase();
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const notice = document.getElementById('notice');
  const warning = document.getElementById('warning');
  const focusHint = document.getElementById('focus-hint');
  const fullscreenButton = document.getElementById('fullscreen');
  const afterEnd = document.getElementById('after-end');

  // What a test (or a curious player) can ask of the page.
  const shots = new Map();
  const tones = [];
  const timeline = {};
  const audioStats = { buffers: 0, seconds: 0 };
  const errors = [];
  let module = null;
  let running = false;
  let ended = null;

  function say(text, kind) {
    notice.textContent = text;
    notice.className = kind || '';
    notice.hidden = !text;
  }

  // The last picture (an "Exit To Dos" box, say) would look as if the
  // program still waited for an answer.
  function blankCanvas() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
  }

  function fail(text) {
    running = false;
    loading.hidden = true;
    stage.classList.add('stopped');
    blankCanvas();
    say(text, 'error');
    afterEnd.hidden = false;
  }

  // ---------------------------------------------------------------- sizing

  // Every mode at the 4:3 shape of the monitors it was made for (320 x 200
  // shows as 320 x 240, the 640 x 400 text screen as 640 x 480), in one box
  // whatever the mode: the largest whole multiple of 320 x 240 that fits, or
  // any 4:3 box where not even that does. Pixels stay sharp where the box is
  // a whole multiple of the canvas (always, in the graphics modes); the text
  // screen at an odd multiple is smoothed, as sharp pixels would come out
  // one wide and the next two.
  function fit() {
    const full = document.fullscreenElement === stage;
    const roomWidth = full ? window.innerWidth : stage.clientWidth;
    // The touch controls under the picture (portrait) take their room first.
    let below = 0;
    if (touch && !touch.hidden) {
      below = touch.offsetHeight;
      if (matchMedia('(orientation: portrait)').matches) below += document.getElementById('touch-pad').offsetHeight;
    }
    const roomHeight = full ? window.innerHeight
                            : Math.max(180, window.innerHeight - stage.getBoundingClientRect().top - 110 - below);
    const multiple = Math.floor(Math.min(roomWidth / 320, roomHeight / 240));
    const width = multiple >= 1 ? 320 * multiple : Math.floor(Math.min(roomWidth, (roomHeight * 4) / 3));
    canvas.style.width = `${width}px`;
    canvas.style.height = `${Math.floor((width * 3) / 4)}px`;
    canvas.style.imageRendering = width % canvas.width === 0 ? 'pixelated' : 'auto';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', () => {
    fit();
    canvas.focus();
  });

  async function toggleFullscreen() {
    if (document.fullscreenElement) {
      await document.exitFullscreen().catch(() => {});
      return;
    }
    await stage.requestFullscreen().catch(() => {});
    // In full screen the browser can leave Esc and its own shortcuts (Ctrl+W
    // among them) to the program; outside it, it never does.
    if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(() => {});
  }
  fullscreenButton.addEventListener('click', toggleFullscreen);

  // ---------------------------------------------------------------- the event loop

  let wake = null;  // ends a rest that a key may cut short
  let resting = null;  // ends the rest under way, whatever it is
  // Resolves after `ms`, or at once when a key or a click arrives and the
  // rest may be cut short.
  function rest(ms, wakeable) {
    if (leaving) return leavingRest();
    return new Promise((resolve) => {
      const done = () => {
        clearTimeout(timer);
        if (wake === done) wake = null;
        if (resting === done) resting = null;
        resolve();
      };
      const timer = setTimeout(done, ms);
      resting = done;
      if (wakeable) wake = done;
    });
  }

  // The page is going (reloaded, closed, left for another): no timer fires
  // again, so the program, told to end, runs to its end at once, before the
  // page's handler returns. A program that would wait on for ever is left
  // after this many rests.
  let leaving = false;
  let restsLeft = 5000;
  function leavingRest() {
    return --restsLeft > 0 ? Promise.resolve() : new Promise(() => {});
  }
  window.addEventListener('pagehide', () => {
    if (!running || leaving) return;
    leaving = true;
    module._tumbix_page_leaving();
    if (resting) resting();
  });
  // A page kept for the back button comes back without its program.
  window.addEventListener('pageshow', (event) => {
    if (event.persisted && leaving) location.reload();
  });
  function wakeProgram() {
    if (wake) wake();
  }

  let returned = false;
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') returned = true;
    else pauseInBackground();
  });

  // A game left in a background tab or behind another window would roll on
  // unseen: it pauses as with its pause key, once until the player is back
  // and presses a key. A script plays on, as its timing is its own.
  let pausedInBackground = false;
  function pauseInBackground() {
    if (!running || leaving || pausedInBackground || scriptPlays) return;
    if (!module._tumbix_page_paused()) return;
    pausedInBackground = true;
    wakeProgram();
    say('The game paused while the page was out of sight: press a key to play on.');
  }
  window.addEventListener('blur', pauseInBackground);
  function backFromPause() {
    if (!pausedInBackground) return;
    pausedInBackground = false;
    say('');
  }

  // ---------------------------------------------------------------- sound

  let audio = null;
  let gain = null;
  // The page's volume and mute, kept between visits in the local storage.
  const volumeInput = document.getElementById('volume');
  const muteInput = document.getElementById('mute');
  const SoundKey = 'tumbix-sound';
  function loadSoundSettings() {
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(SoundKey) || 'null');
    } catch (e) {
      kept = null;
    }
    if (!volumeInput) return;
    if (kept && Number.isFinite(kept.volume)) volumeInput.value = String(Math.min(100, Math.max(0, kept.volume)));
    if (kept && typeof kept.muted === 'boolean') muteInput.checked = kept.muted;
  }
  function soundLevel() {
    if (!volumeInput) return 1;
    return muteInput.checked ? 0 : Number(volumeInput.value) / 100;
  }
  function soundChanged() {
    if (gain) gain.gain.value = soundLevel();
    try {
      localStorage.setItem(SoundKey, JSON.stringify({ volume: Number(volumeInput.value), muted: muteInput.checked }));
    } catch (e) {
      // kept for this visit only
    }
  }
  if (volumeInput) {
    loadSoundSettings();
    volumeInput.addEventListener('input', soundChanged);
    muteInput.addEventListener('change', soundChanged);
  }

  // Browsers let a page sound only once the player has pressed a key or clicked.
  function startAudio() {
    try {
      if (!audio) {
        audio = new AudioContext();
        gain = audio.createGain();
        gain.gain.value = soundLevel();
        gain.connect(audio.destination);
      }
      if (audio.state === 'suspended') audio.resume().catch(() => {});
    } catch (e) {
      audio = null;
    }
  }

  function playSamples(pointer, count, when) {
    if (!audio || audio.state !== 'running') return;
    const buffer = audio.createBuffer(1, count, audio.sampleRate);
    buffer.copyToChannel(module.HEAPF32.subarray(pointer >> 2, (pointer >> 2) + count), 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(gain);
    source.start(when);
    audioStats.buffers += 1;
    audioStats.seconds += count / audio.sampleRate;
  }

  // ---------------------------------------------------------------- keyboard

  // A key as the program's backend takes it: 0 not the program's, 1 given
  // to it, 2 the full-screen toggle.
  function giveKey(key, code, modifiers) {
    startAudio();
    backFromPause();
    const fields = module._tumbix_key_fields();
    module.stringToUTF8(key || '', fields, 64);
    module.stringToUTF8(code || '', fields + 64, 64);
    const taken = module._tumbix_key_down(modifiers);
    if (taken === 1) wakeProgram();
    return taken;
  }

  function keyDown(event) {
    if (!running || event.isComposing) return;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                      (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) | (event.repeat ? 16 : 0);
    const taken = giveKey(event.key, event.code, modifiers);
    if (taken === 0) return;
    // The program's key, not the browser's shortcut (Tab, Backspace, F1,
    // Ctrl+S...).
    event.preventDefault();
    if (taken === 2) toggleFullscreen();
  }
  canvas.addEventListener('keydown', keyDown);

  // ---------------------------------------------------------------- touch

  // The game's controls for fingers, beside the picture in landscape and
  // under it in portrait, never over it: the eight pushes, the stocks, give
  // up, pause, Enter and Esc, and a tap keyboard for the questions and the
  // name. A push held down repeats as a held key does.
  const touch = document.getElementById('touch');
  const tapKeys = document.getElementById('tap-keys');
  const RepeatDelay = 300;
  const RepeatEvery = 80;
  function showTouch() {
    if (!touch || !touch.hidden) return;
    touch.hidden = false;
    document.body.classList.add('touch');
    const needed = document.getElementById('keyboard-needed');
    if (needed) needed.hidden = true;
    fit();
  }
  if (touch) {
    for (const button of document.querySelectorAll('#touch button[data-key], .touch-group button[data-key]')) {
      let timer = null;
      const stop = () => {
        clearTimeout(timer);
        timer = null;
      };
      button.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        if (!running) return;
        const key = button.dataset.key;
        giveKey(key, '', 0);
        if (button.dataset.repeats === undefined) return;
        const again = () => {
          giveKey(key, '', 16);
          timer = setTimeout(again, RepeatEvery);
        };
        timer = setTimeout(again, RepeatDelay);
      });
      for (const type of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(type, stop);
      button.addEventListener('contextmenu', (event) => event.preventDefault());
    }
    document.getElementById('tap-keyboard').addEventListener('click', () => {
      tapKeys.hidden = !tapKeys.hidden;
      fit();
    });
    window.addEventListener('touchstart', showTouch, { passive: true, once: true });
    if (window.matchMedia && matchMedia('(pointer: coarse)').matches) showTouch();
  }
  canvas.addEventListener('mousedown', () => {
    startAudio();
    canvas.focus();
  });
  // The mouse, in the frame's pixels: the canvas may be shown at any size.
  function pointer(action, event, notches) {
    if (!running) return;
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    module._tumbix_pointer(action, event.button || 0, x, y, notches);
    wakeProgram();
  }
  // Only the editor uses the mouse; over the game the page keeps the
  // browser's wheel and menu.
  if (program === 'tileforg') {
    canvas.addEventListener('mousemove', (event) => pointer(0, event, 0));
    canvas.addEventListener('mousedown', (event) => pointer(1, event, 0));
    canvas.addEventListener('mouseup', (event) => pointer(2, event, 0));
    canvas.addEventListener('wheel', (event) => {
      event.preventDefault();
      if (event.deltaY !== 0) pointer(3, event, event.deltaY < 0 ? 1 : -1);
    }, { passive: false });
    // The right button erases; the browser's menu would cover the rack.
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }
  canvas.addEventListener('focus', () => { focusHint.hidden = true; });
  canvas.addEventListener('blur', () => { focusHint.hidden = !running; });
  focusHint.addEventListener('click', () => canvas.focus());

  // ---------------------------------------------------------------- gamepads

  // Pads through the Gamepad API, read at every display refresh while the
  // page has the focus; the buttons by their places in the standard layout.
  const PadButtons = [0, 1, 3, 2, 9, 8];  // south, east, north, west, start, back
  const PadDpad = [12, 13, 14, 15];  // up, down, left, right
  let padsLooking = false;
  function pressed(pad, index) {
    const button = pad.buttons[index];
    return !!button && (button.pressed || button.value > 0.5);
  }
  function axis(pad, index) {
    const value = Number(pad.axes[index]) || 0;
    return Math.round(Math.max(-1, Math.min(1, value)) * 32767);
  }
  function lookAtPads() {
    const pads = navigator.getGamepads ? [...navigator.getGamepads()].filter((p) => p && p.connected) : [];
    if (!pads.length) {
      padsLooking = false;
      return;
    }
    if (running && !leaving && document.hasFocus()) {
      let keys = false;
      for (const pad of pads) {
        let bits = 0;
        PadButtons.forEach((index, b) => { if (pressed(pad, index)) bits |= 1 << b; });
        PadDpad.forEach((index, d) => { if (pressed(pad, index)) bits |= 1 << (6 + d); });
        if (module._tumbix_pad(pad.index, bits, axis(pad, 0), axis(pad, 1))) keys = true;
      }
      if (keys) {
        startAudio();
        backFromPause();
        wakeProgram();
      }
    }
    requestAnimationFrame(lookAtPads);
  }
  window.addEventListener('gamepadconnected', () => {
    if (padsLooking) return;
    padsLooking = true;
    requestAnimationFrame(lookAtPads);
  });
  window.addEventListener('gamepaddisconnected', (event) => {
    if (module && running) module._tumbix_pad_gone(event.gamepad.index);
  });

  // ---------------------------------------------------------------- stored folder

  // The program's writes still succeed in memory; the player is told that
  // they will not outlast the page.
  function noStorage() {
    warning.textContent = 'This browser keeps no files for the page: high scores, settings ' +
                          'and racks are lost when the page is reloaded or closed.';
    warning.hidden = false;
  }

  // Some browsers have no IndexedDB at all (or none for this page).
  function storageKept() {
    try {
      return typeof indexedDB === 'object' && indexedDB !== null;
    } catch (e) {
      return false;
    }
  }

  function syncStored(load) {
    if (!storageKept() || leaving) return Promise.resolve(false);
    return new Promise((resolve) => {
      module.FS.syncfs(load, (error) => {
        if (error) noStorage();
        resolve(!error);
      });
    });
  }

  // One tab at a time reads, merges and writes the stored folder, as programs
  // sharing one folder on a desktop take its lock. A tab that holds it too
  // long (stuck) is passed by, as the desktop's lock is.
  let lockDepth = 0;
  let releaseLock = null;
  async function lockFolder() {
    if (leaving || lockDepth++ > 0 || !navigator.locks) return;
    await new Promise((granted) => {
      const options = typeof AbortSignal.timeout === 'function' ? { signal: AbortSignal.timeout(10000) } : {};
      navigator.locks.request('tumbix-folder', options, () => new Promise((release) => {
        releaseLock = release;
        granted();
      })).catch(() => granted());
    });
  }
  function unlockFolder() {
    if (lockDepth === 0 || --lockDepth > 0) return;
    if (releaseLock) releaseLock();
    releaseLock = null;
  }

  // What a program writes while the page goes is kept at once in the
  // synchronous local storage, for the next visit to take in; the stored
  // folder is sent off to IndexedDB too, which may or may not finish.
  const KeptKey = 'tumbix-kept';
  function keptFiles() {
    try {
      return JSON.parse(localStorage.getItem(KeptKey) || '{}') || {};
    } catch (e) {
      return {};
    }
  }
  function keepFile(name) {
    try {
      const bytes = module.FS.readFile(`/tumbix/${name}`);
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      const kept = keptFiles();
      kept[name] = { at: Date.now(), bytes: btoa(binary) };
      localStorage.setItem(KeptKey, JSON.stringify(kept));
    } catch (e) {
      // gone, or no room: the save under way is all there is
    }
  }
  function startSavingStored() {
    if (storageKept()) module.FS.syncfs(false, () => {});
  }
  // Laid out as files for the backend, each with the time it was kept.
  function layOutKeptFiles(m) {
    m.FS.mkdir('/page/kept');
    for (const [name, file] of Object.entries(keptFiles())) {
      if (!/^[^/]+$/.test(name) || name === '.' || name === '..' || !file || typeof file.bytes !== 'string') continue;
      try {
        const path = `/page/kept/${name}`;
        m.FS.writeFile(path, Uint8Array.from(atob(file.bytes), (c) => c.charCodeAt(0)));
        m.FS.utime(path, file.at, file.at);
      } catch (e) {
        // a damaged entry is passed by
      }
    }
  }
  function keptFilesTaken() {
    try {
      localStorage.removeItem(KeptKey);
    } catch (e) {
      // no local storage: nothing was kept there
    }
  }

  // ---------------------------------------------------------------- the backend's side

  let firstFrameSeen = false;
  const page = {
    timeOfDay() {
      const now = new Date();
      return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
             now.getMilliseconds() / 1000;
    },
    rest,
    takeReturn() {
      const was = returned;
      returned = false;
      return was;
    },
    showFrame(pointer, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        fit();
      }
      const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      if (!firstFrameSeen && pixels.some((v, i) => i % 4 !== 3 && v !== 0)) {
        firstFrameSeen = true;
        timeline.firstPicture = performance.now();
      }
    },
    keepShot(name, text) {
      const picture = context.getImageData(0, 0, canvas.width, canvas.height);
      shots.set(name, { width: picture.width, height: picture.height, pixels: picture.data, text });
    },
    audioTime() {
      return audio && audio.state === 'running' ? audio.currentTime : -1;
    },
    audioRate() {
      return audio ? audio.sampleRate : 48000;
    },
    playSamples,
    toneHandedOver(frequency, soundSeconds, totalSeconds, at) {
      tones.push({ at, frequency, soundSeconds, totalSeconds });
    },
    syncStored,
    keepFile,
    startSavingStored,
    keptFilesTaken,
    lockFolder,
    unlockFolder,
    programFileSize() {
      return programBytes.length;
    },
    copyProgramFile(pointer) {
      module.HEAPU8.set(programBytes, pointer);
    },
  };

  window.tumbixPage = {
    program,
    get running() { return running; },
    get ended() { return ended; },
    timeline,
    audioStats,
    errors,
    // What the sound comes out at: 0 (muted) to 1.
    soundLevel: () => (gain ? gain.gain.value : soundLevel()),
    tones: () => tones.slice(),
    shotNames: () => [...shots.keys()],
    // A kept shot as width, height, the text of a .txt shot, and its RGBA
    // pixels in base64.
    shot(name) {
      const shot = shots.get(name);
      if (!shot) return null;
      let binary = '';
      for (let i = 0; i < shot.pixels.length; i += 0x8000)
        binary += String.fromCharCode.apply(null, shot.pixels.subarray(i, i + 0x8000));
      return { width: shot.width, height: shot.height, text: shot.text, rgba: btoa(binary) };
    },
    // A file of the programs' folder, a character a byte, or null.
    readFile(name) {
      let bytes;
      try {
        bytes = module.FS.readFile(`/tumbix/${name}`);
      } catch (e) {
        return null;
      }
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return text;
    },
    // What trace in the query had the game write, or null.
    trace() {
      try {
        // As far as the game has come, not as far as its buffer was written.
        module._fflush(0);
        return new TextDecoder().decode(module.FS.readFile('/page/trace.txt'));
      } catch (e) {
        return null;
      }
    },
    listFiles() {
      return module ? module.FS.readdir('/tumbix').filter((n) => n !== '.' && n !== '..') : [];
    },
  };

  // ---------------------------------------------------------------- loading

  class LoadError extends Error {}

  // Loading: the bytes of the big files as they come, and a bar. The
  // manifest gives each file's size; a file it does not list counts by what
  // its response says.
  const loading = document.getElementById('loading');
  const loadingBar = document.getElementById('loading-bar');
  const loadingText = document.getElementById('loading-text');
  const loads = new Map();
  let knownSizes = {};  // from the manifest, once it is in
  const kB = (bytes) => `${Math.round(bytes / 1000)} kB`;
  function showProgress() {
    let got = 0;
    let total = 0;
    for (const [url, load] of loads) {
      got += load.got;
      total += Math.max((knownSizes[url] && knownSizes[url].bytes) || load.told, load.got);
    }
    loadingBar.max = Math.max(total, 1);
    loadingBar.value = got;
    loadingText.textContent = total > 0 ? `Loading… ${kB(got)} of ${kB(total)}` : 'Loading…';
    if (loading.hidden) {
      loading.hidden = false;
      timeline.progressShown = performance.now();
    }
  }
  function loadingDone() {
    loading.hidden = true;
  }

  async function fetchBytes(url, what, counted = false) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw new LoadError(`${what} could not be loaded (${url}): ${e.message}`);
    }
    if (!response.ok)
      throw new LoadError(`${what} could not be loaded (${url}): ${response.status} ${response.statusText}`);
    if (!counted || !response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
    // A compressed response tells the size of what comes over the wire, not
    // of what it unpacks to; the manifest's size is the one to trust.
    const told = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')) || 0;
    const load = { got: 0, told };
    loads.set(url, load);
    showProgress();
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      load.got += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(load.got);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // The build's manifest: its stamp, and each file's size and SHA-256.
  async function fetchManifest() {
    const bytes = await fetchBytes('build.json', 'The list of the site\'s files');
    try {
      const manifest = JSON.parse(new TextDecoder().decode(bytes));
      if (manifest && typeof manifest.stamp === 'string' && manifest.files) return manifest;
    } catch (e) {
      // named below
    }
    throw new LoadError('The list of the site\'s files (build.json) is damaged. ' +
                        'Loading the page again may mend it.');
  }

  function hex(buffer) {
    return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
  }

  // A file that came cut short or changed on the way is named before the
  // program starts, not as a read error in the middle of a game. Pages served
  // over plain HTTP from elsewhere than this machine have no digests: there
  // the size is checked alone.
  async function checkFile(manifest, name, bytes, what) {
    const want = manifest.files[name];
    if (!want) throw new LoadError(`${what} (${name}) are not among the site's files.`);
    let same = bytes.length === want.bytes;
    if (same && globalThis.crypto && crypto.subtle)
      same = hex(await crypto.subtle.digest('SHA-256', bytes)) === want.sha256;
    if (!same)
      throw new LoadError(`${what} (${name}) are damaged: they are not the files this build made ` +
                          `(${bytes.length} bytes, where the build made ${want.bytes}). ` +
                          'Loading the page again fetches them anew.');
  }

  // An input script is lines of text; a program, a picture or a page served
  // under its name is refused as a whole instead of line by line.
  function checkScript(name, bytes) {
    let text = null;
    try {
      text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (e) {
      // not text
    }
    if (text === null || /[\u0000-\u0008\u000e-\u001f]/.test(text))
      throw new LoadError(`The input script ${name} is not a text file of script lines.`);
  }

  function loadScript(url) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = url;
      script.onload = resolve;
      script.onerror = () => reject(new LoadError(`The program ${url} could not be loaded.`));
      document.head.appendChild(script);
    });
  }

  // The page's query: keys=NAME plays the input script NAME served beside the
  // page, seed=N seeds the random numbers, menus brings back the start-up
  // menus, trace keeps the game's trace. A script is named by a plain file name only, so that no link can
  // make the page fetch from anywhere else.
  function readQuery() {
    const query = new URLSearchParams(location.search);
    const options = { arguments: [], keys: null };
    const keys = query.get('keys');
    if (keys !== null) {
      if (!/^[A-Za-z0-9][A-Za-z0-9._-]*\.keys$/i.test(keys))
        throw new LoadError(`keys= takes the name of an input script beside the page (NAME.keys), not "${keys}".`);
      options.keys = keys;
      options.arguments.push('--keys', `/page/${keys}`);
    }
    const seed = query.get('seed');
    if (seed !== null) {
      if (!/^-?[0-9]+(\.[0-9]+)?$/.test(seed)) throw new LoadError(`seed= takes a number, not "${seed}".`);
      options.arguments.push('--seed', seed);
    }
    // trace writes the game's line a tick into /page/trace.txt (tumbixPage.trace()).
    if (query.has('trace')) options.arguments.push('--trace', '/page/trace.txt');
    // The game's page records every visit (replay.js).
    window.tumbixReplay?.addOptions(query, options);
    if (query.has('menus')) options.arguments.push('--', 'menus');
    return options;
  }

  let programBytes = new Uint8Array(0);
  let scriptPlays = false;

  async function start() {
    timeline.started = performance.now();
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      fail(`This browser cannot run WebAssembly, which ${title} needs. ` +
           'Any current Firefox, Chrome, Edge or Safari can.');
      return;
    }
    const options = readQuery();
    scriptPlays = options.keys !== null;
    showProgress();
    const [manifest, , wasm, shipped, script] = await Promise.all([
      fetchManifest().then((m) => {
        knownSizes = m.files;
        showProgress();
        return m;
      }),
      loadScript(`${program}.js`),
      fetchBytes(`${program}.wasm`, `The program ${title}`, true),
      fetchBytes('shipped.data', 'The game\'s files', true),
      options.keys ? fetchBytes(options.keys, `The input script ${options.keys}`) : null,
    ]);
    loadingDone();
    await checkFile(manifest, 'shipped.data', shipped, 'The game\'s files');
    if (script) checkScript(options.keys, script);
    programBytes = wasm;
    timeline.loaded = performance.now();

    module = await createProgram({
      page,
      wasmBinary: wasm,
      getPreloadedPackage: () => shipped.buffer,
      print: (line) => console.log(line),
      printErr: (line) => {
        errors.push(line);
        console.warn(line);
      },
      // What the runtime says on the way out is for developers.
      onAbort: () => fail(brokenProgram()),
      preRun: [(m) => {
        // The page's own files (the script, the trace) apart from the programs'.
        m.FS.mkdir('/page');
        if (script) m.FS.writeFile(`/page/${options.keys}`, script);
        window.tumbixReplay?.preRun(m);
        layOutKeptFiles(m);
        // The stored folder comes in from IndexedDB before the program starts;
        // without IndexedDB it is a folder in memory like the others.
        m.FS.mkdir('/stored');
        if (!storageKept()) {
          noStorage();
          return;
        }
        m.FS.mount(m.FS.filesystems.IDBFS, {}, '/stored');
        m.addRunDependency('stored');
        m.FS.syncfs(true, (error) => {
          if (error) noStorage();
          m.removeRunDependency('stored');
        });
      }],
    });
    timeline.ready = performance.now();
    say('');
    running = true;
    canvas.focus();
    const status = await runMain([program, ...options.arguments]);
    running = false;
    ended = status;
    stage.classList.add('stopped');
    blankCanvas();
    const last = errors.length ? ` ${errors[errors.length - 1]}` : '';
    say(status === 0 || status === 3 ? `${title} has ended.` : `${title} ended with an error.${last}`,
        status === 0 || status === 3 ? '' : 'error');
    afterEnd.hidden = false;
  }
  // A new start, without the script or the seed of this one.
  document.getElementById('restart').addEventListener('click', () => {
    location.href = location.pathname;
  });

  // main through the wrapper that waits for a program that sleeps on the way.
  function runMain(argv) {
    const pointers = argv.map((text) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const pointer = module._malloc(size);
      module.stringToUTF8(text, pointer, size);
      return pointer;
    });
    const list = module._malloc(4 * (pointers.length + 1));
    module.HEAP32.set([...pointers, 0], list >> 2);
    return module.ccall('main', 'number', ['number', 'number'], [pointers.length, list], { async: true });
  }

  window.addEventListener('beforeunload', (event) => {
    // The editor's unsaved rack: it is kept for the next visit all the same,
    // but leaving by mistake (Ctrl+W, its swap key, closes the tab outside
    // full screen) is better asked about.
    if (running && module._tumbix_unsaved_work()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  function brokenProgram() {
    return `${title} stopped: its program file (${program}.wasm) is damaged or does not belong ` +
           'with this page. Loading the page again fetches it anew.';
  }

  // ---------------------------------------------------------------- the player's files

  // The files the programs made or changed (the stored copy holds just
  // those) as one .zip, and files the player adds: racks, the table and the
  // settings, alone or in such a .zip. Added files go into the folder as a
  // program's writes do; the programs read them with their own readers, as
  // every other file. Names and sizes are checked first.
  const filesNotice = document.getElementById('files-notice');
  function sayFiles(text, kind) {
    filesNotice.textContent = text;
    filesNotice.className = kind || '';
    filesNotice.hidden = !text;
  }
  const AddedName = /^(rack[0-9]{1,3}\.rbl(\.save[0-9]{0,2})?|tumbix\.hsc|tumbix\.cfg)$/i;
  const LargestAdded = 65536;

  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // A .zip of stored entries (no compression: the files are small).
  function makeZip(entries) {
    const parts = [];
    const directory = [];
    let offset = 0;
    for (const { name, bytes } of entries) {
      const nameBytes = new TextEncoder().encode(name);
      const crc = crc32(bytes);
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 10, true);
      local.setUint16(10, 0, true);
      local.setUint16(12, 0x21, true);  // 1980-01-01
      local.setUint32(14, crc, true);
      local.setUint32(18, bytes.length, true);
      local.setUint32(22, bytes.length, true);
      local.setUint16(26, nameBytes.length, true);
      parts.push(new Uint8Array(local.buffer), nameBytes, bytes);
      const central = new DataView(new ArrayBuffer(46));
      central.setUint32(0, 0x02014b50, true);
      central.setUint16(4, 20, true);
      central.setUint16(6, 10, true);
      central.setUint16(14, 0x21, true);
      central.setUint32(16, crc, true);
      central.setUint32(20, bytes.length, true);
      central.setUint32(24, bytes.length, true);
      central.setUint16(28, nameBytes.length, true);
      central.setUint32(42, offset, true);
      directory.push(new Uint8Array(central.buffer), nameBytes);
      offset += 30 + nameBytes.length + bytes.length;
    }
    const size = directory.reduce((sum, part) => sum + part.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, entries.length, true);
    end.setUint16(10, entries.length, true);
    end.setUint32(12, size, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...directory, new Uint8Array(end.buffer)], { type: 'application/zip' });
  }

  // The entries of a .zip, stored or deflated; null when it is none.
  async function readZip(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let end = -1;
    for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 22 - 65535); --i)
      if (view.getUint32(i, true) === 0x06054b50) {
        end = i;
        break;
      }
    if (end < 0) return null;
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const entries = [];
    for (let n = 0; n < count; ++n) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) return null;
      const method = view.getUint16(at + 10, true);
      const packed = view.getUint32(at + 20, true);
      const size = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const skip = nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + skip;
      if (local + 30 > bytes.length) return null;
      const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      if (start + packed > bytes.length) return null;
      if (name.endsWith('/')) continue;
      let data = bytes.subarray(start, start + packed);
      if (size > LargestAdded) {
        entries.push({ name, bytes: null });
        continue;
      }
      if (method === 8) {
        const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
        data = new Uint8Array(await new Response(stream).arrayBuffer());
      } else if (method !== 0) {
        entries.push({ name, bytes: null });
        continue;
      }
      entries.push({ name, bytes: data });
    }
    return entries;
  }

  function withFolderLock(work) {
    return navigator.locks ? navigator.locks.request('tumbix-folder', work) : work();
  }

  async function exportFiles() {
    if (!module) return;
    await withFolderLock(() => syncStored(true));
    let names = [];
    try {
      names = module.FS.readdir('/stored/files').filter((n) => n !== '.' && n !== '..');
    } catch (e) {
      names = [];
    }
    if (!names.length) {
      sayFiles('There is nothing of yours to download yet: every file is as it came.');
      return;
    }
    const entries = names.sort().map((name) => ({ name, bytes: module.FS.readFile(`/stored/files/${name}`) }));
    const link = document.createElement('a');
    link.href = URL.createObjectURL(makeZip(entries));
    link.download = 'tumbix-files.zip';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    sayFiles(`Downloaded tumbix-files.zip: ${names.join(', ')}.`);
  }

  async function importFiles(chosen) {
    if (!module || !running) {
      sayFiles('Files can be added while the program runs.', 'error');
      return;
    }
    const taken = [];
    const refused = [];
    for (const file of chosen) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const inner = /\.zip$/i.test(file.name) ? await readZip(bytes) : null;
      if (/\.zip$/i.test(file.name) && !inner) {
        refused.push(`${file.name} (not a .zip that can be read)`);
        continue;
      }
      for (const entry of inner || [{ name: file.name, bytes }]) {
        const name = entry.name.split('/').pop();
        if (!AddedName.test(name)) refused.push(`${entry.name} (not a file of the programs)`);
        else if (!entry.bytes || entry.bytes.length > LargestAdded) refused.push(`${entry.name} (too large)`);
        else taken.push({ name, bytes: entry.bytes });
      }
    }
    if (taken.length) {
      await withFolderLock(async () => {
        await syncStored(true);
        try {
          module.FS.mkdir('/page/added');
        } catch (e) {
          // there from an earlier addition
        }
        for (const { name, bytes } of taken) {
          module.FS.writeFile(`/page/added/${name}`, bytes);
          const size = module.lengthBytesUTF8(name) + 1;
          const pointer = module._malloc(size);
          module.stringToUTF8(name, pointer, size);
          module._tumbix_add_file(pointer);
          module._free(pointer);
          module.FS.unlink(`/page/added/${name}`);
        }
        await syncStored(false);
      });
    }
    const parts = [];
    if (taken.length)
      parts.push(`Added ${taken.map((t) => t.name).join(', ')}; the programs read them when they next open them.`);
    if (refused.length) parts.push(`Not added: ${refused.join(', ')}.`);
    sayFiles(parts.join(' '), refused.length ? 'error' : '');
  }

  const importInput = document.getElementById('import-files');
  document.getElementById('export').addEventListener('click', () => {
    exportFiles().catch((e) => sayFiles(`The files could not be downloaded: ${e.message}`, 'error'));
  });
  document.getElementById('import').addEventListener('click', () => importInput.click());
  importInput.addEventListener('change', () => {
    const chosen = [...importInput.files];
    importInput.value = '';
    importFiles(chosen).catch((e) => sayFiles(`The files could not be added: ${e.message}`, 'error'));
  });

  // Phones and tablets: the editor is used with a keyboard.
  if (!touch && window.matchMedia && matchMedia('(pointer: coarse)').matches &&
      !matchMedia('(any-pointer: fine)').matches) {
    const needed = document.getElementById('keyboard-needed');
    needed.textContent = `${title} needs a keyboard: connect one to this device (or play on a computer).`;
    needed.hidden = false;
  }

  // The site kept for offline visits and installing as an app (offline.js).
  // Pages served from elsewhere than HTTPS or this machine have no workers.
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('offline.js').catch(() => {});

  fit();
  start().catch((e) => {
    if (e instanceof LoadError) fail(e.message);
    else if (globalThis.WebAssembly && (e instanceof WebAssembly.CompileError ||
             e instanceof WebAssembly.LinkError || e instanceof WebAssembly.RuntimeError))
      fail(brokenProgram());
    else fail(`${title} could not start: ${e.message || e}`);
  });
})();
