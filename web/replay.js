// Recorded games on the game's page: every visit records what the player does
// (the program's --record), "Save the last game" hands that recording over as
// a file, and "Play a recorded game" opens one to play it again. A recording
// served beside the page plays with keys=NAME, as any input script does.
(() => {
  'use strict';

  // The recording of this visit, among the page's own files.
  const RecordingFile = '/page/last-game.keys';
  // A recording opened from the player's disk waits here while the page
  // starts again to play it.
  const OpenedKey = 'tumbix-opened-recording';
  const OpenedFile = '/page/opened.keys';
  // A recording is a text of lines; one far beyond any game is not one.
  const LongestRecording = 64 << 20;

  let module = null;
  let opened = null;

  // Said before the controls are there, it shows when they come.
  let pending = '';
  function say(text) {
    const line = document.getElementById('replay-status');
    if (line) line.textContent = text;
    else pending = text;
  }

  // What the program wrote so far: the whole game once it has ended.
  function lastGame() {
    if (!module) return null;
    try {
      return new TextDecoder().decode(module.FS.readFile(RecordingFile));
    } catch (e) {
      return null;
    }
  }

  function saveLastGame() {
    const text = lastGame();
    if (!text) {
      say('There is no game to save yet.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    const stamp = new Date().toISOString().slice(0, 19).replace(/[T:]/g, '-');
    link.download = `tumbix-${stamp}.keys`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    say(`Saved as ${link.download}.`);
  }

  // The chosen file is kept for the page's next start, which plays it.
  function openRecording(file) {
    if (!file) return;
    if (file.size > LongestRecording) {
      say(`${file.name} is too large to be a recorded game.`);
      return;
    }
    file.text().then((text) => {
      try {
        sessionStorage.setItem(OpenedKey, text);
      } catch (e) {
        say(`${file.name} cannot be kept for the replay (${e.message}).`);
        return;
      }
      const query = new URLSearchParams(location.search);
      const next = new URLSearchParams();
      next.set('replay', '');
      if (query.has('trace')) next.set('trace', '');
      location.href = `${location.pathname}?${next.toString().replace(/=(&|$)/g, '$1')}`;
    }, (e) => say(`${file.name} cannot be read (${e.message}).`));
  }

  function addControls() {
    const stage = document.getElementById('stage');
    if (!stage) return;
    const controls = document.createElement('p');
    controls.id = 'replay';
    controls.innerHTML =
      '<button id="save-game" type="button">Save the last game</button> ' +
      '<label>Play a recorded game: <input id="open-game" type="file" accept=".keys,text/plain"></label> ' +
      '<span id="replay-status" role="status"></span>';
    stage.after(controls);
    say(pending);
    document.getElementById('save-game').addEventListener('click', saveLastGame);
    document.getElementById('open-game').addEventListener('change', (event) => {
      openRecording(event.target.files[0]);
    });
  }

  window.tumbixReplay = {
    // The program's options for this visit: it is recorded, and it plays
    // the opened recording when the page was started again for it.
    addOptions(query, options) {
      if (query.has('replay') && !options.keys) {
        opened = sessionStorage.getItem(OpenedKey);
        sessionStorage.removeItem(OpenedKey);
        if (opened !== null) options.arguments.push('--keys', OpenedFile);
        else say('The recorded game to play was not found; a new game starts.');
      }
      options.arguments.push('--record', RecordingFile);
    },
    // Before the program starts: the opened recording among the page's files.
    preRun(m) {
      module = m;
      if (opened !== null) m.FS.writeFile(OpenedFile, opened);
    },
    lastGame,
    saveLastGame,
  };

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', addControls);
  else addControls();
})();
