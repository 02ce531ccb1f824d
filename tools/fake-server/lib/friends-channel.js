'use strict';

// Friends and invitations on the game channel. Events from a client:
//   "getOnlineFriends" {fids: [uids]}       -> "friends_online" [{gid, online: 1}] for the ones online
//                                             (bots always are; people while their channel is up)
//   "inviteFriendToGame" {game_id, invite}  -> "invite_game" {uid, name, game_id} to the player
//                                             whose uid is `invite`, when his channel is up
//   "discard_invite" {uid}                  -> "invite_discarded" {uid: the one who declined} to
//                                             the player `uid`, when his channel is up
// Each is logged as kind "friends" with what was sent. /control/push (control.js) sends the
// three server events to a player by hand.
const PUSHABLE = ['friends_online', 'invite_game', 'invite_discarded'];

function attachFriendsEvents(socket, uid, context, guard) {
  const { hub, lobby, log } = context;
  const socketOf = (who) => {
    const p = hub.player(String(who));
    return p.socket && p.socket.connected ? p.socket : null;
  };
  guard('getOnlineFriends', (a) => {
    const fids = Array.isArray(a.fids) ? a.fids.map(String) : [];
    const online = fids.filter((f) => (lobby.users.has(f) && lobby.user(f).bot) || socketOf(f))
      .map((f) => ({ gid: f, online: 1 }));
    log('friends', { uid, event: 'getOnlineFriends', fids, online: online.map((o) => o.gid) });
    socket.emit('friends_online', online);
  });
  guard('inviteFriendToGame', (a) => {
    const to = a.invite === undefined || a.invite === null ? '' : String(a.invite);
    const s = to ? socketOf(to) : null;
    log('friends', { uid, event: 'inviteFriendToGame', game_id: a.game_id, invite: to, delivered: Boolean(s) });
    if (s) s.emit('invite_game', { uid, name: lobby.user(uid).name, game_id: a.game_id });
  });
  guard('discard_invite', (a) => {
    const to = a.uid === undefined || a.uid === null ? '' : String(a.uid);
    const s = to ? socketOf(to) : null;
    log('friends', { uid, event: 'discard_invite', to, delivered: Boolean(s) });
    if (s) s.emit('invite_discarded', { uid });
  });
}

// Sends one of the server's friends events to `uid` by hand; false when it cannot.
function pushFriendsEvent(context, uid, event, data) {
  if (!PUSHABLE.includes(event)) return false;
  const p = context.hub.player(String(uid));
  if (!p.socket || !p.socket.connected) return false;
  context.log('friends', { uid: String(uid), event: `push ${event}` });
  p.socket.emit(event, data);
  return true;
}

module.exports = { attachFriendsEvents, pushFriendsEvent, PUSHABLE };
