// Fixture data the handlers answer with: fixtures/<name>.json, read once.
'use strict';
const fs = require('fs');
const path = require('path');

const DIR = path.join(__dirname, '..', 'fixtures');
const cache = new Map();

function fixture(name) {
  if (!cache.has(name)) {
    const file = path.join(DIR, name + '.json');
    cache.set(name, fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : null);
  }
  const value = cache.get(name);
  return value === null ? null : JSON.parse(JSON.stringify(value));
}

module.exports = { fixture };
