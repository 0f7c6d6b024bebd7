// Cards, the handbook, items and fragments, shops and purchases.
'use strict';
const game = require('../game');
const store = require('../store');
const growth = require('../growth');
const payment = require('../payment');
const tables = require('../tables');

const player = (s) => Object.assign({}, s.player);
const uidsOf = (list) => (Array.isArray(list) ? list.map(Number) : []);
const card = (s, uid) => s.cards.find((c) => c[0] === Number(uid)) || null;
const inGroup = growth.inGroup;

// The item table's composition columns of an item: what it makes, how many
// are needed and the coin cost; fragKind 'hero' (type 11) or 'item' (12).
function recipe(itemId) {
  const id = Number(itemId);
  const row = tables.rows('item').find((r) => tables.int(r[0]) === id);
  if (!row) return null;
  const itemType = tables.int(row[13]);
  const fragKind = itemType === 11 ? 'hero' : itemType === 12 ? 'item' : null;
  return { id, makes: tables.int(row[6]), need: tables.int(row[7]), cost: tables.int(row[8]), fragKind };
}

function fragCount(s, kind, itemId) {
  const bag = kind === 'hero' ? s.heroFragmentBag : s.itemFragmentBag;
  const row = bag.find((i) => i.itemId === itemId);
  return row ? row.count : 0;
}

// Spends the fragments of a merge, universal pieces making up a shortage
// of at most half; the recipe, or a refusal {code}.
function spendFragments(s, itemId, kind) {
  const rule = recipe(itemId);
  if (!rule || rule.fragKind !== kind || rule.need <= 0 || rule.makes <= 0) return { code: 2 };
  const held = fragCount(s, kind, rule.id);
  const short = Math.max(0, rule.need - held);
  if (held * 2 < rule.need || short > s.player.uniFrag) return { code: 2 };
  if (s.player.money < rule.cost) return { code: 4001 };
  s.player.money -= rule.cost;
  s.player.uniFrag -= short;
  game.addFragment(s, rule.id, -Math.min(held, rule.need));
  return rule;
}

function shop(s, type) {
  return s.shops.find((sh) => sh.type === Number(type)) || null;
}

module.exports = {
  cardHandler: {
    getCardInfo: (b, { s }) => ({ cards: s.cards }),
    // A shop draw: its price from the draw table (gems for types 1 and 2,
    // friendship points for 3 and 4; the single draws free on their
    // countdowns), one card a draw, ten for the ten-draws, and every tenth
    // draw of the lucky counter a rare card. A bag without room for them
    // all is refused (5004) before anything is paid.
    draw: (b, ctx) => {
      const s = ctx.s;
      const p = s.player;
      const type = Number(b.type);
      const row = tables.rows('lottery').find((r) => tables.int(r[0]) === type);
      if (!row) return { code: 2 };
      const draws = type % 2 === 0 ? 10 : 1;
      if (s.cards.length + draws > p.cardMax) return { code: 5004 };
      const gems = type <= 2;
      const free = (type === 1 && p.freeDrawCD <= 0) || (type === 3 && p.freeFPDrawCD <= 0 && p.freeFPDrawCount < 5);
      const price = free ? 0 : tables.int(row[2]);
      if (gems && p.coin < price) return { code: 4002 };
      if (!gems && p.friendPoint < price) return { code: 4003 };
      if (gems) p.coin -= price;
      else p.friendPoint -= price;
      if (free && type === 1) p.freeDrawCD = 172800;
      if (free && type === 3) {
        p.freeFPDrawCD = 300;
        p.freeFPDrawCount += 1;
      }
      const common = [11001, 12001, 13001, 14001, 15001];
      const rare = 15003;
      const dropList = [];
      for (let i = 0; i < draws; i++) {
        s.lucky.draw += 1;
        const lucky = s.lucky.draw >= 10;
        if (lucky) s.lucky.draw = 0;
        const cardType = lucky ? rare : common[game.next(s) % common.length];
        game.newCard(s, cardType);
        dropList.push({ itemId: cardType, count: 1 });
      }
      ctx.push('onDrawLuckyChange', { lucky: s.lucky.draw });
      return { dropList, cards: s.cards, bag: s.bag, player: player(s), lucky: s.lucky.draw };
    },
    // Materials leave the bag, their experience (times the VIP factor) walks
    // the main card's level and skill levels; a resend gets the first answer.
    cardAddExp: (b, { s }) => {
      const target = card(s, b.addExpCardUid);
      const uids = uidsOf(b.expCardUids);
      if (!target || uids.length === 0 || uids.length > 6) return { code: 2 };
      return store.once(`addExp:${target[0]}:${uids.join(',')}`, () => growth.addExp(s, target, uids));
    },
    // A sale is taken whole or refused whole (the game drops every card it
    // asked to sell on success): each card owned, in no card group nor the
    // ladder defence, and unlocked; it pays the card table's Price of each.
    sellCard: (b, { s }) => {
      const uids = [...new Set(uidsOf(b.cardUids))];
      const sellable = (u) => {
        const c = card(s, u);
        return c && !inGroup(s, u) && !c[8];
      };
      if (uids.length === 0 || !uids.every(sellable)) return { code: 2 };
      const price = (type) => {
        const row = tables.rows('card').find((r) => tables.int(r[0]) === type);
        return row ? tables.int(row[31]) : 0;
      };
      for (const u of uids) s.player.money += price(card(s, u)[1]);
      s.cards = s.cards.filter((c) => !uids.includes(c[0]));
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
    // The book is keyed by a card family's book entry (the card table's
    // DirId), not by card type: the player's stored statuses, with every
    // family the player owns a card of as owned (2).
    handbook: (b, { s }) => {
      const book = Object.assign({}, s.handbook || {});
      const dirIds = new Map(tables.rows('card').map((r) => [tables.int(r[0]), tables.int(r[4])]));
      for (const c of s.cards) {
        const dirId = dirIds.get(tables.int(c[1])) || 0;
        if (dirId > 0) book[dirId] = 2;
      }
      return { handbook: book };
    },
  },
  itemHandler: {
    getBagInfo: (b, { s }) => ({ bag: s.bag }),
    // Items bought with gems at their replacement price.
    buyItem: (b, { s }) => growth.buyItem(s, Number(b.itemId), Number(b.itemNum)),
    // An item combined from its plain ingredient: SynthesisNum of the
    // ingredient and its coin cost make one of what it names.
    compositeItem: (b, { s }) => {
      const rule = recipe(b.itemId);
      if (!rule || rule.fragKind) return { code: 2 };
      if (game.itemCount(s, rule.id) < rule.need) return { code: 2 };
      if (s.player.money < rule.cost) return { code: 4001 };
      s.player.money -= rule.cost;
      game.addItem(s, rule.id, -rule.need);
      game.addItem(s, rule.makes, 1);
      return { bag: s.bag, money: s.player.money };
    },
    getFragments: (b, { s }) => ({ heroFragmentBag: s.heroFragmentBag, itemFragmentBag: s.itemFragmentBag,
                                   universalFragment: s.player.uniFrag }),
    compositeHeroFragment: (b, { s }) => {
      const spent = spendFragments(s, b.itemId, 'hero');
      if (spent.code) return spent;
      const made = game.newCard(s, spent.makes);
      return { newCards: [made], heroFragmentBag: s.heroFragmentBag, universalFragment: s.player.uniFrag,
               money: s.player.money };
    },
    compositeItemFragment: (b, { s }) => {
      const spent = spendFragments(s, b.itemId, 'item');
      if (spent.code) return spent;
      game.addItem(s, spent.makes, 1);
      return { bag: s.bag, itemFragmentBag: s.itemFragmentBag, universalFragment: s.player.uniFrag,
               money: s.player.money };
    },
    shop: (b, { s }) => (shop(s, b.type) ? { shop: shop(s, b.type) } : { code: 2 }),
    refreshShop: (b, { s }) => {
      const sh = shop(s, b.type);
      if (!sh) return { code: 2 };
      if (sh.refreshFreeCount > 0) sh.refreshFreeCount -= 1;
      else if (s.player.coin >= sh.refreshCost) s.player.coin -= sh.refreshCost;
      else return { code: 4002 };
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
        // Coins (0) or gems (1); a shortage of either has its own code.
        const purse = Number(item.moneyType) === 1 ? 'coin' : 'money';
        if (s.player[purse] < item.price) return { code: purse === 'coin' ? 4002 : 4001 };
        s.player[purse] -= item.price;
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
        payment.creditOffer(s, offer);
        ctx.push('onCoinChange', { coin: s.player.coin });
        return {};
      });
    },
    canBuyMonthCard: (b, { s }) => ({ canBuy: s.monthCard.days === 0 }),
    monthCardRemainDays: (b, { s }) => ({ days: s.monthCard.days, times: s.monthCard.times }),
  },
};
