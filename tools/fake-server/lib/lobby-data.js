'use strict';

// The lobby: users, the tables of both games (4, 5 and 6 seats; empty, part-filled, full, locked,
// private, with a high minimum balance or level), the table kinds and the first variables.
const BOT_NAMES = ['Ann', 'Bob', 'Cid', 'Dan', 'Eva', 'Fox', 'Gus', 'Ivy', 'Kai', 'Lea', 'Max',
  'Ned', 'Oli', 'Pam', 'Rex', 'Sam', 'Tom', 'Uma', 'Val', 'Wes', 'Zoe'];

// One lobby per game; ids 1001.. for Vomp and 2001.. for Kesta.
const TABLE_PLAN = [
  { tcount: 4, stavka: 100, bots: 2 },
  { tcount: 4, stavka: 100, bots: 0 },
  { tcount: 4, stavka: 500, bots: 4 },                      // full
  { tcount: 5, stavka: 100, bots: 3 },
  { tcount: 5, stavka: 1000, bots: 1, islocked: 1 },        // locked: the players vote on entry
  { tcount: 5, stavka: 500, bots: 5 },                      // full
  { tcount: 6, stavka: 100, bots: 4 },
  { tcount: 6, stavka: 5000, bots: 2, minbalance: 1000000 }, // balance too low
  { tcount: 6, stavka: 1000, bots: 3, private: 1 },         // private status needed
  { tcount: 4, stavka: 500, bots: 1, minlevel: 10 },        // level too low
  { tcount: 6, stavka: 500, bots: 1 },
];

const STAKES = [100, 500, 1000, 5000];

function createLobby(rng, opts = {}) {
  const startBalance = opts.startBalance === undefined ? 10000 : opts.startBalance;
  const users = new Map();
  const tables = new Map();
  let botSeq = 0;

  function newBot() {
    const n = botSeq++;
    const uid = String(700001 + n);
    const u = { uid, name: BOT_NAMES[n % BOT_NAMES.length] + (n >= BOT_NAMES.length ? String(n) : ''),
      photo: '', balance: 20000 + rng.int(0, 40) * 500, gold: 0, level: rng.int(1, 20), pcount: rng.int(0, 400),
      bot: true };
    users.set(uid, u);
    return u;
  }

  function user(uid) {
    const k = String(uid);
    if (!users.has(k)) {
      users.set(k, { uid: k, name: `Player ${k}`, photo: '', balance: startBalance, gold: 5, level: 1, pcount: 0,
        wins: 0, privatStatus: 0, vid: 0, regdate: '2026-01-01' });
    }
    return users.get(k);
  }

  for (const [game, base] of [['vomp', 1001], ['kesta', 2001]]) {
    TABLE_PLAN.forEach((plan, i) => {
      const id = base + i;
      const def = Object.assign({ gameId: id, game, minbalance: plan.stavka * 10, minlevel: 0, islocked: 0,
        private: 0 }, plan);
      def.botUsers = [];
      for (let b = 0; b < plan.bots; b++) def.botUsers.push(newBot());
      def.bank = plan.bots >= 2 ? plan.stavka * plan.bots : 0;
      tables.set(id, def);
    });
  }

  // Quick play may open a new table of the stake asked for.
  let nextId = { vomp: 1001 + TABLE_PLAN.length, kesta: 2001 + TABLE_PLAN.length };
  function addTable(game, stavka, tcount) {
    const id = nextId[game]++;
    const def = { gameId: id, game, stavka, tcount, bots: 2, minbalance: stavka * 10, minlevel: 0,
      islocked: 0, private: 0, bank: 0, botUsers: [newBot(), newBot()] };
    tables.set(id, def);
    return def;
  }

  return { users, tables, user, newBot, addTable };
}

function avatar(base, uid) {
  const n = Number(String(uid).replace(/\D/g, '').slice(-6)) || 0;
  const rgb = ((n * 2654435761) >>> 8) & 0xffffff;
  return `${base}/image/64/64.png?rgb=${rgb.toString(16).padStart(6, '0')}`;
}

// One TableEntry of the lobby lists; `seated` lists the users at the table now.
function tableEntry(def, seated, base, bank) {
  const gamers = seated.map((u) => String(u.uid));
  const by = (f) => Object.fromEntries(seated.map((u) => [String(u.uid), f(u)]));
  return {
    gameId: def.gameId,
    stavka: def.stavka,
    bank: bank === undefined ? def.bank : bank,
    tcount: def.tcount,
    gamersCount: gamers.length,
    minbalance: def.minbalance,
    islocked: def.islocked,
    private: def.private,
    gamers,
    balances: by((u) => u.balance),
    names: by((u) => u.name),
    avatars: by((u) => (u.bot ? avatar(base, u.uid) : u.photo || '')),
    levels: by((u) => u.level),
    idents: by((u) => `guest:${u.uid}`),
  };
}

const truthyFlag = (v) => !(v === false || v === 0 || v === '0' || v === 'false' || v === '' );
const anyValue = (v) => v === undefined || v === null || String(v) === '-1' || String(v) === '';

// The lobby filter: type = seat count, count_type = stake (-1 any), full, empty, private.
function filterTables(entries, args) {
  const a = args || {};
  return entries.filter((t) => {
    if (!anyValue(a.type) && Number(a.type) !== t.tcount) return false;
    if (!anyValue(a.count_type) && Number(a.count_type) !== t.stavka) return false;
    if (a.full !== undefined && !truthyFlag(a.full) && t.gamersCount >= t.tcount) return false;
    if (a.empty !== undefined && !truthyFlag(a.empty) && t.gamersCount === 0) return false;
    if (a.private !== undefined && !truthyFlag(a.private) && t.private) return false;
    return true;
  });
}

function tableTypes() {
  const out = [];
  let type = 1;
  for (const stavka of STAKES) {
    for (const gcount of [4, 5, 6]) out.push({ type: type++, stavka, gcount, enabled: 1 });
  }
  out.push({ type: type++, stavka: 100000, gcount: 6, enabled: 0 });
  return out;
}

function interfaceConfig(base) {
  return {
    shopServiceURL: `${base}/shop`,
    chat_enabled: 1,
    useBonusForExistFriends: false,
    useFriendsAndRates: false,
    showrateios: 0,
    showrateiandroid: 0,
    csymbol: '',
    useLogo: false,
    useGifts: false,
  };
}

function userRecord(u) {
  return { uid: u.uid, balance: u.balance, gold: u.gold, avatar_url: u.photo || '', first_name: u.name,
    privatStatus: u.privatStatus || 0, vid: u.vid || 0, goods: {}, twins: {} };
}

function cabinetData(u) {
  return { uid: u.uid, first_name: u.name, balance: u.balance, gold: u.gold, level: u.level,
    playcount: u.pcount, moneyrate: 17, playrate: 42, wins: u.wins || 0, avatar_url: u.photo || '',
    regdate: u.regdate || '2026-01-01' };
}

// The rate lists, the level records beside them, and the winners of the last two tournaments
// by place ("1".."3"); only an entry of rank 1 is a win. The same bot took place "2" twice.
function rates(lobby) {
  const bots = [...lobby.users.values()].filter((u) => u.bot).slice(0, 5);
  const level = (u) => ({ uid: u.uid, first_name: u.name, level: u.level, avatar_url: '' });
  const byBalance = [...bots].sort((a, b) => b.balance - a.balance);
  const byGames = [...bots].sort((a, b) => b.pcount - a.pcount);
  const winner = (u, rank) => ({ uid: u.uid, first_name: u.name, rank, avatar_url: '' });
  const [b0, b1, b2, b3] = bots;
  const tournirs = bots.length >= 4 ? [
    { 1: [winner(b0, 1)], 2: [winner(b1, 1), winner(b3, 2)], 3: [winner(b2, 1)] },
    { 1: [winner(b2, 1)], 2: [winner(b1, 1)], 3: [winner(b3, 1)] },
  ] : [];
  return {
    money_rate: byBalance.map((u) => ({ uid: u.uid, score: u.balance })),
    money_rate_levels: byBalance.map(level),
    play_rate: byGames.map((u) => ({ uid: u.uid, score: u.pcount })),
    play_rate_levels: byGames.map(level),
    reach_rate: byBalance.slice(0, 3).map((u) => ({ uid: u.uid, score: u.balance * 2 })),
    reach_rate_levels: byBalance.slice(0, 3).map(level),
    tournirs,
  };
}

module.exports = { createLobby, tableEntry, filterTables, tableTypes, interfaceConfig, userRecord,
  cabinetData, rates, avatar, TABLE_PLAN };
