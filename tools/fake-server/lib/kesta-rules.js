'use strict';

// Kesta: every player pays the stake; first answers (help: the first bet of `stavka`, or fold);
// each bettor may add a half bet (vomp_step); one round of raises, opening and folds
// (change_step); then four tricks among those left. Each trick takes a share of the bank; the
// losers' bets are already in it. Other players' balances stay hidden.
const c = require('./hand-common');
const { ask, echo, uidOf, amount } = c;

const startStake = (stake) => Math.max(1, Math.floor(stake / 2));

function pay(e, h, p, sum) {
  const paid = Math.max(0, Math.min(sum, p.user.balance));
  p.user.balance -= paid;
  p.contrib += paid;
  h.bank += paid;
  return paid;
}

// The player pays `sum` into the bank with the move `code`; the table sees the move and the money.
function paidMove(e, h, p, code, sum, extra) {
  const uid = uidOf(p);
  const paid = pay(e, h, p, sum);
  p.status = code;
  e.pub({ lastStepper: uid, last_action: [echo(p, code, extra ? extra(paid) : paid)],
    addMoneyUsers: { [uid]: { user: uid, money: paid } } });
}

function* script(e, h) {
  e.enterPhase('first');
  for (const p of h.order) {
    const ad = e.flags.ad && !p.bot;
    yield ask(p, 'first', 'first_answer', ad ? { ad: true } : {});
  }
  const bettors = () => h.order.filter((p) => !p.folded);
  if (bettors().length === 0) {
    if (h.starRepeat) h.redeal = true;
    else h.cashback = true;
    return;
  }
  if (bettors().length === 1) {
    h.lone = bettors()[0];
    return;
  }
  e.enterPhase('help');
  for (const p of bettors()) {
    if (p.folded) continue;
    const ad = e.flags.ad && !p.bot;
    yield ask(p, 'help', 'vomp_step', ad ? { ad: true } : {});
  }
  // Everybody folded after betting: the last to fold takes the bank.
  if (bettors().length <= 1) {
    h.lone = bettors()[0] || h.lastFolder;
    return;
  }
  e.enterPhase('change');
  for (const p of bettors()) {
    if (bettors().length < 2) break;
    if (p.folded) continue;
    yield ask(p, 'change', 'change_step');
  }
  if (bettors().length <= 1) {
    h.lone = bettors()[0] || h.lastFolder;
    return;
  }
  yield* c.tricks(e, h);
}

// Each player in the hand learns the table information before a record asks anyone.
function sendTableInfo(e, h) {
  const ti = e.tableInfo();
  const text = JSON.stringify(ti);
  h.tiSent = h.tiSent || {};
  for (const p of h.players) {
    if (p.bot || h.tiSent[uidOf(p)] === text) continue;
    h.tiSent[uidOf(p)] = text;
    e.priv(uidOf(p), { table_info: ti }, true);
  }
}

function announce(e, h, next, p, again) {
  sendTableInfo(e, h);
  c.announceCommon(e, h, next, p, again);
}

function check(e, h, next, p, a) {
  const only = (...names) => (names.includes(a.action) ? null
    : `${a.action} is not an answer to ${next.step} (expected ${names.join(' or ')})`);
  const ti = e.tableInfo();
  switch (next.kind) {
    case 'first': {
      if (h.starRepeat) return only('fold');
      const bad = next.ad ? only('help', 'fold', 'vomp_ad', 'vomp') : only('help', 'fold', 'vomp');
      if (bad) return bad;
      if (a.action === 'help' && a.selected !== null && a.selected !== undefined) {
        return 'the first answer carries no amount';
      }
      return null;
    }
    case 'help': {
      const bad = next.ad ? only('help', 'fold', 'help_ad') : only('help', 'fold');
      if (bad) return bad;
      if (a.action === 'fold') return null;
      const n = amount(a);
      if (n === null) return null;  // no amount: half the stake
      const lo = Math.floor(ti.startstavka / 2);
      const hi = Math.floor(ti.maxbet / 2);
      if (!(n >= lo && n <= hi)) return `amount ${a.selected} is outside ${lo}..${hi}`;
      return null;
    }
    case 'change': {
      const bad = only('help', 'change', 'fold');
      if (bad) return bad;
      if (a.action === 'change') {
        if (!h.mayopen) return 'open is not allowed before a raise (mayopen 0)';
        return null;
      }
      if (a.action === 'help') {
        const n = amount(a);
        if (n === null || Number.isNaN(n)) return 'a bet needs an amount';
        if (!(n >= ti.stavka && n <= ti.maxbet)) return `bet ${a.selected} is outside ${ti.stavka}..${ti.maxbet}`;
      }
      return null;
    }
    default: {
      const r = c.checkCommon(e, h, next, p, a);
      return r === undefined ? `no question of kind ${next.kind}` : r;
    }
  }
}

function play(e, h, next, p, a) {
  const uid = uidOf(p);
  switch (next.kind) {
    case 'first': {
      if (a.action === 'fold') {
        p.folded = true;
        h.lastFolder = p;
        p.status = 'fold';
        e.pub({ lastStepper: uid, last_action: [echo(p, 'fold')] });
        return null;
      }
      if (a.action === 'vomp_ad') {
        const got = c.drawExtra(h, 1);
        if (got) {
          p.hand.push(...got.cards);
          pay(e, h, p, h.stavka);
          return ask(p, 'vompad', null);
        }
      }
      const first = h.order.filter((x) => x.status === 'vomp').length === 0 ? 1 : 0;
      paidMove(e, h, p, 'vomp', h.stavka, (paid) => ({ bet: paid, first }));
      return null;
    }
    case 'help': {
      if (a.action === 'fold') {
        p.folded = true;
        h.lastFolder = p;
        p.status = 'fold';
        e.pub({ lastStepper: uid, last_action: [echo(p, 'fold')] });
        return null;
      }
      const n = amount(a);
      const sum = n === null ? Math.floor(h.stavka / 2) : n;
      if (a.action === 'help_ad') {
        const got = c.drawExtra(h, 1);
        if (got) {
          p.hand.push(...got.cards);
          pay(e, h, p, sum);
          return ask(p, 'helpad', null);
        }
      }
      paidMove(e, h, p, 'help', sum);
      return null;
    }
    case 'change': {
      if (a.action === 'fold') {
        p.folded = true;
        h.lastFolder = p;
        p.status = 'fold';
        e.pub({ lastStepper: uid, last_action: [echo(p, 'fold')] });
        return null;
      }
      if (a.action === 'change') {
        paidMove(e, h, p, 'change', h.stavka);
        return null;
      }
      const n = amount(a);
      h.stavka = n;
      h.mayopen = 1;
      paidMove(e, h, p, 'help', n);
      return null;
    }
    default: {
      if (next.kind === 'vompad') p.status = 'vomp';
      const r = c.playCommon(e, h, next, p, a);
      return r && r.follow ? r.follow : null;
    }
  }
}

function defaultMove(e, h, next, p) {
  switch (next.kind) {
    case 'first':
    case 'help':
    case 'change':
      return { action: 'fold' };
    default:
      return c.defaultCommon(e, h, next, p);
  }
}

function result(e, h) {
  if (h.redeal) {
    e.log('re-deal', { table: e.id, hid: h.hid });
    e.newHand(true);
    return null;
  }
  const balances = {};
  const flags = {};
  if (h.cashback) {
    // Nobody bet: the stakes go back.
    for (const p of h.players) {
      balances[uidOf(p)] = c.entry(p, 0, p.contrib, false);
      p.user.balance += p.contrib;
    }
    flags.full_cashback = 1;
    return { balances, flags };
  }
  if (h.lone) {
    for (const p of h.players) {
      balances[uidOf(p)] = c.entry(p, p === h.lone ? h.bank : 0, p === h.lone ? 0 : p.contrib, false);
    }
    h.lone.user.balance += h.bank;
    return { balances, flags };
  }
  const plus = c.splitByTricks(h);
  const inHand = h.tricksOrder || [];
  for (const p of h.players) {
    const uid = uidOf(p);
    const won = plus[uid] || 0;
    p.user.balance += won;
    balances[uid] = c.entry(p, won, won ? 0 : p.contrib, inHand.includes(p));
  }
  const full = inHand.find((p) => p.wins === h.tricks.length && h.tricks.length > 0);
  if (full) {
    balances[uidOf(full)].full = 1;
    Object.assign(flags, { full_winer: uidOf(full), full_bank: h.bank });
    if (h.tricks.length === 4) flags.fourt = uidOf(full);
  }
  return { balances, flags };
}

module.exports = { script, announce, check, play, defaultMove, result, startStake };
