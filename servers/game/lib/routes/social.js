// The ladder, friends and strangers, chat, mail, quests, gifts and sign-in,
// opening-server activities. Reward claims answer a resend with the first reply.
'use strict';
const game = require('../game');
const store = require('../store');
const tables = require('../tables');

const player = (s) => Object.assign({}, s.player);
const friendOf = (s, id) => s.friends.find((f) => f.userId === Number(id)) || null;
const everyone = (s) => s.friends.concat(s.strangers, s.requests);
// A searched player travels without a relation, as the game reads a stranger.
const searched = (f) => Object.assign({}, f, { type: 1 });

// A player's invite code: the user id in base 26, letters A to Z, most
// significant first, padded with A to five letters (as the game shows it).
function inviteCode(userId) {
  let n = Math.max(0, Math.floor(Number(userId) || 0));
  let code = '';
  do {
    code = String.fromCharCode(65 + (n % 26)) + code;
    n = Math.floor(n / 26);
  } while (n > 0);
  return code.padStart(5, 'A');
}

// The ladder reads a leader card as {type, level}; the stranger keeps the wire card.
const ladderCard = (wire) => ({ type: wire[1], level: wire[3] });

// Another player's ladder defence: the leader card and four more of its
// level, one card in each lane, as wire cards and their formation.
const DEFENCE_TYPES = [11002, 13002, 15002, 12002];
const DEFENCE_POSITIONS = [7, 11, 3, 5, 9];
function defence(f) {
  const lead = f.leaderCard;
  const cards = [lead].concat(DEFENCE_TYPES.map((type, i) => [lead[0] + 1 + i, type, 0, lead[3], lead[4], 0, lead[6], 0]));
  const group = { leaderCardUid: lead[0] };
  cards.forEach((c, i) => { group[c[0]] = DEFENCE_POSITIONS[i]; });
  return { cards, group };
}

// The defence as a fight's start reply carries it.
function defendInfo(d) {
  return { defendGroup: d.group,
           defendCards: d.cards.map((c) => ({ id: c[0], type: c[1], level: c[3], sskillLv: c[4], pskillLv: c[6] })) };
}

// The other sample players' ladder places, one numbering for the offered
// opponents and the ranking: the friends lead the ladder, the strangers (the
// opponents) stand a few places above the player, never above the friends.
function ladderRank(s, f) {
  const friend = s.friends.findIndex((x) => x.userId === f.userId);
  if (friend >= 0) return friend + 1;
  const i = s.strangers.findIndex((x) => x.userId === f.userId);
  return Math.max(s.ladder.rank - 5 - i, s.friends.length + s.strangers.length - i);
}

function enemies(s) {
  return s.strangers.map((f, i) => Object.assign({ userId: f.userId, nick: f.nick, level: f.level,
                                                   rank: ladderRank(s, f), combatValue: 2500 + 100 * i,
                                                   leaderCard: ladderCard(f.leaderCard), type: 1 },
                                                 defendInfo(defence(f))));
}

// The player's side of a fight as the record keeps it: the formation sent
// and the owned cards it names.
function attackerOf(s, attackGroup) {
  const group = attackGroup && typeof attackGroup === 'object' ? attackGroup : {};
  return { userId: s.userId, nick: s.nick, level: s.player.level, cards: s.cards.filter((c) => c[0] in group),
           group, leaderCardUid: Number(group.leaderCardUid) || 0 };
}

// The top of the ladder: the sample's other players around the player, by rank.
function topRanks(s) {
  const others = s.friends.concat(s.strangers).map((f, i) => ({ userId: f.userId, nick: f.nick, level: f.level,
    rank: ladderRank(s, f), combatValue: 4000 - 150 * i, leaderCard: ladderCard(f.leaderCard) }));
  const me = { userId: s.userId, nick: s.nick, level: s.player.level, rank: s.ladder.rank, combatValue: 3200,
               leaderCard: ladderCard(s.cards[0]) };
  return others.concat([me]).sort((a, b) => a.rank - b.rank);
}

// Gems each ladder purchase costs, and the wait after a fight (seconds).
const CLEAN_CD_GEMS = 10;
const PLAY_COUNT_GEMS = 50;
const FIGHT_CD = 300;

function battle(s) {
  const seed = game.next(s) % 1000000;
  return { result: game.next(s) % 3 === 0 ? 0 : 1, seed, drops: [] };
}

// The rewards of the rank band holding rank, as {itemId, count} pairs: bands
// are rows of first rank, last rank, ..., and ";"-joined id and count pairs
// in the given column.
function bandRewards(table, rank, column) {
  const row = tables.rows(table).find((r) => rank >= tables.int(r[0]) && rank <= tables.int(r[1]));
  const values = row ? String(row[column]).split(';').map(tables.int) : [];
  const out = [];
  for (let i = 0; i + 1 < values.length; i += 2) out.push({ itemId: values[i], count: values[i + 1] });
  return out;
}

// What a gift pays for its rank, null for the kinds paid otherwise.
function rankRewards(s, type) {
  if (type === 4) return bandRewards('ladderreward', s.ladder.rank, 4);
  if (type === 5) return bandRewards('ladderreward', s.ladder.highestRank, 4);
  if (type === 6) return bandRewards('infireward', s.tower.rank, 2);
  return null;
}

// The gifts as the game reads them: the sign-in travels as the gift of type
// 2, the ladder and tower dailies carry the ranks they pay for and the
// rewards of those ranks.
function giftList(s) {
  const shaped = s.gifts.map((g) => {
    const rewards = rankRewards(s, g.type);
    if (g.type === 4) return Object.assign({ rank: s.ladder.rank, params: { rewards } }, g);
    if (g.type === 5) return Object.assign({ rank: s.ladder.highestRank, params: { rewards } }, g);
    if (g.type === 6) return Object.assign({ params: { rank: s.tower.rank, rewards } }, g);
    return g;
  });
  const sign = s.signIn;
  return shaped.concat([{ type: 2, state: sign.state, month: sign.month,
                          params: { times: sign.times, useCoinTimes: sign.useCoinTimes } }]);
}

const LATE_SIGN_IN_GEMS = 10;
// The sign-in gift's state once today is signed: a gift's collected state.
const SIGNED_TODAY = 2;

// One more day signed this month: that day's row of the sign-in table is
// granted, doubled from its VIP level on.
function signDay(s) {
  const sign = s.signIn;
  const row = tables.rows('signin').filter((r) => tables.int(r[0]) === sign.month)[sign.times];
  sign.times += 1;
  if (!row) return;
  const doubleVip = tables.int(row[4]);
  const count = tables.int(row[3]) * (doubleVip >= 1 && s.vip.level >= doubleVip ? 2 : 1);
  game.grant(s, tables.int(row[2]), count);
}

// The map-star gift pays what the game shows for it: the coins of the star
// table's row for the stars gained over all big maps.
function mapStarCoins(s) {
  const stars = Object.values(game.bigMapStars(s)).reduce((sum, n) => sum + n, 0);
  const row = tables.rows('mapstar').find((r) => tables.int(r[0]) === stars);
  return row ? tables.int(row[1]) : 0;
}

function claim(key, make) {
  return store.once(key, make);
}

module.exports = {
  ladderHandler: {
    ladderInfo: (b, { s }) => ({ ladder: s.ladder }),
    randomEnemies: (b, { s }) => ({ enemies: enemies(s) }),
    startBattle: (b, { s }) => {
      const enemy = enemies(s).find((e) => e.userId === Number(b.enemyId));
      const stranger = s.strangers.find((f) => f.userId === Number(b.enemyId));
      if (!enemy || !stranger || s.ladder.playCount >= 10 + s.ladder.buyCount) return { code: 2 };
      const oldRank = s.ladder.rank;
      const oldHighestRank = s.ladder.highestRank;
      const fight = battle(s);
      s.ladder.playCount += 1;
      if (fight.result === 1 && enemy.rank < s.ladder.rank) {
        s.ladder.rank = enemy.rank;
        s.ladder.highestRank = Math.min(s.ladder.highestRank, enemy.rank);
      }
      s.records.ladder.push({ id: s.records.ladder.length + 1, info: {
        battleType: 100, recordTime: new Date().toISOString().slice(0, 19).replace('T', ' '), oldRank,
        newRank: s.ladder.rank, battledata: { result: fight.result, seed: fight.seed, superSkillData: [], freesuper: 0 },
        attacker: attackerOf(s, b.attackGroup),
        defender: { userId: enemy.userId, nick: enemy.nick, level: enemy.level, cards: defence(stranger).cards,
                    group: defence(stranger).group, leaderCardUid: stranger.leaderCard[0] } } });
      s.ladder.cdTime = FIGHT_CD;
      return { ladder: s.ladder, battle: fight, enemyInfo: enemy, oldRank, oldHighestRank };
    },
    getTopRanks: (b, { s }) => ({ topRanks: topRanks(s) }),
    saveDefendGroup: (b, { s }) => {
      if (!b.defendGroup || typeof b.defendGroup !== 'object') return { code: 2 };
      s.ladder.defendGroup = b.defendGroup;
      return {};
    },
    // Gems are "coin" on the wire; a shortage is 4002 (the scene's gem dialog).
    // Both purchases: a resend before the next fight gets the first answer.
    cleanCD: (b, { s }) => store.onceWhile('ladderCleanCD', () => `${s.ladder.playCount}:${s.ladder.cdTime}`, () => {
      if (s.ladder.cdTime <= 0) return {};
      if (s.player.coin < CLEAN_CD_GEMS) return { code: 4002 };
      s.player.coin -= CLEAN_CD_GEMS;
      s.ladder.cdTime = 0;
      return { player: player(s) };
    }),
    buyPlayCount: (b, { s }) => store.onceWhile('ladderBuy', () => `${s.ladder.playCount}:${s.ladder.buyCount}`, () => {
      if (s.player.coin < PLAY_COUNT_GEMS) return { code: 4002 };
      s.player.coin -= PLAY_COUNT_GEMS;
      s.ladder.buyCount += 1;
      return { player: player(s) };
    }),
  },
  friendHandler: {
    friendList: (b, { s }) => ({ myInfo: Object.assign({ nick: s.nick, level: s.player.level, leaderCard: s.cards[0] },
                                                       s.myInfo),
                                 friends: s.friends }),
    tempFriendList: (b, { s }) => ({ friends: s.requests }),
    assistantList: (b, { s }) => ({ strangers: s.strangers }),
    findUserByNick: (b, { s }) => {
      const f = everyone(s).find((x) => x.nick === b.nick);
      return f ? { userInfo: searched(f) } : { code: 2 };
    },
    findUserByInviteCode: (b, { s }) => {
      const f = everyone(s).find((x) => inviteCode(x.userId) === b.inviteCode);
      return f ? { userInfo: searched(f) } : { code: 2 };
    },
    applyFriend: (b, { s }) => {
      const id = Number(b.friendId);
      if (!s.strangers.some((f) => f.userId === id) || s.applications.includes(id)) return { code: 2 };
      s.applications.push(id);
      return {};
    },
    acceptFriend: (b, { s }) => {
      const at = s.requests.findIndex((f) => f.userId === Number(b.friendId));
      if (at < 0) return { code: 2 };
      if (s.friends.length >= s.player.friendMax) return { code: 3 };
      s.friends.push(Object.assign(s.requests.splice(at, 1)[0], { type: 2 }));
      return {};
    },
    // Deleting a friend, or declining a request.
    deleteFriend: (b, { s }) => {
      const id = Number(b.friendId);
      const before = s.friends.length + s.requests.length;
      s.friends = s.friends.filter((f) => f.userId !== id);
      s.requests = s.requests.filter((f) => f.userId !== id);
      return s.friends.length + s.requests.length < before ? {} : { code: 2 };
    },
    sendFriendStrength: (b, { s }) => {
      const f = friendOf(s, b.friendId);
      if (!f || f.hasSent) return { code: 2 };
      f.hasSent = true;
      return {};
    },
    sendAllFriendStrength: (b, { s }) => {
      for (const f of s.friends) f.hasSent = true;
      return {};
    },
    recvFriendStrength: (b, ctx) => {
      const s = ctx.s;
      const f = friendOf(s, b.friendId);
      if (!f) return { code: 2 };
      return claim(`recv:${f.userId}`, () => {
        if (f.hasRecv || !(f.recvStrength > 0)) return { code: 2 };
        f.hasRecv = true;
        s.player.strength += f.recvStrength;
        s.player.friendPoint += 5;
        ctx.push('onFriendPointChange', { friendPoint: s.player.friendPoint });
        return {};
      });
    },
    challengeCloseFriend: (b, { s }) => {
      const f = friendOf(s, b.friendId);
      if (!f) return { code: 2 };
      const reply = Object.assign({ battle: battle(s), friendInfo: Object.assign({}, f), challengeCount: 1 },
                                  defendInfo(defence(f)));
      // The fight counts for today and the friend rests from now on; a win takes the money it produced.
      f.challengeCount = (f.challengeCount || 0) + 1;
      f.challengeCD = 0;
      if (reply.battle.result === 1) {
        s.player.money += f.produceMoney || 0;
        f.produceMoney = 0;
      }
      return reply;
    },
  },
  chatHandler: {
    history: (b, { s }) => ({
      globalChats: s.chats.global.filter((c) => c.chatId > Number(b.globalChatId || 0)),
      privateChats: s.chats.private.filter((c) => c.chatId > Number(b.privateChatId || 0)),
    }),
    globalChat: (b, ctx) => {
      const s = ctx.s;
      if (typeof b.chat !== 'string') return { code: 2 };
      const line = { chatId: s.nextChatId++, from: s.nick, target: '', time: new Date().toISOString(),
                     chat: b.chat };
      s.chats.global.push(line);
      ctx.push('onGlobalChat', line);
      return {};
    },
    privateChat: (b, ctx) => {
      const s = ctx.s;
      if (typeof b.chat !== 'string' || typeof b.target !== 'string') return { code: 2 };
      const line = { chatId: s.nextChatId++, from: s.nick, target: b.target, time: new Date().toISOString(),
                     chat: b.chat };
      s.chats.private.push(line);
      ctx.push('onPrivateChat', line);
      return {};
    },
  },
  mailHandler: {
    mails: (b, { s }) => ({ mails: s.mails }),
    read: (b, { s }) => {
      const mail = s.mails.find((m) => m.id === Number(b.mailId));
      if (!mail) return { code: 2 };
      mail.state = Math.max(mail.state, 1);
      return {};
    },
    gainRewards: (b, { s }) => {
      const mail = s.mails.find((m) => m.id === Number(b.mailId));
      if (!mail) return { code: 2 };
      return claim(`mail:${mail.id}`, () => {
        for (const r of mail.rewards) game.grant(s, r.itemId, r.count);
        mail.state = 2;
        return { player: player(s), bag: s.bag, cards: s.cards };
      });
    },
    delete: (b, { s }) => {
      s.mails = s.mails.filter((m) => m.id !== Number(b.mailId));
      return {};
    },
  },
  giftHandler: {
    gifts: (b, { s }) => ({ gifts: giftList(s) }),
    giftGainReward: (b, { s }) => {
      const gift = s.gifts.find((g) => g.type === Number(b.type));
      if (!gift) return { code: 2 };
      return claim(`gift:${gift.type}:${s.signIn.day || 0}`, () => {
        if (gift.state !== 1) return { code: 2 };
        gift.state = 2;
        if (gift.type === 0) s.player.money += mapStarCoins(s);
        else if (gift.type === 1) s.player.strength += gift.strength || 0;
        else {
          const rewards = rankRewards(s, gift.type);
          if (rewards) rewards.forEach((r) => game.grant(s, r.itemId, r.count));
          else s.player.money += 500;
        }
        return { gifts: giftList(s), player: player(s) };
      });
    },
    // Today's sign-in once a day (a resend the same day gets the first
    // answer); a late sign-in (useCoin) makes up a missed earlier day of the
    // month for gems.
    signIn: (b, { s }) => {
      const sign = s.signIn;
      const day = sign.day || 1;
      if (b.useCoin === true) {
        const missed = day - (sign.state === SIGNED_TODAY ? 0 : 1) - sign.times;
        if (missed <= 0) return { code: 2 };
        if (s.player.coin < LATE_SIGN_IN_GEMS) return { code: 4001 };
        s.player.coin -= LATE_SIGN_IN_GEMS;
        sign.useCoinTimes += 1;
        signDay(s);
        return { gifts: giftList(s), player: player(s) };
      }
      return claim(`signin:${sign.month}:${day}`, () => {
        if (sign.state === SIGNED_TODAY) return { code: 2 };
        sign.state = SIGNED_TODAY;
        signDay(s);
        return { gifts: giftList(s), player: player(s) };
      });
    },
  },
  openServerActHandler: {
    acts: (b, { s }) => ({ acts: s.openServerActs, cd: 86400 }),
    gainReward: (b, { s }) => {
      const act = s.openServerActs.find((a) => a.actId === Number(b.actId));
      if (!act) return { code: 2 };
      return claim(`osa:${act.actId}`, () => {
        if (act.state !== 1) return { code: 2 };
        act.state = 2;
        return { acts: s.openServerActs, cd: 86400 };
      });
    },
  },
};
