// The framework's raw-TCP socket passes an options object ({binary: true}) as
// the encoding of net.Socket#write, which Node 20 rejects
// (ERR_UNKNOWN_ENCODING), so no handshake reply would ever leave. Patched here
// at run time; the installed package stays as published.
'use strict';
const TcpSocket = require('pomelo/lib/connectors/hybrid/tcpsocket');

TcpSocket.prototype.send = function (msg, encode, cb) {
  if (typeof encode === 'function') {
    cb = encode;
    encode = undefined;
  }
  if (typeof encode !== 'string') encode = undefined;
  return this._socket.write(msg, encode, cb);
};
