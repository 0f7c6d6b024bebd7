// Tells the supervisor, by a line on stdout, that this server process
// listens on every port it asked for. The framework reports a server as
// started before its sockets are bound, so each listen call is tracked here
// and the line goes out once the server has started and all of them are
// bound:
//   LISTENING <server id>
'use strict';
const net = require('net');

const LINE = 'LISTENING';
const pending = new Set();
let started = null;
let confirmed = false;

function confirmIfDone() {
  if (confirmed || started === null || pending.size > 0) return;
  confirmed = true;
  process.stdout.write(`${LINE} ${started}\n`);
}

const listen = net.Server.prototype.listen;
net.Server.prototype.listen = function (...args) {
  if (!this.listening && !pending.has(this)) {
    pending.add(this);
    this.once('listening', () => {
      pending.delete(this);
      confirmIfDone();
    });
  }
  return listen.apply(this, args);
};

// Called with the app before it starts.
function watch(app) {
  app.event.on('start_server', (id) => {
    if (started !== null) return;
    started = id;
    confirmIfDone();
  });
}

module.exports = { LINE, watch };
