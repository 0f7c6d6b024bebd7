// Encodes and decodes with the npm codecs for the cross-checks of our codec.
// Reads {"cases": [...]} on stdin and writes {"results": [...]} on stdout,
// one result per case:
//   {"kind":"pkg","type":T,"body":HEX,"ours":HEX}
//       -> {"node":HEX of Package.encode, "decoded":{"type","body"} of ours}
//   {"kind":"msg","id":N,"type":T,"route":TEXT|CODE|null,"body":HEX,"ours":HEX}
//       -> {"node":HEX of Message.encode, "decoded":{"id","type","compressRoute","route","body"}}
//   {"kind":"pb","protos":SET,"route":R,"msg":OBJ,"ours":HEX}   (SET already parsed)
//       -> {"node":HEX or null, "decoded": ours decoded to an object}
'use strict';
const { Package, Message } = require('pomelo-protocol');
const protobuf = require('pomelo-protobuf');

const hex = (buf) => (buf ? Buffer.from(buf).toString('hex') : null);
const bytes = (text) => Buffer.from(text || '', 'hex');

function check(c) {
  switch (c.kind) {
    case 'pkg': {
      const body = bytes(c.body);
      const node = Package.encode(c.type, body.length ? body : null);
      const d = Package.decode(bytes(c.ours));
      return { node: hex(node), decoded: { type: d.type, body: hex(d.body) || '' } };
    }
    case 'msg': {
      const body = bytes(c.body);
      const node = Message.encode(c.id, c.type, typeof c.route === 'number', c.route, body.length ? body : null);
      const d = Message.decode(bytes(c.ours));
      return { node: hex(node), decoded: { id: d.id, type: d.type, compressRoute: d.compressRoute,
                                           route: d.route, body: hex(d.body) || '' } };
    }
    case 'pb': {
      protobuf.setEncoderProtos(c.protos);
      protobuf.setDecoderProtos(c.protos);
      let node = null;
      try {
        node = hex(protobuf.encode(c.route, c.msg));
      } catch (e) {
        node = null;
      }
      let decoded = null;
      try {
        decoded = protobuf.decode(c.route, bytes(c.ours));
      } catch (e) {
        decoded = { error: String(e) };
      }
      return { node, decoded };
    }
    default:
      return { error: 'unknown kind ' + c.kind };
  }
}

// The npm encoder reports through console.warn; keep stdout for the results.
console.warn = () => {};
console.log = () => {};
let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (d) => { input += d; });
process.stdin.on('end', () => {
  const { cases } = JSON.parse(input);
  process.stdout.write(JSON.stringify({ results: cases.map(check) }));
});
