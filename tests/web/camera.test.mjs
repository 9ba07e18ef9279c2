// The camera and the album in the page: a picture of the look is offered as a download and
// kept in the browser's storage, so that the album shows it in a tab opened later; deleted
// there, it is gone from the album of the tab after.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  compareShots, design, gameFrames, launchBrowser, nodeCentre, openGame, playHeadless, serveSite, waitGame, waitTrace,
} from './harness.mjs';

// From the title to the photo studio, and the camera; the driver prints where each node is.
const toTheCamera = [
  { wait: 11.5, node: 'activityNames[4]' },
  { wait: 2.2, node: 'characterNames[4]' },
  { wait: 2.2, node: 'cameraButton' },
];

// Longer than the album's long press, in game seconds.
const holdForTheBin = 1.3;

let work, server, browser, reference;

before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'makeover-web-camera-'));
  const script = ['wait 11.2', 'tree albumButton', 'tapnode albumButton', 'wait 1.5', 'tree backButton',
                  'tapnode backButton', 'wait 1.5', 'tree playButton', 'tapnode playButton'];
  for (const s of toTheCamera) script.push(`wait ${s.wait}`, `tree ${s.node}`, `tapnode ${s.node}`);
  script.push('wait 2', 'tapnode showButton', 'wait 1.2', 'tapnode homeButton', 'wait 1', 'tapnode albumButton',
              'wait 2', 'tree pictureCards[0]');
  // Played again, the card now known, with the long press that shows the bin.
  const card = nodeCentre(playHeadless(`${script.join('\n')}\n`, undefined, ['--pictures', `${work}/first`]),
                          'pictureCards[0]');
  const held = `${card.x} ${design.height - card.y}`;
  script.push(`down ${held}`, `wait ${holdForTheBin}`, `up ${held}`, 'wait 0.2', 'tree binButton');
  reference = playHeadless(`${script.join('\n')}\n`, undefined, ['--pictures', `${work}/pictures`]);
  server = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

async function tapNode(page, name) {
  const at = nodeCentre(reference, name);
  await page.touchscreen.tap(at.x, at.y);
}

// A small square of the page around a page point, as shown (the canvas may be drawn
// through WebGL, which gives no pixels back to read).
const shotAround = (page, at) => page.screenshot({ clip: { x: at.x - 10, y: at.y - 10, width: 20, height: 20 } });

// The mean difference per channel of two such squares.
const unlike = async (page, a, b) => (await compareShots(page, a, b, { x: 0, y: 0, width: 20, height: 20 })).mean;

async function openAlbumFromTheTitle(page) {
  await waitGame(page, 11.2 - (await gameFrames(page)) / 60);
  await tapNode(page, 'albumButton');
  await waitTrace(page, /^scene AlbumView fade 1$/);
  await waitGame(page, 1.5);
}

test('a picture is offered as a download, the album of a tab opened later shows it, and one after shows it deleted', async () => {
  const { page: first, seen: firstSeen } = await openGame(browser, server.url);
  const card = nodeCentre(reference, 'pictureCards[0]');
  await openAlbumFromTheTitle(first);
  const empty = await shotAround(first, card);
  await tapNode(first, 'backButton');
  await waitTrace(first, /^scene HelloWorld fade 1$/);
  await waitGame(first, 1.5);

  const downloads = await browser.target().createCDPSession();
  await downloads.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: work, eventsEnabled: true });
  const offered = new Promise((resolve) => downloads.on('Browser.downloadWillBegin', (e) => resolve(e.suggestedFilename)));
  await tapNode(first, 'playButton');
  for (const s of toTheCamera) {
    await waitGame(first, s.wait);
    await tapNode(first, s.node);
  }
  const at = await waitTrace(first, /^photo \/pictures\/makeover-\d{8}-\d{6}-1\.png$/);
  const kept = await first.evaluate((i) => window.makeover.trace[i - 1], at);
  assert.equal(await offered, path.basename(kept.slice('photo '.length)));
  await waitGame(first, 1);  // the browser's storage is written behind the frames
  await first.close();

  const { page: later, seen: laterSeen } = await openGame(browser, server.url);
  await openAlbumFromTheTitle(later);
  const shown = await unlike(later, await shotAround(later, card), empty);
  assert.ok(shown > 30, `the first card shows the picture (off the empty album's by ${shown})`);

  // A grown-up holds the card until the bin shows, and taps the bin.
  await later.touchscreen.touchStart(card.x, card.y);
  await waitGame(later, holdForTheBin);
  await later.touchscreen.touchEnd();
  await waitGame(later, 0.2);
  await tapNode(later, 'binButton');
  await waitGame(later, 1);  // written to the browser's storage behind the frames
  await later.close();

  const { page: last, seen: lastSeen } = await openGame(browser, server.url);
  await openAlbumFromTheTitle(last);
  const left = await unlike(last, await shotAround(last, card), empty);
  assert.ok(left < 5, `the deleted picture is gone (off the empty album's by ${left})`);
  await last.close();
  assert.deepEqual([...firstSeen.errors, ...laterSeen.errors, ...lastSeen.errors], [], 'no error in the console');
});
