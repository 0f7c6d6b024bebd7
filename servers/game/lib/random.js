// A small seeded random stream, so one run of the server is reproducible.
'use strict';

function stream(seed) {
  let s = seed >>> 0 || 1;
  return () => {
    // xorshift32
    s ^= s << 13; s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5; s >>>= 0;
    return s;
  };
}

module.exports = { stream };
