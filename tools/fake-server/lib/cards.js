'use strict';

// Cards are [rank, suit] with ranks "6".."14" (ace high) and four suits, as the client shows them.
const SUITS = ['diamonds', 'spades', 'clubs', 'hearts'];
const RANKS = [6, 7, 8, 9, 10, 11, 12, 13, 14];

function newDeck(rng) {
  const deck = [];
  for (const s of SUITS) for (const r of RANKS) deck.push([String(r), s]);
  return rng.shuffle(deck);
}

const rank = (c) => Number(c[0]);
const suit = (c) => c[1];
const same = (a, b) => a[0] === b[0] && a[1] === b[1];

// Indexes of the hand that may be played on the trick so far: follow the led suit, else trump,
// else anything.
function playable(hand, trick, trumpSuit) {
  const all = hand.map((_, i) => i);
  if (trick.length === 0) return all;
  const led = suit(trick[0]);
  const follow = all.filter((i) => suit(hand[i]) === led);
  if (follow.length) return follow;
  const trumps = all.filter((i) => suit(hand[i]) === trumpSuit);
  return trumps.length ? trumps : all;
}

// Position in the trick of the card that takes it.
function trickWinner(trick, trumpSuit) {
  let best = 0;
  for (let i = 1; i < trick.length; i++) {
    const b = trick[best];
    const c = trick[i];
    const beats = suit(c) === suit(b) ? rank(c) > rank(b)
      : suit(c) === trumpSuit;
    if (beats) best = i;
  }
  return best;
}

module.exports = { SUITS, RANKS, newDeck, rank, suit, same, playable, trickWinner };
