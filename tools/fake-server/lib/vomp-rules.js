'use strict';

// Vomp: first answers (vomp or fold); when only one vomps, the others are asked in turn to help
// until one does; exchange of cards; the five or the six; the helicopter; the trump exchange;
// four tricks. Each trick takes a share of the bank; a player in the hand who takes no trick pays
// the bank's amount into the next hand's bank.
const c = require('./hand-common');
const { indexes, ask, echo, uidOf } = c;

const startStake = (stake) => stake;

function* script(e, h) {
  e.enterPhase('first');
  for (const p of h.order) {
    const ad = e.flags.ad && !p.bot;
    yield ask(p, 'first', 'first_answer', ad ? { ad: true } : {});
  }
  const vompers = h.order.filter((p) => p.said === 'vomp');
  if (!vompers.length) {
    h.redeal = true;
    return;
  }
  if (vompers.length === 1) {
    e.enterPhase('help');
    const v = vompers[0];
    const i = h.order.indexOf(v);
    const rest = h.order.slice(i + 1).concat(h.order.slice(0, i)).filter((p) => p.said === 'fold');
    for (const p of rest) {
      const ad = e.flags.ad && !p.bot;
      yield ask(p, 'help', 'vomp_step', ad ? { ad: true } : {});
      if (p.said === 'help') break;
    }
    if (!h.order.some((p) => p.said === 'help')) {
      h.lone = v;
      for (const p of h.order) if (p !== v) p.folded = true;
      return;
    }
  }
  for (const p of h.order) p.folded = !(p.said === 'vomp' || p.said === 'help');
  e.enterPhase('change');
  for (const p of e.inHand()) yield ask(p, 'change', 'change_step');
  yield* c.offers(e, h);
  yield* c.helicopter(e, h);
  yield* c.trumpExchange(e, h);
  yield* c.tricks(e, h);
}

function check(e, h, next, p, a) {
  const only = (...names) => (names.includes(a.action) ? null
    : `${a.action} is not an answer to ${next.step} (expected ${names.join(' or ')})`);
  switch (next.kind) {
    case 'first':
      if (h.starRepeat) return only('fold');
      return next.ad ? only('vomp', 'fold', 'vomp_ad') : only('vomp', 'fold');
    case 'help': {
      const bad = next.ad ? only('help', 'fold', 'help_ad') : only('help', 'fold');
      if (bad) return bad;
      if (a.action !== 'fold' && a.selected !== null && a.selected !== undefined) {
        return `${a.action} carries no amount in Vomp`;
      }
      return null;
    }
    case 'change': {
      const bad = only('change');
      if (bad) return bad;
      const sel = indexes(a, p.hand.length);
      if (typeof sel === 'string') return sel;
      if (sel.length > h.deck.length) return `only ${h.deck.length} cards are left to change`;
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
    case 'first':
      if (a.action === 'vomp_ad') {
        const got = c.drawExtra(h, 1);
        if (got) {
          p.hand.push(...got.cards);
          return ask(p, 'vompad', null);
        }
      }
      p.said = a.action === 'fold' ? 'fold' : 'vomp';
      p.status = p.said;
      e.pub({ lastStepper: uid, last_action: [echo(p, p.said)] });
      return null;
    case 'help':
      if (a.action === 'help_ad') {
        const got = c.drawExtra(h, 1);
        if (got) {
          p.hand.push(...got.cards);
          return ask(p, 'helpad', null);
        }
      }
      p.said = a.action === 'fold' ? 'fold' : 'help';
      p.status = p.said;
      e.pub({ lastStepper: uid, last_action: [echo(p, p.said)] });
      return null;
    case 'change': {
      const sel = a.selected.map(Number);
      const fresh = h.deck.splice(0, sel.length);
      sel.forEach((idx, k) => {
        h.discards.push(p.hand[idx]);
        p.hand[idx] = fresh[k];
      });
      if (!p.bot && sel.length) e.priv(uid, { action: ['replace_cards'], replaced_cards: fresh }, true);
      p.status = 'change';
      e.pub({ lastStepper: uid, cardsCount: h.deck.length,
        last_action: [echo(p, 'change', sel.length)] });
      return null;
    }
    default: {
      if (next.kind === 'vompad') p.said = 'vomp';
      if (next.kind === 'helpad') p.said = 'help';
      const r = c.playCommon(e, h, next, p, a);
      return r && r.follow ? r.follow : null;
    }
  }
}

function defaultMove(e, h, next, p) {
  switch (next.kind) {
    case 'first': return { action: 'fold' };
    case 'help': return { action: 'fold' };
    case 'change': return { action: 'change', selected: [] };
    default: return c.defaultCommon(e, h, next, p);
  }
}

// The result record's fields, or null after starting a re-deal.
function result(e, h) {
  if (h.redeal) {
    e.log('re-deal', { table: e.id, hid: h.hid });
    e.newHand(true);
    return null;
  }
  const balances = {};
  const flags = {};
  if (h.lone) {
    for (const p of h.players) balances[uidOf(p)] = c.entry(p, p === h.lone ? h.bank : 0, 0, false);
    h.lone.user.balance += h.bank;
    return { balances, flags };
  }
  const plus = c.splitByTricks(h);
  let carry = 0;
  const inHand = h.tricksOrder || [];
  for (const p of h.players) {
    const uid = uidOf(p);
    const won = plus[uid] || 0;
    let lost = 0;
    if (inHand.includes(p) && p.wins === 0) {
      lost = Math.min(h.bank, Math.max(0, p.user.balance + won));
      carry += lost;
    }
    p.user.balance += won - lost;
    balances[uid] = c.entry(p, won, lost, inHand.includes(p));
  }
  const full = inHand.find((p) => p.wins === h.tricks.length && h.tricks.length > 0);
  if (full) {
    balances[uidOf(full)].full = 1;
    Object.assign(flags, { full_winer: uidOf(full), full_bank: h.bank });
    if (h.tricks.length === 4) flags.fourt = uidOf(full);
  } else if (carry > 0) {
    flags.nosetbank = 1;
  }
  e.carry = carry;
  return { balances, flags };
}

module.exports = { script, announce: c.announceCommon, check, play, defaultMove, result, startStake };
