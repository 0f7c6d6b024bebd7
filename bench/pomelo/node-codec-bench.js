// The npm codec doing the benchmark's work, per message: encode the request
// and decode the reply package. "full" includes the JSON text of both bodies;
// "framing" is the package and message layers alone on ready body bytes.
// Prints {"full": messages per second, "framing": messages per second}.
//   node node-codec-bench.js MESSAGES_JSON [SECONDS]
'use strict';
const fs = require('fs');
const { Package, Message, strencode, strdecode } = require('pomelo-protocol');

const sample = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const seconds = Number(process.argv[3] || 1);
const replyPkg = Package.encode(Package.TYPE_DATA,
  Message.encode(7, Message.TYPE_RESPONSE, 0, null, strencode(JSON.stringify(sample.reply))));

const requestBody = strencode(JSON.stringify(sample.request));

let sink = 0;
function full(id) {
  const body = strencode(JSON.stringify(sample.request));
  const out = Package.encode(Package.TYPE_DATA, Message.encode(id, Message.TYPE_REQUEST, 0, sample.route, body));
  const pkg = Package.decode(replyPkg);
  const msg = Message.decode(pkg.body);
  const reply = JSON.parse(strdecode(msg.body));
  sink += out.length + reply.code;
}

function framing(id) {
  const out = Package.encode(Package.TYPE_DATA, Message.encode(id, Message.TYPE_REQUEST, 0, sample.route, requestBody));
  const pkg = Package.decode(replyPkg);
  const msg = Message.decode(pkg.body);
  sink += out.length + msg.body.length;
}

function rate(once) {
  for (let i = 0; i < 20000; i++) once(i + 1);  // warm-up for the JIT
  const start = process.hrtime.bigint();
  const end = start + BigInt(Math.round(seconds * 1e9));
  let n = 0;
  let now = start;
  while (now < end) {
    for (let i = 0; i < 1000; i++) once(++n);
    now = process.hrtime.bigint();
  }
  return n / (Number(now - start) / 1e9);
}

const result = { full: rate(full), framing: rate(framing) };
if (sink <= 0) process.exit(1);
process.stdout.write(JSON.stringify(result) + '\n');
