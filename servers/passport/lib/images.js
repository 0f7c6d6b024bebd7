'use strict';
// Writes the test pictures: GIF (plain and interlaced, with extension records
// before the image) and baseline JPEG. Both encoders are minimal on purpose:
// the GIF emits literal codes only (a clear code before the table would grow
// past eight bits), the JPEG keeps one grey level per 8x8 block.

// A 128-colour palette: a ramp of hues, entry 0 black.
function palette() {
  const p = Buffer.alloc(128 * 3);
  for (let i = 1; i < 128; i++) {
    p[i * 3] = (i * 37) & 0xff;
    p[i * 3 + 1] = (i * 91) & 0xff;
    p[i * 3 + 2] = (255 - i * 2) & 0xff;
  }
  return p;
}

// Index of pixel (x, y) of the sample pattern: diagonal bands.
function pattern(x, y) {
  return 1 + (((x + y) >> 2) % 127);
}

function gifData(indices) {
  const CLEAR = 128;
  const EOI = 129;
  const codes = [];
  for (let i = 0; i < indices.length; i++) {
    if (i % 120 === 0) codes.push(CLEAR);
    codes.push(indices[i]);
  }
  codes.push(EOI);
  // Eight-bit codes land one per byte.
  const bytes = Buffer.from(codes);
  const blocks = [Buffer.from([7])];
  for (let off = 0; off < bytes.length; off += 255) {
    const chunk = bytes.subarray(off, Math.min(off + 255, bytes.length));
    blocks.push(Buffer.from([chunk.length]), chunk);
  }
  blocks.push(Buffer.from([0]));
  return Buffer.concat(blocks);
}

function gif(width, height, { interlaced = false } = {}) {
  const head = Buffer.alloc(13);
  head.write('GIF89a', 0, 'ascii');
  head.writeUInt16LE(width, 6);
  head.writeUInt16LE(height, 8);
  head[10] = 0xf6; // global table of 128 colours
  head[11] = 0;
  head[12] = 0;
  const control = Buffer.from([0x21, 0xf9, 4, 0, 0, 0, 0, 0]);
  const comment = Buffer.concat([Buffer.from([0x21, 0xfe, 4]), Buffer.from('test'), Buffer.from([0])]);
  const desc = Buffer.alloc(10);
  desc[0] = 0x2c;
  desc.writeUInt16LE(width, 5);
  desc.writeUInt16LE(height, 7);
  desc[9] = interlaced ? 0x40 : 0;
  const rows = [];
  if (interlaced) {
    for (const [start, step] of [[0, 8], [4, 8], [2, 4], [1, 2]]) {
      for (let y = start; y < height; y += step) rows.push(y);
    }
  } else {
    for (let y = 0; y < height; y++) rows.push(y);
  }
  const indices = [];
  for (const y of rows) for (let x = 0; x < width; x++) indices.push(pattern(x, y));
  return Buffer.concat([head, palette(), control, comment, desc, gifData(indices), Buffer.from([0x3b])]);
}

// The RGB of pattern pixel (x, y), for checks of a converted picture.
function patternRgb(x, y) {
  const p = palette();
  const i = pattern(x, y);
  return [p[i * 3], p[i * 3 + 1], p[i * 3 + 2]];
}

class BitWriter {
  constructor() {
    this.bytes = [];
    this.acc = 0;
    this.n = 0;
  }
  put(value, count) {
    for (let i = count - 1; i >= 0; i--) {
      this.acc = (this.acc << 1) | ((value >> i) & 1);
      if (++this.n === 8) this.flushByte();
    }
  }
  flushByte() {
    this.bytes.push(this.acc);
    if (this.acc === 0xff) this.bytes.push(0);
    this.acc = 0;
    this.n = 0;
  }
  finish() {
    while (this.n !== 0) this.put(1, 1);
    return Buffer.from(this.bytes);
  }
}

function segment(marker, body) {
  const len = Buffer.alloc(2);
  len.writeUInt16BE(body.length + 2);
  return Buffer.concat([Buffer.from([0xff, marker]), len, body]);
}

// Greyscale baseline JPEG of the given size (multiples of 8), grey level
// per block from shade(blockX, blockY).
function jpeg(width, height, shade) {
  const sof = Buffer.from([8, height >> 8, height & 0xff, width >> 8, width & 0xff, 1, 1, 0x11, 0]);
  const dcCounts = Buffer.alloc(16);
  dcCounts[3] = 12; // categories 0..11, four-bit codes
  const dht = Buffer.concat([Buffer.from([0x00]), dcCounts, Buffer.from([...Array(12).keys()])]);
  const acCounts = Buffer.alloc(16);
  acCounts[0] = 1; // only end-of-block, code "0"
  const dhtAc = Buffer.concat([Buffer.from([0x10]), acCounts, Buffer.from([0])]);
  const bits = new BitWriter();
  let prev = 0;
  for (let by = 0; by < height / 8; by++) {
    for (let bx = 0; bx < width / 8; bx++) {
      const dc = (shade(bx, by) - 128) * 8;
      const diff = dc - prev;
      prev = dc;
      const mag = Math.abs(diff);
      const cat = mag === 0 ? 0 : Math.floor(Math.log2(mag)) + 1;
      bits.put(cat, 4);
      if (cat > 0) bits.put(diff >= 0 ? diff : diff + (1 << cat) - 1, cat);
      bits.put(0, 1);
    }
  }
  return Buffer.concat([
    Buffer.from([0xff, 0xd8]),
    segment(0xe0, Buffer.from([0x4a, 0x46, 0x49, 0x46, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0])),
    segment(0xdb, Buffer.concat([Buffer.from([0]), Buffer.alloc(64, 1)])),
    segment(0xc0, sof),
    segment(0xc4, dht),
    segment(0xc4, dhtAc),
    segment(0xda, Buffer.from([1, 1, 0x00, 0, 63, 0])),
    bits.finish(),
    Buffer.from([0xff, 0xd9]),
  ]);
}

module.exports = { gif, jpeg, patternRgb };
