// The game-server peer: a small app on the pomelo framework with a gate, a
// connector (raw-TCP hybrid connector) and a "gamelogic" backend.
//
//   node app.js [--dict] [--protobuf] [--heartbeat SECONDS]
//
// Lays out a fresh instance under the current directory, starts the master,
// which starts the three servers, and prints one line once all are up:
//   READY <gate port> <connector port>
// Everything listens on 127.0.0.1. Stop it by killing its process group.
'use strict';
require('./lib/loopback');
require('./lib/tcpsocket-patch');
const path = require('path');

// A server of this app whose parent went away (the master died) ends too.
const parentAtStart = process.ppid;
setInterval(() => {
  if (process.ppid !== parentAtStart) process.exit(0);
}, 500).unref();

function startApp(base) {
  const pomelo = require('pomelo');
  const options = require('./lib/options').load(base);
  const app = pomelo.createApp({ base });
  app.set('name', 'zr-game-server');

  app.configure('development', 'gate|connector', () => {
    // With ZR_MESSAGE_KEY set, bodies travel in the game's cipher envelope.
    app.set('connectorConfig', Object.assign({
      connector: pomelo.connectors.hybridconnector,
      heartbeat: options.heartbeat || undefined,
      useDict: !!options.dict,
      useProtobuf: !!options.protobuf,
      distinctHost: true,
    }, require('./lib/envelope').connectorHooks()));
  });

  app.configure('development', 'gate', () => {
    app.event.on('start_all', () => {
      process.stdout.write(`READY ${options.ports.gate} ${options.ports.connector}\n`);
    });
  });

  app.start();
  process.on('uncaughtException', (err) => {
    process.stderr.write(`game-server ${app.getServerId()}: ${err && err.stack}\n`);
  });
}

if (process.env.ZR_GAME_BASE) {
  startApp(process.env.ZR_GAME_BASE);
} else {
  require('./lib/launcher').layOut(process.argv.slice(2)).then((base) => {
    process.env.ZR_GAME_BASE = base;
    process.on('exit', () => {
      try {
        require('fs').rmSync(base, { recursive: true, force: true });
      } catch (e) { /* best effort */ }
    });
    for (const sig of ['SIGTERM', 'SIGINT']) process.on(sig, () => process.exit(0));
    startApp(path.resolve(base));
  }, (err) => {
    process.stderr.write(`game-server: ${err.stack}\n`);
    process.exit(1);
  });
}
