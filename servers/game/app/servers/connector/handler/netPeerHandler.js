// Connector routes that make the server behave as the network manager's
// tests need: late or withheld replies, a push racing its reply, a dropped
// connection, a plain (unenveloped) reply. Every reply says whether the
// request arrived enveloped ("sealed").
'use strict';
const { okCode, PLAIN } = require('../../../../lib/envelope');

module.exports = (app) => new NetPeerHandler(app);

class NetPeerHandler {
  constructor(app) {
    this.app = app;
  }

  bound(session, cb) {
    if (session.uid) {
      cb();
      return;
    }
    session.bind(String(session.id), cb);
  }

  // {"ms": n}: the reply after n milliseconds (at most 60 s).
  hold(msg, session, next) {
    const ms = Math.min(Math.max(Number(msg.ms) || 0, 0), 60000);
    const timer = setTimeout(() => next(null, { code: okCode(), held: ms, sealed: !!msg.__zrSealed }), ms);
    timer.unref();
  }

  // {"name": push name, "body": object}: the push goes out first, the reply
  // right after, so both reach the client together.
  pushThenReply(msg, session, next) {
    this.bound(session, () => {
      const channels = this.app.get('channelService');
      const target = [{ uid: session.uid, sid: this.app.getServerId() }];
      channels.pushMessageByUids(msg.name || 'onHorseLamp', msg.body || {}, target, () => {
        next(null, { code: okCode(), sealed: !!msg.__zrSealed });
      });
    });
  }

  // No reply: the connection is closed under the client.
  drop(msg, session) {
    const full = this.app.get('sessionService').get(session.id);
    if (full && full.__socket__) full.__socket__.disconnect();
  }

  // The reply as plain JSON, the way the framework answers its own errors.
  plain(msg, session, next) {
    next(null, { code: 500, [PLAIN]: true, reason: 'plain' });
  }

  // {"code": n}: a reply with that code and the request echoed back.
  answer(msg, session, next) {
    const echo = Object.assign({}, msg);
    delete echo.__zrSealed;
    next(null, { code: Number(msg.code) || 0, echo, sealed: !!msg.__zrSealed });
  }
}
