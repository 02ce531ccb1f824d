'use strict';
// Neither engine.io 3 nor engine.io 6 takes a `handleProtocols` option of its own; both let the
// WebSocket server be replaced (`wsEngine`), so the server class below is `ws`'s own with the
// option set. The hook receives an Array (ws 7) or a Set (ws 8) of offered protocols.

const path = require('path');

const PROTOCOL = 'my-chat-protocol';
const settings = { refuse: false };

function handleProtocols(offered) {
  if (settings.refuse) return false; // handshake completes, but without the echo
  return Array.from(offered).includes(PROTOCOL) ? PROTOCOL : false;
}

function serverClass(WS) {
  return class extends WS.Server {
    constructor(options) {
      super({ ...options, handleProtocols });
    }
  };
}

// The `ws` that a given package resolves (engine.io 3 needs ws 7's string messages).
function wsOf(pkgDir) {
  return require(require.resolve('ws', { paths: [pkgDir] }));
}

function engineDir(socketIoPackage) {
  const sio = path.dirname(require.resolve(`${socketIoPackage}/package.json`));
  return path.dirname(require.resolve('engine.io', { paths: [sio] }));
}

module.exports = { PROTOCOL, settings, serverClass, wsOf, engineDir };
