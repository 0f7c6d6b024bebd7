// Connector: entry, and the test routes that make the server push, kick or
// echo. New routes are new methods here (or new handler files); they must be
// prototype methods so the route dictionary sees them.
'use strict';
const { fixture } = require('../../../../lib/fixtures');
const { body } = require('../../../../lib/message');

function EntryHandler(app) {
  this.app = app;
}

function bound(session, cb) {
  if (session.uid) {
    cb();
    return;
  }
  session.bind(String(session.id), cb);
}

EntryHandler.prototype.entry = function (msg, session, next) {
  bound(session, () => {
    const reply = fixture('entry') || {};
    reply.code = 200;
    reply.uid = session.uid;
    next(null, reply);
  });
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
