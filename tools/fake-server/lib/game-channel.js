'use strict';

// The game server's real-time side of the Socket.IO channel. A game client's handshake carries
// the query a=1, uid and uid_hash = md5(uid + md5(salt)); a wrong hash is refused before the
// WebSocket upgrade. Events from the client:
//   "connectToGame" {uid, game_id, invite[, reconnect]} -> "success_connect" {game_id}
//   "game_exit" {game_id}                               -> the player leaves the table
//   "sendTablesInfo" {games: [ids]}                      -> "tables_data" {id: {gamers, bank}}
//   "new_chat" {msg, ...}                                 -> "new_chat" {user, msg} to the others
//                                                            (logged as kind "chat")
// and the friends events of friends-channel.js.
// The scenario "socket-drop" drops each user's first game connection 1 s after it opens, as a
// server restarting its channel would; the reconnection then stays.
const crypto = require('crypto');
const { attachFriendsEvents } = require('./friends-channel');

const md5 = (s) => crypto.createHash('md5').update(s, 'utf8').digest('hex');

function uidHashOk(query, salt) {
  if (!query || query.uid === undefined) return null;  // not a game client
  return query.uid_hash === md5(String(query.uid) + md5(salt));
}

function attachGameChannel(io, context) {
  const { hub, log } = context;
  io.on('connection', (socket) => {
    const q = socket.handshake.query;
    if (q.uid === undefined) return;
    const uid = String(q.uid);
    log('game socket', { uid });
    const p = hub.player(uid);
    p.socket = socket;
    clearTimeout(p.goneTimer);
    const guard = (name, fn) => socket.on(name, (...args) => {
      try {
        fn(args[0] && typeof args[0] === 'object' ? args[0] : {});
      } catch (e) {
        log('channel error', { name, error: String(e && e.stack || e) });
      }
    });
    guard('connectToGame', (a) => hub.socketConnect(uid, a, socket));
    guard('game_exit', (a) => {
      if (a.game_id === undefined || String(a.game_id) === String(hub.player(uid).gameId)) hub.leave(uid, 'game_exit');
    });
    guard('new_chat', (a) => {
      log('chat', { uid, msg: a.msg, user: a.user, externalid: a.externalid, gameid: a.gameid,
        gamesequenceid: a.gamesequenceid });
      hub.chat(uid, a);
    });
    attachFriendsEvents(socket, uid, context, guard);
    guard('sendTablesInfo', (a) => socket.emit('tables_data', hub.liveData(Array.isArray(a.games) ? a.games : [])));
    socket.on('disconnect', () => hub.unbind(uid, socket));
    context.dropped = context.dropped || new Set();
    if (context.flags.has('socket-drop') && !context.dropped.has(uid)) {
      context.dropped.add(uid);
      setTimeout(() => socket.conn.close(), 1000);
    }
  });
}

module.exports = { attachGameChannel, uidHashOk, md5 };
