'use strict';

// A socket.io 2 (Engine.IO 3) channel at /socket.io/. The WebSocket layer answers the
// subprotocol the client asks for ("my-chat-protocol"), as the game's real-time server does.
// Client events go to the game channel (game-channel.js); nothing is echoed back.
const socketIo = require('socket.io');

function attachSocketIoChannel(server, context) {
  // A game client proves its uid (see game-channel.js); a wrong proof is refused at the handshake.
  const { uidHashOk } = require('./game-channel');
  const allowRequest = (req, callback) => {
    const query = new URL(req.url, 'http://127.0.0.1').searchParams;
    const ok = uidHashOk(query.has('uid') ? Object.fromEntries(query) : {}, context.salt || '');
    if (ok === false) context.log('socket refused', { uid: query.get('uid') });
    const held = ok && context.hub && context.hub.held(query.get('uid'));
    callback(null, ok !== false && !held);
  };
  const io = socketIo(server, { path: '/socket.io', serveClient: false, allowRequest });
  io.on('connection', (socket) => {
    // The uid proof works like a password for the channel: the log keeps only that one came.
    const { uid_hash: proof, ...query } = socket.handshake.query;
    context.log('socket connect', { id: socket.id, query: Object.assign(query, proof ? { uid_hash: '***' } : {}) });
    socket.use((packet, next) => {
      const [name, ...args] = packet.filter((a) => typeof a !== 'function');
      context.log('socket event', { id: socket.id, uid: socket.handshake.query.uid, name, args });
      next();
    });
    socket.on('disconnect', (reason) => context.log('socket disconnect', { id: socket.id, reason }));
  });
  return io;
}

module.exports = { attachSocketIoChannel };
