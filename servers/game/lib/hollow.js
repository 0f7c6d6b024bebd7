// Test runs only: hollow replies. Every successful reply and every push leaves
// the front server spoiled in one of a few ways a careless or newer server
// could answer, so the game's handling of bad replies can be driven through
// its real screens:
//   drop-all   every key but "code" removed
//   drop-one   one key, at any depth, removed
//   num-text   every number, at any depth, sent as its text
//   text-num   every text, at any depth, sent as a number
//   array-obj  every array sent as an object keyed "0", "1", ...
//   null-one   one value, at any depth, made null
// The kind and the key come from the seed, the route and how many times the
// route was answered before, so a failing reply can be replayed alone.
// Refused replies (code not success) and spared routes go out unchanged.
'use strict';
const { stream } = require('./random');

const KINDS = ['drop-all', 'drop-one', 'num-text', 'text-num', 'array-obj', 'null-one'];

// FNV-1a over the text: a seed per route.
function hash(seed, text) {
  let h = (0x811c9dc5 ^ seed) >>> 0;
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h;
}

// "SEED" or "SEED,KIND"; null when unusable.
function parseSpec(text) {
  const m = /^(\d+)(?:,([a-z-]+))?$/.exec(String(text || ''));
  if (!m) return null;
  if (m[2] && !KINDS.includes(m[2])) return null;
  return { seed: Number(m[1]) >>> 0, kind: m[2] || '' };
}

function isContainer(v) {
  return v !== null && typeof v === 'object';
}

// Every [parent, key] below the message, "code" at the top left out.
function slots(msg) {
  const out = [];
  const walk = (node, top) => {
    for (const key of Object.keys(node)) {
      if (top && key === 'code') continue;
      out.push([node, key]);
      if (isContainer(node[key])) walk(node[key], false);
    }
  };
  walk(msg, true);
  return out;
}

function mapLeaves(value, fn) {
  if (Array.isArray(value)) return value.map((v) => mapLeaves(v, fn));
  if (isContainer(value)) {
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = mapLeaves(v, fn);
    return out;
  }
  return fn(value);
}

function arraysAsObjects(value) {
  if (Array.isArray(value)) {
    const out = {};
    value.forEach((v, i) => { out[String(i)] = arraysAsObjects(v); });
    return out;
  }
  if (isContainer(value)) {
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = arraysAsObjects(v);
    return out;
  }
  return value;
}

// The spoiled copy of msg (msg itself is left alone: the store may own it).
function spoil(msg, kind, next) {
  const copy = JSON.parse(JSON.stringify(msg));
  const code = copy.code;
  const keepCode = (out) => {
    if (code !== undefined) out.code = code;
    return out;
  };
  switch (kind) {
    case 'drop-all':
      return keepCode({});
    case 'drop-one':
    case 'null-one': {
      const all = slots(copy);
      if (all.length === 0) return copy;
      const [parent, key] = all[next() % all.length];
      if (kind === 'null-one') parent[key] = null;
      else if (Array.isArray(parent)) parent.splice(Number(key), 1);
      else delete parent[key];
      return copy;
    }
    case 'num-text':
      return keepCode(mapLeaves(copy, (v) => (typeof v === 'number' ? String(v) : v)));
    case 'text-num':
      return keepCode(mapLeaves(copy, (v) => {
        if (typeof v !== 'string') return v;
        const n = Number(v);
        return v.trim() !== '' && Number.isFinite(n) ? n : next() % 1000;
      }));
    case 'array-obj':
      return keepCode(arraysAsObjects(copy));
    default:
      return copy;
  }
}

// One hollowing state per front server process.
function make(spec, spare, okCodes) {
  const counts = new Map();
  const spared = new Set(spare || []);
  return function hollow(route, msg) {
    if (!isContainer(msg) || Array.isArray(msg) || !route || spared.has(route)) return msg;
    if (msg.code !== undefined && !okCodes.includes(msg.code)) return msg;
    const n = counts.get(route) || 0;
    counts.set(route, n + 1);
    const next = stream(hash(spec.seed, `${route}#${n}`));
    const kind = spec.kind || KINDS[next() % KINDS.length];
    return spoil(msg, kind, next);
  };
}

// Wraps the connector's encode hook (or the connector's own codec) so every
// message passes through hollow() first. Messages marked plain (the
// framework's own error answers) are left alone.
function wrapHooks(hooks, options, plainMark, okCodes) {
  const spec = parseSpec(options.hollow);
  if (!options.test || !spec) return hooks;
  const hollow = make(spec, options.hollowSpare, okCodes);
  const inner = hooks.encode;
  return Object.assign({}, hooks, {
    encode(reqId, route, msg) {
      const out = msg && msg[plainMark] ? msg : hollow(route, msg);
      return inner ? inner.call(this, reqId, route, out) : this.connector.encode(reqId, route, out);
    },
  });
}

module.exports = { KINDS, parseSpec, spoil, make, wrapHooks };
