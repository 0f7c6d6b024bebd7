// "gamelogic.userHandler.*" as far as the network manager's tests use it.
'use strict';
const { okCode } = require('../../../../lib/envelope');

module.exports = (app) => new UserHandler(app);

class UserHandler {
  constructor(app) {
    this.app = app;
  }

  time(msg, session, next) {
    next(null, { code: okCode(), time: Date.now(), sealed: !!msg.__zrSealed });
  }
}
