// The sample tables under assets/tables as rows of fields (the plain text
// sources the game's own tables are built from), read once per process.
'use strict';
const fs = require('fs');
const path = require('path');

const DIR = process.env.ZR_TABLES_DIR || path.join(__dirname, '..', '..', '..', 'assets', 'tables');
const cache = new Map();

function rows(name) {
  if (!cache.has(name)) {
    const text = fs.readFileSync(path.join(DIR, name + '.txt'), 'utf8');
    cache.set(name, text.split(/\r?\n/).filter((l) => l.trim() !== '').map((l) => l.split(',')));
  }
  return cache.get(name);
}

const int = (v) => {
  const n = parseInt(v, 10);
  return Number.isFinite(n) ? n : 0;
};

// Stages: id, type, previous stage, rewards, drop list, post-battle draw prices (coins for the second draw,
// gems for a draw paid in gems), stamina cost, daily plays, story formation.
function maps() {
  return rows('mapinfo').map((r) => ({
    id: int(r[0]), type: int(r[5]), pre: int(r[7]), exp: int(r[9]), coin: int(r[10]), lucky: int(r[11]),
    dropId: int(r[12]), drawCostCoin: int(r[13]), drawCostGem: int(r[14]), strength: int(r[15]), limit: int(r[16]), buyCost: int(r[17]), storyEnemy: int(r[22]),
  }));
}

// Drop list entries: list id, object id, count, weight out of 100000.
function drops(dropId) {
  return rows('droplist').filter((r) => int(r[0]) === dropId)
    .map((r) => ({ objId: int(r[2]), count: int(r[3]), weight: int(r[4]) }));
}

// Experience needed from each level to the next, by level.
function levelExp() {
  const out = {};
  for (const r of rows('player')) out[int(r[0])] = int(r[1]);
  return out;
}

const ids = (name) => rows(name).map((r) => int(r[0]));

module.exports = { rows, int, maps, drops, levelExp, ids };
