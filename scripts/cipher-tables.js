#!/usr/bin/env node
// Ciphers plain table sources into the game's table files with the message
// cipher: AES-256-GCM, a random 12-byte IV first, the 16-byte tag last.
// Usage: ZR_MESSAGE_KEY=<32 bytes> cipher-tables.js <out dir> <source.txt>...
// Each source a/b/card.txt becomes <out dir>/card.dat.
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

function fail(message) {
  process.stderr.write(`cipher-tables: ${message}\n`);
  process.exit(1);
}

const key = Buffer.from(process.env.ZR_MESSAGE_KEY || '', 'utf8');
if (key.length !== 32) fail('ZR_MESSAGE_KEY must hold exactly 32 bytes');
const [outDir, ...sources] = process.argv.slice(2);
if (!outDir || sources.length === 0) fail('usage: cipher-tables.js <out dir> <source.txt>...');

fs.mkdirSync(outDir, { recursive: true });
for (const source of sources) {
  const plain = fs.readFileSync(source);
  const iv = crypto.randomBytes(12);
  const cipher = crypto.createCipheriv('aes-256-gcm', key, iv);
  const body = Buffer.concat([cipher.update(plain), cipher.final()]);
  const out = Buffer.concat([iv, body, cipher.getAuthTag()]);
  const target = path.join(outDir, path.basename(source, path.extname(source)) + '.dat');
  // Write then rename, so an interrupted build never leaves half a table behind.
  fs.writeFileSync(target + '.tmp', out);
  fs.renameSync(target + '.tmp', target);
}
