// Cards, the handbook, items and fragments, shops and purchases.
'use strict';
const game = require('../game');
const store = require('../store');
const growth = require('../growth');

const player = (s) => Object.assign({}, s.player);
const uidsOf = (list) => (Array.isArray(list) ? list.map(Number) : []);
const card = (s, uid) => s.cards.find((c) => c[0] === Number(uid)) || null;
const inGroup = (s, uid) => Object.values(s.cardGroup.groups).some((g) => g[uid] !== undefined || g[String(uid)] !== undefined);

function shop(s, type) {
  return s.shops.find((sh) => sh.type === Number(type)) || null;
}

module.exports = {
  cardHandler: {
    getCardInfo: (b, { s }) => ({ cards: s.cards }),
    draw: (b, ctx) => {
      const s = ctx.s;
      const cost = Number(b.type) === 2 ? 30 : 0;
      if (s.player.coin < cost) return { code: 4001 };
      s.player.coin -= cost;
      const types = [11001, 12001, 13001, 14001, 15001];
      game.newCard(s, types[game.next(s) % types.length]);
      s.lucky.draw = Math.min(s.lucky.draw + 1, 10);
      ctx.push('onDrawLuckyChange', { lucky: s.lucky.draw });
      return { cards: s.cards, bag: s.bag, player: player(s), lucky: s.lucky.draw };
    },
    // Materials leave the bag, their experience (times the VIP factor) walks
    // the main card's level and skill levels; a resend gets the first answer.
    cardAddExp: (b, { s }) => {
      const target = card(s, b.addExpCardUid);
      const uids = uidsOf(b.expCardUids);
      if (!target || uids.length === 0 || uids.length > 6) return { code: 2 };
      return store.once(`addExp:${target[0]}:${uids.join(',')}`, () => growth.addExp(s, target, uids));
    },
    sellCard: (b, { s }) => {
      const sold = uidsOf(b.cardUids).filter((u) => card(s, u) && !inGroup(s, u));
      s.cards = s.cards.filter((c) => !sold.includes(c[0]));
      s.player.money += 200 * sold.length;
      return { money: s.player.money };
    },
    cardEvolve: (b, { s }) => {
      const evo = card(s, b.evoCardUid);
      if (!evo) return { code: 5001 };
      return store.once(`evolve:${evo[0]}:${Number(b.needCardUid)}`,
        () => growth.evolve(s, evo, card(s, b.needCardUid), b.useCoin === true || b.useCoin === 'true'));
    },
    saveCardGroup: (b, { s }) => {
      const id = Number(b.groupId);
      if (!Number.isInteger(id) || id < 0) return { code: 2 };
      s.cardGroup.groups[id] = Object.assign({}, b.cardPos || {},
        { leaderCardUid: Number(b.leaderCardUid) || 0, friendPos: Number(b.friendPos) || 0 });
      return {};
    },
    saveUsingCardGroup: (b, { s }) => {
      if (!s.cardGroup.groups[Number(b.groupId)]) return { code: 2 };
      s.cardGroup.usingId = Number(b.groupId);
      return {};
    },
    // The lock rides along as the wire card's ninth number.
    lock: (b, { s }) => {
      const c = card(s, b.cardUid);
      if (!c) return { code: 2 };
      c[8] = b.lock === true || b.lock === 'true' || Number(b.lock) === 1 ? 1 : 0;
      return {};
    },
  },
  handbookHandler: {
    handbook: (b, { s }) => {
      const book = {};
      for (const c of s.cards) book[c[1]] = 1;
      return { handbook: book };
    },
  },
  itemHandler: {
    getBagInfo: (b, { s }) => ({ bag: s.bag }),
    // Items bought with gems at their replacement price.
    buyItem: (b, { s }) => growth.buyItem(s, Number(b.itemId), Number(b.itemNum)),
    compositeItem: (b, { s }) => {
      if (game.itemCount(s, Number(b.itemId)) < 1) return { code: 2 };
      return { bag: s.bag };
    },
    getFragments: (b, { s }) => ({ heroFragmentBag: s.heroFragmentBag, itemFragmentBag: s.itemFragmentBag }),
    compositeHeroFragment: (b, { s }) => {
      if (game.itemCount(s, Number(b.itemId)) < 20) return { code: 2 };
      game.addItem(s, Number(b.itemId), -20);
      return { newCards: [game.newCard(s, 14002)], heroFragmentBag: s.heroFragmentBag,
               universalFragment: s.player.uniFrag, money: s.player.money };
    },
    compositeItemFragment: (b, { s }) => ({ bag: s.bag, itemFragmentBag: s.itemFragmentBag,
                                              universalFragment: s.player.uniFrag, money: s.player.money }),
    shop: (b, { s }) => (shop(s, b.type) ? { shop: shop(s, b.type) } : { code: 2 }),
    refreshShop: (b, { s }) => {
      const sh = shop(s, b.type);
      if (!sh) return { code: 2 };
      if (sh.refreshFreeCount > 0) sh.refreshFreeCount -= 1;
      else if (s.player.coin >= sh.refreshCost) s.player.coin -= sh.refreshCost;
      else return { code: 4001 };
      sh.serial = (sh.serial || 0) + 1;
      for (const item of sh.items) item.buyCount = 0;
      return { shop: sh, player: player(s) };
    },
    // A purchase: a resend of the same slot before the shop refreshes gets the first answer.
    buyShopItem: (b, { s }) => {
      const sh = shop(s, b.type);
      const item = sh && sh.items.find((i) => i.slot === Number(b.slot));
      if (!item) return { code: 2 };
      return store.once(`shop:${sh.type}:${item.slot}:${sh.serial || 0}`, () => {
        if (item.buyCount >= item.buyLimit) return { code: 2 };
        if (s.player.money < item.price) return { code: 4001 };
        s.player.money -= item.price;
        item.buyCount += 1;
        const made = game.grant(s, item.itemId, item.count);
        return { player: player(s), bag: s.bag, itemFragmentBag: s.itemFragmentBag,
                 heroFragmentBag: s.heroFragmentBag, newCards: made ? [made] : [] };
      });
    },
  },
  iapHandler: {
    items: (b, { s }) => {
      const items = {};
      for (const i of s.iap) items[i.iapId] = i;
      return { items };
    },
    // A purchase: the same receipt is credited once.
    verify: (b, ctx) => {
      const s = ctx.s;
      const offer = s.iap.find((i) => i.iapId === Number(b.iapId));
      if (!offer) return { code: 2 };
      return store.once(`iap:${offer.iapId}:${b.receipt || ''}`, () => {
        s.player.coin += offer.iapCoin + offer.iapExtraCoin;
        s.vip.exp += offer.iapPrice;
        if (offer.iapId === 7) s.monthCard = { days: 30, times: 1 };
        ctx.push('onCoinChange', { coin: s.player.coin });
        return {};
      });
    },
    canBuyMonthCard: (b, { s }) => ({ canBuy: s.monthCard.days === 0 }),
    monthCardRemainDays: (b, { s }) => ({ days: s.monthCard.days, times: s.monthCard.times }),
  },
};
