// Writes the PNG fuzzer's seeds into fuzz/corpus/png: small pictures of every colour type
// and bit depth, interlaced and not, every row filter, transparency by tRNS, the ancillary
// chunks readers meet (iCCP, text, gamma …) and a cropped picture with its oFFs and vpAg.
// Each is a few dozen bytes, so the fuzzer starts from every path of the reader at once.
// usage: node fuzz/png_seeds.mjs [FOLDER]
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync } from 'node:zlib';

const folder = process.argv[2] ?? join(dirname(fileURLToPath(import.meta.url)), 'corpus', 'png');

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function u32(v) {
  const b = Buffer.alloc(4);
  b.writeUInt32BE(v >>> 0);
  return b;
}
function chunk(type, data = Buffer.alloc(0)) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  return Buffer.concat([u32(data.length), body, u32(crc32(body))]);
}

const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

// One row of samples packed at the bit depth, behind its filter byte; the filter is applied
// to the packed bytes as PNG defines it.
function packRow(samples, depth) {
  if (depth === 16) return Buffer.from(samples.flatMap((s) => [s >> 8, s & 0xff]));
  if (depth === 8) return Buffer.from(samples);
  const out = Buffer.alloc(Math.ceil((samples.length * depth) / 8));
  samples.forEach((s, i) => {
    const bit = i * depth;
    out[bit >> 3] |= s << (8 - depth - (bit & 7));
  });
  return out;
}
function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
function filterRows(rows, bpp, filterOf) {
  let prior = Buffer.alloc(rows[0]?.length ?? 0);
  const out = [];
  rows.forEach((row, y) => {
    const f = filterOf(y);
    const line = Buffer.alloc(row.length + 1);
    line[0] = f;
    for (let i = 0; i < row.length; i++) {
      const a = i >= bpp ? row[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
      const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][f];
      line[i + 1] = (row[i] - predicted) & 0xff;
    }
    out.push(line);
    prior = row;
  });
  return out;
}

const adam7 = [
  [0, 0, 8, 8], [4, 0, 8, 8], [0, 4, 4, 8], [2, 0, 4, 4], [0, 2, 2, 4], [1, 0, 2, 2], [0, 1, 1, 2],
];

// A picture whose samples change with place and channel, within the depth's range.
function sample(x, y, c, depth, type) {
  const max = (1 << depth) - 1;
  if (type === 3) return (x + 3 * y) % (max + 1);
  return (x * 37 + y * 91 + c * 53) % (max + 1);
}

function png({ width = 7, height = 5, type = 6, depth = 8, interlace = 0, filter = (y) => y % 5, before = [], after = [], idatSplit = 0 }) {
  const n = channels[type];
  const bpp = Math.max(1, (n * depth) >> 3);
  const rowsOf = (xs, ys) => ys.map((y) => packRow(xs.flatMap((x) => Array.from({ length: n }, (_, c) => sample(x, y, c, depth, type))), depth));
  const range = (from, to, step) => Array.from({ length: Math.max(0, Math.ceil((to - from) / step)) }, (_, i) => from + i * step);
  let lines = [];
  if (interlace) {
    for (const [x0, y0, dx, dy] of adam7) {
      const xs = range(x0, width, dx), ys = range(y0, height, dy);
      if (xs.length && ys.length) lines.push(...filterRows(rowsOf(xs, ys), bpp, filter));
    }
  } else {
    lines = filterRows(rowsOf(range(0, width, 1), range(0, height, 1)), bpp, filter);
  }
  const data = deflateSync(Buffer.concat(lines));
  const ihdr = Buffer.concat([u32(width), u32(height), Buffer.from([depth, type, 0, 0, interlace])]);
  const idats = idatSplit ? [chunk('IDAT', data.subarray(0, idatSplit)), chunk('IDAT', data.subarray(idatSplit))] : [chunk('IDAT', data)];
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr), ...before, ...idats, ...after, chunk('IEND')]);
}

const palette = (count) => chunk('PLTE', Buffer.from(Array.from({ length: count * 3 }, (_, i) => (i * 67) & 0xff)));
const text = (type, body) => chunk(type, Buffer.from(body, 'latin1'));
const pair = (type, a, b, unit = 0) => chunk(type, Buffer.concat([u32(a), u32(b), Buffer.from([unit])]));
const zipped = (keyword, body) => Buffer.concat([Buffer.from(keyword + '\0\0', 'latin1'), deflateSync(Buffer.from(body))]);

const seeds = {
  'grey_1bit.png': png({ type: 0, depth: 1 }),
  'grey_2bit.png': png({ type: 0, depth: 2 }),
  'grey_4bit_interlaced.png': png({ type: 0, depth: 4, interlace: 1 }),
  'grey_8bit_trns.png': png({ type: 0, depth: 8, before: [chunk('tRNS', Buffer.from([0, 37]))] }),
  'grey_16bit.png': png({ type: 0, depth: 16 }),
  'grey_alpha_8bit.png': png({ type: 4, depth: 8 }),
  'grey_alpha_16bit_interlaced.png': png({ type: 4, depth: 16, interlace: 1 }),
  'rgb_8bit_trns.png': png({ type: 2, depth: 8, before: [chunk('tRNS', Buffer.from([0, 0, 0, 53, 0, 106]))] }),
  'rgb_16bit.png': png({ type: 2, depth: 16 }),
  'rgb_16bit_interlaced.png': png({ type: 2, depth: 16, interlace: 1, width: 9, height: 9 }),
  'rgba_8bit_every_filter.png': png({ type: 6, depth: 8, width: 9, height: 10 }),
  'rgba_16bit.png': png({ type: 6, depth: 16 }),
  'rgba_interlaced_tiny.png': png({ type: 6, depth: 8, interlace: 1, width: 3, height: 2 }),
  'palette_1bit.png': png({ type: 3, depth: 1, before: [palette(2)] }),
  'palette_4bit_trns.png': png({ type: 3, depth: 4, before: [palette(16), chunk('tRNS', Buffer.from([0, 128, 255, 7]))] }),
  'palette_8bit_interlaced_trns.png': png({
    type: 3, depth: 8, interlace: 1, width: 10, height: 9, before: [palette(40), chunk('tRNS', Buffer.from([0, 64, 128]))],
  }),
  'rgba_iccp.png': png({ before: [chunk('iCCP', zipped('sRGB profile', 'not a real profile, but deflated as one'))] }),
  'rgba_text_chunks.png': png({
    before: [text('tEXt', 'Title\0makeover'), chunk('zTXt', zipped('Comment', 'a picture of the look'))],
    after: [text('iTXt', 'Author\0\0\0en\0Author\0the studio')],
  }),
  'rgb_colour_chunks.png': png({
    type: 2,
    before: [chunk('gAMA', u32(45455)), chunk('cHRM', Buffer.concat([31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000].map(u32))),
      chunk('sRGB', Buffer.from([0])), chunk('bKGD', Buffer.from([0, 1, 0, 2, 0, 3])), pair('pHYs', 2835, 2835, 1),
      chunk('sBIT', Buffer.from([8, 8, 8])), chunk('tIME', Buffer.from([7, 234, 1, 3, 9, 30, 0]))],
  }),
  'rgba_split_idat.png': png({ width: 16, height: 12, idatSplit: 20 }),
  'rgba_cropped_on_page.png': png({ width: 6, height: 4, before: [pair('vpAg', 64, 48), pair('oFFs', 20, 30)] }),
  'rgba_page_without_offset.png': png({ width: 6, height: 4, before: [pair('vpAg', 10, 10)] }),
  'rgba_offset_without_page.png': png({ width: 6, height: 4, before: [pair('oFFs', 3, 2)] }),
};

mkdirSync(folder, { recursive: true });
for (const [name, bytes] of Object.entries(seeds)) writeFileSync(join(folder, name), bytes);
console.log(`png seeds: ${Object.keys(seeds).length} files in ${folder}`);
