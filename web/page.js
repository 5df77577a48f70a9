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

  function fail(text) {
    running = false;
    stage.classList.add('stopped');
    say(text, 'error');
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
    const roomHeight = full ? window.innerHeight
                            : Math.max(240, window.innerHeight - stage.getBoundingClientRect().top - 110);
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

  let wake = null;
  // Resolves after `ms`, or at once when a key or a click arrives and the
  // rest may be cut short.
  function rest(ms, wakeable) {
    return new Promise((resolve) => {
      const done = () => {
        clearTimeout(timer);
        if (wake === done) wake = null;
        resolve();
      };
      const timer = setTimeout(done, ms);
      if (wakeable) wake = done;
    });
  }
  function wakeProgram() {
    if (wake) wake();
  }

  let returned = false;
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') returned = true;
  });

  // ---------------------------------------------------------------- sound

  let audio = null;
  // Browsers let a page sound only once the player has pressed a key or clicked.
  function startAudio() {
    try {
      if (!audio) audio = new AudioContext();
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
    source.connect(audio.destination);
    source.start(when);
    audioStats.buffers += 1;
    audioStats.seconds += count / audio.sampleRate;
  }

  // ---------------------------------------------------------------- keyboard

  function keyDown(event) {
    if (!running || event.isComposing) return;
    startAudio();
    const fields = module._tumbix_key_fields();
    module.stringToUTF8(event.key || '', fields, 64);
    module.stringToUTF8(event.code || '', fields + 64, 64);
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                      (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) | (event.repeat ? 16 : 0);
    const taken = module._tumbix_key_down(modifiers);
    if (taken === 0) return;
    // The program's key, not the browser's shortcut (Tab, Backspace, F1,
    // Ctrl+S...).
    event.preventDefault();
    if (taken === 2) toggleFullscreen();
    wakeProgram();
  }
  canvas.addEventListener('keydown', keyDown);
  canvas.addEventListener('mousedown', () => {
    startAudio();
    canvas.focus();
  });
  canvas.addEventListener('focus', () => { focusHint.hidden = true; });
  canvas.addEventListener('blur', () => { focusHint.hidden = !running; });
  focusHint.addEventListener('click', () => canvas.focus());

  // ---------------------------------------------------------------- stored folder

  // The program's writes still succeed in memory; the player is told that
  // they will not outlast the page.
  function noStorage() {
    warning.textContent = 'This browser keeps no files for the page: high scores, settings ' +
                          'and racks last only until it is closed.';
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
    if (!storageKept()) return Promise.resolve(false);
    return new Promise((resolve) => {
      module.FS.syncfs(load, (error) => {
        if (error) noStorage();
        resolve(!error);
      });
    });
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

  async function fetchBytes(url, what) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw new LoadError(`${what} could not be loaded (${url}): ${e.message}`);
    }
    if (!response.ok)
      throw new LoadError(`${what} could not be loaded (${url}): ${response.status} ${response.statusText}`);
    return new Uint8Array(await response.arrayBuffer());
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
      if (!/^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(keys))
        throw new LoadError(`keys= takes the name of a script beside the page, not "${keys}".`);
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

  async function start() {
    timeline.started = performance.now();
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      fail(`This browser cannot run WebAssembly, which ${title} needs. ` +
           'Any current Firefox, Chrome, Edge or Safari can.');
      return;
    }
    say('Loading…');
    const options = readQuery();
    const [, wasm, shipped, script] = await Promise.all([
      loadScript(`${program}.js`),
      fetchBytes(`${program}.wasm`, `The program ${title}`),
      fetchBytes('shipped.data', 'The game\'s files'),
      options.keys ? fetchBytes(options.keys, `The input script ${options.keys}`) : null,
    ]);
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
      onAbort: (what) => {
        fail(`${title} stopped unexpectedly (${what}).`);
        afterEnd.hidden = false;
      },
      preRun: [(m) => {
        // The page's own files (the script, the trace) apart from the programs'.
        m.FS.mkdir('/page');
        if (script) m.FS.writeFile(`/page/${options.keys}`, script);
        window.tumbixReplay?.preRun(m);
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
    // The editor's unsaved rack would be lost (Ctrl+W, its swap key, closes
    // the tab outside full screen).
    if (program === 'tileforg' && running) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  fit();
  start().catch((e) => fail(e instanceof LoadError ? e.message
                                                   : `${title} could not start: ${e.message || e}`));
})();
