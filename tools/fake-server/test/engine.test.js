'use strict';

// The table engine on a manual clock: legality of the answers, whole hands of both games between
// bots (the client seat answered like a bot), payout and the next hand.
const test = require('node:test');
const assert = require('node:assert');
const { makeTable, clientMove } = require('./harness');

// Runs timers and answers for the client until `done` or the step budget is spent.
function run(t, done, { answer = clientMove, budget = 20000 } = {}) {
  for (let i = 0; i < budget; i++) {
    if (done()) return true;
    const e = t.engine;
    if (e.pending && e.pending.uid === '101') {
      const r = e.move('101', answer(e));
      assert.ok(r.ok, `client move refused: ${r.reason}`);
      continue;
    }
    if (e.continueWait && e.continueWait.has('101')) {
      assert.ok(e.move('101', { action: 'continue_step', selected: 1 }).ok);
      continue;
    }
    if (!t.timers.step()) return done();
  }
  return done();
}

const publics = (t) => t.steps.filter((s) => s.public).map((s) => s.public);
const privates = (t) => t.steps.filter((s) => s.pre || s.post).map((s) => Object.assign({}, (s.pre || {})['101'], (s.post || {})['101']));

for (const game of ['vomp', 'kesta']) {
  for (const seats of [4, 5, 6]) {
    test(`${game}: whole hands at ${seats} seats end in a result and the next hand`, () => {
      for (const seed of [1, 2, 3, 4, 5, 6]) {
        const t = makeTable(game, seats, { seed });
        t.engine.startIfReady(0);
        const hands = () => publics(t).filter((p) => p.new_game && !p.renewGame).length;
        assert.ok(run(t, () => hands() >= 4), `seed ${seed}: four hands`);
        const results = publics(t).filter((p) => p.show_winers);
        assert.ok(results.length >= 3, `seed ${seed}: results`);
        for (const r of results) {
          assert.ok(r.winer_balances['101'], 'the client has a result');
          assert.ok(r.table_info);
        }
        // The winners share exactly the bank (unless the stakes went back).
        for (const r of results) {
          const plus = Object.values(r.winer_balances).reduce((a, b) => a + b.plus, 0);
          if (!r.full_cashback) assert.strictEqual(plus, r.table_info.bank, JSON.stringify(r));
        }
        // Every record of a trick names the stepper; tricks have one card per player.
        for (const p of publics(t).filter((x) => x.lastStepCards)) {
          assert.ok(p.last_winer && p.nextStepper === p.last_winer);
          assert.deepStrictEqual(p.stepCards, []);
        }
        assert.deepStrictEqual(t.log.filter((l) => l.kind === 'bot move refused'), []);
      }
    });
  }
}

test('vomp: the records of a hand come in the order of the round', () => {
  const t = makeTable('vomp', 4, { seed: 2 });
  t.engine.startIfReady(0);
  run(t, () => publics(t).some((p) => p.show_winers));
  const steps = publics(t).map((p) => p.step).filter(Boolean);
  const firstIdx = (s) => steps.indexOf(s);
  assert.strictEqual(steps[0], 'first_answer');
  const order = ['first_answer', 'change_step', 'game_step'].map(firstIdx);
  assert.ok(order.every((x) => x >= 0), `steps seen: ${[...new Set(steps)]}`);
  assert.ok(order[0] < order[1] && order[1] < order[2]);
  const ng = publics(t)[0];
  for (const k of ['new_game', 'hid', 'tblid', 'bank', 'stavka', 'gamers', 'gamers_data', 'possibleUsersCount',
    'indexR', 'nextStepper', 'star', 'cardsCount', 'step']) assert.ok(k in ng, `new hand has ${k}`);
  const dealt = privates(t)[0];
  assert.deepStrictEqual(dealt.action, ['set_cards']);
  assert.strictEqual(dealt.cards.length, 4);
  assert.ok(dealt.table_info && dealt.balance !== undefined);
});

// Answers that must be refused, by the question they answer.
const REFUSED = [
  { game: 'vomp', kind: 'first', moves: [{ action: 'help' }, { action: 'gamer_step', selected: [0] }, { action: 'pyatok' }] },
  { game: 'vomp', kind: 'change', moves: [{ action: 'change', selected: [0, 0] }, { action: 'change', selected: [7] },
    { action: 'change', selected: 'x' }, { action: 'fold' }] },
  { game: 'vomp', kind: 'play', moves: [{ action: 'gamer_step', selected: [9] }, { action: 'gamer_step', selected: [0, 1] },
    { action: 'gamer_step' }, { action: 'vomp' }] },
  { game: 'kesta', kind: 'first', moves: [{ action: 'help', selected: '300' }, { action: 'change', selected: [] }] },
  { game: 'kesta', kind: 'help', moves: [{ action: 'help', selected: '10' }, { action: 'help', selected: '99999' },
    { action: 'help', selected: 'abc' }] },
  { game: 'kesta', kind: 'change', moves: [{ action: 'help', selected: '10' }, { action: 'help' }] },
];

for (const c of REFUSED) {
  test(`${c.game}: illegal answers to ${c.kind} are refused and change nothing`, () => {
    let found = false;
    for (let seed = 1; seed < 40 && !found; seed++) {
      const t = makeTable(c.game, 4, { seed });
      t.engine.startIfReady(0);
      run(t, () => t.engine.pending && t.engine.pending.uid === '101' && t.engine.pending.kind === c.kind, {
        answer: (e) => (e.pending.kind === c.kind ? null : clientMove(e)),
        budget: 3000,
      });
      const e = t.engine;
      if (!e.pending || e.pending.kind !== c.kind || e.pending.uid !== '101') continue;
      found = true;
      const pending = e.pending;
      const hand = JSON.stringify(e.player('101').hand);
      for (const m of c.moves) {
        const r = e.move('101', m);
        assert.strictEqual(r.ok, false, `${JSON.stringify(m)} must be refused`);
        assert.ok(r.reason);
        assert.strictEqual(e.pending, pending);
        assert.strictEqual(JSON.stringify(e.player('101').hand), hand);
      }
      // A move out of turn is refused as well.
      const other = e.players.find((p) => p.bot);
      assert.strictEqual(e.move(other.user.uid, clientMove(e)).reason, 'not your turn');
      // And a legal one still goes through.
      assert.ok(e.move('101', clientMove(e)).ok);
    }
    assert.ok(found, `the client was asked ${c.kind}`);
  });
}

test('kesta: open is refused before a raise and accepted after one', () => {
  let checked = 0;
  for (let seed = 1; seed < 60 && checked < 2; seed++) {
    const t = makeTable('kesta', 4, { seed });
    t.engine.startIfReady(0);
    run(t, () => t.engine.pending && t.engine.pending.uid === '101' && t.engine.pending.kind === 'change', {
      answer: (e) => (e.pending.kind === 'change' ? null : (e.pending.kind === 'first' || e.pending.kind === 'help'
        ? { action: 'help', selected: null } : clientMove(e))),
      budget: 3000,
    });
    const e = t.engine;
    if (!e.pending || e.pending.kind !== 'change') continue;
    const r = e.move('101', { action: 'change', selected: [] });
    assert.strictEqual(r.ok, Boolean(e.hand.mayopen), `open with mayopen ${e.hand.mayopen}`);
    checked++;
  }
  assert.ok(checked > 0);
});

test('the trump exchange and the offers reach the client with offers=all', () => {
  const t = makeTable('vomp', 4, { seed: 7, flags: { offersAll: true } });
  t.engine.startIfReady(0);
  const kinds = new Set();
  run(t, () => publics(t).filter((p) => p.show_winers).length >= 6, {
    answer: (e) => { kinds.add(e.pending.kind); return clientMove(e); },
  });
  for (const k of ['first', 'change', 'play', 'vertolet']) assert.ok(kinds.has(k), `asked ${k}: ${[...kinds]}`);
  assert.ok(kinds.has('offer') || kinds.has('vomptuz'));
});

test('a leaving player is played on and then taken off the table', () => {
  const t = makeTable('vomp', 4, { seed: 3 });
  t.engine.startIfReady(0);
  run(t, () => t.engine.pending && t.engine.pending.uid === '101');
  assert.ok(t.engine.move('101', { action: 'auto', exit: 1 }).ok);
  run(t, () => !t.engine.player('101'), { budget: 5000 });
  assert.strictEqual(t.engine.player('101'), undefined);
  assert.ok(publics(t).some((p) => p.exit_gamers && p.exit_gamers.includes('101')));
});

test('a stalled bot waits until a client reports it', () => {
  const t = makeTable('vomp', 4, { seed: 4, flags: { stallBot: true } });
  let stalled = null;
  t.engine.hooks.onStall = (e, uid) => { stalled = uid; };
  t.engine.startIfReady(0);
  run(t, () => stalled !== null);
  assert.ok(stalled);
  assert.strictEqual(t.engine.pending.uid, stalled);
  const queued = t.timers.queue.length;
  assert.strictEqual(queued, 0, 'nothing moves the stalled bot by itself');
  assert.strictEqual(t.engine.unstall('no-such-uid'), false);
  assert.ok(t.engine.unstall(stalled));
  assert.notStrictEqual(t.engine.pending && t.engine.pending.uid, stalled);
});

test('a client that does not answer is moved on after the time-out', () => {
  const t = makeTable('kesta', 4, { seed: 5 });
  t.engine.startIfReady(0);
  run(t, () => t.engine.pending && t.engine.pending.uid === '101');
  const asked = t.engine.pending;
  while (t.engine.pending === asked && t.timers.step()) { /* the clock runs */ }
  assert.ok(t.log.some((l) => l.kind === 'player timed out'));
  assert.notStrictEqual(t.engine.pending, asked);
});

test('star repeat: only fold is taken, then the cards are dealt anew', () => {
  for (const game of ['vomp', 'kesta']) {
    const t = makeTable(game, 4, { seed: 2, flags: { starRepeat: true } });
    t.engine.startIfReady(0);
    run(t, () => t.engine.pending && t.engine.pending.uid === '101', { answer: () => ({ action: 'fold', skipLastAction: 1 }) });
    const asked = publics(t).filter((p) => p.nextStepper === '101' && p.step === 'first_answer').pop();
    assert.strictEqual(asked.starRepeat, 1);
    assert.ok(asked.star);
    assert.strictEqual(t.engine.move('101', { action: 'vomp' }).ok, false);
    assert.ok(t.engine.move('101', { action: 'fold', skipLastAction: 1 }).ok);
    run(t, () => publics(t).some((p) => p.renewGame));
    const renew = publics(t).find((p) => p.renewGame);
    assert.ok(renew.star && !renew.starRepeat);
  }
});

test('a player who leaves while still in the hand goes when it ends, not in the next one', () => {
  for (const game of ['vomp', 'kesta']) {
    const t = makeTable(game, 4, { seed: 9 });
    t.engine.startIfReady(0);
    run(t, () => t.engine.pending && t.engine.pending.uid === '101' && t.engine.pending.kind === 'play', {
      answer: (e) => (e.pending.kind === 'play' ? null : (e.pending.kind === 'first' || e.pending.kind === 'help'
        ? (game === 'vomp' ? { action: e.pending.kind === 'first' ? 'vomp' : 'help', selected: null }
          : { action: 'help', selected: null }) : (e.pending.kind === 'change' && game === 'kesta'
          ? { action: 'help', selected: String(e.tableInfo().stavka) } : clientMove(e)))),
    });
    if (!t.engine.pending || t.engine.pending.kind !== 'play') continue;
    const hand = t.engine.hand;
    assert.ok(t.engine.move('101', { action: 'auto', exit: 1 }).ok);
    assert.ok(t.engine.player('101').leaving, 'still seated while his hand plays on');
    run(t, () => t.engine.hand !== hand);
    assert.strictEqual(t.engine.player('101'), undefined);
    assert.ok(!(t.engine.hand && t.engine.hand.players.some((p) => p.user.uid === '101')));
  }
});

test('every record field is one the round fixtures or the record vocabulary know', () => {
  const fs = require('fs');
  const path = require('path');
  const known = new Set(['sequence', 'tableLock', 'changetable', 'users', 'exit_gamers', 'addWaitUser', 'renewGame',
    'starRepeat', 'delayStar', 'pauseDelay', 'additional_step', 'etype', 'snoscards', 'full_cashback', 'full_winer',
    'full_bank', 'fourt', 'EXIT_LOBBY', 'blockscreen', 'type', 'system_message', 'removeUser', 'addMoneyUsers',
    'splice_cards', 'levels', 'autocontinue']);
  const dir = path.join(__dirname, '..', '..', '..', 'tests', 'fixtures', 'rounds');
  for (const f of fs.readdirSync(dir)) {
    for (const ev of JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8')).events) {
      for (const r of [ev.public, ev.private]) if (r) Object.keys(r).forEach((k) => known.add(k));
    }
  }
  for (const game of ['vomp', 'kesta']) {
    const t = makeTable(game, 5, { seed: 11, flags: { offersAll: true, ad: true } });
    t.engine.startIfReady(0);
    run(t, () => publics(t).filter((p) => p.show_winers).length >= 5);
    for (const s of t.steps) {
      const recs = [s.public, ...Object.values(s.pre || {}), ...Object.values(s.post || {})].filter(Boolean);
      for (const r of recs) for (const k of Object.keys(r)) assert.ok(known.has(k), `${game}: unknown field ${k}`);
    }
  }
});

test('random and malformed answers never break a table', () => {
  const { createRng } = require('../lib/rng');
  const junk = [{}, { action: 5 }, { action: 'gamer_step', selected: [-1] }, { action: 'change', selected: [0, 1, 2, 3, 4] },
    { action: 'help', selected: {} }, { action: 'pyatok_end', selected: [99] }, { action: 'continue_step', selected: 7 },
    { action: 'auto' }, { action: 'vomptuz_end', selected: ['a'] }, { action: 'shestok_end', selected: [1, 1] }, null];
  for (const game of ['vomp', 'kesta']) {
    for (const seed of [1, 2, 3]) {
      const r = createRng(seed * 17);
      const t = makeTable(game, 6, { seed, flags: { ad: true, offersAll: true } });
      t.engine.startIfReady(0);
      const answer = (e) => {
        for (let k = r.int(0, 2); k > 0; k--) e.move('101', r.pick(junk));
        if (!e.pending || e.pending.uid !== '101') return { action: 'auto' };
        return clientMove(e);
      };
      const hands = () => publics(t).filter((p) => p.show_winers).length;
      for (let i = 0; i < 20000 && hands() < 6; i++) {
        const e = t.engine;
        if (e.pending && e.pending.uid === '101') {
          const a = answer(e);
          if (e.pending && e.pending.uid === '101') e.move('101', a);
          continue;
        }
        if (e.continueWait && e.continueWait.has('101')) { e.move('101', r.pick(junk) || {}); e.move('101', { action: 'continue_step', selected: 1 }); continue; }
        if (!t.timers.step()) break;
      }
      assert.ok(hands() >= 6, `${game} seed ${seed}: ${hands()} hands`);
    }
  }
});

test('kesta: when every bettor folds after the first round the last to fold takes the bank', () => {
  // Seed 28 with the AD answers on deals such a hand: two fold at once, the other two at vomp_step.
  const t = makeTable('kesta', 4, { seed: 28, flags: { ad: true } });
  t.engine.startIfReady(0);
  assert.ok(run(t, () => publics(t).filter((p) => p.show_winers).length >= 4));
  const lone = publics(t).filter((p) => p.show_winers).find((r) => Object.values(r.winer_balances).every((b) => !b.winscount));
  assert.ok(lone, 'a hand ended without tricks');
  const plus = Object.values(lone.winer_balances).filter((b) => b.plus > 0);
  assert.strictEqual(plus.length, 1);
  assert.strictEqual(plus[0].plus, lone.table_info.bank);
});

test('many deals of both games with every flag mix finish their hands', () => {
  for (const game of ['vomp', 'kesta']) {
    for (const seats of [4, 5, 6]) {
      for (let seed = 1; seed <= 12; seed++) {
        const flags = { ad: seed % 2 === 0, offersAll: seed % 3 === 0, starRepeat: seed % 5 === 0 };
        const t = makeTable(game, seats, { seed: seed * 7, flags });
        t.engine.startIfReady(0);
        assert.ok(run(t, () => publics(t).filter((p) => p.show_winers).length >= 3, { budget: 30000 }),
          `${game} ${seats} seats seed ${seed * 7}`);
        assert.deepStrictEqual(t.log.filter((l) => l.kind.includes('refused')), []);
      }
    }
  }
});

// A new level is rare (every 25th hand a player plays) unless a test asks for it every Nth.
for (const [flags, every] of [[{}, 25], [{ levelEvery: 3 }, 3]]) {
  test(`a new level comes once every ${every} hands played, with its bonus`, () => {
    const t = makeTable('vomp', 4, { seed: 7, balance: 1e7, flags });
    t.engine.startIfReady(0);
    assert.ok(run(t, () => t.me.pcount >= 30, { budget: 200000 }), 'thirty hands played');
    const levels = privates(t).filter((p) => p.levels).map((p) => p.levels);
    const want = [];
    for (let n = every; n <= t.me.pcount; n += every) want.push(n);
    assert.deepStrictEqual(levels.map((l) => l.pcount), want);
    levels.forEach((l, i) => {
      assert.strictEqual(l.level, 2 + i);
      assert.strictEqual(l.isNewLevel, 1);
      assert.strictEqual(l.bonus, 100);
    });
    assert.strictEqual(t.me.level, 1 + want.length);
  });
}
