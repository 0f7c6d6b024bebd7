'use strict';
// Lays out a run folder: a CA and a server certificate for 127.0.0.1 and
// localhost made with openssl, a second CA that signed nothing (for the
// wrong-certificate case), the resource packages and the web pictures.
const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { buildZip } = require('./zip');
const images = require('./images');

function openssl(args, cwd) {
  execFileSync('openssl', args, { cwd, stdio: ['ignore', 'ignore', 'pipe'] });
}

function makeCa(dir, stem, subject) {
  openssl(['ecparam', '-name', 'prime256v1', '-genkey', '-noout', '-out', stem + '-key.pem'], dir);
  openssl(['req', '-x509', '-new', '-key', stem + '-key.pem', '-sha256', '-days', '30', '-subj', subject,
    '-out', stem + '.pem'], dir);
}

function makeCertificates(dir) {
  if (fs.existsSync(path.join(dir, 'server-cert.pem'))) return;
  makeCa(dir, 'ca', '/CN=zr test passport CA');
  makeCa(dir, 'other-ca', '/CN=zr unrelated CA');
  openssl(['ecparam', '-name', 'prime256v1', '-genkey', '-noout', '-out', 'server-key.pem'], dir);
  openssl(['req', '-new', '-key', 'server-key.pem', '-subj', '/CN=127.0.0.1', '-out', 'server.csr'], dir);
  fs.writeFileSync(path.join(dir, 'server.ext'),
    'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n');
  openssl(['x509', '-req', '-in', 'server.csr', '-CA', 'ca.pem', '-CAkey', 'ca-key.pem', '-CAcreateserial',
    '-days', '30', '-sha256', '-extfile', 'server.ext', '-out', 'server-cert.pem'], dir);
}

function md5(buf) {
  return crypto.createHash('md5').update(buf).digest('hex');
}

// Pseudo-random bytes from a fixed seed: the same package every run, and
// incompressible, so a download of it takes several progress steps.
function noise(length, seed) {
  const out = Buffer.alloc(length);
  let x = seed >>> 0;
  for (let i = 0; i < length; i++) {
    x = (Math.imul(x, 1664525) + 1013904223) >>> 0;
    out[i] = x >>> 24;
  }
  return out;
}

// The packages: name -> {version, filename, bytes, md5 (the digest the list
// announces)}.
function makePackages(resDir) {
  const good = buildZip([
    { name: 'patch/' },
    { name: 'patch/note.txt', data: 'resource package 101\n' },
    { name: 'patch/deep/' },
    { name: 'patch/deep/blob.bin', data: noise(256 * 1024, 101) },
    { name: 'version.txt', data: '101\n' },
  ]);
  const climbing = buildZip([
    { name: 'ok.txt', data: 'inside\n' },
    { name: '../escape.txt', data: 'outside\n' },
    { name: 'sub/../../escape2.txt', data: 'outside\n' },
    { name: '/abs-escape.txt', data: 'outside\n' },
  ]);
  const broken = good.subarray(0, Math.floor(good.length / 2));
  const list = {
    good: { version: 101, filename: 'res-101.zip', bytes: good },
    badmd5: { version: 102, filename: 'res-102-badmd5.zip', bytes: good, md5: md5(Buffer.from('not this package')) },
    climbing: { version: 103, filename: 'res-103-climbing.zip', bytes: climbing },
    broken: { version: 104, filename: 'res-104-broken.zip', bytes: broken },
    // Below the application's built-in resource version.
    old: { version: 90, filename: 'res-090.zip', bytes: good },
  };
  for (const p of Object.values(list)) {
    if (!p.md5) p.md5 = md5(p.bytes);
    fs.writeFileSync(path.join(resDir, p.filename), p.bytes);
  }
  return list;
}

function makePictures(picDir) {
  const gif = images.gif(40, 30);
  const files = {
    'icon.gif': gif,
    'icon-interlaced.gif': images.gif(40, 30, { interlaced: true }),
    'icon.jpg': images.jpeg(32, 24, (bx, by) => 40 + bx * 40 + by * 30),
    'broken.gif': gif.subarray(0, 13 + 128 * 3 + 20),
  };
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(picDir, name), bytes);
  return Object.keys(files);
}

function setup(dir) {
  const resDir = path.join(dir, 'www', 'res');
  const picDir = path.join(dir, 'www', 'pic');
  fs.mkdirSync(resDir, { recursive: true });
  fs.mkdirSync(picDir, { recursive: true });
  makeCertificates(dir);
  return { packages: makePackages(resDir), pictures: makePictures(picDir) };
}

module.exports = { setup, md5 };
