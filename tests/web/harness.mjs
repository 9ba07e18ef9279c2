// What the browser tests and the speed measurement share: the site served on this
// machine, Debian's chromium driven headless, and the game in the page watched through
// what the web host reports (window.makeover: trace lines, frames run and their cost).
import { spawn, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.resolve(process.env.MAKEOVER_WEB_SITE ?? path.join(root, 'build/web/site'));
export const design = { width: 768, height: 1024 };

// Serves the site (or another folder) on a free port of 127.0.0.1, with `gzip` compressed
// as many web hosts serve it, on `port` if given (and free); resolves to { url, lines,
// alive, stop }: what it printed so far, whether it still runs. The tests ask it only at
// 127.0.0.1, whatever other addresses it serves on.
export async function serveSite({ gzip = false, dir = site, port = 0, options = [] } = {}) {
  if (!existsSync(path.join(dir, 'index.html'))) throw new Error(`no site in ${dir}: run scripts/web --out first`);
  const server = spawn(process.execPath,
                       [path.join(root, 'web/serve.mjs'), dir, String(port), ...(gzip ? ['--gzip'] : []), ...options],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = [];
  const url = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error(`the server ended at once (${code})`)));
    createInterface({ input: server.stdout }).on('line', (line) => {
      if (lines.push(line) === 1) resolve(line);
    });
  });
  const ended = new Promise((resolve) => server.once('exit', resolve));
  return {
    url,
    lines,
    alive: () => server.exitCode === null && server.signalCode === null,
    stop: () => { server.kill(); return ended; },
  };
}

function chromiumPath() {
  const given = process.env.CHROMIUM;
  if (given) return given;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  throw new Error('no chromium on PATH (apt-get install chromium), nor CHROMIUM=/path/to/it');
}

export async function launchBrowser() {
  const args = [
    // Nothing but the page's own requests: no updates, sync, reports or first-run chatter.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--disable-domain-reliability',
    '--disable-client-side-phishing-detection', '--no-first-run', '--no-default-browser-check',
    '--metrics-recording-only', '--no-pings',
  ];
  // Chromium's sandbox cannot start as root (CI runs as root); anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

// Headless chromium lets any page play sound, as if the user had always just tapped. A
// tablet's browser starts an audio context suspended and resumes it only shortly after a
// gesture (a touch lifted, a mouse button or key pressed; not a touch begun). This makes
// the page's AudioContext behave so.
function soundOnlyAfterAGesture() {
  let activeUntil = 0;
  for (const gesture of ['touchend', 'mousedown', 'pointerup', 'keydown', 'click']) {
    window.addEventListener(gesture, (e) => { if (e.isTrusted) activeUntil = performance.now() + 5000; }, true);
  }
  const active = () => performance.now() < activeUntil;
  const Browsers = window.AudioContext;
  window.AudioContext = class extends Browsers {
    constructor(...options) {
      super(...options);
      if (!active()) super.suspend();
    }
    resume() {
      return active() ? super.resume() : Promise.resolve();
    }
  };
}

// Opens the site in a new tab of the given size (CSS pixels, `ratio` device pixels each),
// `prepare` run in it before its first script. Everything the page asks for and every
// console error is kept.
export async function openPage(browser, url, { width, height, ratio = 1 } = design, prepare = null) {
  const page = await browser.newPage();
  const seen = { requests: [], errors: [] };
  page.on('request', (r) => seen.requests.push(r.url()));
  page.on('console', (m) => { if (m.type() === 'error') seen.errors.push(m.text()); });
  page.on('pageerror', (e) => seen.errors.push(String(e)));
  page.on('requestfailed', (r) => seen.errors.push(`request failed: ${r.url()}`));
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: true });
  await page.evaluateOnNewDocument(soundOnlyAfterAGesture);
  if (prepare) await prepare(page);
  await page.goto(url);
  return { page, seen };
}

// As openPage, and waits until the game draws.
export async function openGame(browser, url, size = design) {
  const opened = await openPage(browser, url, size);
  const { page } = opened;
  await page.waitForFunction(() => window.makeover.failed || (window.makeover.ready && window.makeover.shown > 2),
                             { timeout: 60000 });
  const failed = await page.evaluate(() => window.makeover.failed);
  if (failed) throw new Error(`the page says: ${failed}`);
  return opened;
}

// Game time in the page, in frames of 1/60 s.
export const gameFrames = (page) => page.evaluate(() => window.makeover.frames);

// Waits until the game has run that many more seconds of its own time.
export async function waitGame(page, seconds) {
  const until = (await gameFrames(page)) + Math.round(seconds * 60);
  await page.waitForFunction((n) => window.makeover.frames >= n, { timeout: 120000, polling: 50 }, until);
}

// Waits for a trace line (as the headless driver prints them, without the time) matching
// `pattern` after the first `from` lines; returns the index past it.
export async function waitTrace(page, pattern, from = 0) {
  const handle = await page.waitForFunction(
    (source, flags, start) => {
      const re = new RegExp(source, flags);
      const t = window.makeover.trace;
      for (let i = start; i < t.length; ++i) if (re.test(t[i])) return i + 1;
      return 0;
    },
    { timeout: 120000, polling: 50 }, pattern.source, pattern.flags, from);
  return handle.jsonValue();
}

export const traceLength = (page) => page.evaluate(() => window.makeover.trace.length);

// Hides the page behind another tab until the game has paused its music, and shows it
// again until the music resumes.
export async function hideAndShow(browser, page) {
  const at = await traceLength(page);
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden, { timeout: 10000 });
  const paused = await waitTrace(page, /^audio pauseMusic$/, at);
  await page.bringToFront();
  await waitTrace(page, /^audio resumeMusic$/, paused);
  await other.close();
}

// A design-grid point (y up) as a point of the page, for a canvas filling it.
export function onPage(x, y, size = design) {
  return { x: (x * size.width) / design.width, y: size.height - (y * size.height) / design.height };
}

// The native headless driver (the release build's), for what the page is compared with.
export const driver = path.resolve(process.env.MAKEOVER_DRIVER ?? path.join(root, 'build/release/makeover'));

// Plays a script on the headless driver, with more of its options if given; returns its
// standard output.
export function playHeadless(script, size = design, options = []) {
  const run = spawnSync(driver, ['--headless', '--size', `${size.width}x${size.height}`, ...options],
                        { input: script, encoding: 'utf8', maxBuffer: 64 << 20 });
  if (run.status !== 0) throw new Error(`the driver failed (${run.status}): ${run.stderr}`);
  return run.stdout;
}

// From the title to the spa with tool 1 in hand, by touch and by mouse: each step a wait in
// game seconds, then the node touched (the first wait counts from the start).
export const toTheSpa = [
  { wait: 11.2, node: 'playButton', by: 'touch' },
  { wait: 11.5, node: 'activityNames[1]', by: 'mouse' },
  { wait: 2.2, node: 'characterNames[1]', by: 'touch' },
  { wait: 2.2, node: 'toolButtons[1]', by: 'mouse' },
];

// The driver's script lines of those steps, printing where each node is.
export const toTheSpaLines = () => toTheSpa.flatMap((s) => [`wait ${s.wait}`, `tree ${s.node}`, `tapnode ${s.node}`]);

// Touches a node where the driver's `tree` printout puts it.
export async function touchNode(page, treeOutput, name, by = 'touch') {
  const at = nodeCentre(treeOutput, name);
  if (by === 'mouse') await page.mouse.click(at.x, at.y);
  else await page.touchscreen.tap(at.x, at.y);
}

// Plays the steps from `from` on in the page, the driver's printout of toTheSpaLines()
// telling where; resolves once the spa is in.
export async function playToTheSpa(page, treeOutput, from = 0) {
  for (const [i, s] of toTheSpa.entries()) {
    if (i < from) continue;
    await waitGame(page, i === 0 ? s.wait - (await gameFrames(page)) / 60 : s.wait);
    await touchNode(page, treeOutput, s.node, s.by);
  }
  await waitTrace(page, /^scene SpaView/);
}

// The centre of the box of the first node named `name` in a `tree NAME` printout, as a
// page point.
export function nodeCentre(treeOutput, name, size = design) {
  const line = treeOutput.split('\n').find((l) => l.includes(` node `) && l.split(' ')[4] === name);
  if (!line) throw new Error(`no node ${name} in the driver's tree`);
  const [x, y, w, h] = line.match(/box=([^ ]+)/)[1].split(',').map(Number);
  return { x: x + w / 2, y: size.height - (y + h / 2) };
}

// Mean difference per channel over `region` (page pixels), and the share of pixels off by
// a lot, of two PNGs of the same size, decoded by the browser itself.
export async function compareShots(page, pngA, pngB, region) {
  return page.evaluate(async (a, b, r) => {
    const pixels = async (base64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + base64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(r.x, r.y, r.width, r.height).data;
    };
    const [pa, pb] = [await pixels(a), await pixels(b)];
    let sum = 0, far = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(pa[i + k] - pb[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) ++far;
    }
    const n = pa.length / 4;
    return { mean: sum / (3 * n), far: far / n };
  }, pngA.toString('base64'), pngB.toString('base64'), region);
}
