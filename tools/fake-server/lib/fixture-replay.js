'use strict';

// The scenario flag replay=vomp|kesta plays a round fixture (tests/fixtures/rounds/NAME-round.json)
// to the client over the real channel instead of a bot table: the seat answer is the fixture's
// `connect`, the table its `gamers`, then its records in order. At each "move" event the replay
// waits for the client's gamerAction (logged as legal when its action is the fixture's); "deal_end"
// waits 1.5 s, "advance" its milliseconds; "leave" ends it. The fixture's local uid becomes the
// client's uid in every record.
const fs = require('fs');
const path = require('path');

const FIXTURES = path.join(__dirname, '..', '..', '..', 'tests', 'fixtures', 'rounds');

function createReplay({ flags, log }) {
  const name = flags.has('replay') ? String(flags.get('replay')) : null;
  let fixture = null;
  if (name) {
    try {
      fixture = JSON.parse(fs.readFileSync(path.join(FIXTURES, `${name.replace(/[^a-z]/g, '')}-round.json`), 'utf8'));
    } catch (e) {
      log('replay fixture missing', { name, error: String(e) });
    }
  }
  const runs = new Map();  // uid -> { pos, socket, waiting, gameId, history, lastSeq, timer }

  const remap = (value, uid) => JSON.parse(JSON.stringify(value).split(`"${fixture.localUid}"`).join(`"${uid}"`));

  function run(uid) { return runs.get(String(uid)); }

  function start(uid, gameId) {
    runs.set(String(uid), { pos: 0, socket: null, waiting: null, gameId, history: new Map(), lastSeq: 0,
      timer: null, started: false });
    return Object.assign({}, fixture.connect);
  }

  function next(r, uid) {
    clearTimeout(r.timer);
    r.timer = null;
    while (r.pos < fixture.events.length) {
      const ev = fixture.events[r.pos++];
      if (ev.public || ev.private) {
        const kind = ev.public ? 'public' : 'private';
        const rec = remap(ev[kind], uid);
        if (rec.sequence) {
          const h = r.history.get(rec.sequence) || {};
          h[kind] = rec;
          r.history.set(rec.sequence, h);
          r.lastSeq = rec.sequence;
        }
        if (r.socket && r.socket.connected) r.socket.emit(`${kind}_message`, rec);
        r.timer = setTimeout(() => next(r, uid), 100);
        return;
      }
      if (ev.move) {
        r.waiting = ev.move;
        return;
      }
      if (ev.deal_end || ev.advance) {
        r.timer = setTimeout(() => next(r, uid), ev.deal_end ? 1500 : Number(ev.advance) || 0);
        return;
      }
      if (ev.leave) break;
    }
    log('replay done', { uid: String(uid), name });
  }

  return {
    enabled: () => Boolean(fixture),
    active: (uid) => runs.has(String(uid)),
    start,
    socketConnect(uid, socket) {
      const r = run(uid);
      r.socket = socket;
      socket.emit('success_connect', { game_id: r.gameId });
    },
    connected(uid) {
      const r = run(uid);
      if (!r.started) {
        r.started = true;
        r.timer = setTimeout(() => next(r, uid), 300);
      }
      return { status: 0, gamers: remap(fixture.gamers, uid) };
    },
    resync(uid) {
      const r = run(uid);
      return { sequence: r.lastSeq, s: r.lastSeq ? { [String(r.lastSeq)]: r.history.get(r.lastSeq) } : {},
        data: { status: 1, gamers: remap(fixture.gamers, uid) } };
    },
    // A client move: legal when it is the one the fixture waits for.
    move(uid, args) {
      const r = run(uid);
      const want = r.waiting;
      const legal = Boolean(want) && want.action === args.action;
      if (legal) {
        r.waiting = null;
        setImmediate(() => next(r, uid));
      }
      return { legal, reason: legal ? undefined : `the fixture waits for ${want ? want.action : 'no move'}`,
        seq: r.lastSeq, step: want ? want.action : null };
    },
    state(uid) {
      const r = run(uid);
      return { replay: name, waiting: r.waiting ? r.waiting.action : null, lastSeq: r.lastSeq,
        done: r.pos >= fixture.events.length && !r.waiting };
    },
    leave(uid) {
      const r = run(uid);
      if (r) clearTimeout(r.timer);
      runs.delete(String(uid));
    },
  };
}

module.exports = { createReplay };
