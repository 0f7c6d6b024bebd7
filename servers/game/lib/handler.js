// Turns a table of route functions into a pomelo handler. Each function gets
// (body, ctx) and returns the reply; ctx holds the player state, a push to
// the caller and whether the server runs for tests. Handler methods must be
// on the prototype: the framework's route dictionary lists only those.
'use strict';
const store = require('./store');
const { okCode } = require('./envelope');
const options = require('./options');
const { body: bodyOf } = require('./message');

// Test runs only: replies to withhold once, by "handler.method", in ms.
const holds = new Map();
function holdNext(route, ms) {
  holds.set(route, Math.min(Math.max(Number(ms) || 0, 0), 60000));
}

// Test runs only: routes whose next `times` requests are refused with a
// code, by "handler.method"; a refused request changes nothing.
const failures = new Map();
function failNext(route, code, times) {
  failures.set(route, { code: Number(code) || 500, left: Math.min(Math.max(Number(times) || 1, 1), 100) });
}

function make(routes, handlerName) {
  function Handler(app) {
    this.app = app;
    const opts = options.load(app.getBase());
    this.test = !!opts.test;
    store.ensure(opts.statePath);
  }
  for (const [name, fn] of Object.entries(routes)) {
    Handler.prototype[name] = function (msg, session, next) {
      const pushes = [];
      const ctx = { s: store.get(), test: this.test, sealed: !!msg.__zrSealed,
                    push: (route, body) => pushes.push([route, body]) };
      const key = `${handlerName}.${name}`;
      if (this.test && failures.has(key)) {
        const failure = failures.get(key);
        if (--failure.left <= 0) failures.delete(key);
        next(null, { code: failure.code });
        return;
      }
      let reply;
      try {
        reply = fn(bodyOf(msg), ctx) || {};
      } catch (err) {
        process.stderr.write(`game-server ${name}: ${err.stack}\n`);
        reply = { code: 500 };
      }
      store.save();
      if (reply.code === undefined) reply.code = okCode();
      if (this.test && holds.has(key)) {
        const ms = holds.get(key);
        holds.delete(key);
        setTimeout(() => next(null, reply), ms).unref();
      } else {
        next(null, reply);
      }
      if (!session.uid) return;
      const channels = this.app.get('channelService');
      const target = [{ uid: session.uid, sid: session.frontendId }];
      for (const [route, push] of pushes) channels.pushMessageByUids(route, push, target);
    };
  }
  return (app) => new Handler(app);
}

module.exports = { make, holdNext, failNext };
