// SPDX-License-Identifier: GPL-3.0-or-later
// The page's half of the web console (console/devices/web/): the canvas and its size, the
// keyboard, the typed text and the touch keys, the screen's words for screen readers, the
// waits, the sound, the files kept in the browser (shared by the page's tabs), the page's
// switches, and what the page says when something goes wrong. It runs before the program.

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
  // Text handed over at once (a paste, a drop, a phone's word) is taken whole up to this many
  // characters; the console takes no more than its typed-ahead bound of them anyway.
  const kMostTypedCharacters = 4096;
  // The keys of the touch row: its label, and its name for screen readers when they differ.
  const kKeyLabels = {
    Enter: ['Entrée'], Escape: ['Échap'], Backspace: ['⌫', 'Effacer'],
    PageUp: ['PgPréc', 'Page précédente'], PageDown: ['PgSuiv', 'Page suivante'],
  };
  // The keys each program's screens take, as the row shows them; a screen that waits for
  // typed text adds ⌫ and the system keyboard.
  const kProgramKeys = {
    VORANDE: ['Enter', 'Escape'],
    MELUSOR: ['1', '2', '3', '4'],
    PALVIN1: ['O', 'N', 'Enter', 'Escape'],
    DAVRIN1: ['PageUp', 'PageDown', 'O', 'N', 'Enter', 'Escape'],
    BASTIK2: ['0', '1', 'O', 'I', 'Enter', 'Escape', 'Backspace'],
    LUMERA1: ['O', 'N', 'Enter', 'Escape'],
    LUMERA2: ['O', 'N', 'Enter', 'Escape'],
  };
  // What the page keeps between visits, in localStorage.
  const kSoundSetting = 'zorvan-son';
  const kBlinkSetting = 'zorvan-clignotement';
  const kReadingViewSetting = 'zorvan-vue-lecture';

  const params = new URLSearchParams(window.location.search);
  const scene = document.getElementById('scene');
  const box = document.getElementById('boite');
  const canvas = document.getElementById('ecran');
  const notice = document.getElementById('avis');
  const touchKeys = document.getElementById('touches');
  const typing = document.getElementById('saisie');
  const loading = document.getElementById('chargement');
  const progress = document.getElementById('progression');
  const words = document.getElementById('mots');
  const reading = document.getElementById('lecture');
  const context = canvas.getContext('2d', {alpha: false});
  // The frame as the console drew it, 640x350; the canvas shows it scaled (sharp-bilinear).
  const frameCanvas = document.createElement('canvas');
  frameCanvas.width = kWidth;
  frameCanvas.height = kHeight;
  const frameContext = frameCanvas.getContext('2d', {alpha: false, willReadFrequently: true});
  const frame = frameContext.createImageData(kWidth, kHeight);

  const inputs = [];
  let wake = null;
  let framesDrawn = 0;
  let screenTyping = false;
  let ended = false;
  let finished = false;  // the suite said farewell: a key or a tap starts it again
  let program = '';

  function Setting(name) {
    try {
      return window.localStorage.getItem(name);
    } catch (error) {
      return null;  // storage refused (a private mode): the switches last the visit only
    }
  }

  function KeepSetting(name, value) {
    try {
      window.localStorage.setItem(name, value);
    } catch (error) {
      // as above
    }
  }

  const settings = {
    silence: params.has('mute') || params.has('muet') || Setting(kSoundSetting) === 'non',
    steady: params.has('no-blink') || params.has('sans-clignotement') ||
        Setting(kBlinkSetting) === 'non' ||
        (Setting(kBlinkSetting) === null && window.matchMedia &&
         window.matchMedia('(prefers-reduced-motion: reduce)').matches),
    readingView: Setting(kReadingViewSetting) === 'oui',
  };

  function Wake() {
    if (wake) wake();
  }

  function Queue(input) {
    inputs.push(input);
    Unsay('partage');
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
    const pixels = frameContext.getImageData(0, 0, kWidth, kHeight).data;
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
    frameContext.fillStyle = '#000000';
    frameContext.fillRect(0, 0, kWidth, kHeight);
    frameContext.fillStyle = '#AAAAAA';
    frameContext.font = '14px monospace';
    const lines = [...WrappedLines('Zorvan : ' + french, 76), '',
      ...WrappedLines('Zorvan: ' + english, 76)];
    // Below the notice, which stands over the top of the screen.
    const top = kHeight - 16 * lines.length - 12;
    lines.forEach((line, i) => frameContext.fillText(line, 8, top + i * 16, kWidth - 16));
    FirstFrameShown();
    ShowFrame();
  }

  // --- the screen's size comes from the page's style (4:3, as large as there is room);
  // its pixels are those of the frame made whole multiples larger, then smoothed down to
  // the shown size (sharp-bilinear, as the window console scales) ---------------------------

  let shownWidth = kWidth;
  let shownHeight = kHeight;

  function ShowFrame() {
    const across = Math.max(1, Math.ceil(shownWidth / kWidth));
    const down = Math.max(1, Math.ceil(shownHeight / kHeight));
    if (canvas.width !== kWidth * across || canvas.height !== kHeight * down) {
      canvas.width = kWidth * across;
      canvas.height = kHeight * down;
    }
    context.imageSmoothingEnabled = false;
    context.drawImage(frameCanvas, 0, 0, canvas.width, canvas.height);
  }

  if (typeof ResizeObserver === 'function') {
    new ResizeObserver((entries) => {
      const entry = entries[entries.length - 1];
      const size = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      const ratio = window.devicePixelRatio || 1;
      shownWidth = size ? size.inlineSize : entry.contentRect.width * ratio;
      shownHeight = size ? size.blockSize : entry.contentRect.height * ratio;
      if (framesDrawn > 0) ShowFrame();
    }).observe(canvas);
  }

  function FirstFrameShown() {
    if (!loading.hidden) loading.hidden = true;
  }

  // --- the touch keys: those the program on the screen takes --------------------------------

  let shownKeys = '';

  function KeyButton(key, text, label) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.touche = key;
    button.textContent = text;
    if (label) button.setAttribute('aria-label', label);
    return button;
  }

  function ShowKeysOfScreen() {
    let keys;
    if (finished) {
      keys = ['recommencer'];
    } else {
      keys = [...(kProgramKeys[program] || ['Enter', 'Escape'])];
      if (screenTyping) {
        if (!keys.includes('Backspace')) keys.push('Backspace');
        keys.push('clavier');
      }
    }
    const signature = keys.join(' ');
    if (signature === shownKeys) return;
    shownKeys = signature;
    touchKeys.replaceChildren(...keys.map((key) => {
      if (key === 'clavier') {
        const button = KeyButton('', 'Clavier', 'Clavier pour écrire la question');
        delete button.dataset.touche;
        button.dataset.clavier = '';
        return button;
      }
      if (key === 'recommencer') {
        const button = KeyButton('', 'Recommencer', 'Recommencer une consultation');
        delete button.dataset.touche;
        button.dataset.recommencer = '';
        return button;
      }
      const [text, label] = kKeyLabels[key] || [key];
      return KeyButton(key, text, label);
    }));
  }

  function ShowTouchKeys() {
    if (!touchKeys.hidden) return;
    touchKeys.hidden = false;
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
      if (this.context || settings.silence) return;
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
      if (!this.context || this.context.state === 'closed' || settings.silence) return;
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

  // Text handed over whole: its line breaks as blanks (a question is one line), no longer
  // than the page takes.
  function QueueText(text) {
    if (typeof text !== 'string' || text === '') return;
    let whole = text.replace(/\r\n?|\n/g, ' ');
    if (whole.length > kMostTypedCharacters) whole = whole.slice(0, kMostTypedCharacters);
    Queue({kind: 'text', text: whole, modifiers: 0});
  }

  // The suite takes the keys that reach the page itself or its screen; the page's buttons
  // and fields keep theirs.
  function SuiteHasFocus(target) {
    return !target || target === document || target === typing || target === document.body ||
        target === document.documentElement || target === canvas;
  }

  // Tab is the suite's while its screen has the focus; Échap then Tab leaves the screen
  // (Échap reaches the suite as ever).
  let leaving = false;

  // Again from the titles: a reading the address handed over is not opened again.
  function Restart() {
    if (window.location.hash) {
      window.history.replaceState(null, '', window.location.pathname + window.location.search);
    }
    window.location.reload();
  }
  // Another reading's link put into the address of this page: the page opens it.
  window.addEventListener('hashchange', () => window.location.reload());

  document.addEventListener('keydown', (event) => {
    Gesture();
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
      event.preventDefault();
      if (!event.repeat) ToggleFullScreen();
      return;
    }
    if (!SuiteHasFocus(event.target)) return;
    // Text being composed (a dead key, an input method) is taken at its end.
    if (event.isComposing || event.keyCode === 229) return;
    if (event.key === 'Tab' && leaving) {
      leaving = false;
      return;  // the browser moves the focus on
    }
    leaving = event.key === 'Escape';
    // The browser's own shortcuts stay the browser's (Ctrl+V pastes, see below).
    if (event.metaKey || (event.ctrlKey && !event.altKey && !kSuiteKeys.has(event.key))) return;
    if (!kSuiteKeys.has(event.key) && !IsOneCharacter(event.key)) return;
    // The suite's key: no scrolling on arrows or blank, no quick find on / or '.
    event.preventDefault();
    if (finished) {
      Restart();
      return;
    }
    Queue({kind: 'key', text: event.key, modifiers: Modifiers(event)});
  });

  // Typed text that comes as input into the field over the screen: a phone's keyboard, a
  // suggestion, voice typing, the browser's own insertion. A composition is taken at its end.
  let composing = false;
  typing.addEventListener('compositionstart', () => {
    composing = true;
  });
  typing.addEventListener('compositionend', (event) => {
    composing = false;
    QueueText(event.data);
    typing.value = '';
  });
  typing.addEventListener('input', (event) => {
    if (composing || event.isComposing || event.inputType === 'insertCompositionText' ||
        event.inputType === 'deleteCompositionText') {
      return;  // a step of a composition
    }
    if (event.inputType === 'insertFromComposition') {
      // taken at the composition's end
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      Queue({kind: 'key', text: 'Enter', modifiers: 0});
    } else if (event.inputType === 'deleteContentBackward') {
      Queue({kind: 'key', text: 'Backspace', modifiers: 0});
    } else if (event.data) {
      QueueText(event.data);
    } else if (typing.value) {
      QueueText(typing.value);
    }
    typing.value = '';
  });

  // A paste (Ctrl+V, the context menu's Coller) and a drop arrive whole.
  document.addEventListener('paste', (event) => {
    if (!SuiteHasFocus(event.target)) return;
    event.preventDefault();
    QueueText(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
  });
  typing.addEventListener('dragover', (event) => event.preventDefault());
  typing.addEventListener('drop', (event) => {
    event.preventDefault();
    QueueText(event.dataTransfer ? event.dataTransfer.getData('text/plain') : '');
  });

  function BringUpKeyboard() {
    typing.value = '';
    typing.focus({preventScroll: true});
  }

  // A tap on the screen is a key press (Entrée); while a question is typed it brings up the
  // keyboard instead. It does not focus the field, so a phone's keyboard stays down.
  function TapScreen() {
    Gesture();
    ShowTouchKeys();
    if (finished) {
      Restart();
    } else if (screenTyping) {
      BringUpKeyboard();
    } else {
      Queue({kind: 'key', text: 'Enter', modifiers: 0});
    }
  }
  box.addEventListener('touchstart', (event) => {
    event.preventDefault();
    TapScreen();
  }, {passive: false});
  // A mouse click gives the screen the focus (the field's own doing), and presses nothing.
  box.addEventListener('pointerdown', (event) => {
    Gesture();
    if (event.pointerType === 'pen') {
      event.preventDefault();
      TapScreen();
    }
  });

  touchKeys.addEventListener('pointerdown', (event) => {
    // Keeps the focus where it was, so that the phone's keyboard stays up while typing.
    if (event.pointerType !== 'mouse') event.preventDefault();
  });
  touchKeys.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    Gesture();
    if (button.dataset.clavier !== undefined) {
      BringUpKeyboard();
    } else if (button.dataset.recommencer !== undefined) {
      Restart();
    } else {
      Queue({kind: 'key', text: button.dataset.touche, modifiers: 0});
    }
  });

  document.addEventListener('touchstart', ShowTouchKeys, {once: true, passive: true});
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) {
    touchKeys.hidden = false;
  }
  ShowKeysOfScreen();

  // --- the page's switches and panels -------------------------------------------------------

  const soundButton = document.getElementById('bouton-son');
  const blinkButton = document.getElementById('bouton-clignotement');
  const readingButton = document.getElementById('bouton-lecture');
  const helpButton = document.getElementById('bouton-aide');
  const help = document.getElementById('aide');

  function ShowSwitches() {
    soundButton.setAttribute('aria-pressed', String(!settings.silence));
    blinkButton.setAttribute('aria-pressed', String(!settings.steady));
    readingButton.setAttribute('aria-pressed', String(settings.readingView));
    reading.classList.toggle('vue', settings.readingView);
    scene.classList.toggle('avec-lecture', settings.readingView);
  }

  soundButton.addEventListener('click', () => {
    settings.silence = !settings.silence;
    KeepSetting(kSoundSetting, settings.silence ? 'non' : 'oui');
    if (settings.silence) sound.clear();
    Gesture();
    ShowSwitches();
  });
  blinkButton.addEventListener('click', () => {
    settings.steady = !settings.steady;
    KeepSetting(kBlinkSetting, settings.steady ? 'non' : 'oui');
    ShowSwitches();
    Wake();  // the screen is drawn again at once
  });
  readingButton.addEventListener('click', () => {
    settings.readingView = !settings.readingView;
    KeepSetting(kReadingViewSetting, settings.readingView ? 'oui' : 'non');
    ShowSwitches();
  });
  // The page's panels: one open at a time, its button saying so.
  const panels = [];

  function ShowPanel(button, panel, open) {
    for (const other of panels) {
      other.panel.hidden = !(open && other.panel === panel);
      other.button.setAttribute('aria-expanded', String(!other.panel.hidden));
    }
  }

  function Panel(button, panel, opened) {
    panels.push({button, panel});
    button.addEventListener('click', () => {
      const open = panel.hidden;
      ShowPanel(button, panel, open);
      if (open && opened) opened();
    });
  }

  // The browser saves bytes as a file of this name (in its downloads).
  function Download(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The journal taken away and brought back.
  const journalButton = document.getElementById('bouton-carnet');
  const journalPanel = document.getElementById('carnet');
  const journalSaid = document.getElementById('carnet-dit');
  document.getElementById('enregistrer-carnet').addEventListener('click', async () => {
    const bytes = storage.mounted ? await Module.zorvanFiles.journal() : null;
    if (!bytes) {
      journalSaid.textContent = 'Aucun tirage n\u2019est encore dans le carnet.';
      return;
    }
    Download(bytes, 'carnet.dat', 'application/octet-stream');
    journalSaid.textContent = 'Le carnet est enregistr\u00e9 (carnet.dat).';
  });

  // --- a reading taken away as its sheet (the same document as `zorvan --export`), or
  // handed on as a link that holds it in the address's fragment -----------------------------

  const kMade = 0;
  const kNoConsultation = 1;
  let runtimeReady = false;
  Module.onRuntimeInitialized = () => {
    runtimeReady = true;
  };

  // What the program makes for the page (web/page_readings.cc): its bytes, or why not.
  function Made(call, entry) {
    if (!runtimeReady || !storage.names) {
      return {wrong: 'le Zorvan n\u2019est pas encore pr\u00eat.'};
    }
    const answer = Module['_zorvan_' + call](entry);
    const start = Module._zorvan_made();
    const bytes = HEAPU8.slice(start, start + Module._zorvan_made_size());
    if (answer === kMade) return {bytes};
    if (answer === kNoConsultation) {
      return {wrong: 'aucune consultation n\u2019est encore dans le carnet : faites d\u2019abord ' +
          'un tirage.'};
    }
    return {wrong: 'le programme n\u2019a pas pu la faire (' + new TextDecoder().decode(bytes) +
        ').'};
  }

  let sheetSaidTimer = 0;
  function SaySheet(line) {
    Say('fiche', [line]);
    clearTimeout(sheetSaidTimer);
    sheetSaidTimer = setTimeout(() => Unsay('fiche'), 8000);
  }

  document.getElementById('bouton-fiche').addEventListener('click', () => {
    const made = Made('sheet', 0);
    if (made.wrong) {
      SaySheet('La fiche n\u2019est pas enregistr\u00e9e : ' + made.wrong);
      return;
    }
    Download(made.bytes, 'fiche.html', 'text/html;charset=utf-8');
    SaySheet('La fiche de la derni\u00e8re consultation est enregistr\u00e9e (fiche.html).');
  });

  // The journal's entries to choose a sheet from, newest first.
  const entryChooser = document.getElementById('choix-fiche');
  const entrySaveButton = document.getElementById('enregistrer-fiche');
  function ShowEntries() {
    const made = Made('entries', 0);
    const choices = [];
    if (made.bytes) {
      for (const line of new TextDecoder().decode(made.bytes).split('\n')) {
        const fields = line.split('\t');
        if (fields.length !== 3) continue;
        const option = document.createElement('option');
        option.value = fields[0];
        option.textContent = `${fields[0]}. ${fields[1]} : ${fields[2]}`;
        choices.push(option);
      }
    }
    if (choices.length === 0) {
      const option = document.createElement('option');
      option.value = '';
      option.textContent = 'Aucun tirage dans le carnet';
      choices.push(option);
    }
    entryChooser.replaceChildren(...choices);
    entrySaveButton.disabled = choices[0].value === '';
  }
  Panel(journalButton, journalPanel, ShowEntries);
  entrySaveButton.addEventListener('click', () => {
    const entry = Number(entryChooser.value);
    if (!entry) return;
    const made = Made('sheet', entry);
    if (made.wrong) {
      journalSaid.textContent = 'La fiche n\u2019est pas enregistr\u00e9e : ' + made.wrong;
      return;
    }
    Download(made.bytes, `fiche-${entry}.html`, 'text/html;charset=utf-8');
    journalSaid.textContent =
        `La fiche du tirage ${entry} est enregistr\u00e9e (fiche-${entry}.html).`;
  });

  // The share link of the last consultation, shown, and copied where the browser lets it.
  const shareButton = document.getElementById('bouton-partage');
  const sharePanel = document.getElementById('partage');
  const shareLink = document.getElementById('lien-partage');
  const shareSaid = document.getElementById('partage-dit');
  Panel(shareButton, sharePanel, () => {
    const made = Made('share', 0);
    if (made.wrong) {
      shareLink.value = '';
      shareSaid.textContent = 'Pas de lien : ' + made.wrong;
      return;
    }
    const link = window.location.origin + window.location.pathname + '#' +
        new TextDecoder().decode(made.bytes);
    shareLink.value = link;
    shareSaid.textContent = 'Le lien est ci-dessus.';
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(() => {
        shareSaid.textContent = 'Le lien est copi\u00e9 : collez-le o\u00f9 vous voulez.';
      }, () => {});
    }
  });
  shareLink.addEventListener('focus', () => shareLink.select());
  document.getElementById('restaurer-carnet').addEventListener('change', async (event) => {
    const file = event.target.files && event.target.files[0];
    event.target.value = '';
    if (!file || !storage.mounted) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const wrong = await Module.zorvanFiles.restoreJournal(bytes);
    journalSaid.textContent = wrong ?
        `Le fichier \u00ab ${file.name} \u00bb n\u2019a pas \u00e9t\u00e9 repris : ${wrong}. ` +
            'Le carnet reste tel qu\u2019il \u00e9tait.' :
        `Le carnet est celui de \u00ab ${file.name} \u00bb ; l\u2019ancien est gard\u00e9 ` +
            '\u00e0 c\u00f4t\u00e9 (carnet-avant-restauration.dat).';
  });

  // The program's own help card comes up with the page's.
  Panel(helpButton, help, () => {
    if (!ended) Queue({kind: 'key', text: 'F1', modifiers: 0});
  });
  ShowSwitches();

  document.getElementById('plein-ecran').addEventListener('click', () => {
    Gesture();
    ToggleFullScreen();
  });

  // On a computer, the keys go to the screen from the start.
  if (window.matchMedia && window.matchMedia('(pointer: fine)').matches) {
    typing.focus({preventScroll: true});
  }

  // --- the screen in words: one paragraph a row, changed only where the words change, so
  // that a screen reader says a new screen whole and a changed row alone --------------------

  const rows = [];
  for (let i = 0; i < 25; ++i) rows.push(words.appendChild(document.createElement('p')));
  const kBarRow = /^(?:\(clignotant\) )?(?:Trait \d+ : )?(yang|yin)\b/;

  function ShowScreenWords(said) {
    for (let i = 0; i < rows.length; ++i) {
      const text = i < said.length ? said[i] : '';
      if (rows[i].textContent === text) continue;
      rows[i].textContent = text;
      const bar = kBarRow.exec(text);
      rows[i].className = bar ? bar[1] : '';
    }
  }

  // --- the files, kept in IndexedDB ---------------------------------------------------------

  // settled: a promise of the folder's files in place (or refused); names: the stored files'
  // names once they are in the folder.
  const storage = {mounted: false, fault: null, names: null, asked: null};
  let Settle;
  storage.settled = new Promise((resolve) => {
    Settle = resolve;
  });
  // Whether the folder held, at the last visit, a file among those the titles read.
  const kFontsSetting = 'zorvan-polices-du-dossier';

  function HoldsAny(names, asked) {
    const upper = new Set(names.map((name) => name.toUpperCase()));
    return asked.some((name) => upper.has(name.toUpperCase()));
  }

  // The stored files are in the folder: what they hold is kept for the next visit; a page
  // that started its titles on the guess that the folder held none of their files, and finds
  // one, starts again (and waits for its files from then on).
  function FilesSettled(names) {
    storage.names = names;
    if (storage.asked) {
      const holds = HoldsAny(names, storage.asked.names);
      KeepSetting(kFontsSetting, holds ? 'oui' : 'non');
      if (holds && !storage.asked.answer) {
        window.location.reload();
        return;
      }
    }
    Settle();
  }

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
      FilesSettled([]);
      return;
    }
    // The program starts meanwhile: it waits for the files where it needs them.
    Module.zorvanFiles.mount((error) => {
      performance.mark('zorvan-files-ready');
      if (error) {
        storage.fault = StorageFault(error);
        SayStorageFault(storage.fault);
        FilesSettled([]);
      } else {
        storage.mounted = true;
        FilesSettled(FS.readdir(kFilesFolder).filter((name) => name !== '.' && name !== '..'));
      }
    }, SayStorageFault, () => Unsay('stockage'));
  });

  // --- what the web console calls -----------------------------------------------------------

  Module.zorvanPage = {
    sound: sound,
    frameCanvas: frameCanvas,
    // True while the program waits for a key with none typed ahead (set by the console).
    awaitingKey: false,

    option(name) {
      if (name === 'steady-blink') return settings.steady;
      // Only the address silences the console itself; the switch silences the page's sound.
      if (name === 'silence') return params.has('mute') || params.has('muet');
      return false;
    },

    draw(rgba, typingNow) {
      screenTyping = typingNow;
      frame.data.set(rgba);
      frameContext.putImageData(frame, 0, 0);
      ShowFrame();
      if (framesDrawn === 0) {
        performance.mark('zorvan-first-frame');
        FirstFrameShown();
      }
      ++framesDrawn;
      canvas.dataset.images = String(framesDrawn);
      ShowKeysOfScreen();
    },

    screenWords(said) {
      ShowScreenWords(said);
    },

    programStarted(name) {
      program = name;
      ShowKeysOfScreen();
    },

    // What the row of keys follows: the program on the screen, and whether it waits for text.
    programNow() {
      return program;
    },

    peekInput() {
      return inputs.length > 0 ? inputs[0] : null;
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

    // Whether the folder may hold one of names: as it does once its files are in, else as it
    // did at the last visit (none, for a first visit: the page writes none of them).
    folderMayHold(names) {
      if (storage.names) return HoldsAny(storage.names, names);
      const answer = Setting(kFontsSetting) === 'oui';
      storage.asked = {names, answer};
      return answer;
    },

    filesReady() {
      return storage.settled;
    },

    // Stores what the program wrote, with what the page's other tabs stored meanwhile.
    keepFiles() {
      return storage.mounted ? Module.zorvanFiles.keep() : Promise.resolve(storage.fault);
    },

    suiteEnded() {
      ended = true;
      finished = true;
      inputs.length = 0;
      ShowKeysOfScreen();
      Say('fin', ['La consultation est termin\u00e9e. Touchez l\u2019\u00e9cran ou pressez ' +
          'une touche pour en commencer une autre.']);
    },

    // The reading the address handed over, opened; or why the address holds none.
    shareOpened(name, question) {
      Say('partage', [question ? `Lecture partag\u00e9e : \u00ab ${question} \u00bb` :
        name === 'LUMERA2' ? 'Lecture partag\u00e9e d\u2019une construction' :
        'Lecture partag\u00e9e']);
      document.title = 'Zorvan : ' + (question || 'lecture partag\u00e9e');
    },

    shareRefused(reason) {
      Say('partage', ['Le lien ne donne pas de lecture \u00e0 ouvrir : ' + reason +
          '. Le Zorvan commence comme d\u2019habitude.']);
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
  // The programs' code, asked for and compiled as it came by the page's first script
  // (start.js), instantiated with the imports of this build.
  Module.instantiateWasm = (imports, receive) => {
    const code = window.zorvanStart.code;
    let module = null;
    code.then((compiled) => {
      module = compiled;
      return WebAssembly.instantiate(compiled, imports);
    }).then((instance) => {
      progress.value = 100;
      performance.mark('zorvan-code-ready');
      receive(instance, module);
    }).catch((error) => CouldNotRun(error && error.message ? error.message : String(error)));
    return {};
  };
  // Kept for use without a network: the page's files, cached by its service worker.
  if ('serviceWorker' in navigator && window.location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }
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
