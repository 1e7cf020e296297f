// SPDX-License-Identifier: GPL-3.0-or-later
// The page's half of the web console (console/devices/web/): the canvas and its size, the
// keyboard and the touch keys, the waits, the sound, the files kept in the browser and what
// the page says when something goes wrong. It runs before the program starts.

(function () {
  'use strict';

  const kWidth = 640;
  const kHeight = 350;
  const kFilesFolder = '/zorvan';
  // The keys without a character that the suite reads (as the PC gave them).
  const kSuiteKeys = new Set([
    'Enter', 'Escape', 'Backspace', 'Tab', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8',
    'F9', 'F10', 'Home', 'End', 'PageUp', 'PageDown', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
    'ArrowRight', 'Insert', 'Delete',
  ]);
  const kShift = 1;
  const kCtrl = 2;
  const kAlt = 4;
  const kMeta = 8;
  const kMostNotesLogged = 256;

  const params = new URLSearchParams(window.location.search);
  const scene = document.getElementById('scene');
  const canvas = document.getElementById('ecran');
  const notice = document.getElementById('avis');
  const touchKeys = document.getElementById('touches');
  const typing = document.getElementById('saisie');
  const context = canvas.getContext('2d', {alpha: false});
  const frame = context.createImageData(kWidth, kHeight);

  const inputs = [];
  let wake = null;
  let framesDrawn = 0;
  let screenTyping = false;
  let ended = false;

  function Wake() {
    if (wake) wake();
  }

  function Queue(input) {
    inputs.push(input);
    Wake();
  }

  // --- what the page says -------------------------------------------------------------------

  function Say(kind, lines) {
    notice.hidden = false;
    notice.className = kind;
    notice.replaceChildren(...lines.map((line) => {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
    if (kind === 'erreur') {
      notice.setAttribute('role', 'alert');
    } else {
      notice.setAttribute('role', 'status');
    }
  }

  function Unsay(kind) {
    if (notice.className === kind) {
      notice.hidden = true;
      notice.className = '';
    }
  }

  // True when the canvas shows one colour only (nothing drawn yet, or a cleared screen).
  function CanvasBlank() {
    const pixels = context.getImageData(0, 0, kWidth, kHeight).data;
    for (let i = 4; i < pixels.length; i += 4) {
      if (pixels[i] !== pixels[0] || pixels[i + 1] !== pixels[1] || pixels[i + 2] !== pixels[2]) {
        return false;
      }
    }
    return true;
  }

  function WrappedLines(text, width) {
    const lines = [];
    let line = '';
    for (const word of text.split(/\s+/)) {
      if (line && (line + ' ' + word).length > width) {
        lines.push(line);
        line = word;
      } else {
        line = line ? line + ' ' + word : word;
      }
    }
    if (line) lines.push(line);
    return lines;
  }

  // A failure: said in French and in English above the screen; a screen with nothing on it
  // shows the message too, so the canvas is never left blank.
  function Fail(french, english) {
    ended = true;
    Say('erreur', [french, english]);
    if (!CanvasBlank()) return;
    context.fillStyle = '#000000';
    context.fillRect(0, 0, kWidth, kHeight);
    context.fillStyle = '#AAAAAA';
    context.font = '14px monospace';
    const lines = [...WrappedLines('Zorvan : ' + french, 76), '',
      ...WrappedLines('Zorvan: ' + english, 76)];
    // Below the notice, which stands over the top of the screen.
    const top = kHeight - 16 * lines.length - 12;
    lines.forEach((line, i) => context.fillText(line, 8, top + i * 16, kWidth - 16));
  }

  // --- the canvas's size: 4:3, by a whole factor of the screen's pixels when that fills most
  // of the page, else as large as the page allows (a phone's screen is too narrow for two) --

  function Layout() {
    const ratio = window.devicePixelRatio || 1;
    const rowsShown = !touchKeys.hidden ? touchKeys.offsetHeight : 0;
    const width = scene.clientWidth;
    const height = Math.max(1, scene.clientHeight - rowsShown);
    const fitting = Math.min(width, (height * 4) / 3);
    const factor = Math.floor(Math.min((width * ratio) / kWidth, (height * ratio) / 480));
    const whole = (kWidth * factor) / ratio;
    const shownWidth = factor >= 1 && whole >= 0.85 * fitting ? whole : fitting;
    canvas.style.width = shownWidth + 'px';
    canvas.style.height = (shownWidth * 3) / 4 + 'px';
  }

  function ShowTouchKeys() {
    if (!touchKeys.hidden) return;
    touchKeys.hidden = false;
    Layout();
  }

  // --- full screen --------------------------------------------------------------------------

  function ToggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (scene.requestFullscreen) {
      scene.requestFullscreen().catch(() => {});
    }
  }

  // --- sound: a square wave through Web Audio, from the first key or touch on ---------------

  const sound = {
    context: null,
    gain: null,
    cursor: 0,
    playingNodes: new Set(),
    restTimer: 0,
    // What was scheduled, last kMostNotesLogged stretches: frequency, start and length in
    // seconds of the audio clock (start null when the page could not sound yet).
    log: [],

    // The first key or touch: browsers let a page sound from then on.
    Unlock() {
      if (this.context || Module.zorvanPage.option('silence')) return;
      try {
        const AudioContext = window.AudioContext || window.webkitAudioContext;
        if (!AudioContext) return;
        this.context = new AudioContext();
        this.gain = this.context.createGain();
        this.gain.gain.value = 0.12;
        this.gain.connect(this.context.destination);
        this.Rest();
      } catch (error) {
        this.context = null;
      }
    },

    // A running audio context keeps the processor busy even in silence: it is suspended
    // whenever nothing is scheduled, and resumed by the next sound.
    Rest() {
      clearTimeout(this.restTimer);
      if (!this.context) return;
      const left = this.cursor - this.context.currentTime;
      if (left > 0 || this.playingNodes.size > 0) {
        this.restTimer = setTimeout(() => this.Rest(), Math.max(0, left) * 1000 + 500);
      } else if (this.context.state === 'running') {
        this.context.suspend().catch(() => {});
      }
    },

    append(freqHz, seconds) {
      const entry = {hz: freqHz, at: null, seconds: seconds};
      this.log.push(entry);
      if (this.log.length > kMostNotesLogged) this.log.shift();
      if (!this.context || this.context.state === 'closed') return;
      if (this.context.state !== 'running') this.context.resume().catch(() => {});
      const now = this.context.currentTime;
      if (this.cursor < now + 0.01) this.cursor = now + 0.01;
      entry.at = this.cursor;
      if (freqHz >= 20 && freqHz <= 20000) {
        const oscillator = this.context.createOscillator();
        oscillator.type = 'square';
        oscillator.frequency.value = freqHz;
        oscillator.connect(this.gain);
        oscillator.start(this.cursor);
        oscillator.stop(this.cursor + seconds);
        this.playingNodes.add(oscillator);
        oscillator.onended = () => {
          oscillator.disconnect();
          this.playingNodes.delete(oscillator);
        };
      }
      this.cursor += seconds;
      this.Rest();
    },

    clear() {
      for (const oscillator of this.playingNodes) {
        try {
          oscillator.stop();
        } catch (error) {
          // not started yet in some browsers: disconnecting silences it all the same
        }
        oscillator.disconnect();
      }
      this.playingNodes.clear();
      this.cursor = this.context ? this.context.currentTime : 0;
      this.Rest();
    },

    playing() {
      return this.context !== null && this.context.state !== 'closed' &&
          this.context.currentTime < this.cursor;
    },
  };

  function Gesture() {
    sound.Unlock();
  }

  // --- keys ---------------------------------------------------------------------------------

  function Modifiers(event) {
    return (event.shiftKey ? kShift : 0) | (event.ctrlKey ? kCtrl : 0) |
        (event.altKey ? kAlt : 0) | (event.metaKey ? kMeta : 0);
  }

  function IsOneCharacter(text) {
    return typeof text === 'string' && Array.from(text).length === 1;
  }

  document.addEventListener('keydown', (event) => {
    Gesture();
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
      event.preventDefault();
      if (!event.repeat) ToggleFullScreen();
      return;
    }
    // Text being composed (a dead key, an input method) arrives whole through the input.
    if (event.isComposing || event.keyCode === 229) return;
    // The browser's own shortcuts stay the browser's.
    if (event.metaKey || (event.ctrlKey && !event.altKey && !kSuiteKeys.has(event.key))) return;
    if (!kSuiteKeys.has(event.key) && !IsOneCharacter(event.key)) return;
    // The suite's key: no scrolling on arrows or blank, no quick find on / or '.
    event.preventDefault();
    Queue({kind: 'key', text: event.key, modifiers: Modifiers(event)});
  });

  // The system keyboard of a phone types into this field.
  typing.addEventListener('input', (event) => {
    if (event.inputType === 'insertLineBreak') {
      Queue({kind: 'key', text: 'Enter', modifiers: 0});
    } else if (event.inputType === 'deleteContentBackward') {
      Queue({kind: 'key', text: 'Backspace', modifiers: 0});
    } else if (event.data) {
      Queue({kind: 'text', text: event.data, modifiers: 0});
    } else if (typing.value) {
      Queue({kind: 'text', text: typing.value, modifiers: 0});
    }
    typing.value = '';
  });

  function BringUpKeyboard() {
    typing.value = '';
    typing.focus({preventScroll: true});
  }

  // A tap on the screen is a key press (Entrée); while a question is typed it brings up the
  // keyboard instead.
  canvas.addEventListener('pointerdown', (event) => {
    Gesture();
    if (event.pointerType === 'touch') ShowTouchKeys();
    event.preventDefault();
    if (screenTyping && event.pointerType === 'touch') {
      BringUpKeyboard();
    } else {
      Queue({kind: 'key', text: 'Enter', modifiers: 0});
    }
  });

  touchKeys.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    Gesture();
    event.preventDefault();  // the field keeps the focus, the keyboard stays up
    if (button.dataset.clavier !== undefined) {
      BringUpKeyboard();
    } else {
      Queue({kind: 'key', text: button.dataset.touche, modifiers: 0});
    }
  });

  document.addEventListener('touchstart', ShowTouchKeys, {once: true, passive: true});
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) {
    touchKeys.hidden = false;
  }

  document.getElementById('plein-ecran').addEventListener('click', () => {
    Gesture();
    ToggleFullScreen();
  });

  window.addEventListener('resize', Layout);
  document.addEventListener('fullscreenchange', Layout);
  Layout();

  // --- the files, kept in IndexedDB ---------------------------------------------------------

  const storage = {mounted: false, fault: null};

  function StorageFault(error) {
    const reason = error && (error.name || error.message) ? (error.name || error.message) : '';
    return 'IndexedDB' + (reason ? ': ' + reason : '');
  }

  function SayStorageFault(fault) {
    Say('stockage', [
      'Le navigateur n\u2019a pas pu enregistrer vos fichiers (navigation priv\u00e9e ou ' +
          'espace plein ?) : le dernier tirage enregistr\u00e9 reste celui d\u2019avant. (' +
          fault + ')',
    ]);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(kFilesFolder);
    let idbfs = null;
    try {
      idbfs = typeof IDBFS !== 'undefined' && window.indexedDB ? IDBFS : null;
    } catch (error) {
      idbfs = null;  // some private modes refuse even to name IndexedDB
    }
    if (!idbfs) {
      storage.fault = 'IndexedDB';
      SayStorageFault(storage.fault);
      return;
    }
    FS.mount(idbfs, {}, kFilesFolder);
    addRunDependency('zorvan-files');
    FS.syncfs(true, (error) => {
      if (error) {
        storage.fault = StorageFault(error);
        SayStorageFault(storage.fault);
      } else {
        storage.mounted = true;
      }
      removeRunDependency('zorvan-files');
    });
  });

  // --- what the web console calls -----------------------------------------------------------

  Module.zorvanPage = {
    sound: sound,

    option(name) {
      if (name === 'steady-blink') {
        return params.has('no-blink') || params.has('sans-clignotement');
      }
      if (name === 'silence') return params.has('mute') || params.has('muet');
      return false;
    },

    draw(rgba, typingNow) {
      screenTyping = typingNow;
      frame.data.set(rgba);
      context.putImageData(frame, 0, 0);
      if (framesDrawn === 0) performance.mark('zorvan-first-frame');
      ++framesDrawn;
      canvas.dataset.images = String(framesDrawn);
    },

    takeInput() {
      return inputs.length > 0 ? inputs.shift() : null;
    },

    wait(milliseconds) {
      return new Promise((resolve) => {
        if (inputs.length > 0) {
          resolve();
          return;
        }
        const timer = setTimeout(done, Math.max(0, milliseconds));
        function done() {
          clearTimeout(timer);
          wake = null;
          resolve();
        }
        wake = done;
      });
    },

    keepFiles() {
      return new Promise((resolve) => {
        if (!storage.mounted) {
          resolve(storage.fault);
          return;
        }
        try {
          FS.syncfs(false, (error) => {
            if (error) {
              const fault = StorageFault(error);
              SayStorageFault(fault);
              resolve(fault);
            } else {
              Unsay('stockage');
              resolve(null);
            }
          });
        } catch (error) {
          const fault = StorageFault(error);
          SayStorageFault(fault);
          resolve(fault);
        }
      });
    },

    suiteEnded() {
      ended = true;
      Say('fin', ['La consultation est termin\u00e9e. Rechargez la page pour en commencer une autre.']);
    },

    consoleError(message) {
      Fail('le programme s\u2019est arr\u00eat\u00e9 sur une erreur de la console : ' + message,
          'the program stopped on a console error: ' + message);
    },
  };

  Module.canvas = canvas;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  function CouldNotRun(reason) {
    if (ended) return;
    Fail('le programme n\u2019a pas pu tourner (' + reason + '). Rechargez la page ; la page ' +
        'doit venir d\u2019un serveur web, pas d\u2019un fichier ouvert.',
        'the program could not run (' + reason + '). Reload the page; it must be served by a ' +
        'web server, not opened as a file.');
  }
  Module.onAbort = CouldNotRun;
  // Opened as a file, the browser refuses to fetch the .wasm (and keeps that failure from the
  // page's handlers): it is said at once.
  if (window.location.protocol === 'file:') {
    CouldNotRun('file://');
  }
  // A .wasm that cannot be fetched fails in a promise of the loader.
  window.addEventListener('unhandledrejection', (event) => {
    const reason = event.reason && event.reason.message ? event.reason.message : String(event.reason);
    if (framesDrawn === 0) {
      CouldNotRun(reason);
    } else if (!ended) {
      Fail('erreur dans la page : ' + reason, 'error in the page: ' + reason);
    }
  });
  window.addEventListener('error', (event) => {
    if (!ended && event.message) {
      Fail('erreur dans la page : ' + event.message, 'error in the page: ' + event.message);
    }
  });
})();
