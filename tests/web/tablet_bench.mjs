// The page as a tablet sees it: chromium at a tablet's viewport and pixel ratio (768 x 1024
// at 2, and a phone's 390 x 844 at 3), with the processor slowed four times (a stand-in for
// a tablet's) and at full speed beside it, plays the tour's route (scripts/tour) by touch
// and prints per screen what the frames cost. Given several sites (the site before a change
// and after it), it plays each in turn on every stand-in and prints the later ones' figures
// as ratios to the first's and, from the third on, to the one before. Asserts nothing.
//
//   node tests/web/tablet_bench.mjs [--parts 00,20] [--stands tablet,phone] [--slowdowns 4,1] [--tasks N] [SITE ...]
//     SITE: a folder from scripts/web --out (default: the site of the browser tests)
//     --parts: only those files of scripts/tour (by their number), in order; default all
//     --stands, --slowdowns: only those stand-ins and slowdowns; default all
//     --tasks: how many of the longest tasks to break down; default 8
//     --canvas 2d: WebGL 2 hidden from the page, which then draws through the 2D canvas
//     --trace DIR: records a chromium trace of each play there and prints what filled the long
//       tasks after the first title frame, by the browser's events (their own time)
//   The tour's taps are placed by the release build's headless driver (MAKEOVER_DRIVER).
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { design, launchBrowser, playHeadless, root, serveSite, site as defaultSite } from './harness.mjs';
import { printTrace, readTrace, traceCategories } from './trace_tasks.mjs';

const stands = [
  { key: 'tablet', name: 'tablet 768x1024 @2', width: 768, height: 1024, ratio: 2 },
  { key: 'phone', name: 'phone 390x844 @3', width: 390, height: 844, ratio: 3 },
];
const frameBudget = 1000 / 60;
const longTask = 50;

function options() {
  const args = process.argv.slice(2);
  let parts = null;
  const sites = [];
  const only = {};
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--parts') parts = (args[++i] ?? '').split(',').filter(Boolean);
    else if (args[i] === '--stands') only.stands = (args[++i] ?? '').split(',');
    else if (args[i] === '--slowdowns') only.slowdowns = (args[++i] ?? '').split(',').map(Number);
    else if (args[i] === '--tasks') only.tasks = Number(args[++i]);
    else if (args[i] === '--canvas') only.canvas = args[++i];
    else if (args[i] === '--trace') only.trace = path.resolve(args[++i] ?? '.');
    else if (args[i].startsWith('-')) throw new Error(`unknown option ${args[i]}`);
    else sites.push(path.resolve(args[i]));
  }
  return { parts, sites: sites.length ? sites : [defaultSite],
           stands: stands.filter((s) => !only.stands || only.stands.includes(s.key)),
           slowdowns: only.slowdowns ?? [4, 1], tasks: only.tasks ?? 8, trace: only.trace,
           canvas: only.canvas ?? 'webgl2' };
}

// The tour's commands, the ones that drive the game: shots, state and the like are left out.
function tourCommands(parts) {
  const folder = path.join(root, 'scripts/tour');
  const files = readdirSync(folder).filter((f) => f.endsWith('.txt')).sort()
    .filter((f) => !parts || parts.some((p) => f.startsWith(p)));
  if (!files.length) throw new Error(`no tour files for --parts ${parts}`);
  return files.flatMap((f) => readFileSync(path.join(folder, f), 'utf8').split('\n'))
    .map((l) => l.trim()).filter((l) => l && !l.startsWith('#'))
    .filter((l) => !/^(shot|state|tree|memory|frames)\b/.test(l));
}

// The route as touch phases in design points (y up) and waits in game seconds. Each node
// tapped is placed where the headless driver finds it at that moment of the same play.
function plan(commands) {
  const script = [];
  for (const c of commands) {
    if (c.startsWith('tapnode ')) script.push('frames', `tree ${c.slice(8)}`);
    script.push(c);
  }
  // The album shows the pictures the camera kept on the way.
  const pictures = mkdtempSync(path.join(tmpdir(), 'makeover-tablet-'));
  let out;
  try {
    out = playHeadless(script.join('\n') + '\n', design, ['--pictures', pictures]);
  } finally {
    rmSync(pictures, { recursive: true, force: true });
  }
  const trees = out.split('\n').reduce((list, line) => {
    if (/^\[[\d.]+\] frames /.test(line)) list.push([]);
    else if (list.length && / node /.test(line)) list.at(-1).push(line);
    return list;
  }, []);
  const steps = [];
  const phase = (kind, x, y) => steps.push({ touch: kind, x: Number(x), y: Number(y) });
  let tapped = 0;
  for (const c of commands) {
    const [command, ...a] = c.split(/\s+/);
    const n = a.map(Number);
    if (command === 'wait') steps.push({ wait: n[0] });
    else if (command === 'down' || command === 'move' || command === 'up') phase(command, n[0], n[1]);
    else if (command === 'tap' || command === 'tapnode') {
      let [x, y] = n;
      if (command === 'tapnode') {
        const line = trees[tapped++].find((l) => l.split(' ')[4] === a[0]);
        if (!line) throw new Error(`the driver found no node ${a[0]} to tap`);
        const [bx, by, bw, bh] = line.match(/box=([^ ]+)/)[1].split(',').map(Number);
        [x, y] = [bx + bw / 2, by + bh / 2];
      }
      phase('down', x, y);
      phase('up', x, y);
    } else if (command === 'drag') {
      const [x1, y1, x2, y2, k] = n;
      phase('down', x1, y1);
      for (let i = 1; i <= k; ++i) phase('move', x1 + ((x2 - x1) * i) / k, y1 + ((y2 - y1) * i) / k);
      phase('up', x2, y2);
    } else if (command === 'path') {
      const k = n.at(-1);
      const points = [];
      for (let i = 0; i + 1 < n.length - 1; i += 2) points.push([n[i], n[i + 1]]);
      phase('move', ...points[0]);
      for (let p = 1; p < points.length; ++p) {
        const [[x1, y1], [x2, y2]] = [points[p - 1], points[p]];
        for (let i = 1; i <= k; ++i) phase('move', x1 + ((x2 - x1) * i) / k, y1 + ((y2 - y1) * i) / k);
      }
    } else {
      throw new Error(`the tablet bench cannot play '${c}'`);
    }
  }
  return steps;
}

// Put in the page before its first script: long tasks, the scene changes with their times,
// every frame shown with what it cost and every report of game work (touches and game frames
// run, within an animation frame or apart), from the web host's reports.
function watchFrames() {
  const seen = { longTasks: [], scenes: [], frames: [], steps: [], firstTitle: null };
  window.tabletBench = seen;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) seen.longTasks.push([e.startTime, e.duration]);
  }).observe({ type: 'longtask', buffered: true });
  Object.defineProperty(window, 'Module', {
    configurable: true,
    set(module) {
      const { onTrace, onFrame } = module;
      module.onTrace = (line) => {
        if (line.startsWith('scene ')) seen.scenes.push([performance.now(), line.split(' ')[1]]);
        onTrace(line);
      };
      module.onFrame = (frames, pixels, composeMs, showMs, runMs, decoded) => {
        const now = performance.now();
        if (runMs >= 1 || pixels) seen.steps.push([now, frames, runMs, composeMs, showMs, decoded]);
        if (pixels) {
          seen.frames.push([now, composeMs, showMs]);
          if (seen.firstTitle === null && seen.scenes.at(-1)?.[1] === 'HelloWorld') {
            seen.firstTitle = now;
            console.timeStamp('first title frame');  // where a trace's long tasks start to count
          }
        }
        onFrame(frames, pixels, composeMs, showMs, runMs, decoded);
      };
      Object.defineProperty(window, 'Module', { value: module, writable: true, configurable: true });
    },
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function withoutWebGl2() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
  };
}

async function play(browser, url, stand, slowdown, steps, traceFile) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: stand.width, height: stand.height, deviceScaleFactor: stand.ratio, hasTouch: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.evaluateOnNewDocument(watchFrames);
  if (canvas === '2d') await page.evaluateOnNewDocument(withoutWebGl2);
  if (traceFile) await page.tracing.start({ path: traceFile, categories: traceCategories });
  await page.goto(url);
  await page.waitForFunction(() => window.makeover.failed || window.makeover.ready, { timeout: 180000, polling: 100 });
  const failed = await page.evaluate(() => window.makeover.failed);
  if (failed) throw new Error(`the page says: ${failed}`);
  // The tour's first wait counts from launch; after touches each counts from where the game
  // is then, as the page may have run more frames than the driver during a stroke.
  let box = null;
  const at = async (x, y) => {
    box ??= await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    });
    return [box[0] + (x * box[2]) / design.width, box[1] + box[3] - (y * box[3]) / design.height];
  };
  let gameFrames = 0, touched = false;
  const framesRun = () => page.evaluate(() => window.makeover.frames);
  for (const s of steps) {
    if (s.wait !== undefined) {
      if (touched) gameFrames = Math.max(gameFrames, await framesRun());
      touched = false;
      gameFrames += Math.round(s.wait * 60);
      await page.waitForFunction((n) => window.makeover.frames >= n, { timeout: 300000, polling: 50 }, gameFrames);
      continue;
    }
    const [x, y] = await at(s.x, s.y);
    if (s.touch === 'down') await page.touchscreen.touchStart(x, y);
    else if (s.touch === 'move') await page.touchscreen.touchMove(x, y);
    else await page.touchscreen.touchEnd();
    gameFrames += 1;
    touched = true;
    await sleep(frameBudget);
  }
  const seen = await page.evaluate(() => window.tabletBench);
  if (traceFile) await page.tracing.stop();
  await context.close();
  return seen;
}

const percentile = (sorted, p) => (sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : 0);

// Per screen (all its visits together) and for the whole play after the first title frame.
function figures(seen, tasks) {
  const screenAt = (t) => {
    let name = seen.scenes[0]?.[1] ?? '?';
    for (const [when, s] of seen.scenes) if (when <= t) name = s;
    return name;
  };
  const rows = new Map();
  const row = (name) => {
    if (!rows.has(name)) rows.set(name, { compose: [], show: [], over: 0, long: [] });
    return rows.get(name);
  };
  for (const [t, compose, show] of seen.frames) {
    const r = row(screenAt(t));
    r.compose.push(compose);
    r.show.push(show);
    if (compose + show > frameBudget) r.over++;
  }
  for (const [t, d] of seen.longTasks) if (d >= longTask) row(screenAt(t)).long.push(d);
  const after = seen.longTasks.filter(([t, d]) => d >= longTask && t >= seen.firstTitle).map(([, d]) => d);
  const all = { compose: seen.frames.map((f) => f[1]), show: seen.frames.map((f) => f[2]), long: after,
                over: seen.frames.filter((f) => f[1] + f[2] > frameBudget).length };
  const summary = (r) => {
    const c = [...r.compose].sort((a, b) => a - b), s = [...r.show].sort((a, b) => a - b);
    return { frames: c.length, over: r.over, long: r.long.length, longest: Math.max(0, ...r.long),
             compose: [percentile(c, 50), percentile(c, 99), c.at(-1) ?? 0],
             show: [percentile(s, 50), percentile(s, 99), s.at(-1) ?? 0] };
  };
  // What the longest tasks after the first title frame held: the animation frame reported
  // within one (touches and game frames run, composing, showing) and the rest, the
  // browser's own work (collecting garbage, storage, the service worker…).
  const longest = seen.longTasks.filter(([t, d]) => d >= longTask && t >= seen.firstTitle)
    .sort((a, b) => b[1] - a[1]).slice(0, tasks).map(([t, d]) => {
      const step = seen.steps.find(([at]) => at >= t && at <= t + d);
      const [, frames = 0, run = 0, compose = 0, show = 0, decoded = 0] = step ?? [];
      return { at: t, screen: screenAt(t), duration: d, frames, run, decoded, compose, show,
               rest: d - run - compose - show };
    });
  return { screens: new Map([...rows].map(([k, v]) => [k, summary(v)])), all: summary(all), title: seen.firstTitle,
           longest };
}

const num = (v, w, d = 1) => (Number.isFinite(v) ? v.toFixed(d) : '-').padStart(w);
const three = (t) => t.map((v) => v.toFixed(1)).join('/');
const header = `${'screen'.padEnd(14)} ${'frames'.padStart(6)} ${'>1/60s'.padStart(6)}  ${'compose p50/p99/max'.padStart(20)}  ${'show p50/p99/max'.padStart(17)}  ${'long'.padStart(4)} ${'longest'.padStart(7)}`;
function printFigures(f) {
  console.log(header);
  const line = (name, r) => console.log(`${name.padEnd(14)} ${String(r.frames).padStart(6)} ${String(r.over).padStart(6)}  ${three(r.compose).padStart(20)}  ${three(r.show).padStart(17)}  ${String(r.long).padStart(4)} ${num(r.longest, 7, 0)}`);
  for (const [name, r] of f.screens) line(name, r);
  line('all*', f.all);
  console.log(`first title frame ${(f.title / 1000).toFixed(2)} s after navigation; * long tasks after it`);
  if (!f.longest.length) return;
  console.log(`longest tasks after it, ms: ${'at s'.padStart(7)} ${'screen'.padEnd(14)} ${'task'.padStart(6)} ${'frames'.padStart(6)} ${'run'.padStart(6)} ${'decoded'.padStart(7)} ${'compose'.padStart(7)} ${'show'.padStart(6)} ${'rest'.padStart(6)}`);
  for (const l of f.longest) {
    console.log(`${''.padEnd(25)} ${num(l.at / 1000, 7, 2)} ${l.screen.padEnd(14)} ${num(l.duration, 6, 0)} ${String(l.frames).padStart(6)} ${num(l.run, 6)} ${String(l.decoded).padStart(7)} ${num(l.compose, 7)} ${num(l.show, 6)} ${num(l.rest, 6)}`);
  }
}

// Later / first, per figure: under 1 is better.
function printRatios(f, base) {
  const ratio = (a, b) => (b === 0 ? (a === 0 ? '=' : 'new') : (a / b).toFixed(2));
  console.log(`${'screen'.padEnd(14)} ${'frames'.padStart(6)} ${'>1/60s'.padStart(6)}  ${'compose p50/p99/max'.padStart(20)}  ${'show p50/p99/max'.padStart(17)}  ${'long'.padStart(4)} ${'longest'.padStart(7)}`);
  const line = (name, r, b) => {
    if (!b) return console.log(`${name.padEnd(14)} (not in the first site's play)`);
    const t = (x, y) => x.map((v, i) => ratio(v, y[i])).join('/');
    console.log(`${name.padEnd(14)} ${ratio(r.frames, b.frames).padStart(6)} ${ratio(r.over, b.over).padStart(6)}  ${t(r.compose, b.compose).padStart(20)}  ${t(r.show, b.show).padStart(17)}  ${ratio(r.long, b.long).padStart(4)} ${ratio(r.longest, b.longest).padStart(7)}`);
  };
  for (const [name, r] of f.screens) line(name, r, base.screens.get(name));
  line('all*', f.all, base.all);
  console.log(`first title frame: ${ratio(f.title, base.title)}`);
}

const { parts, sites, stands: standsRun, slowdowns, tasks, trace, canvas } = options();
if (canvas !== 'webgl2' && canvas !== '2d') throw new Error(`--canvas takes 2d, not ${canvas}`);
if (trace) mkdirSync(trace, { recursive: true });
const steps = plan(tourCommands(parts));
const servers = [];
const browser = await launchBrowser();
try {
  for (const dir of sites) servers.push(await serveSite({ dir }));
  for (const stand of standsRun) {
    for (const slowdown of slowdowns) {
      const results = [];
      for (let i = 0; i < sites.length; ++i) {
        const started = Date.now();
        const traceFile = trace && path.join(trace, `${stand.key}-${slowdown}x-${i}-${path.basename(sites[i])}.json`);
        results.push(figures(await play(browser, servers[i].url, stand, slowdown, steps, traceFile), tasks));
        console.log(`\n== ${stand.name}, processor slowed ${slowdown}x: ${sites[i]} (played in ${((Date.now() - started) / 1000).toFixed(0)} s)`);
        printFigures(results[i]);
        if (traceFile) printTrace(readTrace(traceFile), traceFile);
      }
      // Each later site beside the first, and beside the one before it (before, main, after).
      const pairs = sites.flatMap((_, i) => (i === 0 ? [] : i === 1 ? [[1, 0]] : [[i, 0], [i, i - 1]]));
      for (const [i, j] of pairs) {
        console.log(`\n== ${stand.name}, processor slowed ${slowdown}x: ratios ${path.basename(sites[i])} / ${path.basename(sites[j])}`);
        printRatios(results[i], results[j]);
      }
    }
  }
} finally {
  await browser.close();
  for (const s of servers) s.stop();
}
