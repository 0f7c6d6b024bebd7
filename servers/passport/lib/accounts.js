'use strict';
// The passport's accounts, kept for one run in a JSON file: e-mail accounts
// (salted scrypt hashes, never the password), device accounts by device id
// and messenger accounts by open id.
const crypto = require('crypto');
const fs = require('fs');

const SCRYPT_KEYLEN = 32;

function hashPassword(password, salt) {
  return crypto.scryptSync(String(password), salt, SCRYPT_KEYLEN).toString('hex');
}

class Accounts {
  constructor(file) {
    this.file = file;
    this.data = { email: {}, device: {}, messenger: {}, nextUserId: 10001 };
    if (fs.existsSync(file)) {
      try {
        Object.assign(this.data, JSON.parse(fs.readFileSync(file, 'utf8')));
      } catch (e) {
        // A garbled file starts a fresh set rather than stopping the server.
      }
    }
  }

  save() {
    const tmp = this.file + '.tmp';
    fs.writeFileSync(tmp, JSON.stringify(this.data, null, 1));
    fs.renameSync(tmp, this.file);
  }

  newUserId() {
    return this.data.nextUserId++;
  }

  addEmail(email, password) {
    const salt = crypto.randomBytes(16).toString('hex');
    this.data.email[email] = { salt, hash: hashPassword(password, salt), userId: this.newUserId() };
    this.save();
  }

  // The account when the password matches, else null; the comparison takes
  // the same time whatever the first differing byte.
  checkEmail(email, password) {
    const acc = this.data.email[email];
    if (!acc) return null;
    const got = Buffer.from(hashPassword(password, acc.salt), 'hex');
    const want = Buffer.from(acc.hash, 'hex');
    return got.length === want.length && crypto.timingSafeEqual(got, want) ? acc : null;
  }

  device(deviceId) {
    let acc = this.data.device[deviceId];
    if (!acc) {
      acc = { userId: this.newUserId() };
      this.data.device[deviceId] = acc;
      this.save();
    }
    return acc;
  }

  messenger(openId, platform) {
    const key = platform + ':' + openId;
    let acc = this.data.messenger[key];
    if (!acc) {
      acc = { userId: this.newUserId() };
      this.data.messenger[key] = acc;
      this.save();
    }
    return acc;
  }

  // A fresh game token for a login; the game server takes it as it is.
  static token() {
    return crypto.randomBytes(16).toString('hex');
  }
}

module.exports = { Accounts, hashPassword };
