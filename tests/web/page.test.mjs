// The page around the game: where the canvas goes on screens of any shape and density,
// what a slow download shows, and what a browser that cannot run the game shows instead.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  compareShots, gameFrames, launchBrowser, openGame, openPage, playHeadless, serveSite, site, traceLength, waitGame,
  waitTrace,
} from './harness.mjs';

let server, browser;

before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// The canvas's pixels and its place on the page in CSS pixels.
const canvasOf = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { pixels: [c.width, c.height], box: [r.left, r.top, r.width, r.height] };
});

const shownSince = async (page, frames) => {
  const now = await page.evaluate(() => window.makeover.shown);
  await page.waitForFunction((n) => window.makeover.shown >= n, {}, now + frames);
};

test('the canvas is a centred 3:4 picture with bars in whole screen pixels, refitted as the page turns', async () => {
  const { page } = await openGame(browser, server.url, { width: 1024, height: 768 });
  assert.deepEqual(await canvasOf(page), { pixels: [576, 768], box: [224, 0, 576, 768] });

  // Denser than the art: the frame has the art's pixels, and the browser scales it up.
  await page.setViewport({ width: 400, height: 700, deviceScaleFactor: 2, hasTouch: true });
  await shownSince(page, 3);
  assert.deepEqual(await canvasOf(page), { pixels: [768, 1024], box: [0.5, 84, 399, 532] });

  // Dragging a finger over the bars neither scrolls nor zooms the page.
  await page.touchscreen.touchStart(200, 40);
  await page.touchscreen.touchMove(200, 300);
  await page.touchscreen.touchEnd();
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);
  await page.close();
});

test('on a phone the frame has the art\'s pixels, or the screen\'s with ?density=full, and touches land where they show', async () => {
  const phone = { width: 390, height: 844, ratio: 3 };
  const { page } = await openGame(browser, server.url, phone);
  assert.deepEqual(await canvasOf(page), { pixels: [768, 1024], box: [0, 162, 390, 520] });
  // The sound button, at (707, 61) on the design grid, once the main menu is in.
  await waitTrace(page, /^scene HelloWorld/);
  await waitGame(page, 1.2);
  const at = await traceLength(page);
  await page.touchscreen.tap((707 * 390) / 768, 162 + 520 - (61 * 520) / 1024);
  await waitTrace(page, /^audio setMusicVolume 0\.0$/, at);
  await page.close();

  const full = await openGame(browser, `${server.url}?density=full`, phone);
  assert.deepEqual(await canvasOf(full.page), { pixels: [1170, 1560], box: [0, 162, 390, 520] });
  await full.page.close();
});

// The frame goes to the canvas through WebGL 2 where the browser has it, else through the
// 2D canvas; either way the loading screen's portrait must be the driver's.
test('with WebGL 2 or without it, the canvas shows the driver\'s picture', async () => {
  const work = mkdtempSync(path.join(tmpdir(), 'makeover-page-test-'));
  try {
    playHeadless(`wait 2\nshot ${work}/loading.png\n`);
    const expected = readFileSync(`${work}/loading.png`);
    const portrait = { x: 240, y: 30, width: 290, height: 310 };
    const withoutWebGl2 = (p) => p.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    for (const [way, prepare] of [['WebGL 2', null], ['the 2D canvas', withoutWebGl2]]) {
      const { page } = await openPage(browser, server.url, undefined, prepare);
      await page.waitForFunction(() => window.makeover.ready && window.makeover.shown > 2);
      await waitGame(page, 2 - (await gameFrames(page)) / 60);
      const drawnIn2d = await page.evaluate(() => document.getElementById('canvas').getContext('2d') !== null);
      assert.equal(drawnIn2d, !!prepare, `drawn through ${way}`);
      const same = await compareShots(page, await (await page.$('#canvas')).screenshot(), expected, portrait);
      assert.ok(same.mean < 4 && same.far < 0.02, `through ${way} the page shows the driver's portrait (${JSON.stringify(same)})`);
      await page.close();
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

// Runs in the page before its scripts: every report of the game's, with whether it came
// from within an animation frame, and when.
function watchTasks() {
  window.reportsSeen = [];
  let inFrame = false;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((t) => {
    inFrame = true;
    try {
      callback(t);
    } finally {
      inFrame = false;
    }
  });
  const seen = window.reportsSeen;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    set(module) {
      const { onFrame } = module;
      module.onFrame = (frames, pixels, ...rest) => {
        seen.push({ frames, pixels, inFrame, at: performance.now() });
        onFrame(frames, pixels, ...rest);
      };
      Object.defineProperty(window, 'Module', { value: module, writable: true, configurable: true });
    },
  });
}

test('game frames run one a task apart from the animation frames, and after stalls the game keeps time', async () => {
  const { page } = await openPage(browser, server.url, undefined, (p) => p.evaluateOnNewDocument(watchTasks));
  await page.waitForFunction(() => window.makeover.ready && window.makeover.shown > 2);
  const from = await page.evaluate(() => window.reportsSeen.length);
  // Ten stalls of two or three game frames each, a quarter of a second apart.
  for (let i = 0; i < 10; ++i) {
    await page.evaluate(() => {
      const until = performance.now() + 40;
      while (performance.now() < until) {}
    });
    await new Promise((r) => setTimeout(r, 250));
  }
  const reports = (await page.evaluate(() => window.reportsSeen)).slice(from);
  // The game frames run after the first report, against the wall time since it: ten stalls'
  // frames lost or doubled would be 20 or more.
  const frames = reports.slice(1).reduce((n, r) => n + r.frames, 0);
  const seconds = (reports.at(-1).at - reports[0].at) / 1000;
  assert.ok(Math.abs(frames - seconds * 60) <= 3, `${frames} game frames in ${seconds.toFixed(2)} s`);
  assert.ok(reports.every((r) => (r.inFrame ? r.frames === 0 : r.frames === 1 && !r.pixels)),
            'each game frame runs in a task of its own, the canvas is drawn in animation frames');
  await page.close();
});

// Bulk memory hidden as an older browser would: it rejects the loader's probe module.
const unfitBrowsers = [
  { name: 'without WebAssembly', hide: () => { delete window.WebAssembly; }, reason: /no WebAssembly/ },
  { name: 'without bulk memory', hide: () => { WebAssembly.validate = () => false; }, reason: /WebAssembly is too old/ },
];

for (const b of unfitBrowsers) {
  test(`a browser ${b.name} is told so instead of a blank page`, async () => {
    const { page, seen } = await openPage(browser, server.url, undefined, (p) => p.evaluateOnNewDocument(b.hide));
    await page.waitForFunction(() => window.makeover.failed);
    const message = await page.$eval('#message', (m) => m.textContent);
    assert.match(message, /^This browser cannot run the game: /);
    assert.match(message, b.reason);
    assert.ok(!seen.requests.some((r) => r.endsWith('/makeover.wasm')), 'nothing of the game is downloaded');
    await page.close();
  });
}

test('a download that fails is told so instead of a blank page', async () => {
  const { page } = await openPage(browser, server.url, undefined, async (p) => {
    // The download itself, not the copy the service worker kept at an earlier test's visit.
    await p.setBypassServiceWorker(true);
    await p.setRequestInterception(true);
    p.on('request', (r) => (r.url().endsWith('/makeover.data') ? r.respond({ status: 404, body: '' }) : r.continue()));
  });
  await page.waitForFunction(() => window.makeover.failed);
  const shown = await page.evaluate(() => ({
    message: document.getElementById('message').textContent,
    status: !document.getElementById('status').hidden,
  }));
  assert.match(shown.message, /could not be loaded: makeover\.data answered 404/);
  assert.ok(shown.status);
  await page.close();
});

// Runs in the page before its scripts: every change of the progress bar, of the message
// beside it (each piece of a download) and of the box they stand in, as { value (null while
// indefinite), shown, ready }.
function watchProgress() {
  window.progressSeen = [];
  document.addEventListener('DOMContentLoaded', () => {
    const bar = document.getElementById('progress');
    const status = document.getElementById('status');
    const note = () => {
      const box = bar.getBoundingClientRect();
      window.progressSeen.push({
        value: bar.hasAttribute('value') ? bar.value : null,
        shown: !status.hidden && box.width > 0 && box.height > 0,
        ready: window.makeover.ready,
      });
    };
    new MutationObserver(note).observe(bar, { attributes: true });
    new MutationObserver(note).observe(status, { attributes: true });
    new MutationObserver(note).observe(document.getElementById('message'), { childList: true, characterData: true });
  });
}

// The site with other sizes than the build wrote beside its files: none, as an older site
// had, or 'stale' ones, half of each file's, as an older build's would be.
function siteWithSizes(sizes) {
  const dir = mkdtempSync(path.join(tmpdir(), 'makeover-site-'));
  cpSync(site, dir, { recursive: true, filter: (from) => path.basename(from) !== 'sizes.json' });
  if (sizes === 'stale') {
    const written = JSON.parse(readFileSync(path.join(site, 'sizes.json'), 'utf8'));
    for (const name of Object.keys(written)) written[name] = Math.floor(written[name] / 2);
    writeFileSync(path.join(dir, 'sizes.json'), JSON.stringify(written));
  }
  return dir;
}

// Over about 3 MB a second the site takes two or three seconds to come: from a host that
// tells each file's length (the sizes the build wrote left out, so the lengths alone count),
// from one that compresses them (no length, but those sizes), and from a compressing one
// with a site that has no sizes, and from one whose sizes are too small (more comes than
// they tell).
const slowDownloads = [
  { name: 'with lengths', gzip: false, sizes: 'none', rises: true },
  { name: 'compressed', gzip: true, sizes: 'written', rises: true },
  { name: 'compressed, without the sizes', gzip: true, sizes: 'none', rises: false },
  { name: 'compressed, with stale sizes', gzip: true, sizes: 'stale', rises: true },
];

for (const c of slowDownloads) {
  const bar = c.rises ? 'the bar rises' : 'an indefinite bar fills at the end';
  test(`a slow download ${c.name}: ${bar}, in sight while it lasts, and goes when the game starts`, async () => {
    const dir = c.sizes === 'written' ? site : siteWithSizes(c.sizes);
    const host = await serveSite({ gzip: c.gzip, dir });
    try {
      await watchSlowDownload(host, c);
    } finally {
      host.stop();
      if (dir !== site) rmSync(dir, { recursive: true, force: true });
    }
  });
}

async function watchSlowDownload(host, c) {
  const answers = [], missing = [];
  const { page, seen } = await openPage(browser, host.url, undefined, async (p) => {
    await p.emulateNetworkConditions({ download: 3e6, upload: 3e6, latency: 20 });
    await p.evaluateOnNewDocument(watchProgress);
    p.on('response', (r) => {
      if (r.status() === 404) missing.push(new URL(r.url()).pathname);
      if (!/makeover\.(wasm|data)$/.test(r.url())) return;
      answers.push({ encoding: r.headers()['content-encoding'] ?? null, length: 'content-length' in r.headers() });
    });
  });
  await page.waitForFunction(() => window.makeover.failed || (window.makeover.ready && window.makeover.shown > 0),
                             { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.makeover.failed), null);
  const told = c.gzip ? { encoding: 'gzip', length: false } : { encoding: null, length: true };
  assert.deepEqual(answers, [told, told], 'the host compresses, or tells the lengths');

  const changes = await page.evaluate(() => window.progressSeen);
  const loading = changes.filter((ch) => !ch.ready);
  const values = loading.map((ch) => ch.value).filter((v) => v !== null);
  assert.ok(loading.every((ch) => ch.shown), 'the bar is in sight while the files come');
  assert.equal(values.at(-1), 1, 'the bar is full once both files are in');
  if (c.rises) {
    assert.ok(values[0] < 0.25, `the bar starts low (${values.slice(0, 3)})`);
    for (let i = 1; i < values.length; ++i) {
      assert.ok(values[i] >= values[i - 1] && values[i] - values[i - 1] < 0.25,
                `the bar rises step by step (${values[i - 1]} to ${values[i]})`);
    }
    assert.ok(loading.findIndex((ch) => ch.value !== null) === loading.findLastIndex((ch) => ch.value === null) + 1,
              'once the sizes are known the bar stays definite');
  } else {
    assert.ok(loading.filter((ch) => ch.value === null).length > 10, 'the bar is indefinite while the files come');
    assert.ok(values.every((v) => v === 1), `the bar fills only once both are in (${values.slice(0, 3)})`);
  }
  assert.deepEqual(changes.at(-1), { value: 1, shown: false, ready: true }, 'the bar goes when the game starts');
  // Without the sizes, sizes.json is the one file missing, asked for once: the browser's
  // note of that 404 is the one error.
  assert.deepEqual(missing, c.sizes === 'none' ? ['/sizes.json'] : []);
  assert.deepEqual(seen.errors.filter((e) => !/status of 404/.test(e)), []);
  assert.equal(seen.errors.length, missing.length);
  await page.close();
}
