'use strict';

// One table of either game: seats, the hand's phases, whose answer is awaited, which moves are
// legal, the bots' moves, tricks, payout and the next hand. It knows nothing of sockets: each step
// of the hand goes out through `deliver({ public, pre, post })` (pre and post: uid -> private
// record sent before and after the public one); the hub numbers and sends it.
const { newDeck, playable, trickWinner, rank, suit } = require('./cards');
const vomp = require('./vomp-rules');
const kesta = require('./kesta-rules');
const bots = require('./bots');

const HAND_SIZE = 4;
const LEVEL_EVERY = 25;  // hands played for each new level (bonus LEVEL_BONUS)
const LEVEL_BONUS = 100;

const DEFAULT_PACE = {
  botDelay: 700,        // a bot's thinking time
  dealDelay: 2500,      // after a new hand, before the first bot answers (stakes and deal fly)
  gatherDelay: 1500,    // after a trick, before a bot leads the next one
  humanTimeout: 45000,  // a player who does not answer is moved on ("auto")
  resultDelay: 2000,    // from the result to the continue question
  nextHandDelay: 1500,  // from the last continue answer to the next hand
  arriveDelay: 1500,    // a bot sits down at a table short of players
};

class TableEngine {
  // opts: { id, game, seats, stavka, rng, timers: {set, clear}, deliver, log, pace, hooks,
  //         flags: { ad, starRepeat, offersAll, stallBot, noBots, levelEvery } }
  constructor(opts) {
    this.id = opts.id;
    this.game = opts.game === 'kesta' ? 'kesta' : 'vomp';
    this.rules = this.game === 'kesta' ? kesta : vomp;
    this.seats = opts.seats;
    this.stake = opts.stavka;
    this.rng = opts.rng;
    this.timers = opts.timers;
    this.deliverFn = opts.deliver || (() => {});
    this.log = opts.log || (() => {});
    this.pace = Object.assign({}, DEFAULT_PACE, opts.pace || {});
    this.hooks = opts.hooks || {};
    this.flags = opts.flags || {};
    // Hands a player plays for each new level: rare, as a real server's levels are, so that the
    // level's note seldom covers a question; a test may ask for it often.
    this.levelEvery = Math.max(1, Math.floor(Number(this.flags.levelEvery) || LEVEL_EVERY));
    this.newBot = opts.newBot || null;  // () -> user record of a bot that may sit down
    this.players = [];   // { user, seat, bot, waiting, leaving, hand, folded, wins, contrib, status }
    this.hand = null;
    this.pending = null; // { uid, kind, step, etype? }
    this.continueWait = null;  // Set of uids asked to continue
    this.handNo = 0;
    this.dealer = 0;
    this.carry = 0;      // Vomp: bank carried into the next hand by the penalties
    this.locked = false;
    this.out = null;
    this.timer = null;
    this.startTimer = null;
    this.stalled = null;
  }

  // ----- seats --------------------------------------------------------------------------------

  player(uid) { return this.players.find((p) => String(p.user.uid) === String(uid)); }
  humans() { return this.players.filter((p) => !p.bot); }
  freeSeats() { return this.seats - this.players.length; }
  seated() { return this.players.filter((p) => !p.waiting).sort((a, b) => a.seat - b.seat); }

  // Seats a user; during a hand he waits for the next one (others see addWaitUser).
  sit(user, bot) {
    if (this.player(user.uid)) return this.player(user.uid);
    if (this.freeSeats() <= 0) return null;
    const taken = new Set(this.players.map((p) => p.seat));
    let seat = 1;
    while (taken.has(seat)) seat++;
    const p = { user, seat, bot: Boolean(bot), waiting: Boolean(this.hand), leaving: false,
      hand: [], folded: true, wins: 0, contrib: 0, status: '' };
    this.players.push(p);
    if (this.hand) {
      this.emit({ public: { addWaitUser: { uid: String(user.uid), index: seat,
        first_name: user.name, balance: user.balance, avatar_url: user.photo || '' } } });
    }
    return p;
  }

  // Takes a player off the table now (his hand is folded). quiet: no exit_gamers record.
  remove(uid, quiet) {
    const p = this.player(uid);
    if (!p) return;
    const midHand = this.hand && !['result', 'done'].includes(this.hand.phase);
    if (midHand && !p.waiting && !p.folded) {
      // Leaving in the middle of a hand: he plays on automatically until it ends.
      p.leaving = true;
      if (this.pending && String(this.pending.uid) === String(uid)) this.autoMove(uid);
      if (this.continueWait) this.continueWait.delete(String(uid));
      return;
    }
    this.players = this.players.filter((x) => x !== p);
    if (this.continueWait && this.continueWait.delete(String(uid))) this.maybeNextHand();
    // During a hand the others learn it from the hand's records, between hands from the channel.
    if (!quiet && this.hand) this.emit({ public: { exit_gamers: [String(uid)] } });
    else if (!quiet && this.hooks.onExit) this.hooks.onExit(this, String(uid));
    if (this.hand && this.hand.order) this.hand.order = this.hand.order.filter((x) => x !== p);
  }

  // ----- records --------------------------------------------------------------------------------

  // Records gathered while one event is handled go out as one step.
  begin() {
    if (!this.out) this.out = { public: {}, pre: {}, post: {}, depth: 0 };
    this.out.depth++;
  }
  end() {
    const o = this.out;
    if (--o.depth > 0) return;
    this.out = null;
    const step = {};
    if (Object.keys(o.public).length) step.public = o.public;
    if (Object.keys(o.pre).length) step.pre = o.pre;
    if (Object.keys(o.post).length) step.post = o.post;
    if (step.public || step.pre || step.post) this.deliverFn(step, this);
  }
  pub(fields) { Object.assign(this.out.public, fields); }
  priv(uid, fields, before) {
    const box = before ? this.out.pre : this.out.post;
    const k = String(uid);
    const rec = box[k] || (box[k] = {});
    if (fields.action && rec.action) fields = { ...fields, action: rec.action.concat(fields.action) };
    Object.assign(rec, fields);
  }
  emit(step) {
    this.begin();
    if (step.public) this.pub(step.public);
    for (const [u, r] of Object.entries(step.pre || {})) this.priv(u, r, true);
    for (const [u, r] of Object.entries(step.post || {})) this.priv(u, r, false);
    this.end();
  }

  // ----- table state for joining and resync -----------------------------------------------------

  gamersRecord(forUid) {
    const seated = this.seated();
    const h = this.hand;
    const me = this.player(forUid);
    return {
      gamers: seated.map((p) => String(p.user.uid)),
      gamers_data: Object.fromEntries(seated.map((p) => [String(p.user.uid), this.seatData(p)])),
      possibleUsersCount: this.seats,
      nextStepper: this.pending ? String(this.pending.uid) : '',
      isLocked: this.locked ? 1 : 0,
      star: h ? h.star : ['14', 'hearts'],
      cardsCount: h ? h.deck.length : 0,
      stepCards: h && h.trick ? h.trick.map((t) => t.card) : [],
      bank: h ? h.bank : this.carry,
      stavka: h ? h.stavka : this.stake,
      myCards: me && h && !me.waiting ? me.hand.slice() : [],
      game_step: h ? h.step : 'idle_step',
    };
  }
  seatData(p) {
    return { index: p.seat, name: p.user.name, photo: p.user.photo || '', balance: p.user.balance,
      status: p.status, wins: p.wins };
  }
  tableInfo() {
    const h = this.hand;
    const balances = this.game === 'kesta' ? {}
      : Object.fromEntries(this.seated().map((p) => [String(p.user.uid), p.user.balance]));
    const stavka = h ? h.stavka : this.stake;
    return { bank: h ? h.bank : this.carry, balances, stavka, startstavka: this.rules.startStake(this.stake),
      maxbet: this.stake * 10, mayopen: h && h.mayopen ? 1 : 0 };
  }
  liveData() {
    return { gamers: Object.fromEntries(this.players.map((p) => [String(p.user.uid),
      { ident: `guest:${p.user.uid}`, balance: p.user.balance }])), bank: this.hand ? this.hand.bank : 0 };
  }

  // ----- timers -----------------------------------------------------------------------------------

  schedule(fn, ms) {
    this.cancel();
    this.timer = this.timers.set(fn, ms);
  }
  cancel() {
    if (this.timer) this.timers.clear(this.timer);
    this.timer = null;
  }

  // ----- hands ------------------------------------------------------------------------------------

  // Starts a hand when at least two players can pay; fills the table with bots when short.
  startIfReady(delay) {
    if (this.hand || this.startTimer) return;
    this.startTimer = this.timers.set(() => {
      this.startTimer = null;
      this.tryStart();
    }, delay === undefined ? this.pace.nextHandDelay : delay);
  }

  // A player is ready at the table: the next hand starts soon instead of after the fallback wait.
  startSoon() {
    if (this.hand) return;
    if (this.startTimer) this.timers.clear(this.startTimer);
    this.startTimer = null;
    this.startIfReady(this.pace.nextHandDelay);
  }

  tryStart() {
    if (this.hand) return;
    if (!this.humans().length) return;  // tables without players sleep
    for (const p of this.players) p.waiting = false;
    for (const p of this.players.filter((x) => x.user.balance < this.stake)) {
      if (p.bot) p.user.balance += this.stake * 50;
      else if (this.hooks.onCannotPay) this.hooks.onCannotPay(this, p.user.uid);
    }
    const able = this.seated();
    if (able.length < 2) {
      this.emit({ public: { step: 'idle_step' } });
      if (!this.flags.noBots && this.newBot && this.freeSeats() > 0) {
        this.startTimer = this.timers.set(() => {
          this.startTimer = null;
          const bot = this.newBot(this);
          if (bot) this.sit(bot, true);
          this.tryStart();
        }, this.pace.arriveDelay);
      }
      return;
    }
    this.newHand(false);
  }

  newHand(renew) {
    const players = this.seated();
    const h = this.hand = {
      no: ++this.handNo,
      hid: String(this.id) + String(this.handNo).padStart(4, '0'),
      deck: newDeck(this.rng),
      discards: [],
      bank: renew ? this.hand0Bank : 0,
      stavka: this.stake,
      mayopen: 0,
      phase: 'first',
      step: 'first_answer',
      order: [],
      pos: 0,
      trick: null,
      players,
      starTaken: false,
      starRepeat: Boolean(this.flags.starRepeat) && this.handNo === 1,
    };
    h.star = h.deck.pop();
    h.trump = suit(h.star);
    // The dealer moves one seat on each hand.
    const seatsInPlay = players.map((p) => p.seat);
    this.dealer = seatsInPlay.find((s) => s > this.dealer) || seatsInPlay[0];
    let alladd = false;
    if (!renew) {
      if (this.game === 'vomp' && this.carry > 0) {
        h.bank = this.carry;
      } else {
        alladd = true;
        for (const p of players) { p.user.balance -= h.stavka; h.bank += h.stavka; }
      }
      this.carry = 0;
    }
    this.hand0Bank = h.bank;
    for (const p of players) {
      p.hand = h.deck.splice(0, HAND_SIZE);
      p.folded = false;
      p.wins = 0;
      p.contrib = alladd ? h.stavka : 0;
      p.status = '';
      p.leaving = p.leaving || false;
      p.played = [];
    }
    h.order = this.fromDealer(players);
    h.script = this.rules.script(this, h);
    this.begin();
    const gr = this.gamersRecord();
    this.pub(Object.assign(gr, { new_game: 1, hid: h.hid, tblid: String(this.id), bank: h.bank,
      stavka: h.stavka, indexR: this.dealer, cardsCount: h.deck.length, step: 'first_answer' }));
    delete this.out.public.myCards;
    delete this.out.public.stepCards;
    delete this.out.public.game_step;
    delete this.out.public.isLocked;
    if (alladd) this.pub({ alladdtobank: 1 });
    if (renew) this.pub({ renewGame: 1 });
    for (const p of players.filter((x) => !x.bot)) {
      this.priv(p.user.uid, { action: ['set_cards'], cards: p.hand.slice(), balance: p.user.balance,
        table_info: this.tableInfo() });
    }
    this.log('new hand', { table: this.id, game: this.game, hid: h.hid, renew: Boolean(renew) });
    if (this.hooks.onPhase) this.hooks.onPhase(this, 'new_hand');
    this.ask(this.pace.dealDelay);
    this.end();
  }

  fromDealer(list) {
    const sorted = list.slice().sort((a, b) => a.seat - b.seat);
    const i = sorted.findIndex((p) => p.seat > this.dealer);
    return i <= 0 ? sorted : sorted.slice(i).concat(sorted.slice(0, i));
  }
  inHand() { return this.hand ? this.hand.order.filter((p) => !p.folded) : []; }

  // Moves on to the next question of the hand's script, or to the result.
  ask(firstDelay) {
    const h = this.hand;
    if (!h || h.phase === 'result' || h.phase === 'done') return;
    const r = h.script.next();
    if (this.hand !== h) return;
    if (r.done) {
      // The result follows the last trick once its cards are gathered.
      this.pending = null;
      h.phase = 'result';
      const wait = h.tricks && h.tricks.length ? this.pace.gatherDelay : 0;
      this.schedule(() => this.finishHand(), wait);
      return;
    }
    this.pending = r.value;
    this.announce(r.value);
    this.arm(r.value, firstDelay);
  }

  enterPhase(phase) {
    this.hand.phase = phase;
    if (this.hooks.onPhase) this.hooks.onPhase(this, phase);
  }

  // The records that ask `next.uid` for his answer.
  announce(next, again) {
    const p = this.player(next.uid);
    this.begin();
    if (next.step) this.hand.step = next.step;
    this.rules.announce(this, this.hand, next, p, again);
    this.end();
  }

  arm(next, firstDelay) {
    const p = this.player(next.uid);
    const delay = (firstDelay || 0) + (next.afterTrick ? this.pace.gatherDelay : 0);
    if (p.bot && this.flags.stallBot && next.kind === 'play' && !this.hand.stallDone) {
      // This bot stops answering until a client reports it (autoUpdateClient2) or autoUpdate.
      this.hand.stallDone = true;
      this.stalled = String(next.uid);
      this.cancel();
      this.log('stalled stepper', { table: this.id, uid: String(next.uid) });
      if (this.hooks.onStall) this.hooks.onStall(this, String(next.uid));
      return;
    }
    if (p.bot || p.leaving) {
      this.schedule(() => this.botMove(next), (p.leaving ? 0 : this.pace.botDelay) + delay);
    } else {
      this.schedule(() => {
        this.log('player timed out', { table: this.id, uid: String(next.uid), step: next.step });
        this.autoMove(next.uid);
      }, this.pace.humanTimeout + delay);
    }
  }

  botMove(next) {
    if (this.pending !== next) return;
    const action = bots.choose(this, this.hand, next, this.player(next.uid));
    this.log('bot move', { uid: String(next.uid), game_id: this.id, step: next.step, kind: next.kind,
      action: action.action, selected: action.selected === undefined ? null : action.selected });
    const r = this.apply(next.uid, action);
    if (!r.ok) {
      this.log('bot move refused', { uid: String(next.uid), reason: r.reason });
      this.autoMove(next.uid);
    }
  }

  // A stalled stepper reported by a client (suid) or by the server's own update: move him on.
  unstall(suid) {
    if (!this.stalled || (suid !== undefined && String(suid) !== this.stalled)) return false;
    const uid = this.stalled;
    this.stalled = null;
    if (this.pending && String(this.pending.uid) === uid) this.autoMove(uid);
    return true;
  }

  autoMove(uid) {
    if (this.continueWait && this.continueWait.has(String(uid))) {
      this.apply(uid, { action: 'continue_step', selected: 1 });
      return;
    }
    if (!this.pending || String(this.pending.uid) !== String(uid)) return;
    const action = this.rules.defaultMove(this, this.hand, this.pending, this.player(uid));
    const r = this.apply(uid, action);
    if (!r.ok) this.log('auto move refused', { uid: String(uid), reason: r.reason, action });
  }

  // A move from a player (client or bot). Returns { ok, reason }.
  move(uid, action) {
    if (!action || typeof action.action !== 'string') return { ok: false, reason: 'no action' };
    if (action.action === 'auto' && Number(action.exit) === 1) {
      this.remove(uid);
      return { ok: true };
    }
    if (action.action === 'auto') {
      const waiting = (this.pending && String(this.pending.uid) === String(uid))
        || (this.continueWait && this.continueWait.has(String(uid)));
      if (!waiting) return { ok: false, reason: 'not your turn' };
      this.autoMove(uid);
      return { ok: true };
    }
    return this.apply(uid, action);
  }

  apply(uid, action) {
    const p = this.player(uid);
    if (!p) return { ok: false, reason: 'not at this table' };
    if (this.continueWait && this.continueWait.has(String(uid))) {
      if (action.action !== 'continue_step') return { ok: false, reason: 'continue expected' };
      const v = Number(Array.isArray(action.selected) ? action.selected[0] : action.selected);
      if (v !== 0 && v !== 1) return { ok: false, reason: 'continue_step takes 1 or 0' };
      this.continueWait.delete(String(uid));
      if (v === 0 && this.hooks.onStop) this.hooks.onStop(this, String(uid));
      this.maybeNextHand();
      return { ok: true };
    }
    const next = this.pending;
    if (!next || String(next.uid) !== String(uid)) return { ok: false, reason: 'not your turn' };
    const err = this.rules.check(this, this.hand, next, p, action);
    if (err) return { ok: false, reason: err };
    this.cancel();
    this.pending = null;
    if (this.stalled === String(uid)) this.stalled = null;
    this.begin();
    const follow = this.rules.play(this, this.hand, next, p, action);
    if (follow) {
      // The same player answers again (a discard after an offer): ask him directly.
      this.pending = follow;
      this.announce(follow);
      this.arm(follow, 0);
    } else {
      this.ask(0);
    }
    this.end();
    return { ok: true };
  }

  // Sends the current question again (after a refused move or a resync request).
  reAsk(uid) {
    if (this.pending && String(this.pending.uid) === String(uid)) this.announce(this.pending, true);
  }

  // ----- tricks -------------------------------------------------------------------------------------

  playCard(p, index) {
    const h = this.hand;
    const card = p.hand.splice(index, 1)[0];
    p.played.push(card);
    h.trick.push({ uid: String(p.user.uid), card });
    const fields = { lastStepper: String(p.user.uid), stepCards: h.trick.map((t) => t.card) };
    // His new hand goes before the record of the trick (and before any question after it).
    if (!p.bot) this.priv(p.user.uid, { action: ['set_cards'], cards: p.hand.slice() }, true);
    const players = h.tricksOrder;
    if (h.trick.length === players.length) {
      const w = h.trick[trickWinner(h.trick.map((t) => t.card), h.trump)];
      const winner = this.player(w.uid);
      winner.wins++;
      h.tricks.push(w.uid);
      h.lead = winner;
      fields.lastStepCards = fields.stepCards;
      fields.stepCards = [];
      fields.last_winer = w.uid;
      fields.nextStepper = w.uid;
      fields.cardsCount = h.deck.length;
      h.trick = [];
      h.afterTrick = true;
    }
    this.pub(fields);
  }

  playableFor(p) {
    return playable(p.hand, this.hand.trick.map((t) => t.card), this.hand.trump);
  }

  // ----- the end of a hand ----------------------------------------------------------------------------

  finishHand() {
    const h = this.hand;
    h.phase = 'result';
    this.pending = null;
    this.cancel();
    const result = this.rules.result(this, h);
    if (!result) return;  // a re-deal started
    const rec = Object.assign({ show_winers: 1, winer_balances: result.balances }, result.flags);
    this.begin();
    this.pub(rec);
    this.pub({ table_info: this.tableInfo() });
    for (const p of h.players) {
      p.user.pcount = (p.user.pcount || 0) + 1;
      if (p.bot) continue;
      const priv = { balance: p.user.balance };
      if (p.user.pcount % this.levelEvery === 0) {
        p.user.level = (p.user.level || 1) + 1;
        p.user.balance += LEVEL_BONUS;
        priv.balance = p.user.balance;
        priv.levels = { level: p.user.level, pcount: p.user.pcount, isNewLevel: 1,
          balance: p.user.balance, bonus: LEVEL_BONUS };
      }
      this.priv(p.user.uid, priv);
    }
    this.end();
    this.log('hand result', { table: this.id, hid: h.hid, balances: result.balances, flags: result.flags });
    if (this.hooks.onResult) this.hooks.onResult(this, result);
    this.schedule(() => this.askContinue(), this.pace.resultDelay);
  }

  askContinue() {
    const h = this.hand;
    if (!h) return;
    h.phase = 'done';
    h.step = 'continue_answer';
    // Players who left during the hand go now.
    for (const p of this.players.filter((x) => x.leaving)) this.remove(p.user.uid);
    this.continueWait = new Set();
    this.begin();
    for (const p of this.humans().filter((x) => !x.waiting && h.players.includes(x))) {
      this.continueWait.add(String(p.user.uid));
      this.priv(p.user.uid, { step: 'continue_answer', nextStepper: String(p.user.uid),
        pauseDelay: 1, autocontinue: 0 });
    }
    this.end();
    this.schedule(() => {
      for (const uid of [...(this.continueWait || [])]) this.autoMove(uid);
      this.maybeNextHand();
    }, this.pace.humanTimeout);
    this.maybeNextHand();
  }

  maybeNextHand() {
    if (!this.continueWait || this.continueWait.size > 0) return;
    this.continueWait = null;
    this.cancel();
    this.hand = null;
    this.pending = null;
    if (this.hooks.onHandOver) this.hooks.onHandOver(this);
    this.startIfReady();
  }

  // Everything stops (the server shuts the table).
  stop() {
    this.cancel();
    if (this.startTimer) this.timers.clear(this.startTimer);
    this.startTimer = null;
    this.hand = null;
    this.pending = null;
  }
}

module.exports = { TableEngine, HAND_SIZE, DEFAULT_PACE, rank };
