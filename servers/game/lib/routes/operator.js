// The operator routes ("gamelogic.testHandler.*"): the server refuses them
// unless it was started for tests (see lib/filters.js).
'use strict';
const game = require('../game');

const player = (s) => Object.assign({}, s.player);
// Fixed item ids of addSth, by the player field or total they raise.
const PUSHES = { 5: ['onHonorChange', 'honor'], 6: ['onCourageMedalChange', 'courageMedal'],
                 7: ['onTriumphMedalChange', 'triumphMedal'] };

const CHAT_SAMPLES = {
  // A dragon and a rare ideograph: characters beyond the basic plane.
  astral: Buffer.from('\u{1F409} dragon \u{20000}!', 'utf8'),
  // A lead byte followed by no continuation, a stray continuation, a
  // forbidden byte and a four-byte sequence cut short.
  illformed: Buffer.from([0x68, 0x69, 0x20, 0xC3, 0x28, 0x20, 0x80, 0x20, 0xFF, 0x20, 0xF0, 0x9F, 0x98]),
};

function add(field, push) {
  return (b, ctx) => {
    const s = ctx.s;
    const amount = Number(b[field === 'uniFrag' ? 'universalFragment' : field]) || 0;
    if (field === 'exp') {
      if (game.addExp(s, amount)) ctx.push('onLevelUp', { level: s.player.level, exp: s.player.exp });
    } else {
      s.player[field] += amount;
    }
    if (push) ctx.push(push[0], { [push[1]]: s.player[field] });
    return { playerdata: player(s) };
  };
}

function mail(b, s, fromNick) {
  const id = s.mails.reduce((n, m) => Math.max(n, m.id), 0) + 1;
  const rewards = Array.isArray(b.items) ? b.items.map((i) => ({ itemId: Number(i.itemId), count: Number(i.count) }))
                                          : [];
  s.mails.push({ id, title: String(b.title || ''), content: String(b.content || ''), from: fromNick, state: 0,
                 deleteCD: 86400, rewards });
  return { bag: s.bag };
}

module.exports = {
  testHandler: {
    playerAddMoney: add('money', ['onMoneyChange', 'money']),
    playerAddCoin: add('coin', ['onCoinChange', 'coin']),
    playerAddExp: add('exp'),
    playerAddStrength: add('strength', ['onAddStrength', 'strength']),
    playerAddFriendPoint: add('friendPoint', ['onFriendPointChange', 'friendPoint']),
    playerAddUniversalFragment: add('uniFrag', ['onUniversalFragmentChange', 'universalFragment']),
    // A player at the start of the main tutorial, or at any later step.
    setTutorial: (b, { s }) => {
      const step = Number(b.nowStep);
      if (!Number.isInteger(step) || step < 0 || step > 9) return { code: 2 };
      s.tutorial = { nowStep: step, branches: Number(b.branches) || 0 };
      return { tutorial: s.tutorial };
    },
    openAllMaps: (b, { s }) => {
      for (const m of Object.values(s.maps)) if (m.state === 0) m.state = 1;
      return { info: {} };
    },
    // One stage's state (0 locked, 1 open, 2 cleared, 3 closed), for a first clear to play.
    setMapState: (b, { s }) => {
      const m = s.maps[Number(b.mapId)];
      const state = Number(b.state);
      if (!m || !Number.isInteger(state) || state < 0 || state > 3) return { code: 2 };
      m.state = state;
      m.maxStar = state >= 2 ? 3 : 0;
      return { mapId: Number(b.mapId), state };
    },
    completeAllMaps: (b, { s }) => {
      for (const m of Object.values(s.maps)) Object.assign(m, { state: 2, maxStar: 3 });
      return { info: {} };
    },
    addSth: (b, ctx) => {
      const s = ctx.s;
      const itemId = Number(b.itemId);
      const count = Number(b.count) || 0;
      if (itemId === 9) s.vip.exp += count;
      else if (itemId === 10) s.questScore = (s.questScore || 0) + count;
      else if (b.fragment && game.fragmentKind(itemId)) {
        // Asked as fragments: into their own bags, as the fragment screens read them.
        const held = game.addFragment(s, itemId, count);
        ctx.push('onItemChange', { item: { itemId, count: held } });
        return { bag: s.bag };
      } else game.grant(s, itemId, count);
      if (PUSHES[itemId]) ctx.push(PUSHES[itemId][0], { [PUSHES[itemId][1]]: s.player[PUSHES[itemId][1]] });
      if (itemId >= 1000 && itemId <= 9999) ctx.push('onItemChange', { item: { itemId, count: game.itemCount(s, itemId) } });
      return { bag: s.bag };
    },
    // Sets a card's level (and the VIP level when given), for growth tests.
    setCardLevel: (b, { s }) => {
      const c = s.cards.find((x) => x[0] === Number(b.cardUid));
      if (!c) return { code: 2 };
      c[3] = Math.max(1, Number(b.level) || 1);
      c[2] = 0;
      if (b.vipLevel !== undefined) s.vip.level = Math.max(0, Number(b.vipLevel) || 0);
      return { cards: s.cards };
    },
    changeLevel: (b, { s }) => {
      s.player.level = Math.max(1, Number(b.level) || 1);
      return { bag: s.bag };
    },
    clearUserDailyData: (b, { s }) => {
      s.signIn.state = 0;
      s.signIn.day = (s.signIn.day || 0) + 1;
      for (const m of Object.values(s.maps)) m.playCount = 0;
      s.ladder.playCount = 0;
      return { bag: s.bag };
    },
    questComplete: (b, ctx) => {
      const q = ctx.s.quests.find((x) => x.questId === Number(b.qId));
      if (!q) return { code: 2 };
      q.state = 1;
      ctx.push('onQuestChange', { questId: q.questId, state: 1, params: q.params });
      return { bag: ctx.s.bag };
    },
    sendUserMail: (b, { s }) => mail(b, s, String(b.nick || '')),
    sendSysMail: (b, { s }) => mail(b, s, ''),
    giftComplete: (b, ctx) => {
      const gift = ctx.s.gifts.find((g) => g.type === Number(b.gid));
      if (!gift) return { code: 2 };
      gift.state = 1;
      ctx.push('onGiftChange', { gift });
      return { bag: ctx.s.bag };
    },
    // A chat line from another sample player, pushed to the player: "text",
    // or one of the sample byte strings (4-byte UTF-8, ill-formed UTF-8).
    pushChat: (b, ctx) => {
      const s = ctx.s;
      const kind = b.kind === 'private' ? 'private' : 'global';
      const bytes = CHAT_SAMPLES[b.sample] || Buffer.from(String(b.text || ''), 'utf8');
      const line = { chatId: s.nextChatId++, from: String(b.from || s.friends[0].nick),
                     target: kind === 'private' ? s.nick : '', time: new Date().toISOString(),
                     chat: bytes.toString('base64') };
      s.chats[kind].push(line);
      ctx.push(kind === 'private' ? 'onPrivateChat' : 'onGlobalChat', line);
      return { bag: s.bag };
    },
    openServerActComplete: (b, ctx) => {
      const act = ctx.s.openServerActs.find((a) => a.actId === Number(b.actId));
      if (!act) return { code: 2 };
      act.state = 1;
      ctx.push('onOpenServerActChange', act);
      return { bag: ctx.s.bag };
    },
  },
};
