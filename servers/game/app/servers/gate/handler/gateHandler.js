// Gate: tells a client which connector to use.
// Handlers are plain prototypes: the framework's route dictionary lists only
// enumerable methods, which class methods are not.
'use strict';

function GateHandler(app) {
  this.app = app;
}

GateHandler.prototype.queryEntry = function (msg, session, next) {
  const connectors = this.app.getServersByType('connector');
  if (!connectors || connectors.length === 0) {
    next(null, { code: 500 });
    return;
  }
  const c = connectors[0];
  next(null, { code: 200, host: c.clientHost, port: c.clientPort });
};

module.exports = (app) => new GateHandler(app);
