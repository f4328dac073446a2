// The page's side of the browser player: starts the engine (velmora-player.js)
// on the game that game.js holds, draws its window on the canvas, measures and
// draws text with the browser's fonts, decodes pictures, plays sounds, keeps
// saves in the browser's storage and turns keys, clicks and touches into the
// key presses the game waits for.
//
// index.html?keys=K1+K2+... is the test hook: the game is played at once with
// those keys (the words of velmora-cli play --keys) and what play would print
// is written into <pre id="velmora-transcript">; <html data-state="done"> says
// it is there.
(function () {
  'use strict';

  const screen = document.getElementById('velmora-screen');
  const context = screen.getContext('2d');
  const message = document.getElementById('velmora-message');
  const choices = document.getElementById('velmora-choices');
  const params = new URLSearchParams(location.search);
  const hook = params.has('keys');
  const game = window.velmoraGame;
  let player = null;

  // <html data-state>: loading, running, waiting (for a key), done.
  function setState(state) { document.documentElement.dataset.state = state; }
  function finish() { setState('done'); }

  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
  }

  // Any failure of the page itself is shown too, never a blank page.
  window.addEventListener('error', function (event) {
    showMessage('ゲームを動かせませんでした: ' + event.message);
    finish();
  });

  // --- Layout: the game's window fills the page keeping its aspect.
  function layout() {
    const scale = Math.min(window.innerWidth / screen.width, window.innerHeight / screen.height);
    const w = Math.round(screen.width * scale), h = Math.round(screen.height * scale);
    screen.style.width = w + 'px';
    screen.style.height = h + 'px';
    screen.style.left = Math.floor((window.innerWidth - w) / 2) + 'px';
    screen.style.top = Math.floor((window.innerHeight - h) / 2) + 'px';
  }
  window.addEventListener('resize', layout);
  layout();

  // --- Bytes.
  function bytesOf(base64) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
  function base64Of(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function hexOf(bytes) {
    return Array.from(bytes, function (b) { return b.toString(16).padStart(2, '0'); }).join('');
  }
  function bytesOfHex(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = parseInt(hex.substr(i * 2, 2), 16);
    return bytes;
  }
  // What the export deflated (zlib's format), as bytes.
  async function inflate(base64) {
    const stream = new Blob([bytesOf(base64)]).stream().pipeThrough(new DecompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  // Bytes copied into the player's memory (freed by the caller), with a 0 after them.
  function toPlayer(bytes) {
    const at = player._malloc(bytes.length + 1);
    player.HEAPU8.set(bytes, at);
    player.HEAPU8[at + bytes.length] = 0;
    return at;
  }
  function withBytes(list, call) {
    const pointers = list.map(toPlayer);
    try { return call.apply(null, pointers); } finally { pointers.forEach(function (p) { player._free(p); }); }
  }
  const utf8 = new TextEncoder();

  // --- Fonts: the faces a script names, as families every desktop has.
  const gothic = '"MS Gothic", "ＭＳ ゴシック", "Osaka-Mono", "Hiragino Kaku Gothic ProN", "Yu Gothic", "Noto Sans CJK JP", "Noto Sans Mono CJK JP", "IPAGothic", "VL Gothic", "TakaoGothic", monospace';
  const mincho = '"MS Mincho", "ＭＳ 明朝", "Hiragino Mincho ProN", "Yu Mincho", "Noto Serif CJK JP", "IPAMincho", "TakaoMincho", serif';
  const proportional = '"MS PGothic", "ＭＳ Ｐゴシック", "Meiryo", "Hiragino Kaku Gothic ProN", "Yu Gothic", "Noto Sans CJK JP", "IPAPGothic", sans-serif';
  function fontOf(face, size, style) {
    let family = gothic;
    if (/明朝|mincho/i.test(face)) family = mincho;
    else if (/Ｐ|P ?ゴシック|pgothic|meiryo|メイリオ/i.test(face)) family = proportional;
    return (style & 2 ? 'italic ' : '') + (style & 1 ? 'bold ' : '') + size + 'px ' + family;
  }
  const measure = document.createElement('canvas').getContext('2d');
  const scratch = document.createElement('canvas');
  const scratchContext = scratch.getContext('2d', { willReadFrequently: true });

  // --- Sound: WAV through Web Audio; MIDI files are not played.
  let audio = null;
  const banks = [];
  let playing = null;
  function wakeAudio() {
    if (hook) return;
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  function soundFile(name) {
    const lower = name.replace(/\\/g, '/').toLowerCase();
    return (game.files || []).find(function (f) { return f.name.toLowerCase() === lower; });
  }

  const host = {
    blit: function (pointer, width, height) {
      if (screen.width !== width || screen.height !== height) {
        screen.width = width;
        screen.height = height;
        layout();
      }
      const pixels = new Uint8ClampedArray(player.HEAPU8.buffer, pointer, width * height * 4);
      context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    },
    title: function (text) { document.title = text; },
    textWidth: function (text, face, size, style) {
      measure.font = fontOf(face, size, style);
      return Math.ceil(measure.measureText(text).width);
    },
    textCoverage: function (text, face, size, style, out, width, height) {
      scratch.width = width;
      scratch.height = height;
      const c = scratchContext;
      c.fillStyle = '#000';
      c.fillRect(0, 0, width, height);
      c.fillStyle = '#fff';
      c.font = fontOf(face, size, style);
      c.textBaseline = 'top';
      c.fillText(text, 0, 0);
      const textWidth = Math.ceil(c.measureText(text).width);
      const thick = Math.max(1, Math.round(size / 16));
      if (style & 4) c.fillRect(0, Math.min(height - thick, Math.round(size * 0.95)), textWidth, thick);
      if (style & 8) c.fillRect(0, Math.round(size * 0.55), textWidth, thick);
      const pixels = c.getImageData(0, 0, width, height).data;
      const heap = player.HEAPU8;
      for (let i = 0, n = width * height; i < n; ++i) heap[out + i] = pixels[i * 4];
    },
    dialog: function (text, type, title) {
      const shown = title ? title + '\n\n' + text : text;
      if (type >= 2) return window.confirm(shown) ? 6 : 7;
      window.alert(shown);
      return 1;
    },
    soundLoad: function (bank, name, mode) { banks[bank] = { name: name, mode: mode, buffer: null }; },
    soundPlay: function (bank) {
      const sound = banks[bank];
      const file = sound && soundFile(sound.name);
      if (!file || !audio || String.fromCharCode.apply(null, file.bytes.subarray(0, 4)) !== 'RIFF') return;
      const start = function () {
        if (playing) { try { playing.stop(); } catch (e) { /* ended already */ } }
        const source = audio.createBufferSource();
        source.buffer = sound.buffer;
        source.loop = (sound.mode & 15) === 1;
        source.connect(audio.destination);
        source.start();
        playing = source;
      };
      if (sound.buffer) { start(); return; }
      audio.decodeAudioData(file.bytes.slice().buffer).then(function (buffer) { sound.buffer = buffer; start(); },
        function () { /* a sound the browser cannot decode stays silent, as HSP's */ });
    },
    soundStop: function () {
      if (playing) { try { playing.stop(); } catch (e) { /* ended already */ } }
      playing = null;
    },
    save: function (namePointer, nameSize, pointer, size) {
      const name = player.HEAPU8.slice(namePointer, namePointer + nameSize);
      const bytes = player.HEAPU8.slice(pointer, pointer + size);
      try { localStorage.setItem(storagePrefix() + hexOf(name), base64Of(bytes)); }
      catch (e) { showMessage('ブラウザーにセーブできませんでした: ' + e.message); }
    },
  };

  function storagePrefix() { return 'velmora:' + game.id + ':'; }

  // --- Start: the files, the pictures the browser decodes, the script.
  async function decodePicture(file) {
    const bytes = file.bytes;
    if (String.fromCharCode.apply(null, bytes.subarray(0, 6)) === 'MAKI02') return; // our own decoder
    // An image element, not createImageBitmap: its load is one that a
    // headless browser's virtual clock waits for.
    const url = URL.createObjectURL(new Blob([bytes]));
    const image = new Image();
    try {
      await new Promise(function (resolve, reject) { image.onload = resolve; image.onerror = reject; image.src = url; });
    } catch (e) {
      return; // broken: the game says so when it loads it
    } finally {
      URL.revokeObjectURL(url);
    }
    const c = document.createElement('canvas');
    c.width = image.naturalWidth;
    c.height = image.naturalHeight;
    const cc = c.getContext('2d');
    cc.drawImage(image, 0, 0);
    const rgba = cc.getImageData(0, 0, c.width, c.height).data;
    withBytes([utf8.encode(file.name), rgba], function (name, pixels) {
      player._velmora_add_picture(name, c.width, c.height, pixels);
    });
  }

  function loadSaves() {
    const prefix = storagePrefix();
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (!key.startsWith(prefix)) continue;
      const name = bytesOfHex(key.substr(prefix.length));
      const bytes = bytesOf(localStorage.getItem(key));
      withBytes([name, bytes], function (n, b) { player._velmora_add_saved(n, name.length, b, bytes.length); });
    }
  }

  function playHook() {
    const keys = (params.get('keys') || '').trim();
    const transcript = withBytes([utf8.encode(keys)], function (k) { return player.UTF8ToString(player._velmora_play_keys(k)); });
    const pre = document.getElementById('velmora-transcript');
    if (!transcript.endsWith('\n')) {
      showMessage(transcript); // an unknown key word
    } else {
      pre.textContent = transcript;
      const lines = transcript.split('\n');
      const last = lines[lines.length - 2];
      if (last.startsWith('エラー: ')) showMessage(last);
    }
    finish();
  }

  // --- A person playing: the game runs from frame to frame and stops at its key waits.
  let waiting = -1; // -1 running, 0 a key to go on, N a choice of 1..N
  function answer(code) {
    if (waiting < 0) return;
    waiting = -1;
    choices.hidden = true;
    setState('running');
    player._velmora_answer(code);
    requestAnimationFrame(run);
  }
  function showChoices(count) {
    choices.textContent = '';
    for (let n = 1; n <= count; ++n) {
      const button = document.createElement('button');
      button.textContent = String(n);
      button.setAttribute('aria-label', '選択肢 ' + n);
      button.addEventListener('click', function (event) { event.stopPropagation(); answer(48 + n); });
      choices.appendChild(button);
    }
    choices.hidden = false;
  }
  function run() {
    const status = player._velmora_step();
    if (status === 0) { requestAnimationFrame(run); return; }
    if (status === 1) {
      waiting = player._velmora_wait();
      if (waiting > 0) showChoices(waiting);
      setState('waiting');
      return;
    }
    if (status === 3) showMessage(player.UTF8ToString(player._velmora_error()));
    finish();
  }
  const keyCodes = { ' ': 32, 'Enter': 32, 'Escape': 27 };
  window.addEventListener('keydown', function (event) {
    wakeAudio();
    let code = keyCodes[event.key];
    if (/^[1-9]$/.test(event.key)) code = event.key.charCodeAt(0);
    const f = /^F([1-9])$/.exec(event.key);
    if (f) code = 111 + Number(f[1]);
    if (code === undefined) return;
    event.preventDefault();
    if (waiting === 0 && code >= 49 && code <= 57) return; // a number does not page on
    if (waiting > 0 && code >= 49 && code <= 57 && code - 48 > waiting) return;
    if (waiting > 0 && code === 32) return; // a choice wants its number
    answer(code);
  });
  screen.addEventListener('pointerdown', function (event) {
    wakeAudio();
    event.preventDefault();
    if (waiting === 0) answer(32);
  });

  async function start() {
    if (!game || !window.createVelmoraPlayer) {
      showMessage('ゲームのファイル (game.js、velmora-player.js) が読み込めませんでした。');
      finish();
      return;
    }
    document.title = game.title || document.title;
    player = await createVelmoraPlayer({ host: host });
    player._velmora_init(hook ? 0 : 1);
    for (const file of game.files || []) {
      const bytes = file.bytes = await inflate(file.data);
      withBytes([utf8.encode(file.name), bytes], function (n, b) { player._velmora_add_file(n, b, bytes.length); });
    }
    for (const file of game.files || [])
      if (file.kind === 'picture') await decodePicture(file);
    if (!hook) loadSaves();
    const script = await inflate(game.script), map = await inflate(game.lines);
    withBytes([script, map], function (s, m) { player._velmora_load(s, script.length, m, map.length); });
    if (hook) { playHook(); return; }
    player._velmora_start();
    setState('running');
    screen.focus();
    requestAnimationFrame(run);
  }
  start().catch(function (e) { showMessage('ゲームを動かせませんでした: ' + e.message); finish(); });
})();
