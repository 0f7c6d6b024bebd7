// Test-only gamelogic routes (refused unless started for tests): an echo
// and the answers kept under fixtures/. Prototype methods, so the route
// dictionary sees them.

'use strict';
const { fixture } = require('../../../../lib/fixtures');
const { body } = require('../../../../lib/message');

function GameHandler(app) {
  this.app = app;
}

GameHandler.prototype.echo = function (msg, session, next) {
  next(null, { code: 200, server: this.app.getServerType(), echo: body(msg) });
};

// {"name": fixture name}: that fixture's data, or code 404.
GameHandler.prototype.fixture = function (msg, session, next) {
  const data = typeof msg.name === 'string' ? fixture(msg.name) : null;
  next(null, data ? Object.assign({ code: 200 }, data) : { code: 404 });
};

// {"route": "battleHandler.startBattle2StepEnd2", "ms": n}: that route's next
// reply leaves n milliseconds late (its effect is applied at once).
GameHandler.prototype.holdNext = function (msg, session, next) {
  require('../../../../lib/handler').holdNext(String(msg.route || ''), msg.ms);
  next(null, { code: require('../../../../lib/envelope').okCode() });
};

// {"route": "cardHandler.saveCardGroup", "code": n, "times": k}: that
// route's next k requests (1 when not given) are refused with code n.
GameHandler.prototype.failNext = function (msg, session, next) {
  require('../../../../lib/handler').failNext(String(msg.route || ''), msg.code, msg.times);
  next(null, { code: require('../../../../lib/envelope').okCode() });
};

module.exports = (app) => new GameHandler(app);
