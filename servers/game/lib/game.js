// Rules the routes share: experience and levels, items, new cards, drops
// drawn from the tables' drop lists with the run's seeded stream.
'use strict';
const tables = require('./tables');
const random = require('./random');

let rng = null;
function next(s) {
  if (!rng) rng = random.stream(s.seed);
  return rng();
}

// Adds experience; true when the level went up.
function addExp(s, amount) {
  const need = tables.levelExp();
  const p = s.player;
  let up = false;
  p.exp += amount;
  while (need[p.level + 1] && p.exp >= need[p.level + 1]) {
    p.exp -= need[p.level + 1];
    p.level += 1;
    up = true;
  }
  return up;
}

function addItem(s, itemId, count) {
  const row = s.bag.find((i) => i.itemId === itemId);
  if (row) row.count += count;
  else s.bag.push({ itemId, count });
  s.bag = s.bag.filter((i) => i.count > 0);
  return row ? row.count : count;
}

function itemCount(s, itemId) {
  const row = s.bag.find((i) => i.itemId === itemId);
  return row ? row.count : 0;
}

function newCard(s, type) {
  const card = [s.nextUid++, type, 0, 1, 1, 0, 1, 0];
  s.cards.push(card);
  return card;
}

// The fragment bag an item id belongs to ('hero' card fragments, 'item'
// item fragments), or null for a plain item.
function fragmentKind(itemId) {
  const row = tables.rows('item').find((r) => tables.int(r[0]) === Number(itemId));
  const type = row ? tables.int(row[13]) : 0;
  return type === 11 ? 'hero' : type === 12 ? 'item' : null;
}

// Adds fragments to their bag; the count held afterwards.
function addFragment(s, itemId, count) {
  const key = fragmentKind(itemId) === 'hero' ? 'heroFragmentBag' : 'itemFragmentBag';
  const row = s[key].find((i) => i.itemId === itemId);
  if (row) row.count += count;
  else s[key].push({ itemId, count });
  s[key] = s[key].filter((i) => i.count > 0);
  const now = s[key].find((i) => i.itemId === itemId);
  return now ? now.count : 0;
}

// Single resources by object id: 0 coins ("money"), 1 gems ("coin"), 2
// friendship points, 3 stamina, 5 honor, 6 courage, 7 triumph, 8 universal fragments.
const RESOURCE = { 0: 'money', 1: 'coin', 2: 'friendPoint', 3: 'strength', 5: 'honor', 6: 'courageMedal',
                   7: 'triumphMedal', 8: 'uniFrag' };

// Grants one object of any kind; the new card array when it made one.
function grant(s, objId, count) {
  if (objId >= 10000 && objId <= 99999) return newCard(s, objId);
  if (objId >= 1000 && objId <= 9999) addItem(s, objId, count);
  else if (objId === 9) s.vip.exp += count;
  else if (RESOURCE[objId]) s.player[RESOURCE[objId]] += count;
  return null;
}

// One entry of the drop list, by weight; null when the list is empty.
// Coins (object 0) come with their amount only where the reply carries a
// count (the post-battle draw); a monster's or a sweep's drop is sent as a
// bare object id, which the client reads as no drop when it is 0.
function drawDrop(s, dropId, withCoins = false) {
  const list = tables.drops(dropId).filter((d) => withCoins || d.objId !== 0);
  if (list.length === 0) return null;
  const total = list.reduce((n, d) => n + Math.max(d.weight, 1), 0);
  let roll = next(s) % total;
  for (const d of list) {
    roll -= Math.max(d.weight, 1);
    if (roll < 0) return d;
  }
  return list[list.length - 1];
}

function map(id) {
  return tables.maps().find((m) => m.id === id) || null;
}

// The open big maps and their stars: one for each cleared stage over the
// modes, as the client counts them against the number of stages.
function bigMapStars(s) {
  const info = {};
  for (const [id, m] of Object.entries(s.maps)) {
    const big = Math.floor(Number(id) / 100) % 100;
    if (m.state !== 0) info[big] = (info[big] || 0) + (m.state >= 2 ? 1 : 0);
  }
  return info;
}

// Main quests that count cleared campaign stages (kind 1, check 1) move to
// finished when the stage just cleared counts for them and all their stages
// are cleared: one main-campaign stage stands for every stage of its big map
// up to it, a list counts each stage it names. Returns the quests moved.
const MAIN_QUEST = 1;
const CHECK_MAPS = 1;
function questStages(mapIds) {
  if (mapIds.length !== 1 || Math.floor(mapIds[0] / 10000) !== 1) return mapIds;
  const first = mapIds[0] - (mapIds[0] % 100);
  const ids = [];
  for (let level = 1; level <= mapIds[0] % 100; ++level) ids.push(first + level);
  return ids;
}

function finishMainQuests(s, clearedMapId) {
  const moved = [];
  const cleared = (id) => Boolean(s.maps && s.maps[id] && s.maps[id].state === 2);
  for (const q of s.quests || []) {
    if (q.state !== 0) continue;
    const row = tables.rows('quest').find((r) => tables.int(r[0]) === q.questId);
    if (!row || tables.int(row[6]) !== MAIN_QUEST || tables.int(row[7]) !== CHECK_MAPS) continue;
    const stages = questStages(String(row[8]).split(';').map(Number).filter((id) => Number.isInteger(id) && id > 0));
    if (stages.length === 0 || !stages.includes(clearedMapId) || !stages.every(cleared)) continue;
    q.state = 1;
    moved.push(q);
  }
  return moved;
}

module.exports = { finishMainQuests, next, addExp, addItem, itemCount, newCard, grant, drawDrop, map, bigMapStars, RESOURCE, fragmentKind,
                   addFragment };
