// Progress the player comes back for: the timed activities (opening and
// closing on the server's clock) with their levels, the endless tower
// (layers, resets, promotion, ranks) and the quests with the day's random
// quests and their score. Reward claims answer a resend with the first reply.
'use strict';
const game = require('../game');
const store = require('../store');
const tables = require('../tables');

const player = (s) => Object.assign({}, s.player);
const DAY = 86400;
const TOWER_LEVELS = 10;
const RESETS_PER_DAY = 1;
const RANDOM_TYPE = 3;

// Activity timings are kept as server times; the replies count down to them.
function clock(s) {
  if (!s.actClock) {
    const now = Date.now();
    s.actClock = {};
    for (const a of s.activities) {
      s.actClock[a.actId] = { openAt: now + a.openCD * 1000, closeAt: now + a.closeCD * 1000 };
    }
  }
  return s.actClock;
}

function activityList(s) {
  const times = clock(s);  // first, so a fresh clock is never ahead of now
  const now = Date.now();
  return s.activities.map((a) => {
    const t = times[a.actId];
    const openCD = Math.max(0, Math.ceil((t.openAt - now) / 1000));
    const closeCD = Math.max(0, Math.ceil((t.closeAt - now) / 1000));
    return { actId: a.actId, openCD, closeCD, canPlay: now < t.closeAt };
  });
}

function activityRow(actId) {
  return tables.rows('activity').find((r) => tables.int(r[0]) === actId) || null;
}

function actLevels(s, actId) {
  const row = activityRow(actId);
  if (!row) return [];
  s.actLevels = s.actLevels || {};
  return String(row[4]).split(';').map(tables.int).filter((id) => id > 0).map((mapId, i) => {
    const m = game.map(mapId);
    const key = String(mapId);
    if (!s.actLevels[key]) {
      s.actLevels[key] = { mapId, state: i === 0 ? 1 : 0, maxStar: 0, playCount: 0, buyCount: 0 };
    }
    const l = s.actLevels[key];
    const limit = 3;
    return { mapId, state: l.state, maxStar: l.maxStar, playCount: l.playCount, buyCount: l.buyCount,
             canBuyCount: Math.max(0, 2 - l.buyCount), costStr: m ? m.strength || 0 : 0,
             canPlayCount: Math.max(0, limit + l.buyCount - l.playCount) };
  }).filter((l) => l.state > 0);
}

function towerRow(layer) {
  return tables.rows('infilevel').find((r) => tables.int(r[0]) === layer) || null;
}

// The monsters of the next tower battle: pool rows of the random-monster
// table at their cells, each bringing the cards of its battle uids.
const TOWER_MONSTERS = [
  { id: 1, idx: 0, row: 1, col: 6, uid: [1, 2] }, { id: 2, idx: 0, row: 3, col: 8, uid: [3] },
  { id: 1, idx: 1, row: 2, col: 7, uid: [4] },
];

// The tower's state with the map and the monsters of its next battle.
function towerReply(s) {
  const t = s.tower;
  const row = towerRow(t.level + 1);
  const mapId = row && t.subLevel < TOWER_LEVELS ? tables.int(row[1 + t.subLevel]) : 0;
  return { info: Object.assign({}, t, { mapId, monsters: TOWER_MONSTERS }), rank: t.rank };
}

// A won battle on the tower's current floor moves the climb on: to the next
// floor, or, after the layer's last, the layer counts as finished (ready for
// promotion). A floor already passed, or a finished layer, moves nothing.
function towerWon(s, mapId) {
  const t = s.tower;
  const row = towerRow(t.level + 1);
  if (!row || t.state === 1 || t.subLevel >= TOWER_LEVELS || tables.int(row[1 + t.subLevel]) !== mapId) return false;
  if (t.subLevel + 1 < TOWER_LEVELS) t.subLevel += 1;
  else t.state = 1;
  return true;
}

function questRow(questId) {
  return tables.rows('quest').find((r) => tables.int(r[0]) === questId) || null;
}

function random(s) {
  s.randomQuest = s.randomQuest || { score: 0, completeCount: 0, completeLimit: 10, refreshCount: 0,
                                     refreshFreeCount: 1, refreshCost: 20 };
  return s.randomQuest;
}

function questReply(s) {
  return { quests: s.quests, random: Object.assign({}, random(s)) };
}

module.exports = {
  towerWon,
  handlers: {
    activityHandler: {
      activities: (b, { s }) => ({ activities: activityList(s) }),
      actInfo: (b, { s }) => {
        const actId = Number(b.actId);
        if (!s.activities.find((a) => a.actId === actId)) return { code: 2 };
        return { actInfo: { actId, maps: actLevels(s, actId) } };
      },
    },
    infiniteLevelHandler: {
      info: (b, { s }) => towerReply(s),
      levelUp: (b, { s }) => {
        const t = s.tower;
        const row = towerRow(t.level + 1);
        const next = towerRow(t.level + 2);
        if (!next || (t.subLevel < TOWER_LEVELS && t.state !== 1)) return { code: 2 };
        t.level += 1;
        t.subLevel = 0;
        t.state = 0;
        if (row) game.grant(s, tables.int(row[11]), tables.int(row[12]));
        return Object.assign(towerReply(s), { player: player(s), bag: s.bag, newCards: [] });
      },
      reset: (b, { s }) => {
        const t = s.tower;
        if (t.resetCount >= RESETS_PER_DAY) return { code: 2 };
        Object.assign(t, { subLevel: 0, state: 0, resetCount: t.resetCount + 1 });
        return towerReply(s);
      },
      // Each place: the player's level, the floor reached ("infiLevel", from 0) and the leader card.
      // Keyed by rank, as the game reads it; the player stands at the rank the
      // tower's own reply gives.
      topRanks: (b, { s }) => {
        const top = s.friends[0];
        return { topRanks: {
          1: { rank: 1, nick: top.nick, level: top.level, infiLevel: { level: 9, subLevel: 2 },
               leaderCard: top.leaderCard },
          [Math.max(2, s.tower.rank)]: { rank: Math.max(2, s.tower.rank), nick: s.nick, level: s.player.level,
               infiLevel: { level: s.tower.level, subLevel: s.tower.subLevel }, leaderCard: s.cards[0] } } };
      },
      topHistory: () => ({ nick: 'Bryn', level: 9, subLevel: 2 }),
    },
    questHandler: {
      quests: (b, { s }) => questReply(s),
      questGainReward: (b, { s }) => {
        const q = s.quests.find((x) => x.questId === Number(b.qId));
        if (!q) return { code: 2 };
        return store.once(`quest:${q.questId}`, () => {
          if (q.state !== 1) return { code: 2 };
          const row = questRow(q.questId);
          const r = random(s);
          if (row && tables.int(row[6]) === RANDOM_TYPE) {
            if (r.completeCount >= r.completeLimit) return { code: 2 };
            r.score += tables.int(row[11]);  // a random quest's first reward is its score
            r.completeCount += 1;
          } else if (row) {
            for (let i = 0; i < 3; ++i) {
              const id = tables.int(row[10 + 2 * i]);
              const n = tables.int(row[11 + 2 * i]);
              if (n > 0) game.grant(s, id, n);
            }
          }
          q.state = 2;
          return Object.assign(questReply(s), { player: player(s), bag: s.bag });
        });
      },
      refreshRandomQuests: (b, { s }) => {
        const r = random(s);
        if (r.completeCount >= r.completeLimit) return { code: 2 };
        if (r.refreshCount >= r.refreshFreeCount) {
          if (s.player.money < r.refreshCost) return { code: 3 };
          s.player.money -= r.refreshCost;
        }
        r.refreshCount += 1;
        // New random quests in place of the open ones.
        for (const q of s.quests) {
          const row = questRow(q.questId);
          if (row && tables.int(row[6]) === RANDOM_TYPE && q.state !== 2) Object.assign(q, { state: 0, params: { count: 0 } });
        }
        return Object.assign(questReply(s), { player: player(s) });
      },
    },
  },
  // Operator routes for tests: set an activity's times, the tower's place.
  operator: {
    setActivityTime: (b, { s }) => {
      const times = clock(s)[Number(b.actId)];
      if (!times) return { code: 2 };
      const now = Date.now();
      times.openAt = now + (Number(b.openIn) || 0) * 1000;
      times.closeAt = now + (b.closeIn !== undefined ? Number(b.closeIn) : DAY) * 1000;
      return { activities: activityList(s) };
    },
    setTower: (b, { s }) => {
      const t = s.tower;
      for (const k of ['level', 'subLevel', 'state', 'resetCount']) if (b[k] !== undefined) t[k] = Number(b[k]);
      return towerReply(s);
    },
  },
};
