'use strict';
// engine.io 3 loads its WebSocket server by module name: this module is that name.
const { serverClass, wsOf, engineDir } = require('./subprotocol');

module.exports = { Server: serverClass(wsOf(engineDir('socket.io-v2'))) };
