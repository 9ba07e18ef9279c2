// Serves one folder (the site) and prints its address.
// node web/serve.mjs DIR [PORT] [--gzip] [--lan]   PORT 0 (the default) takes any free port,
// and so does one already taken. --gzip compresses what a browser takes compressed, as many
// web hosts do: then the answers tell no length. --lan serves on this machine's network
// addresses too (a tablet at home reaches it there) and prints each with a QR code of it;
// without it only this machine reaches the site.
// Only files inside DIR are served; nothing is listed, nothing is written. Each answer
// carries an ETag and a Last-Modified and must be revalidated (no-cache), which a browser
// does with a 304 and no body; the service worker's own file is found anew so.
// Whatever goes wrong with one request (a file gone mid-way, a client gone) ends that
// request alone, never the server.
import { execFile } from 'node:child_process';
import { constants, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { pipeline } from 'node:stream';
import { createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

const flags = ['--gzip', '--lan'];
const options = process.argv.slice(2);
const gzip = options.includes('--gzip');
const lan = options.includes('--lan');
const [dir, portText = '0', ...extra] = options.filter((o) => !flags.includes(o));
if (!dir || portText.startsWith('-') || extra.length || !/^\d+$/.test(portText)) {
  console.error('usage: node serve.mjs DIR [PORT] [--gzip] [--lan]');
  process.exit(2);
}
const root = await fs.realpath(dir);

// The file a path names inside the site, opened, or null when there is none: the answer
// is read from the handle, so a file replaced or removed after this is still whole.
async function openFor(urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  if (name.includes('\0')) return null;
  const file = path.join(root, path.normalize(name));
  let handle;
  try {
    const real = await fs.realpath(file);
    if (real !== root && !real.startsWith(root + path.sep)) return null;
    // Not blocking: opening a FIFO would otherwise wait for a writer that never comes.
    handle = await fs.open(real, constants.O_RDONLY | constants.O_NONBLOCK);
    const stat = await handle.stat({ bigint: true });
    if (!stat.isFile()) throw new Error('not a file');
    return { handle, real, stat };
  } catch {
    await handle?.close().catch(() => {});
    return null;
  }
}

// Whether an Accept-Encoding takes gzip: listed (or *, when gzip is not) with a weight
// above 0, so "gzip;q=0" refuses it.
function takesGzip(accepted = '') {
  const weights = new Map();
  for (const part of accepted.split(',')) {
    const [coding, ...parameters] = part.split(';').map((p) => p.trim().toLowerCase());
    const q = parameters.find((p) => p.startsWith('q='));
    weights.set(coding, q === undefined ? 1 : Number(q.slice(2)));
  }
  const weight = weights.get('gzip') ?? weights.get('x-gzip') ?? weights.get('*') ?? 0;
  return weight > 0;
}

// Weak, as the same file goes out compressed or not; the nanoseconds tell apart two
// versions written within one second.
const etagOf = (stat) => `W/"${stat.size.toString(16)}-${stat.mtimeNs.toString(16)}"`;

// Whether the client's copy is still this one: If-None-Match decides when it is sent
// (weakly compared, as for a GET), else If-Modified-Since to the second.
function stillFresh(headers, etag, modified) {
  const match = headers['if-none-match'];
  if (match !== undefined) {
    const plain = (tag) => tag.trim().replace(/^W\//, '');
    return match.trim() === '*' || match.split(',').some((tag) => plain(tag) === plain(etag));
  }
  const since = Date.parse(headers['if-modified-since'] ?? '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) <= Math.floor(since / 1000);
}

// A client gone before the end ends the reading (and compressing) too; nothing else to do.
const sent = () => {};

function refuse(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-cache' });
  response.end(text);
}

async function answer(request, response) {
  const readable = request.method === 'GET' || request.method === 'HEAD';
  const found = readable ? await openFor(request.url) : null;
  if (!found) {
    refuse(response, readable ? 404 : 405, 'not here\n');
    return;
  }
  const { handle, real, stat } = found;
  const size = Number(stat.size);
  const modified = Number(stat.mtimeMs);
  const etag = etagOf(stat);
  const validators = {
    ETag: etag,
    'Last-Modified': new Date(modified).toUTCString(),
    'Cache-Control': 'no-cache',
    ...(gzip ? { Vary: 'Accept-Encoding' } : {}),
  };
  if (stillFresh(request.headers, etag, modified)) {
    await handle.close();
    response.writeHead(304, validators);
    response.end();
    return;
  }
  // Nothing to compress in an empty file, and nothing for a stream to read.
  const compressed = gzip && size > 0 && takesGzip(request.headers['accept-encoding']);
  response.writeHead(200, {
    'Content-Type': types[path.extname(real)] ?? 'application/octet-stream',
    ...(compressed ? { 'Content-Encoding': 'gzip' } : { 'Content-Length': size }),
    ...validators,
  });
  if (request.method === 'HEAD' || size === 0) {
    await handle.close();
    response.end();
    return;
  }
  // No more than the length told, should the file grow while it is read; the stream closes
  // the handle when it ends, fails or its client goes.
  const file = handle.createReadStream({ start: 0, end: size - 1 });
  if (compressed) pipeline(file, createGzip(), response, sent);
  else pipeline(file, response, sent);
}

const server = createServer((request, response) => {
  answer(request, response).catch((e) => {
    console.error(`serve: ${request.url}: ${e.message}`);
    if (!response.headersSent) refuse(response, 500, 'could not answer\n');
    else response.destroy();
  });
});

// The IPv4 addresses other machines reach this one at.
function networkAddresses() {
  return Object.values(networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal)
    .map((a) => a.address);
}

// Each address with its QR code, for a tablet's camera; without qrencode just the address.
function announce(port) {
  console.log(`http://127.0.0.1:${port}/`);
  if (!lan) return;
  const urls = networkAddresses().map((a) => `http://${a}:${port}/`);
  if (urls.length === 0) console.log('serve: this machine has no network address; only it reaches the site');
  for (const url of urls) {
    execFile('qrencode', ['-t', 'UTF8', '-m', '2', '--', url], (error, qr) => {
      console.log(`On the home network: ${url}`);
      if (error) console.log('(qrencode is not installed, so no QR code: apt-get install qrencode)');
      else console.log(qr);
    });
  }
}

// A port already taken gives way to any free one.
const host = lan ? '0.0.0.0' : '127.0.0.1';
server.on('error', (e) => {
  if (e.code !== 'EADDRINUSE' || server.listening) throw e;
  server.listen(0, host);
});
server.on('listening', () => announce(server.address().port));
server.listen(Number(portText), host);
