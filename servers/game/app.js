// The stand-in game server: an app on the pomelo framework with a gate, a
// connector (raw-TCP hybrid connector) and a "gamelogic" backend answering
// every route of the game from one sample player kept in a JSON file.
//
//   node app.js [--test] [--state FILE] [--ports-file FILE] [--log-requests FILE]
//               [--dict] [--protobuf] [--heartbeat SECONDS]
//               [--hollow SEED[,KIND]] [--hollow-spare ROUTE,...]
//
// Lays out a fresh instance under the current directory, starts the master in
// a child process, which starts the three servers, and prints one line once
// all are up and listening (laying out again on new ports when one was taken
// meanwhile):
//   READY <gate port> <connector port> <payment platform port>
// (also written as JSON to the ports file when given). Everything listens on
// 127.0.0.1. It ends with its starter: on SIGTERM/SIGINT, or when the
// process that started it goes away. README.md has the details.
'use strict';
require('./lib/loopback');
require('./lib/tcpsocket-patch');

// A server of this app whose parent went away (the master died) ends too.
const parentAtStart = process.ppid;
setInterval(() => {
  if (process.ppid !== parentAtStart) process.exit(0);
}, 500).unref();

function startApp(base) {
  // Before anything listens, so every bind is seen.
  const listenConfirm = require('./lib/listen-confirm');
  const pomelo = require('pomelo');
  const options = require('./lib/options').load(base);
  const app = pomelo.createApp({ base });
  app.set('name', 'zr-game-server');
  listenConfirm.watch(app);

  app.configure('development', 'gate|connector', () => {
    // With ZR_MESSAGE_KEY set, bodies travel in the game's cipher envelope.
    // For tests, --hollow spoils successful replies and pushes before that.
    const envelope = require('./lib/envelope');
    const hooks = require('./lib/hollow').wrapHooks(envelope.connectorHooks(), options, envelope.PLAIN, [0, 200]);
    app.set('connectorConfig', Object.assign({
      connector: pomelo.connectors.hybridconnector,
      heartbeat: options.heartbeat || undefined,
      useDict: !!options.dict,
      useProtobuf: !!options.protobuf,
      distinctHost: true,
    }, hooks));
    app.globalBefore(require('./lib/filters').requestGate(options));
  });

  app.configure('development', 'gate', () => {
    app.event.on('start_all', () => {
      const { gate, connector, payment } = options.ports;
      process.stdout.write(`READY ${gate} ${connector} ${payment}\n`);
    });
  });

  // The payment platform's loopback listener lives with the player state.
  app.configure('development', 'gamelogic', () => {
    require('./lib/payment').listen(options.ports.payment, options.statePath);
  });

  app.start();
  process.on('uncaughtException', (err) => {
    process.stderr.write(`game-server ${app.getServerId()}: ${err && err.stack}\n`);
  });
}

if (process.env.ZR_GAME_BASE) {
  startApp(process.env.ZR_GAME_BASE);
} else {
  require('./lib/supervisor').supervise(__filename, process.argv.slice(2)).catch((err) => {
    process.stderr.write(`game-server: ${err.stack}\n`);
    process.exit(1);
  });
}
