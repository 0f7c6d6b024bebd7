// Every gamelogic handler of the route table, by handler name.
'use strict';
const progress = require('./progress');

const all = Object.assign({},
  require('./account'), require('./cards'), require('./battle'), require('./social'), require('./operator'),
  progress.handlers);
all.testHandler = Object.assign({}, all.testHandler, progress.operator);
module.exports = all;
