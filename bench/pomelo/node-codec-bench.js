// The npm codecs doing the benchmark's work on the same message mix. One
// round: each request encoded and its reply decoded, each push decoded.
// "full" includes the JSON text of the bodies; "framing" is the package and
// message layers alone on ready body bytes; "protobuf" decodes each protobuf
// body of the mix to an object. Prints messages per second of each level
// asked for (all three by default): {"full": N, "framing": N, "protobuf": N}.
//   node node-codec-bench.js MESSAGES_JSON [SECONDS [LEVEL,...]]
'use strict';
const fs = require('fs');
const { Package, Message, strencode, strdecode } = require('pomelo-protocol');
const protobuf = require('pomelo-protobuf');

const sample = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const seconds = Number(process.argv[3] || 1);
const levels = (process.argv[4] || 'full,framing,protobuf').split(',');

// Replies carry ids 1..n in mix order, as in the C++ bench.
let nextId = 0;
const mix = sample.messages.map((m) => {
  if (m.push) {
    const body = strencode(JSON.stringify(m.body));
    return { pkg: Package.encode(Package.TYPE_DATA, Message.encode(0, Message.TYPE_PUSH, 0, m.push, body)) };
  }
  const id = ++nextId;
  const reply = strencode(JSON.stringify(m.reply));
  return { route: m.route, request: m.request, requestBody: strencode(JSON.stringify(m.request)),
           pkg: Package.encode(Package.TYPE_DATA, Message.encode(id, Message.TYPE_RESPONSE, 0, null, reply)) };
});
const perRound = mix.reduce((n, m) => n + (m.request ? 2 : 1), 0);

console.warn = () => {};
protobuf.init({ encoderProtos: sample.protobuf.protos, decoderProtos: sample.protobuf.protos });
const pbBodies = sample.protobuf.bodies.map((b) => ({ route: b.route, bytes: protobuf.encode(b.route, b.body) }));

let sink = 0;
function full(id) {
  for (const m of mix) {
    if (m.request) {
      const body = strencode(JSON.stringify(m.request));
      const out = Package.encode(Package.TYPE_DATA, Message.encode(id, Message.TYPE_REQUEST, 0, m.route, body));
      sink += out.length;
    }
    const msg = Message.decode(Package.decode(m.pkg).body);
    const value = JSON.parse(strdecode(msg.body));
    sink += value.code === undefined ? 1 : 2;
  }
}

function framing(id) {
  for (const m of mix) {
    if (m.request) {
      const out = Package.encode(Package.TYPE_DATA, Message.encode(id, Message.TYPE_REQUEST, 0, m.route, m.requestBody));
      sink += out.length;
    }
    const msg = Message.decode(Package.decode(m.pkg).body);
    sink += msg.body.length;
  }
}

function pb() {
  for (const b of pbBodies) sink += Object.keys(protobuf.decode(b.route, b.bytes)).length;
}

function rate(once, messages) {
  for (let i = 0; i < 5000; i++) once(i + 1);  // warm-up for the JIT
  const start = process.hrtime.bigint();
  const end = start + BigInt(Math.round(seconds * 1e9));
  let n = 0;
  let now = start;
  while (now < end) {
    for (let i = 0; i < 100; i++) once(++n);
    now = process.hrtime.bigint();
  }
  return (n * messages) / (Number(now - start) / 1e9);
}

const runs = { full: () => rate(full, perRound), framing: () => rate(framing, perRound),
               protobuf: () => rate(pb, pbBodies.length) };
const result = {};
for (const level of levels) {
  if (!runs[level]) process.exit(2);
  result[level] = runs[level]();
}
if (sink <= 0) process.exit(1);
process.stdout.write(JSON.stringify(result) + '\n');
