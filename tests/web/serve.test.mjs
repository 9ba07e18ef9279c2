// The little web host of web/serve.mjs: what it compresses, what it lets a browser keep and
// revalidate, and that nothing a request meets ends the server. No browser; every request
// goes to 127.0.0.1.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, unlinkSync, writeFileSync } from 'node:fs';
import { get, request as send } from 'node:http';
import { networkInterfaces, tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { gunzipSync } from 'node:zlib';
import { serveSite } from './harness.mjs';

// A small site of its own, so that files can change under the server.
const dir = mkdtempSync(path.join(tmpdir(), 'makeover-serve-'));
const page = Buffer.from('<!doctype html><title>Makeover</title>\n'.repeat(40));
const big = Buffer.alloc(16 << 20, 'makeover ');
writeFileSync(path.join(dir, 'index.html'), page);
writeFileSync(path.join(dir, 'sw.js'), "'use strict';\n");
writeFileSync(path.join(dir, 'big.data'), big);
mkdirSync(path.join(dir, 'folder.js'));
spawnSync('mkfifo', [path.join(dir, 'pipe.js')]);

let server, gzipServer;
before(async () => {
  server = await serveSite({ dir });
  gzipServer = await serveSite({ dir, gzip: true });
});
after(async () => {
  await server?.stop();
  await gzipServer?.stop();
  rmSync(dir, { recursive: true, force: true });
});

// The whole answer to a GET (or `method`) of `name` with those headers.
// `name` goes as it is, dots and all, as a browser would never send it.
const fetchFile = (base, name, headers = {}, method = 'GET') => new Promise((resolve, reject) => {
  const { hostname, port } = new URL(base);
  const asked = send({ hostname, port, path: `/${name}`, method, headers, agent: false }, (response) => {
    const chunks = [];
    response.on('data', (c) => chunks.push(c));
    response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                       body: Buffer.concat(chunks) }));
    response.on('error', reject);
  });
  asked.on('error', reject);
  // An answer that never comes fails the test rather than holding it up.
  asked.setTimeout(10000, () => asked.destroy(new Error(`no answer to ${method} ${name}`)));
  asked.end();
});

const encodings = [
  { accepted: 'gzip', gzip: true },
  { accepted: 'br, GZip;q=0.5', gzip: true },
  { accepted: '*', gzip: true },
  { accepted: 'gzip;q=0', gzip: false },
  { accepted: 'deflate, gzip; q=0.000', gzip: false },
  { accepted: '*, gzip;q=0', gzip: false },
  { accepted: 'identity', gzip: false },
  { accepted: undefined, gzip: false },
];

test('the host compresses only for a client that takes gzip, and then tells no length', async () => {
  for (const e of encodings) {
    const { headers, body } = await fetchFile(gzipServer.url, 'index.html',
                                              e.accepted === undefined ? {} : { 'Accept-Encoding': e.accepted });
    const what = `Accept-Encoding: ${e.accepted}`;
    assert.equal(headers['content-encoding'], e.gzip ? 'gzip' : undefined, what);
    assert.equal(headers['content-length'], e.gzip ? undefined : String(page.length), what);
    assert.deepEqual(e.gzip ? gunzipSync(body) : body, page, what);
  }
});

test('every answer carries validators, must be revalidated, and a copy still current gets a 304', async () => {
  const first = await fetchFile(server.url, 'index.html');
  const { etag, 'last-modified': modified } = first.headers;
  assert.match(etag, /^W\/"[0-9a-f]+-[0-9a-f]+"$/);
  assert.ok(!Number.isNaN(Date.parse(modified)), modified);
  const earlier = new Date(Date.parse(modified) - 2000).toUTCString();
  const cases = [
    { headers: { 'If-None-Match': etag }, status: 304 },
    { headers: { 'If-None-Match': etag.slice(2) }, status: 304 },  // the strong form of it
    { headers: { 'If-None-Match': `W/"0-0", ${etag}` }, status: 304 },
    { headers: { 'If-None-Match': '*' }, status: 304 },
    { headers: { 'If-None-Match': 'W/"0-0"' }, status: 200 },
    { headers: { 'If-Modified-Since': modified }, status: 304 },
    { headers: { 'If-Modified-Since': earlier }, status: 200 },
    { headers: { 'If-Modified-Since': 'yesterday' }, status: 200 },
    // A tag that does not match decides, whatever the date says.
    { headers: { 'If-None-Match': 'W/"0-0"', 'If-Modified-Since': modified }, status: 200 },
    { headers: {}, status: 200 },
  ];
  for (const c of cases) {
    for (const method of ['GET', 'HEAD']) {
      const what = `${method} ${JSON.stringify(c.headers)}`;
      const answer = await fetchFile(server.url, 'index.html', c.headers, method);
      assert.equal(answer.status, c.status, what);
      assert.equal(answer.headers.etag, etag, what);
      assert.equal(answer.headers['cache-control'], 'no-cache', what);
      assert.equal(answer.body.length, c.status === 200 && method === 'GET' ? page.length : 0, what);
    }
  }
  // The service worker's own file is revalidated likewise, so a new version is found.
  const worker = await fetchFile(server.url, 'sw.js');
  assert.equal(worker.headers['cache-control'], 'no-cache');
  assert.equal((await fetchFile(server.url, 'sw.js', { 'If-None-Match': worker.headers.etag })).status, 304);
});

test('a file written anew has another tag, even within the same second and at the same length', async () => {
  const file = path.join(dir, 'changing.js');
  writeFileSync(file, 'one();\n');
  const before = await fetchFile(server.url, 'changing.js');
  writeFileSync(file, 'two();\n');
  const after = await fetchFile(server.url, 'changing.js', { 'If-None-Match': before.headers.etag });
  assert.equal(after.status, 200);
  assert.equal(after.body.toString(), 'two();\n');
  assert.notEqual(after.headers.etag, before.headers.etag);
});

// Each answer is one whole version of the file, or a 404 while none is there; never a
// server gone. Bounded by count and by time, so a slow machine only asks fewer times.
test('a file replaced and removed in a loop while it is asked for ends no more than that request', async () => {
  const file = path.join(dir, 'replaced.js');
  const versions = ['a', 'b', 'c'].map((v) => Buffer.from(`${v}();\n`.repeat(5000)));
  writeFileSync(file, versions[0]);
  let writing = true;
  const writer = (async () => {
    for (let i = 0; writing; ++i) {
      const temporary = `${file}.${i}`;
      writeFileSync(temporary, versions[i % versions.length]);
      if (i % 3 === 0) unlinkSync(file);
      renameSync(temporary, file);
      await new Promise((resolve) => setImmediate(resolve));
    }
  })();
  const statuses = new Map();
  const until = Date.now() + 4000;
  try {
    for (let i = 0; i < 600 && Date.now() < until; ++i) {
      const answers = await Promise.all([0, 1, 2, 3].map(() => fetchFile(server.url, 'replaced.js')));
      for (const a of answers) {
        statuses.set(a.status, (statuses.get(a.status) ?? 0) + 1);
        if (a.status === 200) assert.ok(versions.some((v) => v.equals(a.body)), 'a whole version');
        else assert.equal(a.status, 404);
      }
    }
  } finally {
    writing = false;
    await writer;
  }
  assert.ok(statuses.get(200) > 0, JSON.stringify([...statuses]));
  assert.ok(server.alive());
  assert.equal((await fetchFile(server.url, 'index.html')).status, 200);
});

// Read a little of a large answer, then hang up; plain and compressed.
const hangUp = (base, headers) => new Promise((resolve, reject) => {
  const asked = get(new URL('big.data', base), { headers, agent: false }, (response) => {
    response.once('data', () => {
      asked.destroy();
      resolve(response.statusCode);
    });
  });
  asked.on('error', (e) => (e.code === 'ECONNRESET' ? resolve() : reject(e)));
});

test('clients that go away mid-answer leave the server answering the next ones whole', async () => {
  for (const [base, headers] of [[server.url, {}], [gzipServer.url, { 'Accept-Encoding': 'gzip' }]]) {
    for (let i = 0; i < 20; ++i) await hangUp(base, headers);
    const whole = await fetchFile(base, 'big.data', headers);
    assert.deepEqual(headers['Accept-Encoding'] ? gunzipSync(whole.body) : whole.body, big);
  }
  assert.ok(server.alive() && gzipServer.alive());
});

test('outside the folder, odd paths and files, and other methods get an error answer, and the server stays', async () => {
  const refused = [
    ['../../../../etc/passwd', 'GET', 404],
    ['%2e%2e/%2e%2e/etc/passwd', 'GET', 404],
    ['%E0%A4%A', 'GET', 404],
    ['index.html%00.png', 'GET', 404],
    ['no-such-file', 'GET', 404],
    ['folder.js', 'GET', 404],
    ['pipe.js', 'GET', 404],  // a FIFO, which no writer ever opens
    ['index.html', 'POST', 405],
    ['index.html', 'DELETE', 405],
  ];
  for (const [name, method, status] of refused) {
    assert.equal((await fetchFile(server.url, name, {}, method)).status, status, `${method} ${name}`);
  }
  assert.ok(server.alive());
});

// The machine's own network addresses are printed, never asked; the test asks 127.0.0.1.
test('--lan prints each network address with its QR code and still answers at 127.0.0.1', async () => {
  const lan = await serveSite({ dir, options: ['--lan'] });
  try {
    const port = new URL(lan.url).port;
    const addresses = Object.values(networkInterfaces()).flat()
      .filter((a) => a.family === 'IPv4' && !a.internal).map((a) => a.address);
    const qr = spawnSync('qrencode', ['--version']).status === 0;
    const printed = () => lan.lines.join('\n');
    const expected = addresses.length
      ? addresses.map((a) => `On the home network: http://${a}:${port}/`)
      : ['this machine has no network address'];
    for (let i = 0; i < 100 && !expected.every((e) => printed().includes(e)); ++i) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    for (const e of expected) assert.ok(printed().includes(e), printed());
    if (qr && addresses.length) assert.match(printed(), /[█▀▄]{10}/u);
    assert.equal(lan.url, `http://127.0.0.1:${port}/`);
    const { body } = await fetchFile(lan.url, 'index.html');
    assert.deepEqual(body, readFileSync(path.join(dir, 'index.html')));
  } finally {
    await lan.stop();
  }
});
