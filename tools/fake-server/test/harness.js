'use strict';

// Test helpers: timers on a manual clock and a table with one scripted client seat.
const { TableEngine } = require('../lib/table-engine');
const { createRng } = require('../lib/rng');
const bots = require('../lib/bots');

class ManualTimers {
  constructor() { this.now = 0; this.queue = []; this.n = 0; }
  set(fn, ms) { const t = { at: this.now + Math.max(0, ms), fn, n: ++this.n }; this.queue.push(t); return t; }
  clear(t) { this.queue = this.queue.filter((x) => x !== t); }
  // Runs the earliest timer; false when none is left.
  step() {
    if (!this.queue.length) return false;
    this.queue.sort((a, b) => a.at - b.at || a.n - b.n);
    const t = this.queue.shift();
    this.now = t.at;
    t.fn();
    return true;
  }
}

function user(uid, name, balance) {
  return { uid: String(uid), name, photo: '', balance: balance === undefined ? 10000 : balance, level: 1, pcount: 0 };
}

// A table of `game` with the client "101" and bots; every delivered step is kept.
function makeTable(game, seats, opts = {}) {
  const timers = new ManualTimers();
  const steps = [];
  const log = [];
  let botNo = 900;
  const engine = new TableEngine({
    id: opts.id || 5001, game, seats, stavka: opts.stavka || 100, rng: createRng(opts.seed || 3), timers,
    deliver: (s) => steps.push(JSON.parse(JSON.stringify(s))),
    log: (kind, data) => log.push({ kind, ...data }),
    flags: opts.flags || {},
    hooks: opts.hooks || {},
    newBot: () => user(++botNo, `Bot${botNo}`),
  });
  const me = user('101', 'Me', opts.balance);
  engine.sit(me, false);
  for (let i = 0; i < (opts.bots === undefined ? seats - 1 : opts.bots); i++) engine.sit(user(++botNo, `Bot${botNo}`), true);
  return { engine, timers, steps, log, me };
}

// The client's answer: what a bot would answer in its place.
function clientMove(engine) {
  const next = engine.pending;
  return bots.choose(engine, engine.hand, next, engine.player(next.uid));
}

module.exports = { ManualTimers, makeTable, user, clientMove };
