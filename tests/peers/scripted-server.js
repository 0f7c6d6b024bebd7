// A scripted raw-TCP pomelo server for what a well-behaved server never does.
//
//   node scripted-server.js [--heartbeat SECONDS] [--silent-heartbeat] [--dict]
//                           [--handshake-code CODE] [--handshake-garbage]
//
// Prints "READY <port>" once listening on 127.0.0.1. It answers the handshake
// (code 200 unless told otherwise; with --dict a route dictionary; its "user"
// member echoes the request's "user" and "sys"), sends a heartbeat right after
// the acknowledgement, and answers each client heartbeat at once (never again
// after the first with --silent-heartbeat). Requests act by route; every other
// route gets {"code":200,"echo":<body>}:
//   script.split      the reply in three writes, cut inside the header and body
//   script.burst      pushes "onBurst" n=1,2, the reply, push n=3, in one write
//   script.pushCode   the reply, then push "onCompressed" with a compressed route
//   script.kick       a kick package whose body is the request's "raw" text
//   script.badType    a package of type 9
//   script.orphan     a reply whose id no request has
//   script.badJson    a reply whose body is not JSON
//   script.hold       no reply
//   script.drop       no reply; the connection is closed
//   script.notified   the reply lists the notifies received so far
//   script.stats      the reply counts, over every connection so far, the
//                     handshake acknowledgements received and the connections closed
'use strict';
const net = require('net');
const { Package, Message } = require('pomelo-protocol');

const args = process.argv.slice(2);
const opt = (name) => args.includes(name);
const val = (name, def) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : def;
};
const heartbeat = Number(val('--heartbeat', '0'));
const silentHeartbeat = opt('--silent-heartbeat');
const handshakeCode = Number(val('--handshake-code', '200'));
const DICT = { 'script.echo': 3, 'script.dictEcho': 300, onCompressed: 301 };
const dict = opt('--dict') ? DICT : null;
const codeToRoute = {};
for (const [route, code] of Object.entries(DICT)) codeToRoute[code] = route;

// Cuts a byte stream into packages (type, body).
function framer(onPackage) {
  let pending = Buffer.alloc(0);
  return (chunk) => {
    pending = Buffer.concat([pending, chunk]);
    while (pending.length >= 4) {
      const len = (pending[1] << 16) | (pending[2] << 8) | pending[3];
      if (pending.length < 4 + len) break;
      onPackage(pending[0], pending.subarray(4, 4 + len));
      pending = pending.subarray(4 + len);
    }
  };
}

const data = (id, type, route, body) => Package.encode(Package.TYPE_DATA,
  Message.encode(id, type, typeof route === 'number', route, Buffer.from(JSON.stringify(body))));
const reply = (id, body) => data(id, Message.TYPE_RESPONSE, null, body);
const push = (route, body) => data(0, Message.TYPE_PUSH, route, body);

const stats = { acks: 0, closed: 0 };

function serve(socket) {
  socket.setNoDelay(true);
  const notifies = [];
  let heartbeats = 0;
  const send = (buf) => { if (!socket.destroyed) socket.write(buf); };
  const later = (ms, fn) => setTimeout(fn, ms);

  const onRequest = (msg) => {
    const route = typeof msg.route === 'number' ? codeToRoute[msg.route] : msg.route;
    let body = null;
    try {
      body = msg.body && msg.body.length ? JSON.parse(msg.body.toString('utf8')) : null;
    } catch (e) {
      body = { unparsed: msg.body.toString('base64') };
    }
    if (msg.type === Message.TYPE_NOTIFY) {
      notifies.push({ route, body });
      return;
    }
    const id = msg.id;
    switch (route) {
      case 'script.split': {
        const pkg = reply(id, { code: 200, echo: body, pad: 'x'.repeat(40) });
        send(pkg.subarray(0, 2));
        later(40, () => send(pkg.subarray(2, 9)));
        later(80, () => send(pkg.subarray(9)));
        break;
      }
      case 'script.burst':
        send(Buffer.concat([push('onBurst', { n: 1 }), push('onBurst', { n: 2 }),
          reply(id, { code: 200 }), push('onBurst', { n: 3 })]));
        break;
      case 'script.pushCode':
        send(Buffer.concat([reply(id, { code: 200 }), push(DICT.onCompressed, { compressed: true })]));
        break;
      case 'script.kick':
        send(Package.encode(Package.TYPE_KICK, Buffer.from(String(body && body.raw || ''), 'utf8')));
        break;
      case 'script.badType':
        send(Buffer.from([9, 0, 0, 0]));
        break;
      case 'script.orphan':
        send(reply(id + 1000, { code: 200 }));
        break;
      case 'script.badJson':
        send(Package.encode(Package.TYPE_DATA, Message.encode(id, Message.TYPE_RESPONSE, false, null,
          Buffer.from('{"code":', 'utf8'))));
        break;
      case 'script.hold':
        break;
      case 'script.drop':
        later(20, () => socket.destroy());
        break;
      case 'script.notified':
        send(reply(id, { code: 200, notifies }));
        break;
      case 'script.stats':
        send(reply(id, { code: 200, acks: stats.acks, closed: stats.closed }));
        break;
      default:
        send(reply(id, { code: 200, echo: body }));
    }
  };

  socket.on('data', framer((type, body) => {
    switch (type) {
      case Package.TYPE_HANDSHAKE: {
        if (opt('--handshake-garbage')) {
          send(Package.encode(Package.TYPE_HANDSHAKE, Buffer.from('not json')));
          return;
        }
        const sys = {};
        if (heartbeat > 0) sys.heartbeat = heartbeat;
        if (dict) sys.dict = dict;
        let request = {};
        try {
          request = JSON.parse(body.toString('utf8'));
        } catch (e) { /* answered all the same */ }
        const res = handshakeCode === 200 ? { code: 200, sys, user: { user: request.user, sys: request.sys } }
                                          : { code: handshakeCode };
        send(Package.encode(Package.TYPE_HANDSHAKE, Buffer.from(JSON.stringify(res))));
        break;
      }
      case Package.TYPE_HANDSHAKE_ACK:
        stats.acks++;
        if (heartbeat > 0) send(Package.encode(Package.TYPE_HEARTBEAT));
        break;
      case Package.TYPE_HEARTBEAT:
        heartbeats++;
        if (heartbeat > 0 && !silentHeartbeat) send(Package.encode(Package.TYPE_HEARTBEAT));
        break;
      case Package.TYPE_DATA:
        onRequest(Message.decode(body));
        break;
      default:
        socket.destroy();
    }
  }));
  socket.on('error', () => {});
  socket.on('close', () => { stats.closed++; });
}

const server = net.createServer(serve);
server.listen(0, '127.0.0.1', () => {
  process.stdout.write(`READY ${server.address().port}\n`);
});
const parentAtStart = process.ppid;
setInterval(() => { if (process.ppid !== parentAtStart) process.exit(0); }, 500).unref();
for (const sig of ['SIGTERM', 'SIGINT']) process.on(sig, () => process.exit(0));
