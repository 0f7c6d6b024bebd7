#!/usr/bin/env node
'use strict';
// The passport and download server of the stand-in world: HTTPS on loopback.
//
//   node server.js [--dir DIR] [--ports-file FILE] [--gate HOST:PORT] [--gate-file FILE]
//                  [--account EMAIL:PASSWORD]... [--invite CODE]...
//                  [--packages NAME,...] [--client-version X.Y.Z.W]
//
// It lays out DIR (default: the current folder) on first start (certificates,
// packages, pictures), listens on a free loopback port, writes DIR/passport.json
// and prints "READY <https port> <stall port>". It ends with its starter.
// The README lists the paths and the misbehaviour prefixes.
const fs = require('fs');
const https = require('https');
const net = require('net');
const path = require('path');
const { Accounts } = require('./lib/accounts');
const { setup } = require('./lib/setup');

function parseArgs(argv) {
  const opts = { dir: process.cwd(), accounts: [], invites: [], packages: ['good'], clientVersion: '1.0.0.0' };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => argv[++i] ?? '';
    if (a === '--dir') opts.dir = path.resolve(next());
    else if (a === '--ports-file') opts.portsFile = path.resolve(next());
    else if (a === '--gate') opts.gate = next();
    else if (a === '--gate-file') opts.gateFile = path.resolve(next());
    else if (a === '--account') opts.accounts.push(next());
    else if (a === '--invite') opts.invites.push(next());
    else if (a === '--packages') opts.packages = next().split(',').filter(Boolean);
    else if (a === '--client-version') opts.clientVersion = next();
    else {
      process.stderr.write('unknown option ' + a + '\n');
      process.exit(2);
    }
  }
  return opts;
}

const opts = parseArgs(process.argv.slice(2));
fs.mkdirSync(opts.dir, { recursive: true });
const world = setup(opts.dir);
const accounts = new Accounts(path.join(opts.dir, 'accounts.json'));
for (const entry of opts.accounts) {
  const colon = entry.indexOf(':');
  if (colon > 0) accounts.addEmail(entry.slice(0, colon), entry.slice(colon + 1));
}
const requestLog = path.join(opts.dir, 'requests.jsonl');
const SECRET_KEYS = ['password', 'openkey', 'pay_token'];
let baseUrl = '';

// The game server's gate: from --gate, else from the gate file the game
// server writes (read at each login, so the two may start in either order).
function gate() {
  let address = opts.gate;
  if (opts.gateFile) {
    try {
      const g = JSON.parse(fs.readFileSync(opts.gateFile, 'utf8'));
      // The game server's ports file: {"host", "gate", "connector"}.
      const port = typeof g.gate === 'number' ? g.gate : g.gatePort ?? g.port;
      if (port) address = (g.host ?? '127.0.0.1') + ':' + port;
    } catch (e) {
      // No gate file yet: fall back to --gate.
    }
  }
  const [host, port] = (address || '127.0.0.1:3010').split(':');
  return { host, port: parseInt(port, 10) };
}

function servers() {
  const g = gate();
  return [
    { serverId: 1, serverName: '一区 晨曦', ip: g.host, port: g.port, isRecommend: 1 },
    { serverId: 2, serverName: '二区 暮光', ip: g.host, port: g.port, isRecommend: 0 },
  ];
}

function serverById(id) {
  const list = servers();
  return list.find((s) => s.serverId === id) || (Number.isNaN(id) ? list[0] : null);
}

function packageEntry(name) {
  const p = world.packages[name];
  return p && { version: p.version, md5: p.md5, filename: p.filename, url: baseUrl + '/res/' + p.filename };
}

function redacted(body) {
  if (!body || typeof body !== 'object') return body;
  const copy = { ...body };
  for (const k of SECRET_KEYS) if (k in copy) copy[k] = '<redacted>';
  return copy;
}

function hasVlog(body) {
  const v = body.vlog;
  return v && typeof v === 'object' && Object.keys(v).length === 16 &&
    Object.values(v).every((x) => typeof x === 'string');
}

// The passport routes: path -> (body, query) -> reply object.
const routes = {
  'POST /config/list': (body, names) => {
    if (typeof body.version !== 'string') return { code: 1, msg: 'version missing' };
    return { code: 0, list: names.map(packageEntry).filter(Boolean), clientVersion: opts.clientVersion };
  },
  'GET /server/list': () => ({ code: 0, res: servers() }),
  'POST /user/login': (body) => {
    if (typeof body.email !== 'string' || typeof body.password !== 'string' || !hasVlog(body)) {
      return { code: 1, msg: 'bad request' };
    }
    const acc = accounts.checkEmail(body.email, body.password);
    if (!acc) return { code: 1001, msg: 'wrong e-mail or password' };
    const s = servers()[0];
    return { code: 0, token: Accounts.token(), ip: s.ip, port: s.port, serverId: s.serverId, serverName: s.serverName,
      userId: acc.userId };
  },
  'POST /user/register': (body) => register(body),
  'POST /user/registerByInviteCode': (body) => {
    if (!opts.invites.includes(body.inviteCode)) return { code: 1003, msg: 'unknown invite code' };
    const reply = register(body);
    if (reply.code === 0) {
      reply.serverId = reply.sid;
      delete reply.sid;
    }
    return reply;
  },
  'POST /user/Lumo/login': (body) => {
    const platform = parseInt(body.platform, 10);
    if (!body.openid || !body.openkey || (platform !== 1 && platform !== 2) || !hasVlog(body)) {
      return { code: 1002, msg: 'messenger login refused' };
    }
    const s = serverById(parseInt(body.serverId, 10));
    if (!s) return { code: 1004, msg: 'unknown server' };
    const acc = accounts.messenger(body.openid, platform);
    return { code: 0, host: s.ip, port: s.port, serverId: s.serverId, serverName: s.serverName, userId: acc.userId };
  },
};

function register(body) {
  if (typeof body.deviceId !== 'string' || !body.deviceId || !hasVlog(body)) return { code: 1, msg: 'bad request' };
  const s = serverById('sid' in body ? parseInt(body.sid, 10) : NaN);
  if (!s) return { code: 1004, msg: 'unknown server' };
  const acc = accounts.device(body.deviceId);
  return { code: 0, token: Accounts.token(), ip: s.ip, port: s.port, sid: s.serverId, serverName: s.serverName,
    userId: acc.userId };
}

function send(res, status, text, type = 'application/json; charset=utf-8') {
  const body = Buffer.from(text);
  res.writeHead(status, { 'Content-Type': type, 'Content-Length': body.length });
  res.end(body);
}

// Sends half of the announced length, then drops the connection.
function sendTruncated(res, bytes, type) {
  res.writeHead(200, { 'Content-Type': type, 'Content-Length': bytes.length });
  res.write(bytes.subarray(0, Math.max(1, Math.floor(bytes.length / 2))), () => res.socket.destroy());
}

// Sends in 16 KB steps 20 ms apart, so a download is seen in progress.
function sendSlowly(res, bytes, type) {
  res.writeHead(200, { 'Content-Type': type, 'Content-Length': bytes.length });
  let off = 0;
  const step = () => {
    if (res.destroyed) return;
    const end = Math.min(off + 16384, bytes.length);
    res.write(bytes.subarray(off, end));
    off = end;
    if (off < bytes.length) setTimeout(step, 20);
    else res.end();
  };
  step();
}

const FILE_TYPES = { '.zip': 'application/zip', '.gif': 'image/gif', '.jpg': 'image/jpeg' };

function serveFile(res, rel, mode) {
  const m = /^\/(res|pic)\/([A-Za-z0-9._-]+)$/.exec(rel);
  const file = m && path.join(opts.dir, 'www', m[1], m[2]);
  if (!file || !fs.existsSync(file)) return send(res, 404, JSON.stringify({ code: 404 }));
  const bytes = fs.readFileSync(file);
  const type = FILE_TYPES[path.extname(file)] || 'application/octet-stream';
  if (mode.truncate) return sendTruncated(res, bytes, type);
  if (mode.slow) return sendSlowly(res, bytes, type);
  res.writeHead(mode.status || 200, { 'Content-Type': type, 'Content-Length': bytes.length });
  res.end(bytes);
}

// Leading path segments that change how the rest is answered.
function takeModes(url) {
  const mode = { names: opts.packages };
  let rest = url;
  for (;;) {
    const m = /^\/([^/]+)(\/.*)$/.exec(rest);
    if (!m) break;
    const seg = m[1];
    const status = /^status(\d{3})$/.exec(seg);
    const pkgs = /^pkg-([a-z0-9,]+)$/.exec(seg);
    if (status) mode.status = parseInt(status[1], 10);
    else if (pkgs) mode.names = pkgs[1].split(',');
    else if (['stall', 'redirect', 'truncate', 'slow', 'nocode', 'empty', 'garbage'].includes(seg)) mode[seg] = true;
    else break;
    rest = m[2];
    if (mode.redirect) break;
  }
  return { mode, rest };
}

function handle(req, res, raw) {
  const url = req.url.split('?')[0];
  const { mode, rest } = takeModes(url);
  let body = null;
  if (raw.length) {
    try {
      body = JSON.parse(raw.toString('utf8'));
    } catch (e) {
      body = undefined;
    }
  }
  fs.appendFileSync(requestLog, JSON.stringify({ method: req.method, path: url, contentType: req.headers['content-type'] ?? null,
    bodyLength: raw.length, body: redacted(body) }) + '\n');
  if (mode.stall) return; // holds the request open, never answers
  if (mode.redirect) {
    res.writeHead(302, { Location: rest });
    return res.end();
  }
  if (rest.startsWith('/res/') || rest.startsWith('/pic/')) return serveFile(res, rest, mode);
  const route = routes[req.method + ' ' + rest];
  if (!route) return send(res, 404, JSON.stringify({ code: 404, msg: 'no such path' }));
  if (req.method === 'POST' && (body === null || body === undefined || typeof body !== 'object')) {
    return send(res, mode.status || 200, JSON.stringify({ code: 1, msg: 'body is no JSON object' }));
  }
  if (mode.empty) return send(res, mode.status || 200, '');
  if (mode.garbage) return send(res, mode.status || 200, '<html>not json</html>', 'text/html');
  const reply = route(body || {}, mode.names);
  if (mode.nocode) delete reply.code;
  const text = JSON.stringify(reply);
  if (mode.truncate) return sendTruncated(res, Buffer.from(text), 'application/json; charset=utf-8');
  send(res, mode.status || 200, text);
}

const server = https.createServer({
  key: fs.readFileSync(path.join(opts.dir, 'server-key.pem')),
  cert: fs.readFileSync(path.join(opts.dir, 'server-cert.pem')),
}, (req, res) => {
  const chunks = [];
  let size = 0;
  req.on('data', (c) => {
    size += c.length;
    if (size > 1 << 20) req.destroy();
    else chunks.push(c);
  });
  req.on('end', () => handle(req, res, Buffer.concat(chunks)));
});

// Accepts connections and never says a word (not even the TLS handshake).
const held = [];
const stall = net.createServer((sock) => {
  held.push(sock);
  sock.on('error', () => {});
});

server.listen(0, '127.0.0.1', () => {
  stall.listen(0, '127.0.0.1', () => {
    const port = server.address().port;
    baseUrl = 'https://127.0.0.1:' + port;
    const packages = {};
    for (const name of Object.keys(world.packages)) packages[name] = packageEntry(name);
    const info = {
      port,
      stallPort: stall.address().port,
      baseUrl,
      caFile: path.join(opts.dir, 'ca.pem'),
      otherCaFile: path.join(opts.dir, 'other-ca.pem'),
      packages,
      pictures: world.pictures.map((p) => baseUrl + '/pic/' + p),
    };
    for (const file of [path.join(opts.dir, 'passport.json'), opts.portsFile].filter(Boolean)) {
      fs.writeFileSync(file + '.tmp', JSON.stringify(info, null, 1));
      fs.renameSync(file + '.tmp', file);
    }
    process.stdout.write('READY ' + port + ' ' + info.stallPort + '\n');
  });
});

// Ends with its starter: a changed parent means the starter is gone.
const parent = process.ppid;
setInterval(() => {
  if (process.ppid !== parent) process.exit(0);
}, 500).unref();
process.on('SIGTERM', () => process.exit(0));
process.on('SIGINT', () => process.exit(0));
