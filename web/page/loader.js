// Brings the game into the page: downloads makeover.wasm and makeover.data with a progress
// bar, then starts makeover.js on them. Says so plainly when the browser has no WebAssembly
// or a download fails, rather than leaving a blank page. Everything comes from this folder.
// Once the game runs, the service worker keeps the site for offline play and the browser
// is asked to keep the album's pictures.
(function () {
  'use strict';
  // SDL cancels every touch event it takes, a touchcancel too, which no page can cancel
  // and which the browser then reports as an error. An event that cannot be cancelled is
  // not asked to be.
  const preventDefault = Event.prototype.preventDefault;
  Event.prototype.preventDefault = function () {
    if (this.cancelable) preventDefault.call(this);
  };

  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const bar = document.getElementById('progress');

  function fail(text) {
    status.hidden = false;
    status.classList.add('failed');
    message.textContent = text;
    window.makeover.failed = text;
  }

  // What the game reports as it runs, for whoever looks (the browser tests do): its event
  // lines as the headless driver prints them (its log lines too), the game frames run, the
  // frames that changed the canvas and what the last ones cost ([compose ms, show ms,
  // pixels composed]).
  const traceLimit = 5000, costLimit = 600;
  // Whether the browser keeps the pictures however short of room it is: null until it says.
  window.makeover = { trace: [], frames: 0, shown: 0, costs: [], ready: false, failed: null, persisted: null };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run the game: it has no WebAssembly. An up-to-date browser can.');
    return;
  }
  // The game is built with bulk memory (memory.copy and memory.fill): a browser before it
  // would fail to compile the download. A function doing memory.fill(0, 0, 0) tells.
  const bulkMemory = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,              // header
    0x01, 0x04, 0x01, 0x60, 0x00, 0x00,                          // a type: () -> ()
    0x03, 0x02, 0x01, 0x00,                                      // a function of it
    0x05, 0x03, 0x01, 0x00, 0x00,                                // a memory of no pages
    0x0a, 0x0d, 0x01, 0x0b, 0x00,                                // its code, no locals:
    0x41, 0x00, 0x41, 0x00, 0x41, 0x00, 0xfc, 0x0b, 0x00, 0x0b,  // i32.const 0 ×3, memory.fill
  ]);
  if (typeof WebAssembly.validate !== 'function' || !WebAssembly.validate(bulkMemory)) {
    fail('This browser cannot run the game: its WebAssembly is too old. An up-to-date browser can.');
    return;
  }

  // Each file's bytes as they come, and its size: from the response's length, else from
  // sizes.json, which the build writes beside the files. A host that compresses them sends
  // no length; without either the bar can only say that something comes.
  const downloads = { 'makeover.wasm': { got: 0, size: 0, written: 0 },
                      'makeover.data': { got: 0, size: 0, written: 0 } };
  function showProgress() {
    if (window.makeover.failed) return;  // the other download goes on; the message stays
    let got = 0, size = 0, known = true;
    for (const d of Object.values(downloads)) {
      const told = d.size || d.written;
      got += d.got;
      // More than told may come (a stale sizes.json): the bar must not fall back at the end.
      size += Math.max(told, d.got);
      known = known && told > 0;
    }
    if (known) bar.value = Math.min(1, got / size);
    else bar.removeAttribute('value');
    message.textContent = 'Loading… ' + Math.round(got / 1e6 * 10) / 10 + ' MB';
  }

  // A site without the file (or with one that makes no sense) keeps the indefinite bar.
  async function readWrittenSizes() {
    try {
      const response = await fetch('sizes.json', { cache: 'no-cache' });
      if (!response.ok) return;
      const sizes = await response.json();
      for (const [name, d] of Object.entries(downloads)) {
        const size = Number(sizes[name]);
        if (Number.isSafeInteger(size) && size > 0) d.written = size;
      }
      showProgress();
    } catch (e) {
      // no sizes: the lengths alone, if the host sends them
    }
  }

  // The whole file as an ArrayBuffer, counting the bytes as they come.
  async function download(name) {
    let response;
    try {
      response = await fetch(name, { cache: 'no-cache' });
    } catch (e) {
      throw new Error('could not reach ' + name);
    }
    if (!response.ok) throw new Error(name + ' answered ' + response.status + ' ' + response.statusText);
    const d = downloads[name];
    const encoded = response.headers.get('Content-Encoding');
    d.size = encoded && encoded !== 'identity' ? 0 : Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      d.got = d.size = whole.byteLength;
      showProgress();
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      d.got += value.length;
      showProgress();
    }
    const whole = new Uint8Array(d.got);
    let at = 0;
    for (const c of chunks) {
      whole.set(c, at);
      at += c.length;
    }
    d.size = d.got;
    showProgress();
    return whole.buffer;
  }

  // Only a secure page (https, or this machine's own address) has service workers.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('offline: the site cannot be kept for offline play: ' + e.message);
    });
  }

  // The album lives in the browser's storage (IndexedDB), which a browser short of room
  // may clear unless told the site's data is to stay.
  function keepPictures() {
    const storage = navigator.storage;
    if (!storage || typeof storage.persist !== 'function') return;
    storage.persisted()
      .then(function (kept) { return kept || storage.persist(); })
      .then(function (kept) { window.makeover.persisted = kept; },
            function (e) { console.warn('pictures: cannot ask to keep them: ' + e.message); });
  }

  function trace(line) {
    const t = window.makeover.trace;
    t.push(line);
    if (t.length > traceLimit) t.splice(0, t.length - traceLimit);
  }

  function start(wasm, data) {
    window.Module = {
      canvas: document.getElementById('canvas'),
      wasmBinary: wasm,
      getPreloadedPackage: function (name) { return name.endsWith('makeover.data') ? data : null; },
      print: function (line) {
        console.log(line);
        trace('log ' + line);
      },
      printErr: function (line) { console.warn(line); },
      onTrace: trace,
      onFrame: function (frames, pixels, composeMs, showMs) {
        const m = window.makeover;
        m.frames += frames;
        if (!pixels) return;
        m.shown++;
        m.costs.push([composeMs, showMs, pixels]);
        if (m.costs.length > costLimit) m.costs.splice(0, m.costs.length - costLimit);
      },
      onRuntimeInitialized: function () {
        status.hidden = true;
        window.makeover.ready = true;
        keepForOffline();
        keepPictures();
      },
      onAbort: function (what) { fail('The game stopped with an error (' + what + '). Reloading the page starts it again.'); },
    };
    const script = document.createElement('script');
    script.src = 'makeover.js';
    script.onerror = function () { fail('The game could not be loaded (makeover.js is missing). Reloading the page may help.'); };
    document.body.appendChild(script);
  }

  showProgress();
  readWrittenSizes();
  Promise.all([download('makeover.wasm'), download('makeover.data')])
    .then(function (files) { start(files[0], files[1]); })
    .catch(function (e) { fail('The game could not be loaded: ' + e.message + '. Check the connection and reload the page.'); });
})();
