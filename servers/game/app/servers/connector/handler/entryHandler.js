// Connector: the two login entries, and (for tests only, see lib/filters.js)
// routes that make the server echo, push or kick. Prototype methods, so the
// route dictionary sees them.
'use strict';
const { okCode } = require('../../../../lib/envelope');
const { body } = require('../../../../lib/message');
const options = require('../../../../lib/options');
const store = require('../../../../lib/store');

function EntryHandler(app) {
  this.app = app;
  this.options = options.load(app.getBase());
}

function bound(session, cb) {
  if (session.uid) {
    cb();
    return;
  }
  session.bind(String(session.id), cb);
}

// The entry reply names the player; the backend owns the record, so the
// connector reads the run's file as it stands.
// Any token is taken: the stand-in has one player.
EntryHandler.prototype.entry = function (msg, session, next) {
  bound(session, () => {
    const s = store.peek(this.options.statePath);
    next(null, { code: okCode(), uid: session.uid, serverTime: Math.floor(Date.now() / 1000),
                 player: { name: s.nick, level: s.player.level, money: s.player.money, coin: s.player.coin } });
  });
};

EntryHandler.prototype.LumoEntry = function (msg, session, next) {
  this.entry(msg, session, next);
};

EntryHandler.prototype.echo = function (msg, session, next) {
  next(null, { code: 200, echo: body(msg) });
};

// {"route": push name, "count": n, "body": object}: the reply, then n pushes.
EntryHandler.prototype.push = function (msg, session, next) {
  bound(session, () => {
    next(null, { code: 200 });
    const route = msg.route || 'onPush';
    const count = Math.min(Number(msg.count) || 1, 100);
    const channels = this.app.get('channelService');
    const target = [{ uid: session.uid, sid: this.app.getServerId() }];
    for (let n = 1; n <= count; n++) {
      channels.pushMessageByUids(route, Object.assign({ n }, msg.body || {}), target);
    }
  });
};

// {"reason": text}: the reply, then the kick package and the close.
EntryHandler.prototype.kick = function (msg, session, next) {
  next(null, { code: 200 });
  const reason = typeof msg.reason === 'string' ? msg.reason : 'kick';
  setTimeout(() => this.app.get('sessionService').kickBySessionId(session.id, reason), 50);
};

// A route with protobuf definitions both ways; also pushes "onProtoPush".
EntryHandler.prototype.protoEcho = function (msg, session, next) {
  bound(session, () => {
    next(null, Object.assign({ code: 200 }, body(msg)));
    const channels = this.app.get('channelService');
    channels.pushMessageByUids('onProtoPush', { id: msg.id, items: msg.items || [] },
      [{ uid: session.uid, sid: this.app.getServerId() }]);
  });
};

module.exports = (app) => new EntryHandler(app);
