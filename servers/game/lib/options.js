// Run options of one peer instance, written by the launcher into the generated
// config folder and read by every server process of the instance.
'use strict';
const fs = require('fs');
const path = require('path');

function load(base) {
  const file = path.join(base, 'config', 'zr.json');
  return fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
}

module.exports = { load };
