// Maps and stars, campaign battles (start gives a seed and drops, the end
// applies the result once per battle), level rush, the post-battle draw,
// records, activities and the tower.
'use strict';
const game = require('../game');
const store = require('../store');
const tables = require('../tables');
const { towerWon } = require('./progress');

const player = (s) => Object.assign({}, s.player);
const bigOf = (mapId) => Math.floor(mapId / 100) % 100;
const DRAW_SLOTS = 3;
// The monsters of a manual battle: pool rows of the random-monster table at
// their cells, each bringing the cards of its battle uids.
const MANUAL_MONSTERS = [
  { id: 1, idx: 0, row: 1, col: 6, uid: [1] }, { id: 1, idx: 1, row: 3, col: 7, uid: [2] },
  { id: 2, idx: 0, row: 2, col: 9, uid: [3, 4] }, { id: 2, idx: 1, row: 0, col: 24, uid: [5] },
  { id: 1, idx: 2, row: 4, col: 30, uid: [6, 7] },
];

const bigMapInfo = game.bigMapStars;

// The star-reward tiers of a big map, in table order: stars needed and the reward.
function starTiers(groupId) {
  return tables.rows('levelstar').filter((r) => tables.int(r[0]) === groupId)
    .map((r) => ({ target: tables.int(r[1]), objId: tables.int(r[2]), count: tables.int(r[3]) }));
}

// The tier a big map's record points at: its stars and whether it is paid.
// A map never claimed points at its first tier.
function starRecord(s, groupId) {
  if (s.starRewards[groupId]) return s.starRewards[groupId];
  const tiers = starTiers(groupId);
  return { star: tiers.length ? tiers[0].target : 0, isRewarded: false };
}

// Stars as the client counts them: one for each cleared stage of the big map, over the modes.
function gainedStars(s, groupId) {
  return bigMapInfo(s)[groupId] || 0;
}

function groupInfo(s, groupId) {
  const info = {};
  for (const [id, m] of Object.entries(s.maps)) {
    if (bigOf(Number(id)) !== groupId) continue;
    const row = game.map(Number(id));
    info[id] = { mapId: Number(id), state: m.state, maxStar: m.maxStar, playCount: m.playCount,
                 canPlayCount: row ? row.limit : 0, buyCount: m.buyCount, canBuyCount: 3, lastPlayTime: 0 };
  }
  return { groupId, info, starReward: starRecord(s, groupId) };
}

// The drops of one battle: one draw from the stage's drop list for each of
// the first monsters, by battle uid.
function battleDrops(s, row) {
  const drops = [];
  for (let battleUid = 1; battleUid <= 2; battleUid++) {
    const d = game.drawDrop(s, row.dropId);
    if (d && game.next(s) % 2 === 0) drops.push({ battleUid, objId: d.objId });
  }
  return drops;
}

function openNext(s, mapId) {
  for (const row of tables.maps()) {
    if (row.pre === mapId && s.maps[row.id] && s.maps[row.id].state === 0) s.maps[row.id].state = 1;
  }
}

function settle(ctx, b, win) {
  const s = ctx.s;
  const battle = s.battle;
  const row = game.map(battle.mapId);
  const before = { beforeMoney: s.player.money, beforeFP: s.player.friendPoint, beforeLV: s.player.level,
                   beforeExp: s.player.exp };
  battle.settled = true;
  if (win) {
    const m = s.maps[battle.mapId];
    m.state = 2;
    m.maxStar = 3;
    m.playCount += 1;
    openNext(s, battle.mapId);
    towerWon(s, battle.mapId);
    for (const q of game.finishMainQuests(s, battle.mapId)) ctx.push('onQuestChange', { questId: q.questId, state: 1, params: q.params });
    s.player.money += row.coin;
    s.player.friendPoint += b.assistId ? 5 : 0;
    s.lucky.battleDraw = Math.min(s.lucky.battleDraw + row.lucky, 200);
    for (const d of battle.drops) game.grant(s, d.objId, 1);
    if (game.addExp(s, row.exp)) ctx.push('onLevelUp', { level: s.player.level, exp: s.player.exp });
    s.drawInfo = { mapId: battle.mapId, dropId: row.dropId, drawTimes: 0 };
  }
  const record = { recordInfo: { battleType: 1, mapId: battle.mapId, level: s.player.level, userId: s.userId,
    nick: s.nick, myCards: s.cards.slice(0, 5), myGroup: s.cardGroup.groups[battle.groupId] || {},
    battledata: { result: win ? 1 : 0, seed: battle.seed, superSkillData: b.superskill || [],
                  freesuper: Number(b.freesuper) || 0 } } };
  const kept = s.records.normal[battle.mapId] || {};
  s.records.normal[battle.mapId] = { first: kept.first || record, lowestCombatValue: kept.lowestCombatValue || record,
                                     latest: [record].concat(kept.latest || []).slice(0, 3) };
  return Object.assign(before, {
    // The drops the start announced, granted on a win, for the result screen.
    battledata: { result: win ? 1 : 0, mapId: battle.mapId, drops: win ? battle.drops : [] }, cards: s.cards, bag: s.bag,
    lucky: s.lucky.battleDraw, player: player(s), isLumoVip: false,
  });
}

module.exports = {
  mapHandler: {
    bigMapInfo: (b, { s }) => ({ info: bigMapInfo(s) }),
    mapsInfo: (b, { s }) => groupInfo(s, Number(b.mapGroupId)),
    // A purchase: a resend before the stage is played again gets the first answer.
    buyPlayCount: (b, { s }) => {
      const m = s.maps[Number(b.mapId)];
      if (!m) return { code: 2 };
      return store.onceWhile(`mapBuy:${Number(b.mapId)}`, () => `${m.playCount}:${m.buyCount}`, () => {
        if (s.player.coin < 10) return { code: 4001 };
        s.player.coin -= 10;
        m.buyCount += 1;
        m.playCount = 0;
        return { coin: s.player.coin };
      });
    },
    // A reward claim pays the tier the record points at, once its stars are
    // in, and moves the record on to the next tier (the last stays, paid).
    // The request names only the big map, so a resend cannot be told from
    // the next claim: one that finds nothing to pay gets the last claim's
    // answer again.
    gainMapGroupStarReward: (b, { s }) => {
      const groupId = Number(b.groupId);
      const tiers = starTiers(groupId);
      const record = starRecord(s, groupId);
      const i = tiers.findIndex((t) => t.target === record.star);
      const lastKey = `star:${groupId}:last`;
      if (i < 0 || record.isRewarded || gainedStars(s, groupId) < tiers[i].target) {
        return s.replies[lastKey] ? JSON.parse(JSON.stringify(s.replies[lastKey])) : { code: 2 };
      }
      game.grant(s, tiers[i].objId, tiers[i].count);
      s.starRewards[groupId] = i + 1 < tiers.length ? { star: tiers[i + 1].target, isRewarded: false }
                                                    : { star: tiers[i].target, isRewarded: true };
      const reply = { groupId, starReward: s.starRewards[groupId] };
      s.replies[lastKey] = reply;
      return reply;
    },
  },
  battleHandler: {
    // A resent start of the open battle gets the same seed and drops.
    startBattle2StepBegin2: (b, { s }) => {
      const mapId = Number(b.mapId);
      const row = game.map(mapId);
      const m = s.maps[mapId];
      if (!row || !m || m.state === 0) return { code: 2 };
      if (s.battle && !s.battle.settled && s.battle.mapId === mapId) return s.battle.startReply;
      if (s.player.strength < row.strength) return { code: 3 };
      s.player.strength -= row.strength;
      if (b.cardGroup && typeof b.cardGroup === 'object') s.cardGroup.groups[Number(b.groupId)] = b.cardGroup;
      s.battleSerial += 1;
      const seed = game.next(s) % 1000000;
      const drops = battleDrops(s, row);
      const startReply = { battle: { result: 1, seed, drops } };
      s.battle = { id: s.battleSerial, mapId, groupId: Number(b.groupId), seed, drops, settled: false, startReply };
      return startReply;
    },
    // The end applies once per battle; a resent end gets the first answer.
    startBattle2StepEnd2: (b, ctx) => {
      const s = ctx.s;
      const mapId = Number(b.mapId);
      const row = game.map(mapId);
      // A story battle is played on the client without a start: its end
      // opens the battle it settles (once, like any end).
      const m = s.maps[mapId];
      if (row && row.storyEnemy > 0 && m && m.state === 1 && (!s.battle || s.battle.mapId !== mapId || s.battle.settled)) {
        s.battleSerial += 1;
        s.battle = { id: s.battleSerial, mapId, groupId: s.cardGroup.usingId, seed: 0, drops: [], settled: false };
      }
      if (!s.battle || s.battle.mapId !== mapId) return { code: 2 };
      return store.once(`end:${s.battle.id}`, () => settle(ctx, b, Number(b.win) === 1));
    },
    startBattleByHandBegin: (b, { s }) => {
      const mapId = Number(b.mapId);
      if (!game.map(mapId)) return { code: 2 };
      s.battleSerial += 1;
      s.battle = { id: s.battleSerial, mapId, groupId: s.cardGroup.usingId, seed: 0, drops: [], settled: false,
                   manual: true };
      return { battle: { monsters: MANUAL_MONSTERS } };
    },
    startBattleByHandEnd: (b, ctx) => {
      const s = ctx.s;
      if (!s.battle || s.battle.mapId !== Number(b.mapId)) return { code: 2 };
      return store.once(`end:${s.battle.id}`, () => {
        const reply = settle(ctx, b, b.win === true);
        if (b.win !== true) return { battledata: reply.battledata };
        return reply;
      });
    },
    levelRush: (b, ctx) => {
      const s = ctx.s;
      const mapId = Number(b.mapId);
      const row = game.map(mapId);
      if (!row || !s.maps[mapId] || s.maps[mapId].state !== 2) return { code: 2 };
      s.battleSerial += 1;
      s.battle = { id: s.battleSerial, mapId, groupId: s.cardGroup.usingId, seed: 0, drops: battleDrops(s, row),
                   settled: false };
      s.player.levelRushCount += 1;
      const reply = settle(ctx, b, true);
      reply.drops = s.battle.drops.map((d) => ({ objId: d.objId }));
      return reply;
    },
    drawInfo: (b, { s }) => ({ drawInfo: s.drawInfo }),
    // The request says only whether it pays in gems ("useCoin"; "money" is
    // the coins), so the draw it asks for is the one the record counts next:
    // the first is free, the second costs the stage's coin price, or its gem
    // price when "useCoin" is set, the third its gem price. Only the free
    // and the coin draw are asked without "useCoin", so such a request once
    // the coin draw is done, or any request after the last, repeats a draw
    // already answered and gets its answer again.
    draw: (b, ctx) => {
      const s = ctx.s;
      const info = s.drawInfo;
      const battleId = s.battle ? s.battle.id : 0;
      const gems = b.useCoin === true;
      if (!info.mapId) return { code: 2 };
      const kept = (slot) => s.replies[`draw:${battleId}:${slot}`];
      if (info.drawTimes >= DRAW_SLOTS || (!gems && info.drawTimes >= 2)) {
        const last = kept(Math.min(info.drawTimes, DRAW_SLOTS) - 1);
        return last ? JSON.parse(JSON.stringify(last)) : { code: 2 };
      }
      const slot = info.drawTimes;
      const row = game.map(info.mapId) || { drawCostCoin: 0, drawCostGem: 0 };
      if (slot === 1 && !gems) {
        if (s.player.money < row.drawCostCoin) return { code: 4001 };
        s.player.money -= row.drawCostCoin;
      } else if (slot > 0) {
        if (s.player.coin < row.drawCostGem) return { code: 4002 };
        s.player.coin -= row.drawCostGem;
      }
      const d = game.drawDrop(s, info.dropId, true) || { objId: 1001, count: 1 };
      const made = game.grant(s, d.objId, d.count);
      const reply = { dropId: d.objId, dropCount: d.count, itemCount: game.itemCount(s, d.objId),
                      cards: made ? [made] : [], money: s.player.money, coin: s.player.coin,
                      lucky: s.lucky.battleDraw, friendPoint: s.player.friendPoint, strength: s.player.strength,
                      courageMedal: s.player.courageMedal, drawTime: slot, mapId: info.mapId };
      info.drawTimes += 1;
      s.replies[`draw:${battleId}:${slot}`] = reply;
      return reply;
    },
    giveUpDraw: (b, { s }) => {
      s.drawInfo = { mapId: 0, dropId: 0, drawTimes: DRAW_SLOTS };
      return {};
    },
    records: (b, { s }) => {
      if (Number(b.type) === 100) return { records: s.records.ladder.filter((r) => r.id > Number(b.maxRecordId)) };
      return { records: s.records.normal[Number(b.mapId)] || {} };
    },
  },
};
