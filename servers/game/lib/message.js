// Helpers for handler bodies.
'use strict';

// The request body as the client sent it: the framework adds "__route__".
function body(msg) {
  const out = Object.assign({}, msg);
  delete out.__route__;
  delete out.__zrSealed;
  return out;
}

module.exports = { body };
