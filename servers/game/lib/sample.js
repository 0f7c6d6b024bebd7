// The one sample player a run starts from, built from the sample tables:
// a level-12 account with a chapter-three collection, its card groups and
// bag, the campaign cleared up to stage 30202 (open), every quest, gift,
// sign-in day, activity, shop and opening-server goal of the tables, a few
// friends, strangers, mails and chat lines, a ladder place, a tower floor
// and one replayable record.
'use strict';
const tables = require('./tables');

const USER_ID = 424242;
// uid, type, level, skill level: each type is a row of the card table.
const OWNED = [
  [1001, 12002, 20, 3], [1002, 11002, 20, 3], [1003, 13002, 20, 3], [1004, 14002, 20, 3],
  [1005, 15002, 20, 3], [1006, 11003, 15, 2], [1007, 12001, 5, 1],
  // Spares in no card group: a swordsman at its level limit to evolve, an
  // archer of the same quality and phase as its material, and cards to feed
  // an upgrade or to sell.
  [1008, 12001, 30, 3], [1009, 13001, 1, 1], [1010, 40101, 1, 1], [1011, 40102, 1, 1],
  [1012, 40201, 1, 1], [1013, 14001, 3, 1],
];
const OPEN_UP_TO = 30202;  // the last stage cleared in each mode's chain runs up to here
const FINISHED_QUEST = 8;  // a daily quest done, its reward not claimed yet

const wireCard = ([uid, type, level, skill]) => [uid, type, 0, level, skill, 0, skill, 0];

function campaign() {
  const maps = {};
  const all = tables.maps();
  for (const m of all) {
    const cleared = m.id < OPEN_UP_TO && m.type !== 4;
    maps[m.id] = { state: cleared ? 2 : 0, maxStar: cleared ? 3 : 0, playCount: 0, buyCount: 0 };
  }
  // Every stage whose previous stage is cleared (or that has none) is open.
  for (const m of all) {
    const prev = m.pre ? maps[m.pre] : null;
    if (maps[m.id].state === 0 && (!m.pre || (prev && prev.state === 2))) maps[m.id].state = 1;
  }
  return maps;
}

function friend(userId, nick, level, card) {
  return { userId, nick, level, leaderCard: wireCard(card), type: 1, hasSent: false, hasRecv: false,
           canGetFP: true, sendStrength: 5, recvStrength: 5, hasLoginedToday: true, assistCD: 0,
           lastLoginCD: 3600, highestCombatValue: 3000, produceMoney: 0, openid: '', lumoNick: '' };
}

// A messenger friend who plays: challengeable (logged in, level 12 and up,
// last challenged over six hours ago) for the money it has produced.
function closeFriend(userId, nick, level, card) {
  const name = nick.toLowerCase();
  return Object.assign(friend(userId, nick, level, card), {
    openid: `open-${name}`, lumoNick: Buffer.from(`${name}.m`, 'utf8').toString('base64'), produceMoney: 300,
    challengeCD: 30000, challengeCount: 0, highestCombatValue: 3600 });
}

// A recorded fight, replayable from its seed.
function ladderRecord(id, attacker, defender, seed, result, oldRank, newRank) {
  return { id, info: { battleType: 100, recordTime: '2026-12-01 20:00:00', oldRank, newRank, attacker, defender,
                       battledata: { result, seed, superSkillData: [], freesuper: 0 } } };
}

// A stage's records: the first clear, the cheapest clear and the latest ones.
function replays(record) {
  return { first: record, lowestCombatValue: record, latest: [record] };
}

function fighter(userId, nick, level, cards) {
  const group = {};
  cards.forEach((c, i) => { group[c[0]] = [7, 11, 3, 5, 9][i]; });
  // The game reads the captain from the group, as a card group holds it.
  group.leaderCardUid = cards[0][0];
  return { userId, nick, level, cards, group, leaderCardUid: cards[0][0] };
}

function build() {
  const cardTypes = new Set(tables.ids('card'));
  for (const c of OWNED) {
    if (!cardTypes.has(c[1])) throw new Error(`sample card type ${c[1]} has no row in the card table`);
  }
  // The chat time goes out as ISO text, as the game reads it.
  const chat = (chatId, from, text, target) => ({ chatId, from, target: target || '',
                                                  time: new Date((1700000000 + chatId) * 1000).toISOString(),
                                                  chat: Buffer.from(text, 'utf8').toString('base64') });
  return {
    userId: USER_ID, userName: 'aster', nick: 'Aster', email: '', inviteCode: 'ASTER42',
    // Coins for an evolution and an upgrade of the spares in one visit.
    player: { userid: USER_ID, level: 12, exp: 300, money: 20000, coin: 100, leadership: 80, cardPosMax: 14,
              cardGroupMax: 4, strength: 40, strengthMax: 60, friendMax: 20, cardMax: 60, friendPoint: 20,
              honor: 0, courageMedal: 0, triumphMedal: 0, uniFrag: 0, buyStrengthCount: 0, levelRushCount: 0,
              freeDrawCD: 0, freeFPDrawCD: 0, freeFPDrawCount: 0 },
    vip: { level: 1, exp: 10 },
    // Past the main tutorial and the branch tutorials of levels 12 to 20.
    tutorial: { nowStep: 9, branches: 30 },
    cards: OWNED.map(wireCard),
    nextUid: 2001,
    cardGroup: { usingId: 0, groups: {
      0: { 1001: 7, 1002: 11, 1003: 3, 1004: 5, 1005: 9, leaderCardUid: 1001, friendPos: 13 },
      1: { 1006: 2, 1007: 1, leaderCardUid: 1006, friendPos: 4 } } },
    // Enough small crystals for the item tutorial's merge, one middle one, and
    // the stones and books the spare swordsman's evolution asks for.
    bag: [{ itemId: 1001, count: 3 }, { itemId: 3001, count: 2 },
          { itemId: 1020, count: 7 }, { itemId: 1030, count: 1 },
          { itemId: 2001, count: 2 }, { itemId: 1002, count: 5 }],
    // A complete 火术师 set, half a 神谕者 set and most of a 石之碎片 set.
    itemFragmentBag: [{ itemId: 3101, count: 6 }],
    heroFragmentBag: [{ itemId: 3001, count: 20 }, { itemId: 3002, count: 12 }],
    maps: campaign(),
    starRewards: {},
    lucky: { battleDraw: 20, draw: 2 },
    // The VIP 1 reward (quest 1501) is claimed already.
    quests: tables.ids('quest').filter((questId) => questId !== 1501)
      .map((questId) => (questId === FINISHED_QUEST ? { questId, state: 1, params: { count: 3 } }
                                                   : { questId, state: 0, params: { count: 0 } })),
    // The gift kinds by type: 0 map stars, 1 stamina, 2 sign-in (kept apart below),
    // 3 VIP daily, 4 ladder daily, 5 ladder best, 6 tower daily, 7 month card.
    // Today's map-star coins are ready to collect.
    gifts: [
      { type: 0, state: 1 }, { type: 1, state: 1, strength: 20, cd: 0 }, { type: 3, state: 1 },
      { type: 4, state: 0 }, { type: 5, state: 0 }, { type: 6, state: 0 }, { type: 7, state: 0, remainTimes: 0 },
    ],
    signIn: { month: 1, day: 1, times: 0, useCoinTimes: 0, state: 0, params: {} },
    mails: [
      { id: 1, title: '欢迎礼物', content: '欢迎来到冒险者营地，这是送给新队长的见面礼。', state: 0, deleteCD: 604800,
        rewards: [{ itemId: 1001, count: 2 }] },
      { id: 2, title: '维护公告', content: '今晚将进行停机维护，请提前领取奖励。', state: 1, deleteCD: 86400, rewards: [] },
      { id: 3, title: '天梯赛季奖励', content: '这是你本赛季天梯排名的奖励，请查收。', state: 0,
        deleteCD: 600000000, rewards: [{ itemId: 0, count: 800 }, { itemId: 1, count: 20 },
                                       { itemId: 1002, count: 1 }, { itemId: 2001, count: 1 }] },
    ],
    // Exchange codes the sample knows, with what each grants.
    exchangeCodes: {
      GIFT1: [{ itemId: 1001, count: 1 }, { itemId: 0, count: 500 }],
      WELCOME8: [{ itemId: 1001, count: 2 }, { itemId: 1002, count: 1 }, { itemId: 0, count: 1000 },
                 { itemId: 1, count: 10 }, { itemId: 2001, count: 1 }],
    },
    friends: [friend(3001, 'Bryn', 14, [1, 11002, 15, 2]), friend(3002, 'Cato', 9, [1, 13002, 10, 1]),
              closeFriend(3003, 'Gwen', 15, [1, 15002, 18, 2])].map((f, i) => Object.assign(f, { type: i < 2 ? 2 : 7 })),
    strangers: [friend(4001, 'Dara', 11, [1, 14002, 12, 2]), friend(4002, 'Evan', 13, [1, 12002, 16, 2])],
    // Players who asked to be the player's friend (type 0: a request).
    requests: [Object.assign(friend(5001, 'Faye', 10, [1, 11003, 9, 1]), { type: 0, recvStrength: 0 })],
    // The player's own record as friends see it (a messenger login, so it is
    // listed); messenger nicknames travel in Base64.
    myInfo: { openid: 'open-aster', lumoNick: Buffer.from('aster.m', 'utf8').toString('base64'),
              highestCombatValue: 3200, produceMoney: 100, gainProduceMoneyCD: 30000 },
    applications: [],
    chats: { global: [chat(1, 'Bryn', '大家好！'), chat(2, 'Cato', '有人一起打天梯吗？')],
             private: [chat(1, 'Bryn', '要不要一起组队？', 'Aster')] },
    nextChatId: 3,
    ladder: { rank: 120, highestRank: 98, playCount: 0, buyCount: 0, cdTime: 0,
              defendGroup: { 1001: 7, 1002: 11, leaderCardUid: 1001 } },
    tower: { level: 0, subLevel: 4, state: 0, resetCount: 0, rank: 50, playTime: '' },
    // Activity 2 opens in two hours for two hours; the others are open for a day.
    activities: tables.ids('activity').map((actId) => (actId === 2 ? { actId, canPlay: false, openCD: 7200, closeCD: 14400 }
      : { actId, canPlay: true, openCD: 0, closeCD: 86400 })),
    shops: tables.ids('shop').map((type) => ({
      type, cd: 3600, refreshCost: 20, refreshFreeCount: 1, refreshMoneyType: 1,
      items: [1, 2, 3].map((slot) => ({ slot, itemId: slot === 3 ? 2001 : 1001, count: 1, price: 100 * slot,
                                        moneyType: 0, buyCount: 0, buyLimit: 1 })) })),
    openServerActs: tables.ids('openserveractivity').map((actId) => ({ actId, state: 0, count: 0, star: 0,
                                                                       params: { count: 0 } })),
    iap: tables.rows('iap').map((r) => ({ iapId: tables.int(r[0]), iapName: r[1], iapDesc: r[2],
                                          iapType: tables.int(r[3]), iapRecommend: tables.int(r[4]),
                                          iapPrice: tables.int(r[5]), iapCoin: tables.int(r[6]),
                                          iapExtraCoin: tables.int(r[7]), iapIdentifier: `iap.${r[0]}` })),
    monthCard: { days: 0, times: 0 },
    handbook: {},
    records: {
      normal: { 30201: replays({ recordInfo: { battleType: 1, mapId: 30201, level: 12, userId: 3001, nick: 'Bryn',
        myCards: OWNED.slice(0, 5).map(wireCard), myGroup: { 1001: 7, 1002: 11, 1003: 3, 1004: 5, 1005: 9,
                                                             leaderCardUid: 1001, friendPos: 13 },
        battledata: { result: 1, seed: 777123, superSkillData: [], freesuper: 0 } } }) },
      ladder: [ladderRecord(1, fighter(4001, 'Dara', 11, [wireCard([1, 14002, 12, 2])]),
                            fighter(USER_ID, 'Aster', 12, OWNED.slice(0, 5).map(wireCard)), 424299, 0, 120, 120)],
    },
    battle: null,
    battleSerial: 0,
    drawInfo: { mapId: 0, dropId: 0, drawTimes: 3 },
    replies: {},
    seed: 20261226,
  };
}

module.exports = { build, USER_ID };
