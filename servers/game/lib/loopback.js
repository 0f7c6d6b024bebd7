// Keeps every listening socket of the peer on the loopback interface: the
// framework and its RPC layer listen on all interfaces when given a bare port.
'use strict';
const net = require('net');

const LOOPBACK = '127.0.0.1';
const originalListen = net.Server.prototype.listen;

net.Server.prototype.listen = function (...args) {
  const first = args[0];
  if (typeof first === 'number' || (typeof first === 'string' && /^\d+$/.test(first))) {
    if (args.length === 1 || typeof args[1] !== 'string') args.splice(1, 0, LOOPBACK);
  } else if (first && typeof first === 'object' && first.path === undefined && !first.host) {
    args[0] = Object.assign({}, first, { host: LOOPBACK });
  }
  return originalListen.apply(this, args);
};

module.exports = { LOOPBACK };
