'use strict';

// The game server's real-time side of the Socket.IO channel. A game client's handshake carries
// the query a=1, uid and uid_hash = md5(uid + md5(salt)); a wrong hash is refused before the
// WebSocket upgrade. The scenario "socket-drop" drops each user's first game connection 1 s after
// it opens, as a server restarting its channel would; the reconnection then stays.
const crypto = require('crypto');

const md5 = (s) => crypto.createHash('md5').update(s, 'utf8').digest('hex');

function uidHashOk(query, salt) {
  if (!query || query.uid === undefined) return null;  // not a game client
  return query.uid_hash === md5(String(query.uid) + md5(salt));
}

function attachGameChannel(io, context) {
  io.on('connection', (socket) => {
    const q = socket.handshake.query;
    if (q.uid === undefined) return;
    context.log('game socket', { uid: q.uid });
    context.dropped = context.dropped || new Set();
    if (context.scenario === 'socket-drop' && !context.dropped.has(String(q.uid))) {
      context.dropped.add(String(q.uid));
      setTimeout(() => socket.conn.close(), 1000);
    }
  });
}

module.exports = { attachGameChannel, uidHashOk, md5 };
