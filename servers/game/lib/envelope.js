// The game's message envelope on the server side: every message body travels
// as {"data": Base64 of AES-256-GCM(12-byte IV, ciphertext, 16-byte tag) of
// its JSON text}, both ways. On when ZR_MESSAGE_KEY (the 32-byte key) is in
// the environment; the app then also answers with the game's codes: 0 is
// success, so the framework-style 200 of the shared handlers goes out as 0.
'use strict';
const crypto = require('crypto');

const IV_BYTES = 12;
const TAG_BYTES = 16;

function key() {
  const text = process.env.ZR_MESSAGE_KEY;
  if (!text) return null;
  const bytes = Buffer.from(text, 'utf8');
  return bytes.length === 32 ? bytes : null;
}

function enabled() {
  return key() !== null;
}

// The game's success code in envelope mode, the framework's otherwise.
function okCode() {
  return enabled() ? 0 : 200;
}

function seal(message) {
  const iv = crypto.randomBytes(IV_BYTES);
  const cipher = crypto.createCipheriv('aes-256-gcm', key(), iv);
  const body = Buffer.concat([cipher.update(JSON.stringify(message), 'utf8'), cipher.final()]);
  return { data: Buffer.concat([iv, body, cipher.getAuthTag()]).toString('base64') };
}

// The plain message, or null when the body is no usable envelope.
function open(body) {
  if (!body || typeof body.data !== 'string') return null;
  try {
    const bytes = Buffer.from(body.data, 'base64');
    if (bytes.length < IV_BYTES + TAG_BYTES) return null;
    const decipher = crypto.createDecipheriv('aes-256-gcm', key(), bytes.subarray(0, IV_BYTES));
    decipher.setAuthTag(bytes.subarray(bytes.length - TAG_BYTES));
    const plain = Buffer.concat([decipher.update(bytes.subarray(IV_BYTES, bytes.length - TAG_BYTES)), decipher.final()]);
    return JSON.parse(plain.toString('utf8'));
  } catch (e) {
    return null;
  }
}

// Marks a reply or push that must go out as plain JSON (the framework's own
// error answers look like that).
const PLAIN = '__zrPlain';

// Connector options: encode/decode hooks around the connector's own codec.
// A request body that is no envelope reaches the handler with "__zrSealed":
// false, so handlers can report what they got.
function connectorHooks() {
  if (!enabled()) return {};
  return {
    encode(reqId, route, msg) {
      let out = msg;
      if (msg && msg[PLAIN]) {
        out = Object.assign({}, msg);
        delete out[PLAIN];
      } else if (msg) {
        out = seal(msg.code === 200 ? Object.assign({}, msg, { code: 0 }) : msg);
      }
      return this.connector.encode(reqId, route, out);
    },
    decode(msg) {
      const decoded = this.connector.decode(msg);
      if (decoded && decoded.body) {
        const plain = open(decoded.body);
        decoded.body = plain && typeof plain === 'object' ? Object.assign(plain, { __zrSealed: true })
                                                          : Object.assign({}, decoded.body, { __zrSealed: false });
      }
      return decoded;
    },
  };
}

module.exports = { enabled, okCode, seal, open, connectorHooks, PLAIN };
