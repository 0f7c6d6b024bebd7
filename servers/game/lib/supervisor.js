// Starts the framework's master in a child process on a freshly laid-out
// instance and retries with new ports when a bind fails before the servers
// are up. The framework wants every port in its config files up front, so
// ports are picked free and closed again; another process may take one before
// our server binds it, which must not reach whoever started us.
'use strict';
const cp = require('child_process');
const fs = require('fs');
const path = require('path');
const { layOut } = require('./launcher');
const { LOOPBACK } = require('./loopback');
const options = require('./options');

const MAX_ATTEMPTS = 6;
const READY = /^READY \d+ \d+ \d+$/;
const LISTENING = /^LISTENING (\S+)$/;
const BIND_FAILURE = /EADDRINUSE|EADDRNOTAVAIL/;
// Generous: a loaded machine may take a while to start four node processes.
const START_DEADLINE_MS = 60000;

function removeBase(base) {
  try {
    fs.rmSync(base, { recursive: true, force: true });
  } catch (e) { /* best effort */ }
}

// The ids of the master and of every server laid out in base.
function serverIds(base) {
  const read = (name) => JSON.parse(fs.readFileSync(path.join(base, 'config', name), 'utf8')).development;
  const ids = [read('master.json').id];
  for (const list of Object.values(read('servers.json'))) ids.push(...list.map((s) => s.id));
  return ids;
}

// Written only once the servers listen, so a reader never sees the ports of
// a try that was given up.
function writePortsFile(base) {
  const { portsFile, ports } = options.load(base);
  if (!portsFile) return;
  const { gate, connector, payment } = ports;
  fs.writeFileSync(portsFile, JSON.stringify({ host: LOOPBACK, gate, connector, payment }) + '\n');
}

// One try: resolves 'ready' once the ready line is out and every server has
// confirmed it listens, 'retry' on a bind failure (the master is then
// killed), 'failed' when the master ends first or the servers do not confirm
// in time. The gate announces the servers as started before their sockets
// are bound, so the ready line is held back until then; the confirmations
// themselves are not passed on.
function attempt(script, base, onChild) {
  return new Promise((resolve) => {
    const child = cp.spawn(process.execPath, [script], {
      env: Object.assign({}, process.env, { ZR_GAME_BASE: base }),
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    onChild(child);
    const waiting = new Set(serverIds(base));
    let state = 'starting';
    let errTail = '';
    let outLine = '';
    let held = '';
    let readySeen = false;
    const deadline = setTimeout(() => {
      const missing = [...waiting].join(' ');
      process.stderr.write(`game-server: no listen confirmed within ${START_DEADLINE_MS} ms by ${missing}\n`);
      child.kill('SIGKILL');
      finish('failed');
    }, START_DEADLINE_MS);
    const finish = (result) => {
      if (state !== 'starting') return;
      state = result;
      clearTimeout(deadline);
      if (result === 'ready') {
        writePortsFile(base);
        process.stdout.write(held + outLine);
      }
      held = '';
      outLine = '';
      resolve(result);
    };
    const bindFailed = (text) => {
      if (!BIND_FAILURE.test(text)) return false;
      child.kill('SIGKILL');
      finish('retry');
      return true;
    };
    child.stdout.on('data', (chunk) => {
      if (state === 'retry' || state === 'failed') return;
      if (state === 'ready') {
        process.stdout.write(chunk);
        return;
      }
      // Whole lines are looked at; held ones go out with the ready line.
      const lines = (outLine + chunk.toString()).split('\n');
      outLine = lines.pop();
      for (const line of lines) {
        if (bindFailed(line)) return;
        const listening = LISTENING.exec(line);
        if (listening) {
          waiting.delete(listening[1]);
          continue;
        }
        if (READY.test(line)) readySeen = true;
        held += line + '\n';
      }
      if (readySeen && waiting.size === 0) finish('ready');
    });
    child.stderr.on('data', (chunk) => {
      process.stderr.write(chunk);
      if (state !== 'starting') return;
      // Only the tail can hold the start of a line still to come.
      errTail = (errTail + chunk.toString()).slice(-4096);
      bindFailed(errTail);
    });
    child.on('exit', () => finish('failed'));
  });
}

// Runs until the master ends or we are told to stop; the master's servers
// watch their parent and end with it.
async function supervise(script, argv) {
  let child = null;
  let base = '';
  // Also taken when our own starter went away.
  process.on('exit', () => {
    if (child && child.exitCode === null) child.kill('SIGKILL');
    if (base) removeBase(base);
  });
  const stop = (code) => process.exit(code);
  for (const sig of ['SIGTERM', 'SIGINT']) process.on(sig, () => stop(0));

  for (let n = 1; n <= MAX_ATTEMPTS; n++) {
    base = path.resolve(await layOut(argv));
    const result = await attempt(script, base, (c) => { child = c; });
    if (result === 'ready') {
      child.on('exit', (code) => stop(code === null ? 1 : code));
      return;
    }
    if (result === 'failed') {
      process.stderr.write('game-server: the servers did not come up\n');
      stop(1);
      return;
    }
    removeBase(base);
    base = '';
    process.stderr.write(`game-server: a port was taken before it was bound, new ports (try ${n + 1})\n`);
  }
  process.stderr.write(`game-server: no free ports after ${MAX_ATTEMPTS} tries\n`);
  stop(1);
}

module.exports = { supervise };
