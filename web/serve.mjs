// Serves one folder (the site) on this machine only, and prints its address.
// node web/serve.mjs DIR [PORT] [--gzip]   PORT 0 (the default) takes any free port, and so
// does one already taken. --gzip compresses what a browser takes compressed, as many web
// hosts do: then the answers tell no length.
// Only files inside DIR are served; nothing is listed, nothing is written.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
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
};

const options = process.argv.slice(2);
const gzip = options.includes('--gzip');
const [dir, portText = '0'] = options.filter((o) => o !== '--gzip');
if (!dir || portText.startsWith('-')) {
  console.error('usage: node serve.mjs DIR [PORT] [--gzip]');
  process.exit(2);
}
const root = await fs.realpath(dir);

async function fileFor(urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  let real;
  try {
    real = await fs.realpath(file);
  } catch {
    return null;
  }
  if (real !== root && !real.startsWith(root + path.sep)) return null;
  const stat = await fs.stat(real);
  return stat.isFile() ? { real, size: stat.size } : null;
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

// A client gone before the end ends the reading (and compressing) too; nothing else to do.
const sent = () => {};

const server = createServer(async (request, response) => {
  const found = request.method === 'GET' || request.method === 'HEAD' ? await fileFor(request.url) : null;
  if (!found) {
    response.writeHead(request.method === 'GET' || request.method === 'HEAD' ? 404 : 405,
                       { 'Content-Type': 'text/plain' });
    response.end('not here\n');
    return;
  }
  const compressed = gzip && takesGzip(request.headers['accept-encoding']);
  response.writeHead(200, {
    'Content-Type': types[path.extname(found.real)] ?? 'application/octet-stream',
    ...(compressed ? { 'Content-Encoding': 'gzip' } : { 'Content-Length': found.size }),
    ...(gzip ? { Vary: 'Accept-Encoding' } : {}),
    'Cache-Control': 'no-cache',
  });
  if (request.method === 'HEAD') response.end();
  else if (compressed) pipeline(createReadStream(found.real), createGzip(), response, sent);
  else pipeline(createReadStream(found.real), response, sent);
});

// A port already taken gives way to any free one.
server.on('error', (e) => {
  if (e.code !== 'EADDRINUSE' || server.listening) throw e;
  server.listen(0, '127.0.0.1');
});
server.on('listening', () => console.log(`http://127.0.0.1:${server.address().port}/`));
server.listen(Number(portText), '127.0.0.1');
