// The page played in headless chromium with mouse and touch, as a child would: the title,
// PLAY, the map, a girl, the spa, the first tool stroked over the face. What the page shows
// is compared with the headless driver's screenshot of the same play.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  compareShots, design, gameFrames, hideAndShow, launchBrowser, onPage, openGame, playHeadless, playToTheSpa, serveSite,
  toTheSpa, toTheSpaLines, touchNode, traceLength, waitGame, waitTrace,
} from './harness.mjs';

// The first rows of the tour's mask stroke, in design-grid points.
const stroke = [[647, 244]];
for (const [row, y] of [230, 289, 348].entries()) {
  const xs = [230, 269, 308, 346, 385, 424, 462, 501, 540];
  for (const x of row % 2 ? xs.reverse() : xs) stroke.push([x, y]);
}
// The face around it, where the stroke shows.
const region = { x: 200, y: 1024 - 380, width: 370, height: 180 };

const settle = 2;

let work, server, browser, game, reference;

before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'makeover-web-test-'));
  const script = toTheSpaLines();
  script.push('wait 0.5', `shot ${work}/before.png`, `down ${stroke[0].join(' ')}`);
  for (const p of stroke.slice(1)) script.push(`move ${p.join(' ')}`);
  script.push(`up ${stroke.at(-1).join(' ')}`, `wait ${settle}`, `shot ${work}/after.png`);
  script.push('tree settingsButton', 'tapnode settingsButton', 'wait 0.8', 'tree soundButton');
  reference = playHeadless(script.join('\n') + '\n');

  server = await serveSite();
  browser = await launchBrowser();
  game = await openGame(browser, server.url);
});

after(async () => {
  await browser?.close();
  server?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

test('the page is sized and fetches nothing from outside its folder', async () => {
  const { page, seen } = game;
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, title: document.title };
  });
  assert.deepEqual(canvas, { width: design.width, height: design.height, title: 'Makeover' });
  for (const url of seen.requests) assert.ok(url.startsWith(server.url), `fetched ${url}`);
});

test('music asked for on the title starts at the first tap', async () => {
  const { page } = game;
  await waitTrace(page, /^audio playMusic bg_sound\.mp3 loop=1$/);
  const before = await page.evaluate(() => window.Module.SDL2.audioContext.state);
  const [first] = toTheSpa;
  await waitGame(page, first.wait - (await gameFrames(page)) / 60);
  await touchNode(page, reference, first.node, first.by);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
  assert.equal(before, 'suspended');
});

test('mouse and touch play on to the spa, and the stroke reveals the face as on the driver', async () => {
  const { page } = game;
  // The fades on the way darken the canvas itself (its opacity over the page's black).
  await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    window.darkest = 1;
    const look = () => {
      window.darkest = Math.min(window.darkest, Number(getComputedStyle(canvas).opacity));
      requestAnimationFrame(look);
    };
    look();
  });
  await playToTheSpa(page, reference, 1);
  await waitGame(page, 0.5);
  const points = stroke.map(([x, y]) => onPage(x, y));
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  for (const p of points.slice(1)) await page.touchscreen.touchMove(p.x, p.y);
  await page.touchscreen.touchEnd();
  await waitGame(page, settle);

  const shown = await (await page.$('#canvas')).screenshot();
  const expected = readFileSync(`${work}/after.png`);
  const untouched = readFileSync(`${work}/before.png`);
  const same = await compareShots(page, shown, expected, region);
  const stroked = await compareShots(page, untouched, expected, region);
  assert.ok(stroked.mean > 8, `the stroke changes the face on the driver (${JSON.stringify(stroked)})`);
  assert.ok(same.mean < 4 && same.far < 0.02, `the page shows the driver's face (${JSON.stringify(same)})`);
  const veil = await page.evaluate(() => [window.darkest, document.getElementById('canvas').style.opacity]);
  assert.ok(veil[0] < 0.2, `the fades went nearly black (opacity down to ${veil[0]})`);
  assert.equal(veil[1], '', 'no veil is left over the canvas after the fades');
});

test('the sound switch reaches the audio calls, once a tap', async () => {
  const { page } = game;
  let at = await traceLength(page);
  await touchNode(page, reference, 'settingsButton', 'mouse');
  await waitGame(page, 0.8);
  await touchNode(page, reference, 'soundButton', 'touch');
  at = await waitTrace(page, /^audio setMusicVolume 0\.0$/, at);
  await touchNode(page, reference, 'soundButton', 'mouse');
  await waitTrace(page, /^audio setMusicVolume 1\.0$/, at);
  const volumes = await page.evaluate((from) => window.makeover.trace.slice(from).filter((l) => l.includes('setMusicVolume')),
                                      at - 1);
  assert.deepEqual(volumes, ['audio setMusicVolume 0.0', 'audio setMusicVolume 1.0']);
});

test('a hidden page pauses the music, and shown again resumes it', async () => {
  const { page } = game;
  await hideAndShow(browser, page);
  const frames = await gameFrames(page);
  await waitGame(page, 0.5);
  assert.ok((await gameFrames(page)) > frames, 'the game runs on');
});

test('the console shows no error', () => {
  assert.deepEqual(game.seen.errors, []);
});
