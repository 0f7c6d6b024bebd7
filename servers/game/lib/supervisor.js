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

const MAX_ATTEMPTS = 6;
const READY = /^READY \d+ \d+ \d+$/m;
const BIND_FAILURE = /EADDRINUSE|EADDRNOTAVAIL/;

function removeBase(base) {
  try {
    fs.rmSync(base, { recursive: true, force: true });
  } catch (e) { /* best effort */ }
}

// One try: resolves 'ready' once the ready line is out and no bind failure
// followed it within the grace time, 'retry' on a bind failure (the master is
// then killed), 'failed' when the master ends first. The gate announces the
// servers as started before a connector's listen error has surfaced, so the
// ready line is held back for a moment and only passed on when none came.
const READY_GRACE_MS = 500;

function attempt(script, base, onChild) {
  return new Promise((resolve) => {
    const child = cp.spawn(process.execPath, [script], {
      env: Object.assign({}, process.env, { ZR_GAME_BASE: base }),
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    onChild(child);
    let state = 'starting';
    let seen = '';
    let held = [];
    let grace = null;
    const finish = (result) => {
      if (state !== 'starting') return;
      state = result;
      if (grace) clearTimeout(grace);
      if (result === 'ready') for (const chunk of held) process.stdout.write(chunk);
      held = [];
      resolve(result);
    };
    const watch = (chunk) => {
      if (state !== 'starting') return;
      // Only the tail can hold the start of a line still to come.
      seen = (seen + chunk.toString()).slice(-4096);
      if (BIND_FAILURE.test(seen)) {
        child.kill('SIGKILL');
        finish('retry');
      } else if (!grace && READY.test(seen)) {
        grace = setTimeout(() => finish('ready'), READY_GRACE_MS);
      }
    };
    child.stdout.on('data', (chunk) => {
      if (state === 'retry') return;
      if (state === 'ready') {
        process.stdout.write(chunk);
        return;
      }
      held.push(chunk);  // passed on with the ready line, or dropped on a retry
      watch(chunk);
    });
    child.stderr.on('data', (chunk) => {
      watch(chunk);
      process.stderr.write(chunk);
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
      process.stderr.write('game-server: the master ended before the servers were up\n');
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
