'use strict';

// Seats players at tables, numbers the records, keeps each player's record history for resync,
// sends the records over his channel and logs every move. One sequence counter serves the whole
// server: each step of a table takes the next number, shared by its public and private records.
const { TableEngine } = require('./table-engine');
const { createRng } = require('./rng');
const { tableEntry } = require('./lobby-data');
const { createOrders } = require('./table-orders');
const { createReplay } = require('./fixture-replay');

const HISTORY = 300;

const FAST_PACE = { botDelay: 150, dealDelay: 1200, gatherDelay: 600, resultDelay: 800,
  nextHandDelay: 600, arriveDelay: 500 };

function createHub(context) {
  const { log, flags, lobby } = context;
  const rng = createRng(context.seed || 1);
  const dropRng = createRng(Number(String(flags.get('drops', '')).split(':')[1]) || context.seed || 1);
  const engines = new Map();
  const players = new Map();
  const replay = createReplay({ flags, log });
  let seq = 0;
  let dropsLeft = flags.has('drops') ? Number(String(flags.get('drops')).split(':')[0]) || 100 : 0;

  const timers = {
    set: (fn, ms) => setTimeout(() => {
      try {
        fn();
      } catch (e) {
        log('table error', { error: String(e && e.stack || e) });
      }
    }, ms),
    clear: (t) => clearTimeout(t),
  };

  function pace() {
    const p = flags.get('pace') === 'fast' ? Object.assign({}, FAST_PACE) : {};
    const map = { 'bot-delay': 'botDelay', 'deal-delay': 'dealDelay', 'gather-delay': 'gatherDelay',
      'result-delay': 'resultDelay', 'next-hand-delay': 'nextHandDelay', 'human-timeout': 'humanTimeout' };
    for (const [flag, key] of Object.entries(map)) if (flags.has(flag)) p[key] = flags.num(flag, 0);
    if (!flags.has('human-timeout')) p.humanTimeout = (stepDelay() + 15) * 1000;
    return p;
  }
  const stepDelay = () => flags.num('step-delay', 30);

  function player(uid) {
    const k = String(uid);
    if (!players.has(k)) {
      players.set(k, { uid: k, gameId: null, reserved: null, passes: new Set(), socket: null,
        history: new Map(), lastSeq: 0, moves: [], lastResult: null, records: 0, untilDrop: 0,
        scenarioDone: new Set() });
    }
    return players.get(k);
  }

  function socketOf(p) { return p.socket && p.socket.connected ? p.socket : null; }

  // ----- records -------------------------------------------------------------------------------

  function remember(p, n, pub, priv) {
    const h = p.history.get(n) || {};
    if (pub) h.public = pub;
    if (priv) h.private = Object.assign(h.private || {}, priv);
    p.history.set(n, h);
    p.lastSeq = n;
    if (p.history.size > HISTORY) p.history.delete(p.history.keys().next().value);
  }

  function countRecord(p) {
    p.records++;
    if (dropsLeft > 0) {
      if (p.untilDrop <= 0) p.untilDrop = dropRng.int(2, 14);
      if (--p.untilDrop === 0) {
        dropsLeft--;
        // A drop that finds no open channel is owed to a later record.
        setImmediate(() => { if (!drop(p.uid, 'schedule')) dropsLeft++; });
      }
    }
  }

  function deliver(step, engine) {
    const n = ++seq;
    const pub = step.public ? Object.assign({}, step.public, { sequence: n }) : null;
    for (const seat of engine.humans()) {
      const p = player(seat.user.uid);
      if (String(p.gameId) !== String(engine.id)) continue;
      const uid = p.uid;
      const pre = step.pre && step.pre[uid] ? Object.assign({}, step.pre[uid], { sequence: n }) : null;
      const post = step.post && step.post[uid] ? Object.assign({}, step.post[uid], { sequence: n }) : null;
      if (!pub && !pre && !post) continue;
      const priv = pre || post ? Object.assign({}, pre || {}, post || {}) : null;
      if (pre && post && pre.action && post.action) priv.action = pre.action.concat(post.action);
      remember(p, n, pub, priv);
      const s = socketOf(p);
      if (s) {
        if (pre) s.emit('private_message', pre);
        if (pub) s.emit('public_message', pub);
        if (post) s.emit('private_message', post);
        countRecord(p);
      }
    }
  }

  // Private records for one player outside a table's step (entry answers, server orders).
  function deliverTo(uid, records) {
    const p = player(uid);
    const n = ++seq;
    const recs = records.map((r) => Object.assign({}, r, { sequence: n }));
    remember(p, n, null, Object.assign({}, ...recs));
    const s = socketOf(p);
    if (s) s.emit('private_message', ...recs);
    log('server order', { uid: p.uid, records: recs });
  }

  // ----- tables ----------------------------------------------------------------------------------

  function engineFor(gameId) {
    const id = Number(gameId);
    if (engines.has(id)) return engines.get(id);
    const def = lobby.tables.get(id);
    if (!def) return null;
    const idle = flags.has('idle-table');
    const engine = new TableEngine({
      id, game: def.game, seats: def.tcount, stavka: def.stavka, rng: createRng(rng.int(1, 1e9)), timers,
      deliver, log, pace: pace(),
      flags: { ad: flags.has('ad'), offersAll: flags.get('offers') === 'all', stallBot: flags.has('stall-bot'),
        noBots: idle, starRepeat: flags.has('star-repeat'), levelEvery: flags.num('level-every', 0) },
      newBot: () => lobby.newBot(),
      hooks: orders.hooks(),
    });
    engine.locked = Boolean(def.islocked);
    if (!idle) for (const u of def.botUsers) engine.sit(u, true);
    engines.set(id, engine);
    return engine;
  }

  // The players the lobby shows at a table. One who has left plays on automatically until the
  // hand ends, but a real server takes him off the table's list at once.
  function seatedUsers(def) {
    const e = engines.get(def.gameId);
    if (e) return e.players.filter((p) => !p.leaving).map((p) => p.user);
    return flags.has('idle-table') ? [] : def.botUsers;
  }

  function entries(game, base) {
    return [...lobby.tables.values()].filter((d) => d.game === game).map((d) => {
      const e = engines.get(d.gameId);
      return tableEntry(d, seatedUsers(d), base, e && e.hand ? e.hand.bank : d.bank);
    });
  }

  function liveData(ids) {
    const out = {};
    for (const id of ids || []) {
      const def = lobby.tables.get(Number(id));
      if (!def) continue;
      const e = engines.get(def.gameId);
      const users = seatedUsers(def);
      // Banks and balances move a little between two looks, as at a busy table.
      if (!e) def.bank = Math.max(0, def.bank + (users.length >= 2 ? rng.int(-1, 2) * def.stavka : 0));
      out[String(def.gameId)] = {
        gamers: Object.fromEntries(users.map((u) => [String(u.uid), { ident: `guest:${u.uid}`, balance: u.balance }])),
        bank: e && e.hand ? e.hand.bank : def.bank,
      };
    }
    return out;
  }

  // ----- seats ---------------------------------------------------------------------------------

  function leave(uid, why) {
    const p = player(uid);
    if (replay.active(p.uid)) replay.leave(p.uid);
    if (p.gameId === null) return false;
    const e = engines.get(Number(p.gameId));
    log('player leaves', { uid: p.uid, game_id: p.gameId, why });
    if (e) e.remove(p.uid);
    p.leftTable = p.gameId;
    p.gameId = null;
    return true;
  }

  // Seats the player (a granted seat, a free one, or his own seat again after a reconnect).
  function seat(uid, gameId) {
    const p = player(uid);
    const e = engineFor(gameId);
    if (!e) return null;
    if (p.gameId !== null && String(p.gameId) !== String(e.id)) leave(uid, 'seated elsewhere');
    const mine = e.player(uid);
    if (mine) {
      mine.leaving = false;  // back before his last hand ended
    } else if (!e.sit(lobby.user(uid), false)) {
      return null;
    }
    p.gameId = e.id;
    p.reserved = null;
    return e;
  }

  const REFUSALS = {
    3: () => ({ status: 0, error: 3, minlevel: 5 }),
    5: () => ({ status: 0, error: 5, minbalance: 1000000 }),
    10: () => ({ status: 0, error: 10 }),
    errorstr: () => ({ status: 0, error: 20, errorstr: 'Стол временно недоступен' }),
  };

  function refusalFlag() {
    if (!flags.has('refuse')) return null;
    const v = String(flags.get('refuse'));
    if (REFUSALS[v]) return REFUSALS[v]();
    if (v === '12') return 12;
    if (v === 'none') return { status: 2 };  // neither a seat nor a reason
    return { status: 0, error: Number(v) || 1 };
  }

  function grant(uid, def) {
    const p = player(uid);
    p.reserved = def.gameId;
    return { status: 1, stepDelay: stepDelay(), gcount: def.tcount };
  }

  // A locked table asks its players; the bots agree after 2 s (or refuse with table-locked=deny).
  function entryRequest(uid, def) {
    const u = lobby.user(uid);
    const e = engineFor(def.gameId);
    if (e) {
      e.emit({ public: { tableLock: { r2: 1, u: { uid: u.uid, name: u.name, avatar_url: u.photo || '',
        level: u.level, balance: u.balance } } } });
    }
    setTimeout(() => {
      const yes = flags.get('table-locked') !== 'deny';
      if (yes) player(uid).passes.add(def.gameId);
      deliverTo(uid, [{ tableLock: { res: yes ? 1 : 0, id: String(def.gameId) } }]);
    }, 2000);
    return { status: 0, error: 12 };
  }

  function connectToGame(args) {
    const uid = String(args.uid);
    if (replay.enabled()) {
      player(uid).reserved = args.game_id;
      return replay.start(uid, args.game_id);
    }
    const def = lobby.tables.get(Number(args.game_id));
    const u = lobby.user(uid);
    const forced = refusalFlag();
    const passed = def && player(uid).passes.has(def.gameId);
    if (forced === 12 && def && !passed) return entryRequest(uid, def);
    if (forced && forced !== 12) return forced;
    if (!def) return { status: 0, error: 6, errorstr: 'Стол не найден' };
    const e = engines.get(def.gameId);
    const seated = e ? e.player(uid) : null;
    if (seated) return grant(uid, def);  // his own seat (a second request)
    const count = seatedUsers(def).length;
    if (flags.has('table-full') || count >= def.tcount) {
      return { status: 0, error: 7, errorstr: 'За столом нет свободных мест' };
    }
    if ((def.islocked || flags.has('table-locked')) && !passed) return entryRequest(uid, def);
    if (def.private && !u.privatStatus) return { status: 0, error: 10 };
    if (def.minbalance > u.balance) return { status: 0, error: 5, minbalance: def.minbalance };
    if (def.minlevel > (u.level || 1)) return { status: 0, error: 3, minlevel: def.minlevel };
    return grant(uid, def);
  }

  function quickConnect(args, game) {
    const uid = String(args.uid);
    if (replay.enabled()) {
      player(uid).reserved = 9001;
      return Object.assign(replay.start(uid, 9001), { game_id: 9001 });
    }
    const u = lobby.user(uid);
    const forced = refusalFlag();
    if (forced === 12) return { status: 0, error: 12 };
    if (forced) return forced;
    const stake = Number(args.type) > 0 ? Number(args.type) : 0;
    const fits = [...lobby.tables.values()].filter((d) => d.game === game && (!stake || d.stavka === stake)
      && !d.islocked && !d.private && d.minbalance <= u.balance && d.minlevel <= (u.level || 1)
      && seatedUsers(d).length < d.tcount);
    fits.sort((a, b) => seatedUsers(b).length - seatedUsers(a).length);
    let def = fits[0];
    if (!def) {
      const s = stake || 100;
      if (s * 10 > u.balance) return { status: 0, error: 5, minbalance: s * 10 };
      def = lobby.addTable(game, s, 4);
    }
    return Object.assign(grant(uid, def), { game_id: def.gameId });
  }

  // Socket "connectToGame": seats a granted player, or takes him back after a reconnect.
  function socketConnect(uid, args, socket) {
    const p = player(uid);
    p.socket = socket;
    if (replay.active(uid)) {
      p.gameId = p.reserved !== null ? p.reserved : p.gameId;
      replay.socketConnect(uid, socket);
      return;
    }
    const gameId = args && args.game_id !== undefined && args.game_id !== null && args.game_id !== ''
      ? args.game_id : (p.reserved !== null ? p.reserved : p.gameId);
    if (gameId === null || gameId === undefined) {
      log('connectToGame without a table', { uid: p.uid });
      return;
    }
    if (p.unanswered !== undefined && String(p.unanswered) === String(gameId)) {
      log('connectToGame unanswered', { uid: p.uid, game_id: gameId });
      return;
    }
    const wasHere = String(p.gameId) === String(gameId);
    if (args && Number(args.reconnect) === 1 && !wasHere) {
      // He lost his seat while away: the resync that follows tells him the game is over.
      log('reconnect without a seat', { uid: p.uid, game_id: gameId });
      socket.emit('success_connect', { game_id: gameId });
      return;
    }
    const e = seat(uid, gameId);
    if (!e) {
      log('connectToGame refused', { uid: p.uid, game_id: gameId });
      return;
    }
    socket.emit('success_connect', { game_id: e.id });
    if (args && Number(args.reconnect) === 1 && wasHere) {
      for (const h of e.humans()) {
        const o = players.get(String(h.user.uid));
        const s = o && o.uid !== p.uid ? socketOf(o) : null;
        if (s) s.emit('success_reconnect', { uid: p.uid });
      }
    } else {
      e.startIfReady(8000);
    }
  }

  function connectedToGame(args) {
    const p = player(args.uid);
    if (replay.active(p.uid)) return replay.connected(p.uid);
    const e = engines.get(Number(args.game_id));
    if (!e || !e.player(p.uid) || String(p.gameId) !== String(e.id)) return { status: 1 };
    if (flags.has('long-message') && !p.scenarioDone.has('long-message')) {
      p.scenarioDone.add('long-message');
      const size = flags.num('long-message', 20000);
      const text = 'Сообщение сервера '.repeat(Math.ceil(size / 18)).slice(0, size);
      setTimeout(() => deliverTo(p.uid, [{ system_message: text }]), 500);
    }
    e.startSoon();
    return { status: 0, gamers: e.gamersRecord(p.uid) };
  }

  function checkLastAction(args) {
    const p = player(args.uid);
    if (replay.active(p.uid)) return replay.resync(p.uid);
    const e = engines.get(Number(args.game_id));
    const s = {};
    const keys = [...p.history.keys()].slice(-5);
    for (const k of keys) s[String(k)] = p.history.get(k);
    const seated = e && e.player(p.uid) && String(p.gameId) === String(e.id);
    const data = seated ? { status: 1, gamers: e.gamersRecord(p.uid) } : { status: 0 };
    if (!seated && p.lastResult) data.winresult = p.lastResult;
    log('resync', { uid: p.uid, game_id: args.game_id, client: args.sequence, server: p.lastSeq, seated: Boolean(seated) });
    return { sequence: p.lastSeq, s, data };
  }

  function gamerAction(args) {
    const p = player(args.uid);
    if (replay.active(p.uid)) {
      const r = replay.move(p.uid, args);
      const entry = { uid: p.uid, game_id: args.game_id === undefined ? null : args.game_id, seq: r.seq,
        step: r.step, action: args.action, selected: args.selected === undefined ? null : args.selected,
        legal: r.legal };
      if (!r.legal) entry.reason = r.reason;
      p.moves.push(entry);
      log('move', entry);
      if (Number(args.exit) === 1) replay.leave(p.uid);
      return r.legal ? { status: 1 } : { status: 0, error: r.reason };
    }
    const e = p.gameId !== null ? engines.get(Number(p.gameId)) : null;
    const action = { action: args.action };
    for (const k of ['selected', 'exit', 'skipLastAction']) if (args[k] !== undefined) action[k] = args[k];
    const pending = e && e.pending && String(e.pending.uid) === p.uid ? e.pending : null;
    const entry = { uid: p.uid, game_id: args.game_id === undefined ? null : args.game_id, seq: p.lastSeq,
      step: pending ? pending.step || pending.kind : (e && e.continueWait && e.continueWait.has(p.uid)
        ? 'continue_answer' : null),
      action: args.action, selected: args.selected === undefined ? null : args.selected };
    if (args.exit !== undefined) entry.exit = args.exit;
    let r;
    const exitAgain = args.action === 'auto' && Number(args.exit) === 1 && p.gameId === null
      && String(args.game_id) === String(p.leftTable);
    if (exitAgain) {
      r = { ok: true };  // "game_exit" on the channel came first
    } else if (!e || String(args.game_id) !== String(p.gameId)) {
      r = { ok: false, reason: 'not at this table' };
    } else {
      r = e.move(p.uid, action);
      if (r.ok && Number(args.exit) === 1) {
        p.leftTable = p.gameId;
        p.gameId = null;
      }
    }
    entry.legal = r.ok;
    if (!r.ok) entry.reason = r.reason;
    p.moves.push(entry);
    log('move', entry);
    if (!r.ok && e && e.pending && String(e.pending.uid) === p.uid && String(args.game_id) === String(p.gameId)) {
      e.reAsk(p.uid);  // the question again, under a new number
    }
    return r.ok ? { status: 1 } : { status: 0, error: r.reason };
  }

  // ----- stalls ----------------------------------------------------------------------------------------

  function autoUpdate(args, suid) {
    const p = player(args.uid);
    const e = engines.get(Number(args.game_id)) || (p.gameId !== null ? engines.get(Number(p.gameId)) : null);
    const moved = e ? e.unstall(suid) : false;
    log(suid === undefined ? 'autoUpdate' : 'autoUpdateClient2', { uid: p.uid, game_id: args.game_id, suid, moved });
    return true;
  }

  // ----- channel drops ---------------------------------------------------------------------------------

  // hold: for that many ms the channel refuses the uid's handshakes, so that records are missed.
  function drop(uid, reason, hold) {
    const p = players.get(String(uid));
    const s = p && socketOf(p);
    if (!s) return 0;
    if (hold > 0) p.heldUntil = Date.now() + hold;
    log('forced drop', { uid: p.uid, reason, seq: p.lastSeq, hold: hold || 0 });
    s.conn.close();
    return 1;
  }

  function state(uid) {
    const p = player(uid);
    if (replay.active(p.uid)) return Object.assign({ uid: p.uid, game_id: p.gameId }, replay.state(p.uid));
    const e = p.gameId !== null ? engines.get(Number(p.gameId)) : null;
    const seatP = e && e.player(p.uid);
    return { uid: p.uid, game_id: p.gameId, seat: seatP ? seatP.seat : 0, lastSeq: p.lastSeq,
      step: e && e.hand ? e.hand.step : 'idle_step', nextStepper: e && e.pending ? e.pending.uid : '',
      hand: seatP ? seatP.hand : [], balance: lobby.user(p.uid).balance, connected: Boolean(socketOf(p)) };
  }

  const orders = createOrders({ log, flags, lobby, engines, player, deliverTo, leave, drop, socketOf,
    seatedUsers, stepDelay });

  return { player, deliver, deliverTo, engineFor, entries, liveData, connectToGame, quickConnect,
    socketConnect, connectedToGame, checkLastAction, gamerAction, lockVote: orders.lockVote,
    entryVote: orders.entryVote, autoUpdate, leave, drop,
    state, unbind, chat, held: (uid) => {
      const p = players.get(String(uid));
      return Boolean(p && p.heldUntil && Date.now() < p.heldUntil);
    } };

  // A player whose channel stays down for `gone-after` ms (default 120 s) loses his seat.
  function unbind(uid, socket) {
    const p = players.get(String(uid));
    if (!p || p.socket !== socket) return;
    p.socket = null;
    const limit = flags.num('gone-after', 120000);
    clearTimeout(p.goneTimer);
    p.goneTimer = setTimeout(() => {
      if (!socketOf(p) && p.gameId !== null) leave(p.uid, 'channel lost');
    }, limit);
  }

  // Chat lines go to the other players at the table.
  function chat(uid, a) {
    const p = player(uid);
    const e = p.gameId !== null ? engines.get(Number(p.gameId)) : null;
    if (!e) return;
    for (const h of e.humans()) {
      const o = player(h.user.uid);
      const s = o.uid !== p.uid ? socketOf(o) : null;
      if (s) s.emit('new_chat', { user: p.uid, msg: String(a.msg || '').slice(0, 140) });
    }
  }
}

module.exports = { createHub, FAST_PACE };
