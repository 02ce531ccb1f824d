'use strict';

// What the server does to a table beyond the hand itself: the close, open and entry votes, and
// the scenario flags' orders (table change, EXIT_LOBBY, blockscreen, failping, drops in trick
// play, system messages, payments, stalled stepper). `hub` lends the seats and the record paths.
function createOrders(hub) {
  const { log, flags, lobby, engines, player, deliverTo, leave, drop, socketOf, seatedUsers, stepDelay } = hub;

  // Close and open votes. A yes that starts a vote shows at the voter's seat and asks the other
  // players (private {r: 1} / {ru: 1}); the bots vote yes a second later and the table's new
  // state follows ({l}). A vote on a question the server put (lock-vote) decides it.
  function lockVote(args, unlock) {
    const p = player(args.uid);
    const e = p.gameId !== null ? engines.get(Number(p.gameId)) : null;
    const vote = Number(args.vote) === 1 ? 1 : 0;
    log(unlock ? 'unlock vote' : 'lock vote', { uid: p.uid, game_id: args.game_id, vote });
    if (!e) return true;
    const key = unlock ? 'vu' : 'v';
    if (e.vote && e.vote.unlock === unlock) {
      // An answer to a question this player was asked.
      e.vote = null;
      e.emit({ public: { tableLock: { [key]: vote, u: p.uid, f: vote ? 1 : 0 } } });
      setTimeout(() => settleLock(e, unlock, vote === 1), 500);
      return true;
    }
    if (!vote) return true;
    const others = {};
    for (const h of e.humans()) if (String(h.user.uid) !== p.uid) others[String(h.user.uid)] = { tableLock: { [unlock ? 'ru' : 'r']: 1, u: p.uid } };
    e.emit({ public: { tableLock: { [key]: 1, u: p.uid, f: 1 } }, post: others });
    setTimeout(() => {
      for (const b of e.players.filter((x) => x.bot)) {
        e.emit({ public: { tableLock: { [key]: 1, u: String(b.user.uid), f: 0 } } });
      }
      settleLock(e, unlock, true);
    }, 1000);
    return true;
  }

  function settleLock(e, unlock, yes) {
    if (yes) e.locked = !unlock;
    const def = lobby.tables.get(e.id);
    if (def) def.islocked = e.locked ? 1 : 0;
    e.emit({ public: { tableLock: { l: e.locked ? 1 : 0 } } });
  }

  // A bot asks the players to close the table (lock-vote), or an outsider asks to join it
  // (entry-request); the players' votes decide.
  function askTable(e, what) {
    const bot = e.players.find((x) => x.bot);
    const post = {};
    if (what === 'lock' && bot) {
      e.vote = { unlock: false, from: String(bot.user.uid) };
      for (const h of e.humans()) post[String(h.user.uid)] = { tableLock: { r: 1, u: String(bot.user.uid) } };
      e.emit({ public: { tableLock: { v: 1, u: String(bot.user.uid), f: 1 } }, post });
    }
    if (what === 'entry') {
      const out = lobby.newBot();
      e.entry = { outsider: out, votes: new Map() };
      const u = { uid: out.uid, name: out.name, avatar_url: '', level: out.level, balance: out.balance };
      for (const h of e.humans()) post[String(h.user.uid)] = { tableLock: { r2: 1, u } };
      e.emit({ post });
    }
  }

  function entryVote(args) {
    const p = player(args.uid);
    const e = p.gameId !== null ? engines.get(Number(p.gameId)) : null;
    const vote = Number(args.vote) === 1 ? 1 : 0;
    log('entry vote', { uid: p.uid, game_id: args.game_id, vuid: args.vuid, vote });
    if (!e || !e.entry || String(e.entry.outsider.uid) !== String(args.vuid)) return true;
    e.entry.votes.set(p.uid, vote);
    e.emit({ public: { tableLock: { vv: vote, u: p.uid } } });
    const humans = e.humans().map((h) => String(h.user.uid));
    if (humans.every((h) => e.entry.votes.has(h))) {
      const yes = humans.every((h) => e.entry.votes.get(h) === 1);
      const out = e.entry.outsider;
      e.entry = null;
      if (yes) e.sit(out, true);
    }
    return true;
  }



  function once(p, name) {
    if (p.scenarioDone.has(name)) return false;
    p.scenarioDone.add(name);
    return true;
  }

  function hooks() {
    return {
      onPhase(e, phase) {
        if (phase === 'first' && e.handNo === 1) {
          if (flags.has('lock-vote')) setTimeout(() => askTable(e, 'lock'), 200);
          if (flags.has('entry-request')) setTimeout(() => askTable(e, 'entry'), 200);
        }
        if (phase !== 'tricks') return;
        for (const seatP of e.humans()) {
          const p = player(seatP.user.uid);
          if (flags.has('blockscreen') && once(p, 'blockscreen')) {
            setTimeout(() => {
              deliverTo(p.uid, [{ blockscreen: 1 }, { system_message: 'after the block' }]);
              leave(p.uid, 'blockscreen');
            }, 300);
          }
          if (flags.has('failping') && once(p, 'failping')) {
            setTimeout(() => deliverTo(p.uid, [{ type: 'failping' }, { system_message: 'after the failping' }]), 300);
          }
          if (flags.has('drop-mid-hand') && once(p, 'drop-mid-hand')) {
            setTimeout(() => drop(p.uid, 'mid-hand'), flags.num('drop-mid-hand', 300));
          }
        }
      },
      onResult(e, result) {
        for (const seatP of e.humans()) {
          const p = player(seatP.user.uid);
          const mine = result.balances[p.uid];
          if (mine) p.lastResult = { plus: mine.plus, minus: mine.minus, winscount: mine.winscount };
          if (flags.has('system-message') && once(p, 'system-message')) {
            const v = flags.get('system-message');
            setTimeout(() => deliverTo(p.uid, [{ system_message: v === true ? 'lconnectionfail' : String(v) }]), 300);
          }
          if (flags.has('payment') && once(p, 'payment')) {
            setTimeout(() => {
              const u = lobby.user(p.uid);
              u.balance += 1000;
              deliverTo(p.uid, [{ payment: 1, category: 'chips', balance: u.balance, level: u.level || 1,
                pcount: u.pcount || 0 }]);
            }, 300);
          }
          if (flags.has('change-table') && once(p, 'change-table')) {
            setTimeout(() => changeTable(p.uid, e), 500);
          } else if (flags.has('exit-lobby') && once(p, 'exit-lobby')) {
            setTimeout(() => {
              const v = flags.get('exit-lobby') === true ? 'NO_MONEY' : String(flags.get('exit-lobby'));
              const rec = { EXIT_LOBBY: v };
              if (v === 'NO_MONEY') {
                lobby.user(p.uid).balance = 0;
                rec.balance = 0;
              }
              deliverTo(p.uid, [rec]);
              leave(p.uid, 'EXIT_LOBBY');
            }, 500);
          }
        }
      },
      onExit(e, uid) {
        for (const h of e.humans()) {
          const s = socketOf(player(h.user.uid));
          if (s) s.emit('gamer_exit_event', [String(uid)]);
        }
      },
      onStop(e, uid) {
        deliverTo(uid, [{ EXIT_LOBBY: 'STOP' }]);
        leave(uid, 'continue_step 0');
      },
      onCannotPay(e, uid) {
        deliverTo(uid, [{ EXIT_LOBBY: 'NO_MONEY_ADD_STAVKA' }]);
        leave(uid, 'balance below the stake');
      },
      onStall(e, uid) {
        setTimeout(() => {
          if (e.stalled !== uid) return;
          for (const h of e.humans()) {
            const s = socketOf(player(h.user.uid));
            if (s) s.emit('auto_update', { game_id: e.id });
          }
        }, flags.num('stall-bot', (stepDelay() + 13) * 1000));
      },
    };
  }

  // The server moves a player to another table of the same game.
  function changeTable(uid, from) {
    const def0 = lobby.tables.get(from.id);
    const candidates = [...lobby.tables.values()].filter((d) => d.game === def0.game && d.gameId !== from.id
      && !d.islocked && !d.private && d.minbalance <= lobby.user(uid).balance
      && seatedUsers(d).length < d.tcount);
    const def = candidates[0] || lobby.addTable(def0.game, def0.stavka, def0.tcount);
    // change-table=stall: the move is announced and never completed, as a server that lost the
    // new table on the way would do.
    if (flags.get('change-table') === 'stall') player(uid).unanswered = def.gameId;
    else player(uid).reserved = def.gameId;
    log('change table', { uid: String(uid), from: from.id, to: def.gameId });
    from.emit({ public: { changetable: def.gameId, users: [String(uid)] } });
    leave(uid, 'changetable');
  }

  return { hooks, lockVote, entryVote, changeTable };
}

module.exports = { createOrders };
