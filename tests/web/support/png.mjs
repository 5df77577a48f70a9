// Reads the PNG shots the headless programs write (8-bit indexed colour) as
// RGBA pixels, to set beside what the page's canvas shows.
import zlib from 'node:zlib';
import fs from 'node:fs';

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// { width, height, rgba: Uint8Array } of an 8-bit indexed or RGB(A) PNG file.
export function readPng(file) {
  const bytes = fs.readFileSync(file);
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (!bytes.subarray(0, 8).equals(signature)) throw new Error(`${file} is not a PNG file`);
  let width = 0;
  let height = 0;
  let depth = 0;
  let type = 0;
  let palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (body[12] !== 0) throw new Error(`${file}: interlaced PNG files are not read here`);
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = { 3: 1, 2: 3, 6: 4 }[type];
  if (depth !== 8 || !channels) throw new Error(`${file}: only 8-bit indexed, RGB or RGBA PNG files are read here`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const lines = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const source = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const line = lines.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? lines.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? line[x - channels] : 0;
      const up = above[x];
      const corner = x >= channels ? above[x - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][filter];
      line[x] = (source[x] + predictor) & 0xff;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    if (type === 3) {
      const index = lines[i];
      rgba.set([palette[3 * index], palette[3 * index + 1], palette[3 * index + 2], 255], 4 * i);
    } else {
      rgba.set([lines[i * channels], lines[i * channels + 1], lines[i * channels + 2],
        channels === 4 ? lines[i * channels + 3] : 255], 4 * i);
    }
  }
  return { width, height, rgba };
}

// How many pixels of two pictures of the same size differ (-1: sizes differ).
export function countDifferences(a, b) {
  if (a.width !== b.width || a.height !== b.height) return -1;
  let differences = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    const p = 4 * i;
    if (a.rgba[p] !== b.rgba[p] || a.rgba[p + 1] !== b.rgba[p + 1] || a.rgba[p + 2] !== b.rgba[p + 2])
      ++differences;
  }
  return differences;
}
