// The payment platform's side of a recharge, played inside the game logic
// server: the SDK's payment stand-in posts each successful purchase here
// (HTTP on loopback), the platform keeps it as a bill of the buyer's open id,
// and the balance request credits the bills not yet credited, each once.
// The bill's pf carries the product identifier the game passed as custom data,
// so the credit is the offer the player bought (its extra gems, VIP
// experience and month card); a bill naming no known offer credits its amount.
'use strict';
const http = require('http');
const { LOOPBACK } = require('./loopback');
const store = require('./store');

const MAX_BODY = 16 * 1024;
const MAX_AMOUNT = 1000000;
// The ledger lives in the run's player file: it must not grow without end.
const MAX_BILLS = 10000;

function ledger(s) {
  if (!s.payment) s.payment = { bills: [] };
  return s.payment;
}

// A purchase from the payment stand-in; false when the fields are not a bill.
function record(s, fields) {
  const openid = typeof fields.openid === 'string' ? fields.openid : '';
  const billno = typeof fields.billno === 'string' ? fields.billno : '';
  const amount = Number(fields.amount);
  if (!openid || !billno || !Number.isInteger(amount) || amount <= 0 || amount > MAX_AMOUNT) return false;
  const bills = ledger(s).bills;
  // A bill posted twice (a retried post) is one purchase.
  if (!bills.some((b) => b.billno === billno)) {
    if (bills.length >= MAX_BILLS) return false;
    bills.push({ billno, openid, amount, pf: typeof fields.pf === 'string' ? fields.pf : '', credited: false });
  }
  return true;
}

function offerOf(s, bill) {
  const named = s.iap.find((i) => bill.pf.endsWith(`-${i.iapIdentifier}`));
  if (named && named.iapCoin === bill.amount) return named;
  return null;
}

// What an offer bought gives: its gems and extra gems, its price as VIP
// experience, and the month card for that offer. Returns the gems. The month
// card's extra gems are its daily ones, paid through its gift day by day,
// so its purchase credits its own gems only (the 300 the game announces).
const MONTH_CARD = 7;
function creditOffer(s, offer) {
  const gems = offer.iapCoin + (offer.iapId === MONTH_CARD ? 0 : offer.iapExtraCoin);
  s.player.coin += gems;
  s.vip.exp += offer.iapPrice;
  if (offer.iapId === MONTH_CARD) s.monthCard = { days: 30, times: 1 };
  return gems;
}

// Credits the open id's uncredited bills; returns the gems credited.
function credit(s, openid) {
  let gems = 0;
  for (const bill of ledger(s).bills) {
    if (bill.credited || bill.openid !== openid) continue;
    bill.credited = true;
    const offer = offerOf(s, bill);
    if (offer) {
      gems += creditOffer(s, offer);
    } else {
      s.player.coin += bill.amount;
      gems += bill.amount;
    }
  }
  return gems;
}

// The platform's loopback listener: POST /pay with a JSON bill.
function listen(port, statePath) {
  const server = http.createServer((req, res) => {
    const answer = (status, body) => {
      res.writeHead(status, { 'content-type': 'application/json' });
      res.end(JSON.stringify(body));
    };
    if (req.method !== 'POST' || req.url !== '/pay') {
      answer(404, { ret: 404 });
      req.resume();
      return;
    }
    let text = '';
    let tooLong = false;
    req.setEncoding('utf8');
    req.on('data', (chunk) => {
      if (tooLong) return;
      text += chunk;
      if (text.length > MAX_BODY) tooLong = true;
    });
    req.on('end', () => {
      let fields = null;
      try {
        fields = tooLong ? null : JSON.parse(text);
      } catch (e) {
        fields = null;
      }
      store.ensure(statePath);
      if (!fields || typeof fields !== 'object' || !record(store.get(), fields)) {
        answer(400, { ret: 400 });
        return;
      }
      store.save();
      answer(200, { ret: 0 });
    });
  });
  server.listen(port, LOOPBACK);
  return server;
}

module.exports = { listen, record, credit, creditOffer };
