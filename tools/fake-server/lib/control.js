'use strict';

// Test hooks on the loopback server (GET or POST):
//   /control/drop?uid=U[&hold=MS]  close U's game channel now, as a lost network would, and
//                           refuse its handshakes for MS ms -> {dropped}
//   /control/moves?uid=U    the moves U's client sent, in arrival order, with their legality
//   /control/state?uid=U    U's table, seat, last sequence number, step, stepper and hand
//   /control/push?uid=U&event=E[&data=JSON]  send U the server event E ("friends_online",
//                           "invite_game" or "invite_discarded") with data -> {pushed}
const { pushFriendsEvent } = require('./friends-channel');

function createControl(context) {
  const { hub } = context;
  const json = (res, obj) => {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify(obj));
  };
  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (!url.pathname.startsWith('/control/')) return false;
    const uid = url.searchParams.get('uid') || '';
    switch (url.pathname) {
      case '/control/drop':
        json(res, { dropped: hub.drop(uid, 'control', Number(url.searchParams.get('hold')) || 0) });
        return true;
      case '/control/moves':
        json(res, hub.player(uid).moves);
        return true;
      case '/control/state':
        json(res, hub.state(uid));
        return true;
      case '/control/push': {
        let data = {};
        try {
          data = JSON.parse(url.searchParams.get('data') || '{}');
        } catch (e) {
          res.writeHead(400, { 'Content-Type': 'text/plain' });
          res.end('data is no JSON');
          return true;
        }
        json(res, { pushed: pushFriendsEvent(context, uid, url.searchParams.get('event') || '', data) ? 1 : 0 });
        return true;
      }
      default:
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('unknown control');
        return true;
    }
  };
}

module.exports = { createControl };
