// The page as an installed web app: what chromium needs to offer installing it, the site
// kept in the browser so the game starts and plays with the server gone, and a rebuilt
// site taken at the start after the one that found it, never under a game being played.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  launchBrowser, openGame, playHeadless, playToTheSpa, root, serveSite, site, toTheSpaLines,
} from './harness.mjs';

let work, browser, reference;

before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'makeover-web-offline-'));
  reference = playHeadless(`${toTheSpaLines().join('\n')}\n`);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// A copy of the site of its own, served on a port (an origin) of its own.
async function siteCopy(name) {
  const dir = path.join(work, name);
  cpSync(site, dir, { recursive: true });
  return { dir, server: await serveSite({ dir }) };
}

// Resolves once the page's service worker has kept the site and serves it.
const kept = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  const worker = registration.active;
  if (worker.state !== 'activated') {
    await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
  }
  return worker.scriptURL;
});

// A PNG's width and height, from its header.
const pngSize = (bytes) => [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];

test('chromium finds nothing missing to install it, named Makeover, with icons of the sizes told', async () => {
  const { dir, server } = await siteCopy('install');
  try {
    const { page, seen } = await openGame(browser, server.url);
    const cdp = await page.createCDPSession();
    await kept(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Makeover');
    assert.equal(await page.title(), 'Makeover');
    const icons = [...manifest.icons, { src: await page.$eval('link[rel=apple-touch-icon]', (l) => l.getAttribute('href')),
                                        sizes: '180x180' }];
    for (const icon of icons) {
      assert.equal(pngSize(readFileSync(path.join(dir, icon.src))).join('x'), icon.sizes, icon.src);
    }
    assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'a maskable icon');
    assert.ok([192, 512].every((n) => manifest.icons.some((i) => i.sizes === `${n}x${n}` && i.purpose !== 'maskable')));
    // The album's pictures are asked to stay however short of room the browser is.
    await page.waitForFunction(() => window.makeover.persisted !== null);
    assert.deepEqual(seen.errors, []);
    await page.close();
  } finally {
    await server.stop();
  }
});

test('with the server stopped, a reload starts the game from what the browser kept and plays to the spa', async () => {
  const { server } = await siteCopy('offline');
  const { page, seen } = await openGame(browser, server.url);
  await kept(page);
  await server.stop();
  await page.reload();
  await page.waitForFunction(() => window.makeover.failed || (window.makeover.ready && window.makeover.shown > 2),
                             { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.makeover.failed), null);
  await playToTheSpa(page, reference);
  assert.deepEqual(seen.errors, []);
  await page.close();
});

// What the build does to the site: a file changed, and the service worker written anew
// with the list it had.
function rebuild(dir) {
  const page = path.join(dir, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<head>', '<head>\n<meta name="build" content="2">'));
  const worker = readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const files = JSON.parse(worker.match(/^const files = (\[.*\]);$/m)[1].replaceAll("'", '"'));
  const run = spawnSync('cmake', [`-DSITE_DIR=${dir}`, `-DTEMPLATE=${path.join(root, 'web/page/sw.js.in')}`,
                                  `-DFILES=${files.join(';')}`, '-P', path.join(root, 'web/offline.cmake')],
                        { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  assert.notEqual(readFileSync(path.join(dir, 'sw.js'), 'utf8'), worker, 'a new version');
}

const build = (page) => page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? '1');

test('a rebuilt site is found at one start, waits while it plays, and is taken at the next', async () => {
  const { dir, server } = await siteCopy('update');
  try {
    const first = await openGame(browser, server.url);
    await kept(first.page);
    await first.page.close();
    rebuild(dir);

    const second = await openGame(browser, server.url);
    assert.equal(await build(second.page), '1');
    const waiting = await second.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      for (let i = 0; i < 200 && !(registration.waiting && registration.waiting.state === 'installed'); ++i) {
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      return Boolean(registration.waiting);
    });
    assert.ok(waiting, 'the new version is kept and waits');
    // A file the game asks for in play still comes from the version it started with.
    const asked = await second.page.evaluate(() => fetch('index.html').then((r) => r.text()));
    assert.doesNotMatch(asked, /name="build"/);
    await second.page.close();

    const third = await openGame(browser, server.url);
    assert.equal(await build(third.page), '2');
    const caches = await third.page.evaluate(() => caches.keys());
    assert.equal(caches.length, 1, `only the new version's cache stays: ${caches}`);
    assert.deepEqual([...first.seen.errors, ...second.seen.errors, ...third.seen.errors], []);
    await third.page.close();
  } finally {
    await server.stop();
  }
});
