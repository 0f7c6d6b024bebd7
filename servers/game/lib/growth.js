// Card growth as the tables rule it: experience from material cards (the
// card level, special-skill and passive-skill walks), evolution into the
// next card type with its recipe, and items bought with gems.
'use strict';
const tables = require('./tables');
const game = require('./game');

const int = tables.int;
const num = (v) => {
  const n = parseFloat(v);
  return Number.isFinite(n) ? n : 0;
};

// Wire card: uid, type, exp, level, special level, special exp, passive level, passive exp, lock.
const cardRow = (type) => tables.rows('card').find((r) => int(r[0]) === type) || null;
const itemRow = (id) => tables.rows('item').find((r) => int(r[0]) === id) || null;
const evoRow = (id) => tables.rows('evolution').find((r) => int(r[0]) === id) || null;
const vipRow = (s) => tables.rows('vip').find((r) => int(r[0]) === s.vip.level) || null;
const levelRow = (name, level) => tables.rows(name).find((r) => int(r[0]) === level) || null;
// In one of the card groups or the ladder defence: the card may not be spent.
const holds = (uid) => (g) => g[uid] !== undefined || g[String(uid)] !== undefined;
const inGroup = (s, uid) =>
  Object.values(s.cardGroup.groups).some(holds(uid)) || holds(uid)((s.ladder && s.ladder.defendGroup) || {});
const player = (s) => Object.assign({}, s.player);

// The room of each level is its row's need; a missing row ends the walk, the limit clamps it.
function walk(table, level, exp, gained, limit) {
  while (gained > 0) {
    const row = levelRow(table, level);
    if (!row) break;
    const left = int(row[1]) - exp;
    if (gained < left) {
      exp += gained;
      break;
    }
    gained -= Math.max(left, 0);
    level += 1;
    exp = 0;
  }
  if (limit > 0 && level >= limit) return [limit, 0];
  return [level, exp];
}

function addExp(s, target, uids) {
  const food = [];
  for (const uid of uids) {
    const c = s.cards.find((x) => x[0] === uid);
    // A material gone, grouped, locked or named twice: the client's cards are stale.
    if (!c || c === target || inGroup(s, uid) || c[8] === 1 || food.includes(c)) return { code: 5001 };
    food.push(c);
  }
  const row = cardRow(target[1]);
  const costRow = levelRow('cardlevel', target[3]);
  if (!row) return { code: 2 };
  const cost = food.length * (costRow ? int(costRow[3]) : 0);
  if (s.player.money < cost) return { code: 4001 };
  const vip = vipRow(s);
  const factor = vip ? num(vip[8]) : 1;
  const sums = [0, 0, 0];
  for (const c of food) {
    const r = cardRow(c[1]);
    if (!r) continue;
    sums[0] += int(r[28]);
    sums[1] += int(r[29]);
    sums[2] += int(r[30]);
  }
  [target[3], target[2]] = walk('cardlevel', target[3], target[2], Math.trunc(sums[0] * factor), int(row[10]));
  [target[4], target[5]] = walk('skilllevel', target[4], target[5], Math.trunc(sums[1] * factor), int(row[23]));
  [target[6], target[7]] = walk('skilllevel', target[6], target[7], Math.trunc(sums[2] * factor), int(row[25]));
  s.player.money -= cost;
  s.cards = s.cards.filter((c) => !food.includes(c));
  return { cards: s.cards, player: player(s) };
}

// Whether the material fits the recipe's kind (the same rule the game lists materials by).
function fits(evoType, main, m) {
  const q = int(m[6]) === int(main[6]);
  switch (evoType) {
    case 1: return q && int(m[7]) === int(main[7]);
    case 2: return q && int(m[9]) === int(main[9]) && int(m[7]) === 0;
    case 3: return q && int(m[7]) === int(main[7]) && int(m[14]) === int(main[14]);
    case 4: return q && int(m[9]) === int(main[9]) && int(m[7]) === 1;
    default: return false;
  }
}

function evolve(s, evo, need, useGems) {
  const row = cardRow(evo[1]);
  const recipe = row ? evoRow(int(row[12])) : null;
  if (!row || !recipe || int(row[11]) <= 0 || !cardRow(int(row[11]))) return { code: 2 };
  if (evo[3] < int(row[10])) return { code: 2 };
  const needRow = need ? cardRow(need[1]) : null;
  if (!need || need === evo || !needRow || inGroup(s, need[0]) || need[8] === 1) return { code: 5001 };
  if (!fits(int(recipe[1]), row, needRow)) return { code: 2 };
  const items = [[int(recipe[2]), int(recipe[3])], [int(recipe[4]), int(recipe[5])], [int(recipe[6]), int(recipe[7])]]
    .filter(([, n]) => n > 0);
  let gems = 0;
  for (const [id, n] of items) {
    const short = n - game.itemCount(s, id);
    if (short <= 0) continue;
    if (!useGems) return { code: 2 };
    const ir = itemRow(id);
    gems += short * (ir ? int(ir[9]) : 0);
  }
  if (gems > 0) {
    const vip = vipRow(s);
    if (!vip || int(vip[13]) === 0) return { code: 2 };
    if (s.player.coin < gems) return { code: 4002 };
  }
  const cost = int(recipe[8]);
  if (s.player.money < cost) return { code: 4001 };
  for (const [id, n] of items) game.addItem(s, id, -Math.min(n, game.itemCount(s, id)));
  s.player.coin -= gems;
  s.player.money -= cost;
  s.cards = s.cards.filter((c) => c !== need);
  evo[1] = int(row[11]);
  return { cards: s.cards, bag: s.bag, player: player(s) };
}

function buyItem(s, itemId, count) {
  const row = itemRow(itemId);
  if (!row || !Number.isInteger(count) || count < 1 || int(row[9]) <= 0) return { code: 2 };
  const price = int(row[9]) * count;
  if (s.player.coin < price) return { code: 4002 };
  s.player.coin -= price;
  game.addItem(s, itemId, count);
  return { player: player(s), bag: s.bag };
}

module.exports = { walk, addExp, evolve, buyItem, inGroup };
