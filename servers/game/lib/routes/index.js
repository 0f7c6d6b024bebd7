// Every gamelogic handler of the route table, by handler name.
'use strict';
module.exports = Object.assign({},
  require('./account'), require('./cards'), require('./battle'), require('./social'), require('./operator'));
