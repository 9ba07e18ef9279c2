// The little web host of web/serve.mjs, with --gzip: which answers it compresses. No browser.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { get } from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { gunzipSync } from 'node:zlib';
import { serveSite, site } from './harness.mjs';

let server;
before(async () => { server = await serveSite({ gzip: true }); });
after(() => server?.stop());

// The answer to a GET of the page with that Accept-Encoding (none when undefined).
const fetchPage = (accepted) => new Promise((resolve, reject) => {
  const headers = accepted === undefined ? {} : { 'Accept-Encoding': accepted };
  get(new URL('index.html', server.url), { headers }, (response) => {
    const chunks = [];
    response.on('data', (c) => chunks.push(c));
    response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
  }).on('error', reject);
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
  const page = readFileSync(path.join(site, 'index.html'));
  for (const e of encodings) {
    const { headers, body } = await fetchPage(e.accepted);
    const what = `Accept-Encoding: ${e.accepted}`;
    assert.equal(headers['content-encoding'], e.gzip ? 'gzip' : undefined, what);
    assert.equal(headers['content-length'], e.gzip ? undefined : String(page.length), what);
    assert.deepEqual(e.gzip ? gunzipSync(body) : body, page, what);
  }
});
