// What a composed frame of each screen costs in chromium, timed in the page, beside the
// native release build's (bench/screen_frame_bench) in the same run. Both play the routes of
// bench/screen_routes.txt, composing every frame whole, both ways: one frame each 1/60 s
// (the page once per animation frame; native screen_paced), and frame after frame, whose
// pictures stay in the processor's caches (the page several times within one animation
// frame, timing those after the first; native screen). Prints a table; asserts nothing.
//
//   node tests/web/bench.mjs   (the site from scripts/web, the release build's bench and driver)
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, nodeCentre, openGame, playHeadless, root, serveSite, waitGame } from './harness.mjs';

// Per screen: paced frames timed, animation frames of the loop timed, and frames composed
// in each of those.
const frames = 240;
const loops = 60;
const loopFrames = 10;
const nativeBench = path.resolve(process.env.MAKEOVER_SCREEN_BENCH ?? path.join(root, 'build/release/bench/screen_frame_bench'));

const routes = readFileSync(path.join(root, 'bench/screen_routes.txt'), 'utf8').split('\n')
  .filter((l) => l.trim() && !l.startsWith('#'))
  .map((l) => {
    const [screen, ...rest] = l.trim().split(/\s+/);
    return { screen, commands: rest.join(' ').split(';').map((c) => c.trim()) };
  });

function native() {
  const run = spawnSync(nativeBench, ['--benchmark_format=json', '--benchmark_min_time=1'],
                        { encoding: 'utf8', maxBuffer: 16 << 20 });
  if (run.status !== 0) throw new Error(`${nativeBench} failed: ${run.stderr}`);
  const ms = { screen: {}, screen_paced: {} };
  for (const b of JSON.parse(run.stdout).benchmarks) {
    const [kind, screen] = b.name.split('/');
    ms[kind][screen] = b.real_time;
  }
  return ms;
}

// The route played on the driver first, for where each node it taps lies.
function plan(route) {
  const script = route.commands.flatMap((c) => (c.startsWith('tapnode ') ? [`tree ${c.slice(8)}`, c] : [c]));
  const tree = playHeadless(script.join('\n') + '\n');
  return route.commands.map((c) => {
    const [command, arg] = c.split(/\s+/);
    if (command === 'wait') return { wait: Number(arg) };
    if (command === 'tapnode') return { tap: nodeCentre(tree, arg) };
    throw new Error(`the bench plays only wait and tapnode, not '${c}'`);
  });
}

// The mean of the middle four fifths: the page's clock counts in steps of 0.1 ms, which a
// median would keep and a mean evens out; the slowest and quickest frames are left out.
const trimmedMean = (values) => {
  const v = [...values].sort((a, b) => a - b).slice(Math.floor(values.length / 10), Math.ceil(values.length * 0.9));
  return v.reduce((a, b) => a + b, 0) / v.length;
};

const before = native();
const server = await serveSite();
const browser = await launchBrowser();
const rows = [];
try {
  for (const route of routes) {
    const steps = plan(route);
    const { page } = await openGame(browser, server.url);
    // Whole frames, as the native bench composes them, not only what changed.
    const composeWhole = (n) => page.evaluate((k) => window.Module._stage_compose_whole_frames(k), n);
    await composeWhole(1);
    for (const s of steps) {
      if (s.wait !== undefined) await waitGame(page, s.wait);
      else await page.mouse.click(s.tap.x, s.tap.y);
    }
    // The costs of the next `count` frames shown.
    const costs = async (count) => {
      const shown = await page.evaluate(() => window.makeover.shown);
      await page.waitForFunction((n, f) => window.makeover.shown >= n + f, { timeout: 120000 }, shown, count);
      return page.evaluate((f) => window.makeover.costs.slice(-f), count);
    };
    const paced = await costs(frames);
    await composeWhole(loopFrames);
    const loop = await costs(loops);
    const screen = await page.evaluate(() => window.makeover.trace.filter((l) => l.startsWith('scene ')).at(-1));
    if (screen.split(' ')[1] !== route.screen) throw new Error(`the route to ${route.screen} led to ${screen}`);
    rows.push({ screen: route.screen, paced: trimmedMean(paced.map((c) => c[0])), loop: trimmedMean(loop.map((c) => c[0])),
                show: trimmedMean(paced.map((c) => c[1])) });
    await page.close();
  }
} finally {
  await browser.close();
  server.stop();
}
const after = native();

console.log('A composed 768 x 1024 frame per screen, ms, one frame each 1/60 s ("paced") and frame after frame');
console.log(`("loop"). Chromium: the middle of ${frames} paced frames, and of ${loops} animation frames each composing`);
console.log(`${loopFrames} frames, timing the ${loopFrames - 1} after the first; native: the better of two runs of screen_frame_bench`);
console.log('around it. "show" is the copy into canvas order and putImageData, which is not part of the frame.');
console.log('                       paced                      loop');
console.log('screen           native  chromium  ratio    native  chromium  ratio    show');
const f = (v, w) => v.toFixed(2).padStart(w);
for (const r of rows) {
  const paced = Math.min(before.screen_paced[r.screen], after.screen_paced[r.screen]);
  const loop = Math.min(before.screen[r.screen], after.screen[r.screen]);
  console.log(`${r.screen.padEnd(14)} ${f(paced, 8)}  ${f(r.paced, 8)}  ${f(r.paced / paced, 5)}  ${f(loop, 8)}  ${f(r.loop, 8)}  ${f(r.loop / loop, 5)}  ${f(r.show, 6)}`);
}
