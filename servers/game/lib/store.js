// The run's sample player, kept in one JSON file: loaded (or built from the
// sample tables) when the backend starts, written back after every change,
// so a run is one consistent player from the first reply to the last.
'use strict';
const fs = require('fs');
const path = require('path');
const sample = require('./sample');

let state = null;
let file = null;

function load(statePath) {
  file = statePath;
  if (file && fs.existsSync(file)) {
    state = JSON.parse(fs.readFileSync(file, 'utf8'));
  } else {
    state = sample.build();
    save();
  }
  return state;
}

// Loads the run's file once per process.
function ensure(statePath) {
  if (!state) load(statePath);
  return state;
}

// The record as the file holds it now, for the processes that only read it.
function peek(statePath) {
  if (statePath && fs.existsSync(statePath)) return JSON.parse(fs.readFileSync(statePath, 'utf8'));
  return sample.build();
}

function get() {
  if (!state) load(null);
  return state;
}

function save() {
  if (!file) return;
  const tmp = path.join(path.dirname(file), `.${path.basename(file)}.${process.pid}`);
  fs.writeFileSync(tmp, JSON.stringify(state, null, 1));
  fs.renameSync(tmp, file);
}

// An answer that a resend must get again: the first successful reply under
// the key is kept and returned for every later request with the same key (a
// refusal is not kept, so the request may succeed later).
function once(key, make) {
  const s = get();
  if (Object.prototype.hasOwnProperty.call(s.replies, key)) return JSON.parse(JSON.stringify(s.replies[key]));
  const reply = make();
  if (reply && reply.code === undefined) {
    s.replies[key] = reply;
    save();
  }
  return JSON.parse(JSON.stringify(reply));
}

// An answer a resend must get again while nothing has moved on since: the
// first successful reply under the key is kept with the stamp of the state it
// left (stamp() after make); a request finding that same stamp gets the
// kept reply, one finding another stamp is a new request.
function onceWhile(key, stamp, make) {
  const s = get();
  const kept = s.replies[key];
  if (kept && kept.stamp === stamp()) return JSON.parse(JSON.stringify(kept.reply));
  const reply = make();
  if (reply && reply.code === undefined) {
    s.replies[key] = { stamp: stamp(), reply };
    save();
  }
  return JSON.parse(JSON.stringify(reply));
}

module.exports = { load, ensure, peek, get, save, once, onceWhile };
