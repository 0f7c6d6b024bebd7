// "gamelogic.chatHandler.*": the routes live in lib/routes/.
'use strict';
module.exports = require('../../../../lib/handler').make(require('../../../../lib/routes')['chatHandler'], 'chatHandler');
