// Lays out one server instance: picks free loopback ports, writes the
// framework's config files into a fresh base folder under the current
// directory, links the app's server code into it and writes the run's
// sample player file (unless one is given and already exists).
'use strict';
const fs = require('fs');
const net = require('net');
const path = require('path');
const { LOOPBACK } = require('./loopback');
const store = require('./store');
const hollow = require('./hollow');

const APP_DIR = path.join(__dirname, '..');

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, LOOPBACK, () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const USAGE = `usage: node app.js [--test] [--state FILE] [--ports-file FILE] [--log-requests FILE]
                   [--dict] [--protobuf] [--heartbeat SECONDS]
                   [--hollow SEED[,KIND]] [--hollow-spare ROUTE,...]   (with --test)`;

function parseArgs(argv) {
  const opts = { dict: false, protobuf: false, heartbeat: 0, test: false, statePath: '', portsFile: '',
                 logRequests: '', hollow: '', hollowSpare: [] };
  const value = (i) => {
    if (i >= argv.length) throw new Error(`${argv[i - 1]} needs a value\n${USAGE}`);
    return path.resolve(argv[i]);
  };
  const raw = (i) => {
    if (i >= argv.length) throw new Error(`${argv[i - 1]} needs a value\n${USAGE}`);
    return argv[i];
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--dict') opts.dict = true;
    else if (a === '--protobuf') opts.protobuf = true;
    else if (a === '--heartbeat') opts.heartbeat = Number(argv[++i]) || 0;
    else if (a === '--test') opts.test = true;
    else if (a === '--state') opts.statePath = value(++i);
    else if (a === '--ports-file') opts.portsFile = value(++i);
    else if (a === '--log-requests') opts.logRequests = value(++i);
    else if (a === '--hollow') opts.hollow = raw(++i);
    else if (a === '--hollow-spare') opts.hollowSpare = raw(++i).split(',').filter(Boolean);
    else throw new Error(`unknown option ${a}\n${USAGE}`);
  }
  if (opts.hollow && (!opts.test || !hollow.parseSpec(opts.hollow))) {
    throw new Error(`--hollow needs --test and SEED or SEED,KIND (KIND one of ${hollow.KINDS.join(' ')})\n${USAGE}`);
  }
  return opts;
}

async function layOut(argv) {
  const opts = parseArgs(argv);
  const ports = {};
  for (const name of ['master', 'gateRpc', 'gate', 'connectorRpc', 'connector', 'gamelogicRpc', 'payment']) {
    ports[name] = await freePort();
  }
  const base = fs.mkdtempSync(path.join(process.cwd(), 'game-server-'));
  const config = path.join(base, 'config');
  fs.mkdirSync(config);
  fs.symlinkSync(path.join(APP_DIR, 'app'), path.join(base, 'app'));

  const env = 'development';
  const write = (name, value) => fs.writeFileSync(path.join(config, name), JSON.stringify(value, null, 2));
  write('master.json', { [env]: { id: 'master-server-1', host: LOOPBACK, port: ports.master } });
  write('servers.json', {
    [env]: {
      gate: [{ id: 'gate-server-1', host: LOOPBACK, port: ports.gateRpc, clientHost: LOOPBACK,
               clientPort: ports.gate, frontend: true }],
      connector: [{ id: 'connector-server-1', host: LOOPBACK, port: ports.connectorRpc, clientHost: LOOPBACK,
                    clientPort: ports.connector, frontend: true }],
      gamelogic: [{ id: 'gamelogic-server-1', host: LOOPBACK, port: ports.gamelogicRpc }],
    },
  });
  write('log4js.json', {
    appenders: [{ type: 'console' }],
    levels: { rpc: 'ERROR', pomelo: 'ERROR', 'con-log': 'ERROR', 'rpc-debug': 'ERROR', 'forward-log': 'ERROR',
              'pomelo-admin': 'ERROR', 'pomelo-rpc': 'ERROR', crash: 'ERROR', admin: 'ERROR' },
    replaceConsole: false,
  });
  if (opts.protobuf) {
    for (const name of ['serverProtos.json', 'clientProtos.json']) {
      fs.copyFileSync(path.join(APP_DIR, 'config', name), path.join(config, name));
    }
  }
  if (!opts.statePath) opts.statePath = path.join(base, 'player.json');
  store.load(opts.statePath);
  write('zr.json', Object.assign({}, opts, { ports }));
  return base;
}

module.exports = { layOut };
