// Login, the account, the player record, messenger services, the tutorial
// and exchange codes.
'use strict';
const game = require('../game');
const payment = require('../payment');
const store = require('../store');

const player = (s) => Object.assign({}, s.player);

function snapshot(s) {
  return {
    userdata: { userid: s.userId, username: s.userName, nick: s.nick, email: s.email },
    cards: s.cards, playerdata: player(s), bag: s.bag, cardGroup: s.cardGroup, vip: s.vip,
    tutorial: s.tutorial, drawInfo: s.drawInfo, serverId: 1, zoneid: 1,
  };
}

function time() {
  const now = new Date();
  const midnight = new Date(now);
  midnight.setHours(24, 0, 0, 0);
  return { time: now.getTime(), year: now.getFullYear(), month: now.getMonth() + 1, monthDay: now.getDate(),
           secondsTo24OClock: Math.round((midnight - now) / 1000) };
}

module.exports = {
  enterHandler: {
    enterServer: (b, { s }) => snapshot(s),
  },
  userHandler: {
    time: (b, ctx) => Object.assign(time(), ctx.test ? { sealed: ctx.sealed } : {}),
    inviteCode: (b, { s }) => ({ inviteCode: s.inviteCode }),
    randomNick: () => ({ nicks: ['Aster', 'Brand', 'Corin', 'Dusk', 'Ember'] }),
    changeNick: (b, { s }) => {
      if (typeof b.nick !== 'string' || b.nick === '') return { code: 2 };
      s.nick = b.nick;
      return { nick: s.nick, coin: s.player.coin };
    },
    bindEmail: (b, { s }) => {
      if (typeof b.email !== 'string' || b.pwd !== b.pwdRepeat) return { code: 2 };
      s.email = b.email;
      return { email: s.email, token: `token-${s.userId}-bound` };
    },
    changePassword: (b, { s }) => (b.newPwd === b.newPwdRepeat ? { token: `token-${s.userId}-renewed` } : { code: 2 }),
    shareToSns: () => ({}),
    appstoreRate: () => ({}),
  },
  playerHandler: {
    getPlayerInfo: (b, { s }) => ({ data: player(s) }),
    buyStrength: (b, ctx) => {
      const p = ctx.s.player;
      if (p.coin < 10) return { code: 4001 };
      p.coin -= 10;
      p.strength = p.strengthMax;
      p.buyStrengthCount += 1;
      ctx.push('onAddStrength', { strength: p.strength, cd: 0 });
      return { player: player(ctx.s) };
    },
    getLuckyInfo: (b, { s }) => ({ battleDraw: s.lucky.battleDraw, draw: s.lucky.draw }),
    buyLimit: (b, { s }) => {
      if (s.player.coin < 50) return { code: 4001 };
      s.player.coin -= 50;
      if (Number(b.type) === 1) s.player.cardMax += 5;
      else s.player.friendMax += 5;
      return { player: player(s) };
    },
  },
  snsLumoHandler: {
    // After a recharge the game asks for its balance: the platform's bills
    // of the open id not yet credited are credited now, each once, so a
    // resent request adds nothing.
    getBalance: (b, ctx) => {
      const openid = typeof b.openid === 'string' ? b.openid : '';
      if (!openid) return { code: 2 };
      if (payment.credit(ctx.s, openid) > 0) ctx.push('onCoinChange', { coin: ctx.s.player.coin });
      return { balance: 0 };
    },
    // The player's own produced money, once per six hours.
    gainProduceMoney: (b, { s }) => {
      if (!s.myInfo || s.myInfo.gainProduceMoneyCD < 21600) return { code: 2 };
      s.player.money += s.myInfo.produceMoney;
      s.myInfo.produceMoney = 0;
      s.myInfo.gainProduceMoneyCD = 0;
      return { money: s.player.money };
    },
    clientAction: () => ({}),
    showSurvey: () => ({ url: 'https://127.0.0.1/survey', showSurvey: false }),
    fillSurvey: () => ({}),
  },
  tutorialHandler: {
    stepComplete: (b, { s }) => {
      s.tutorial.nowStep = Math.max(s.tutorial.nowStep, Number(b.step) + 1);
      return {};
    },
    completeBranch: (b, { s }) => {
      s.tutorial.branches |= 1 << Number(b.branch);
      return {};
    },
  },
  exchangeHandler: {
    exchange: (b, { s }) => {
      if (typeof b.code !== 'string' || b.code === '') return { code: 2 };
      // Only the sample's codes exchange; any other is refused as unknown.
      const items = (s.exchangeCodes || {})[b.code];
      if (!items) return { code: 2 };
      return store.once(`exchange:${b.code}`, () => {
        for (const it of items) game.grant(s, it.itemId, it.count);
        return { items, bag: s.bag, player: player(s), itemFragmentBag: s.itemFragmentBag,
                 heroFragmentBag: s.heroFragmentBag, cards: s.cards };
      });
    },
  },
};
