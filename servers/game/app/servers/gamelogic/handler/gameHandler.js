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

module.exports = (app) => new GameHandler(app);
