'use strict';

// The bots' answers: always legal, a little random (from the table's seeded source).
const { rank, suit } = require('./cards');
const { lowest } = require('./hand-common');

function strength(hand, trump) {
  return hand.reduce((s, c) => s + rank(c) + (suit(c) === trump ? 6 : 0), 0);
}

function choose(e, h, next, p) {
  const rng = e.rng;
  const strong = strength(p.hand, h.trump) >= 44;
  const ti = e.tableInfo();
  const kesta = e.game === 'kesta';
  switch (next.kind) {
    case 'first':
      if (h.starRepeat) return { action: 'fold' };
      if (kesta) return rng.chance(strong ? 0.85 : 0.55) ? { action: 'help', selected: null } : { action: 'fold' };
      return rng.chance(strong ? 0.85 : 0.5) ? { action: 'vomp' } : { action: 'fold' };
    case 'help':
      if (kesta) {
        if (!rng.chance(strong ? 0.9 : 0.6)) return { action: 'fold' };
        return { action: 'help', selected: String(Math.max(Math.floor(ti.startstavka / 2), Math.floor(ti.stavka / 2))) };
      }
      return rng.chance(strong ? 0.8 : 0.45) ? { action: 'help', selected: null } : { action: 'fold' };
    case 'change': {
      if (kesta) {
        const r = rng.next();
        if (h.mayopen && r < 0.5) return { action: 'change', selected: [] };
        if (r < (strong ? 0.85 : 0.6)) {
          const step = ti.startstavka;
          const bet = Math.min(ti.maxbet, ti.stavka + step * rng.int(0, 2));
          return { action: 'help', selected: String(bet) };
        }
        return { action: 'fold' };
      }
      const weak = p.hand.map((c, i) => i).filter((i) => suit(p.hand[i]) !== h.trump && rank(p.hand[i]) < 10);
      return { action: 'change', selected: weak.slice(0, h.deck.length) };
    }
    case 'offer':
      if (rng.chance(0.4)) return { action: next.etype === 2 ? 'shestok' : 'pyatok' };
      return { action: next.etype === 2 ? 'shestok_end' : 'pyatok_end', selected: [] };
    case 'pyatok_discard': return { action: 'pyatok_end', selected: lowest(p.hand, h.trump, 1) };
    case 'shestok_discard': return { action: 'shestok_end', selected: lowest(p.hand, h.trump, 2) };
    case 'vompad': return { action: 'vompad_end', selected: lowest(p.hand, h.trump, 1) };
    case 'helpad': return { action: 'helpad_end', selected: lowest(p.hand, h.trump, 1) };
    case 'vertolet': return rng.chance(0.5) ? { action: 'vertolet' } : { action: 'vertolet_end' };
    case 'vomptuz': return rng.chance(0.8) ? { action: 'vomptuz' } : { action: 'vomptuz_end', selected: [] };
    case 'vomptuz_pick': return { action: 'vomptuz_end', selected: lowest(p.hand, h.trump, 1) };
    case 'play': {
      const ok = e.playableFor(p);
      // Lead or follow with the highest card half the time, else the lowest.
      const sorted = ok.slice().sort((a, b) => rank(p.hand[a]) - rank(p.hand[b]));
      return { action: 'gamer_step', selected: [rng.chance(0.5) ? sorted[sorted.length - 1] : sorted[0]] };
    }
    default:
      return { action: 'auto' };
  }
}

module.exports = { choose };
