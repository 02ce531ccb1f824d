'use strict';

// What both games share: the question records, reading `selected`, the offers of extra cards,
// the trump exchange, trick play and the split of the bank.
const { rank, suit } = require('./cards');

const HAND_SIZE = 4;

function uidOf(p) { return String(p.user.uid); }

// `selected` as a list of distinct whole indexes below `max`, or an error text.
function indexes(action, max) {
  const s = action.selected;
  if (!Array.isArray(s)) return 'selected must be a list of card indexes';
  const out = [];
  for (const v of s) {
    const n = Number(v);
    if (!Number.isInteger(n) || n < 0 || n >= max) return `card index ${v} is not in the hand`;
    if (out.includes(n)) return `card index ${n} given twice`;
    out.push(n);
  }
  return out;
}

// A Kesta amount: a whole number given as text or number.
function amount(action) {
  if (action.selected === null || action.selected === undefined) return null;
  const n = Number(Array.isArray(action.selected) ? action.selected[0] : action.selected);
  return Number.isFinite(n) && Number.isInteger(n) ? n : NaN;
}

const ask = (p, kind, step, extra) => Object.assign({ uid: uidOf(p), kind, step }, extra || {});

// The lowest cards of a hand, trumps last: what a bot or a time-out gives away.
function lowest(hand, trump, n) {
  const order = hand.map((c, i) => i).sort((a, b) => {
    const ta = suit(hand[a]) === trump ? 1 : 0;
    const tb = suit(hand[b]) === trump ? 1 : 0;
    return ta - tb || rank(hand[a]) - rank(hand[b]);
  });
  return order.slice(0, n).sort((a, b) => a - b);
}

// Extra cards come from the discard pile when it holds enough, else from the deck.
function drawExtra(h, n) {
  const fromDiscards = h.discards.length >= n;
  const src = fromDiscards ? h.discards : h.deck;
  if (src.length < n) return null;
  return { cards: src.splice(src.length - n, n), fromDiscards };
}

// ----- records that ask ------------------------------------------------------------------------

function announceCommon(e, h, next, p, again) {
  const uid = next.uid;
  switch (next.kind) {
    case 'first':
      if (next.ad) e.priv(uid, { additional_step: 'FIRST_ANSWER_AD', nextStepper: uid, step: 'first_answer' }, true);
      e.pub({ step: 'first_answer', nextStepper: uid });
      // The trump shown again: every first answer is a fold, then the cards are dealt anew.
      if (h.starRepeat) e.pub({ star: h.star, starRepeat: 1, delayStar: 3, pauseDelay: 2 });
      return true;
    case 'help':
      if (next.ad) e.priv(uid, { additional_step: 'HELP_AD', nextStepper: uid, step: 'vomp_step' }, true);
      e.pub({ step: 'vomp_step', nextStepper: uid });
      return true;
    case 'change':
      e.pub({ step: 'change_step', nextStepper: uid });
      return true;
    case 'play': {
      const fields = { nextStepper: uid };
      if (next.first) Object.assign(fields, { step: 'game_step', step_gamers: h.tricksOrder.map(uidOf), stepCards: [] });
      if (again) fields.stepCards = h.trick.map((t) => t.card);
      e.pub(fields);
      if (!p.bot) {
        const ok = e.playableFor(p);
        e.priv(uid, { action: ['show_available_cards'],
          available_indexes: ok.length === p.hand.length ? [] : ok });
      }
      return true;
    }
    case 'offer': {
      const rec = { step: 'pyatok_step', etype: next.etype, nextStepper: uid };
      if (h.discards.length >= next.etype) rec.snoscards = h.discards.length;
      e.pub(rec);
      return true;
    }
    case 'vertolet':
      e.pub({ nextStepper: uid });
      if (!p.bot) e.priv(uid, { action: ['vertolet_answer'], cards: p.hand.slice() });
      return true;
    case 'vomptuz':
      e.pub({ step: 'vomptuz_step', nextStepper: uid });
      return true;
    case 'pyatok_discard':
      if (!p.bot) e.priv(uid, { action: ['set_pyatok_cards'], cards: p.hand.slice() });
      return true;
    case 'shestok_discard':
      if (!p.bot) e.priv(uid, { action: ['set_shestok_cards'], cards: p.hand.slice() });
      return true;
    case 'vompad':
      if (!p.bot) e.priv(uid, { action: ['set_vompad_cards'], cards: p.hand.slice() });
      return true;
    case 'helpad':
      if (!p.bot) e.priv(uid, { action: ['set_helpad_cards'], cards: p.hand.slice() });
      return true;
    case 'vomptuz_pick':
      if (!p.bot) e.priv(uid, { action: ['set_cards'], cards: p.hand.slice() });
      return true;
    default:
      return false;
  }
}

// ----- legality ----------------------------------------------------------------------------------

// Returns an error text, null when the move is legal, or undefined when the kind is not shared.
function checkCommon(e, h, next, p, a) {
  const only = (...names) => (names.includes(a.action) ? null
    : `${a.action} is not an answer to ${next.step || next.kind} (expected ${names.join(' or ')})`);
  switch (next.kind) {
    case 'play': {
      const bad = only('gamer_step');
      if (bad) return bad;
      const sel = indexes(a, p.hand.length);
      if (typeof sel === 'string') return sel;
      if (sel.length !== 1) return 'gamer_step takes exactly one card';
      if (!e.playableFor(p).includes(sel[0])) return `card ${sel[0]} may not be played on this trick`;
      return null;
    }
    case 'offer': {
      const names = next.etype === 2 ? ['shestok', 'shestok_end'] : ['pyatok', 'pyatok_end'];
      const bad = only(...names);
      if (bad) return bad;
      if (a.action.endsWith('_end')) {
        const sel = indexes(a, p.hand.length);
        if (typeof sel === 'string') return sel;
        if (sel.length) return `${a.action} declines with an empty list here`;
      }
      return null;
    }
    case 'pyatok_discard':
    case 'shestok_discard':
    case 'vompad':
    case 'helpad':
    case 'vomptuz_pick': {
      const name = { pyatok_discard: 'pyatok_end', shestok_discard: 'shestok_end', vompad: 'vompad_end',
        helpad: 'helpad_end', vomptuz_pick: 'vomptuz_end' }[next.kind];
      const bad = only(name);
      if (bad) return bad;
      const sel = indexes(a, p.hand.length);
      if (typeof sel === 'string') return sel;
      const want = next.kind === 'shestok_discard' ? 2 : 1;
      if (sel.length !== want) return `${name} takes exactly ${want} card${want > 1 ? 's' : ''}`;
      return null;
    }
    case 'vertolet':
      return only('vertolet', 'vertolet_end');
    case 'vomptuz': {
      const bad = only('vomptuz', 'vomptuz_end');
      if (bad) return bad;
      if (a.action === 'vomptuz_end') {
        const sel = indexes(a, p.hand.length);
        if (typeof sel === 'string') return sel;
        if (sel.length) return 'vomptuz_end declines with an empty list here';
      }
      return null;
    }
    default:
      return undefined;
  }
}

// ----- moves ---------------------------------------------------------------------------------------

const echo = (p, action, params) => {
  const la = { gamerId: uidOf(p), action };
  if (params !== undefined) la.params = params;
  return la;
};

// Applies a shared move; returns { follow } (a question to the same player) or {} or undefined.
function playCommon(e, h, next, p, a) {
  const uid = uidOf(p);
  switch (next.kind) {
    case 'play':
      e.playCard(p, Number(a.selected[0]));
      return {};
    case 'offer': {
      if (a.action.endsWith('_end')) {
        e.pub({ lastStepper: uid });
        return {};
      }
      const n = next.etype === 2 ? 2 : 1;
      const got = drawExtra(h, n);
      if (!got) return {};
      p.hand.push(...got.cards);
      p.status = a.action;
      h.offerTaken = (h.offerTaken || 0) + 1;
      return { follow: ask(p, n === 2 ? 'shestok_discard' : 'pyatok_discard', null, { offer: a.action }) };
    }
    case 'pyatok_discard':
    case 'shestok_discard':
    case 'vompad':
    case 'helpad': {
      const sel = a.selected.map(Number).sort((x, y) => y - x);
      for (const i of sel) h.discards.push(p.hand.splice(i, 1)[0]);
      const said = { pyatok_discard: 'pyatok', shestok_discard: 'shestok', vompad: 'vomp_ad',
        helpad: 'help_ad' }[next.kind];
      e.pub({ lastStepper: uid, last_action: [echo(p, said)], cardsCount: h.deck.length });
      return { done: said };
    }
    case 'vertolet':
      if (a.action === 'vertolet') {
        if (h.deck.length >= HAND_SIZE) {
          h.discards.push(...p.hand.splice(0));
          p.hand.push(...h.deck.splice(0, HAND_SIZE));
          if (!p.bot) e.priv(uid, { action: ['set_cards'], cards: p.hand.slice() }, true);
        }
        p.status = 'vertolet';
        e.pub({ lastStepper: uid, last_action: [echo(p, 'vertolet')], cardsCount: h.deck.length });
      } else {
        e.pub({ lastStepper: uid });
      }
      return {};
    case 'vomptuz':
      if (a.action === 'vomptuz_end') {
        e.pub({ lastStepper: uid });
        return {};
      }
      return { follow: ask(p, 'vomptuz_pick', null) };
    case 'vomptuz_pick': {
      const i = Number(a.selected[0]);
      h.discards.push(p.hand[i]);
      p.hand[i] = h.star;
      h.starTaken = true;
      p.status = 'vomptuz';
      if (!p.bot) e.priv(uid, { action: ['set_cards'], cards: p.hand.slice() }, true);
      e.pub({ lastStepper: uid, last_action: [echo(p, 'vomptuz')] });
      return {};
    }
    default:
      return undefined;
  }
}

function defaultCommon(e, h, next, p) {
  switch (next.kind) {
    case 'play': return { action: 'gamer_step', selected: [e.playableFor(p)[0]] };
    case 'offer': return { action: next.etype === 2 ? 'shestok_end' : 'pyatok_end', selected: [] };
    case 'pyatok_discard': return { action: 'pyatok_end', selected: lowest(p.hand, h.trump, 1) };
    case 'shestok_discard': return { action: 'shestok_end', selected: lowest(p.hand, h.trump, 2) };
    case 'vompad': return { action: 'vompad_end', selected: lowest(p.hand, h.trump, 1) };
    case 'helpad': return { action: 'helpad_end', selected: lowest(p.hand, h.trump, 1) };
    case 'vertolet': return { action: 'vertolet_end' };
    case 'vomptuz': return { action: 'vomptuz_end', selected: [] };
    case 'vomptuz_pick': return { action: 'vomptuz_end', selected: lowest(p.hand, h.trump, 1) };
    default: return undefined;
  }
}

// ----- script pieces ---------------------------------------------------------------------------------

// Offers of extra cards (etype 1: one card, 2: two), each player in turn while cards last.
function* offers(e, h) {
  const inHand = e.inHand();
  const etype = h.no % 2 === 1 ? 1 : 2;
  e.enterPhase('offer');
  for (const p of inHand) {
    if (p.folded) continue;
    if (h.discards.length < etype && h.deck.length < etype) break;
    yield ask(p, 'offer', 'pyatok_step', { etype });
  }
}

function* helicopter(e, h) {
  e.enterPhase('vertolet');
  for (const p of e.inHand()) {
    const noTrump = !p.hand.some((c) => suit(c) === h.trump);
    const forced = e.flags.offersAll && !p.bot;
    if ((noTrump || forced) && h.deck.length >= HAND_SIZE) yield ask(p, 'vertolet', null);
  }
}

function* trumpExchange(e, h) {
  if (h.starTaken || rank(h.star) === 6) return;
  e.enterPhase('vomptuz');
  for (const p of e.inHand()) {
    if (h.starTaken) break;
    const six = p.hand.some((c) => suit(c) === h.trump && rank(c) === 6);
    if (six || (e.flags.offersAll && !p.bot)) yield ask(p, 'vomptuz', 'vomptuz_step');
  }
}

function* tricks(e, h) {
  e.enterPhase('tricks');
  h.step = 'game_step';
  h.tricksOrder = e.inHand();
  h.trick = [];
  h.tricks = [];
  if (!h.tricksOrder.length) return;
  h.lead = h.tricksOrder[0];
  let first = true;
  const rounds = Math.min(...h.tricksOrder.map((p) => p.hand.length));
  for (let t = 0; t < rounds; t++) {
    const li = h.tricksOrder.indexOf(h.lead);
    const order = h.tricksOrder.slice(li).concat(h.tricksOrder.slice(0, li));
    for (const p of order) {
      const a = ask(p, 'play', 'game_step', { first, afterTrick: Boolean(h.afterTrick) });
      first = false;
      h.afterTrick = false;
      yield a;
    }
  }
}

// The bank split by tricks: each trick is worth an equal share; the last trick takes what is left.
function splitByTricks(h) {
  const plus = {};
  const n = h.tricks.length;
  if (!n) return plus;
  const share = Math.floor(h.bank / n);
  h.tricks.forEach((uid, i) => {
    plus[uid] = (plus[uid] || 0) + (i === n - 1 ? h.bank - share * (n - 1) : share);
  });
  return plus;
}

function entry(p, plus, minus, show) {
  return { plus, minus, winscount: p.wins, show: show ? 1 : 0, cards: show ? p.played.slice() : [],
    full: 0, score: 0 };
}

module.exports = { HAND_SIZE, uidOf, indexes, amount, ask, lowest, drawExtra, echo,
  announceCommon, checkCommon, playCommon, defaultCommon, offers, helicopter, trumpExchange,
  tricks, splitByTricks, entry };
