// The front servers' gate on every request: operator and test-driving routes
// are refused unless the server was started for tests, a body that does not
// decipher is refused, and (for tests) each request is logged as received.
'use strict';
const fs = require('fs');
const envelope = require('./envelope');

// Routes that only a test may use: the operator commands and the routes that
// make the server misbehave or echo on request.
const TEST_ONLY = [/^gamelogic\.testHandler\./, /^gamelogic\.gameHandler\./, /^connector\.netPeerHandler\./,
                   /^connector\.entryHandler\.(echo|push|kick|protoEcho)$/];

const CODE_REFUSED = 403;
const CODE_UNREADABLE = 400;

function requestGate(options) {
  return {
    before(msg, session, next) {
      const route = msg.route || '';
      const body = msg.body || {};
      if (options.logRequests) {
        const seen = Object.assign({}, body);
        delete seen.__zrSealed;
        delete seen.__route__;
        fs.appendFileSync(options.logRequests, JSON.stringify({ route, body: seen }) + '\n');
      }
      if (!options.test && TEST_ONLY.some((re) => re.test(route))) {
        next(new Error(`refused ${route}`), { code: CODE_REFUSED });
        return;
      }
      if (envelope.enabled() && body.__zrSealed === false) {
        next(new Error(`unreadable body for ${route}`), { code: CODE_UNREADABLE });
        return;
      }
      next();
    },
  };
}

module.exports = { requestGate, TEST_ONLY, CODE_REFUSED, CODE_UNREADABLE };
