// Several fingers on the page at once, as on a tablet: each finger is a touch of its own, as
// on the desktop host. The page gets the fingers through chromium's own touch input (CDP
// Input.dispatchTouchEvent with several touch points); the headless driver
// plays the same fingers with its `finger` lines, and the page must print the driver's event
// lines and show the driver's picture.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  compareShots, design, gameFrames, hideAndShow, launchBrowser, nodeCentre, onPage, openGame, playHeadless, playToTheSpa,
  serveSite, toTheSpaLines, traceLength, waitGame, waitTrace,
} from './harness.mjs';

// Fingers as [finger, phase, x, y] on the design grid; a node's name stands for its centre.
// On the title: one finger presses the sound switch and another the more button; each moves,
// the first lifts and the second moves on; a third finger then presses the switch again.
const onTheTitle = [
  [1, 'down', 'soundButton'], [2, 'down', 'moreButton'], [1, 'move', 650, 150], [2, 'move', 450, 200],
  [1, 'up', 650, 150], [2, 'move', 400, 300], [2, 'up', 400, 300], [3, 'down', 'soundButton'], [3, 'up', 'soundButton'],
];
// In the spa, tool 1 in hand: the first finger strokes the face while a second drags the tool
// panel sideways; a third finger on the face takes the tool on, and the first moves on
// without it once the third has let go.
const inTheSpa = [
  [1, 'down', 647, 244], [1, 'move', 230, 230], [1, 'move', 346, 230], [1, 'move', 462, 230],
  [2, 'down', 400, 45], [1, 'move', 540, 230], [2, 'move', 380, 45], [1, 'move', 540, 289], [2, 'move', 330, 45],
  [1, 'move', 424, 289], [2, 'move', 250, 45], [1, 'move', 308, 289], [2, 'up', 250, 45],
  [3, 'down', 269, 348], [3, 'move', 308, 348], [3, 'move', 385, 348], [3, 'move', 462, 348], [3, 'move', 540, 348],
  [3, 'up', 540, 348], [1, 'move', 230, 289], [1, 'move', 230, 180], [1, 'up', 230, 180],
];
// A finger picks up a tool beside the face and strokes; the page is hidden and shown again
// while it is down, and it lifts only after: what it held is let go as the page goes.
const overTheHiding = [[1, 'down', 647, 244], [1, 'move', 300, 230], [1, 'move', 400, 230]];
const afterTheHiding = [[1, 'up', 400, 230]];
// A finger strokes and the browser cancels it (as a system gesture does): the game lets it
// go as the driver's lifted finger, and the page's console stays clean.
const cancelled = [[4, 'down', 647, 244], [4, 'move', 400, 300], [4, 'move', 380, 320], [4, 'cancel', 380, 320]];
const titleAt = 11.2, settle = 2;
// The face and the tool panel, where the fingers leave their marks (page pixels).
const region = { x: 0, y: design.height - 420, width: design.width, height: 420 };

let work, server, browser, game, reference;

// The design-grid point of a step, a node's centre as the driver's tree printed it.
function pointOf(step) {
  if (typeof step[2] === 'number') return { x: step[2], y: step[3] };
  const at = nodeCentre(reference.trees, step[2]);
  return { x: at.x, y: design.height - at.y };
}

// The driver has no cancelled finger: SDL gives a cancelled touch as a lifted one.
const asLines = (steps) => steps.map((s) => {
  const at = pointOf(s);
  return `finger ${s[0]} ${s[1] === 'cancel' ? 'up' : s[1]} ${at.x} ${at.y}`;
});

// The driver's event lines between two `state` lines, without their times.
function between(output, index) {
  const lines = output.split('\n').filter((l) => l).map((l) => l.replace(/^\[[0-9.]+\] /, ''));
  const marks = lines.flatMap((l, i) => (l.startsWith('state ') ? [i] : []));
  return lines.slice(marks[2 * index] + 1, marks[2 * index + 1]);
}

before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'makeover-web-fingers-'));
  reference = { trees: playHeadless(`wait ${titleAt}\ntree soundButton\ntree moreButton\ntree playButton\n`) };
  const [title, ...spa] = toTheSpaLines();
  const script = [title, 'state', ...asLines(onTheTitle), 'state', ...spa];
  script.push('wait 0.5', 'state', ...asLines(inTheSpa), 'state', `wait ${settle}`, `shot ${work}/fingers.png`);
  script.push('state', ...asLines(overTheHiding), 'background', 'foreground', ...asLines(afterTheHiding), 'state');
  script.push(`wait ${settle}`, 'state', ...asLines(cancelled), 'state');
  reference.out = playHeadless(`${script.join('\n')}\n`);
  reference.trees += reference.out;

  server = await serveSite();
  browser = await launchBrowser();
  game = await openGame(browser, server.url);
  game.touch = await game.page.createCDPSession();
});

after(async () => {
  await browser?.close();
  server?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

// Plays the steps as chromium's touch input and a game frame after each (as the driver runs
// one); returns the event lines they caused. A touch begun or moved lists every finger
// down, with the one that changed; an end lists the finger lifted; a cancel, none.
async function playFingers(steps) {
  const { page, touch } = game;
  const from = await traceLength(page);
  const down = new Map();
  for (const step of steps) {
    const at = pointOf(step);
    const type = { down: 'touchStart', move: 'touchMove', up: 'touchEnd', cancel: 'touchCancel' }[step[1]];
    const point = { ...onPage(at.x, at.y), id: step[0] };
    const ends = step[1] === 'up' || step[1] === 'cancel';
    if (ends) down.delete(step[0]);
    else down.set(step[0], point);
    const touchPoints = step[1] === 'cancel' ? [] : step[1] === 'up' ? [point] : [...down.values()];
    await touch.send('Input.dispatchTouchEvent', { type, touchPoints });
    await waitGame(page, 1 / 60);
  }
  return page.evaluate((i) => window.makeover.trace.slice(i), from);
}

test('two fingers on the title are two touches, each pressing, moving and lifting on its own', async () => {
  const { page } = game;
  await waitGame(page, titleAt - (await gameFrames(page)) / 60);
  const lines = await playFingers(onTheTitle);
  assert.deepEqual(lines, between(reference.out, 0));
  assert.deepEqual(lines.filter((l) => l.includes('setMusicVolume')), ['audio setMusicVolume 0.0', 'audio setMusicVolume 1.0'],
                   'each press of the switch counts once');
});

test('in the spa one finger strokes while another scrolls the panel, and a third takes the tool on', async () => {
  const { page } = game;
  await playToTheSpa(page, reference.trees);
  await waitGame(page, 0.5);
  const lines = await playFingers(inTheSpa);
  assert.deepEqual(lines, between(reference.out, 1));
  await waitGame(page, settle);
  const shown = await (await page.$('#canvas')).screenshot();
  const same = await compareShots(page, shown, readFileSync(`${work}/fingers.png`), region);
  assert.ok(same.mean < 4 && same.far < 0.02, `the page shows the driver's face and panel (${JSON.stringify(same)})`);
});

test('a finger down while the page is hidden is let go, as on the driver', async () => {
  const { page } = game;
  const from = await traceLength(page);
  await playFingers(overTheHiding);
  await hideAndShow(browser, page);
  await playFingers(afterTheHiding);
  const lines = await page.evaluate((i) => window.makeover.trace.slice(i), from);
  assert.deepEqual(lines, between(reference.out, 2));
});

test('a touch the browser cancels is let go as a lifted one', async () => {
  await waitGame(game.page, settle);  // the tool let go at the hiding back in its place
  assert.deepEqual(await playFingers(cancelled), between(reference.out, 3));
});

test('the console shows no error, a cancelled touch among the rest', () => {
  assert.deepEqual(game.seen.errors, []);
});
