'use strict';

// The remoting calls that no control of the client starts today: tournaments, the fortune wheel,
// gifts, shop goods, private tables and friends. Answers are deterministic: fixed catalogues, the
// lobby's users and the order of the calls. Every call is logged as kind "request" with the
// caller's uid, the target and its argument.
const lobbyData = require('./lobby-data');

// Tournaments: an entry fee in chips; registration takes it.
const TOURNIRS = [
  { tid: 1, name: 'Ежедневный турнир', fee: 1000, prize: 50000, start: '2026-12-31 18:00', seats: 64 },
  { tid: 2, name: 'Большой турнир', fee: 500000, prize: 5000000, start: '2027-01-07 18:00', seats: 256 },
];
// Gifts cost chips.
const GIFTS = { 1: 100, 2: 500, 3: 2000 };
// Shop goods: bought for chips, exchanged back for chips at `back` each.
const GOODS = { 1: { price: 300, back: 200 }, 2: { price: 1500, back: 1000 } };
// Private status by stack: the item is the price in chips.
const PRIVATE_ITEMS = { 1: 5000, 2: 50000 };
// The fortune wheel's eight sectors; each user's spins walk them in a fixed stride.
const WHEEL = [100, 200, 500, 0, 1000, 300, 2000, 50];
const WHEEL_ATTEMPTS = 3;

function createRequestServices(context) {
  const { lobby, hub, log } = context;

  const tournir = (t, uid) => ({ tid: t.tid, name: t.name, fee: t.fee, prize: t.prize, start: t.start,
    seats: t.seats, players: registered(t.tid).size, registered: registered(t.tid).has(String(uid)) ? 1 : 0 });
  const entrants = new Map();
  const registered = (tid) => {
    if (!entrants.has(tid)) entrants.set(tid, new Set());
    return entrants.get(tid);
  };

  function connectTo(a) {
    const t = TOURNIRS.find((x) => x.tid === Number(a.tid));
    const u = lobby.user(a.uid);
    if (!t) return { status: 0, errortext: 'Турнир не найден' };
    if (registered(t.tid).has(u.uid)) return { status: 0, errortext: 'Вы уже участвуете в этом турнире' };
    if (u.balance < t.fee) return { status: 0, errortext: 'Недостаточно фишек для участия в турнире' };
    u.balance -= t.fee;
    registered(t.tid).add(u.uid);
    return { status: 1, balance: u.balance, tdata: tournir(t, u.uid) };
  }

  function fortuna(a) {
    const u = lobby.user(a.uid);
    u.spins = u.spins || 0;
    if (u.spins >= WHEEL_ATTEMPTS) return { status: 0, error: 'no attempts', fattempts: 0 };
    const sector = (Number(u.uid.replace(/\D/g, '').slice(-3) || 0) + u.spins * 3) % WHEEL.length;
    u.spins += 1;
    u.balance += WHEEL[sector];
    return { status: 1, sector, prize: WHEEL[sector], balance: u.balance, fattempts: WHEEL_ATTEMPTS - u.spins };
  }

  function gift(a) {
    const u = lobby.user(a.uid);
    const price = GIFTS[Number(a.giftid)];
    if (price === undefined || !a.toid || !lobby.users.has(String(a.toid))) return { result: 0 };
    if (u.balance < price) return { error: 1 };
    u.balance -= price;
    const to = lobby.user(a.toid);
    to.gifts = (to.gifts || 0) + 1;
    return { result: 1, balance: u.balance, gold: u.gold };
  }

  const goodsOf = (u) => {
    u.goods = u.goods || {};
    return u.goods;
  };
  const count = (c) => (Number.isInteger(Number(c)) && Number(c) > 0 ? Number(c) : 0);

  function buyItem(a) {
    const u = lobby.user(a.uid);
    const g = GOODS[Number(a.itemid)];
    const n = count(a.count);
    if (!g || !n || u.balance < g.price * n) return { status: 0 };
    u.balance -= g.price * n;
    const goods = goodsOf(u);
    goods[a.itemid] = (goods[a.itemid] || 0) + n;
    return { status: 1, balance: u.balance, goods: Object.assign({}, goods) };
  }

  function exchangeItem(a) {
    const u = lobby.user(a.uid);
    const g = GOODS[Number(a.itemid)];
    const n = count(a.count);
    const goods = goodsOf(u);
    if (!g || !n || (goods[a.itemid] || 0) < n) return { status: 0 };
    goods[a.itemid] -= n;
    if (!goods[a.itemid]) delete goods[a.itemid];
    u.balance += g.back * n;
    return { status: 1, balance: u.balance, goods: Object.assign({}, goods) };
  }

  function buyPrivate(a, game) {
    const u = lobby.user(a.uid);
    if (u.privatStatus) return { error: 12 };
    const price = PRIVATE_ITEMS[Number(a.item)];
    if (price === undefined) return { error: 13 };
    if (u.balance < price) return { error: 11 };
    const table = [...lobby.tables.values()].find((d) => d.game === game && d.private);
    u.balance -= price;
    u.privatStatus = 1;
    u.vid = table ? table.gameId : 0;
    return { status: 1, balance: u.balance, vid: u.vid };
  }

  function connectToPrivate(a) {
    const def = lobby.tables.get(Number(a.game_id));
    if (def && !def.private) return { status: 0, error: 6, errorstr: 'Это не приватный стол' };
    return hub.connectToGame(a);
  }

  // A friend plays here when the lobby knows his uid or his channel is up; bots are always online
// at their table.
  function friendsInGame(a) {
    const network = String(a.network || 'guest');
    const seats = new Map();
    for (const d of lobby.tables.values()) for (const b of d.botUsers) seats.set(b.uid, d.gameId);
    const out = [];
    for (const f of Array.isArray(a.friends) ? a.friends : []) {
      const uid = String(f);
      const p = hub.player(uid);
      const connected = Boolean(p.socket && p.socket.connected);
      if (!lobby.users.has(uid) && !connected) continue;
      const u = lobby.user(uid);
      const online = u.bot || connected;
      const entry = { network_idenity: `${network}:${uid}`, gid: uid, balance: u.balance, level: u.level,
        online2: online ? 1 : 0 };
      const at = u.bot ? seats.get(uid) : p.gameId;
      if (at !== undefined && at !== null) entry.ingame = at;
      out.push(entry);
    }
    return out;
  }

  const handlers = {
    'TournirsService/getAll': (a) => ({ tournirs: TOURNIRS.map((t) => tournir(t, a.uid)) }),
    'TournirsService/getById': (a) => ({
      tournirs: TOURNIRS.filter((t) => t.tid === Number(a.tid)).map((t) => tournir(t, a.uid)) }),
    'TournirsService/ConnectTo': connectTo,
    'GamesService/quickConnectToGameTournir': (a, game) => hub.quickConnect(a, game),
    'GamesService/quickConnectToAutoGame': (a, game) => hub.quickConnect(Object.assign({}, a, { type: 0 }), game),
    'GamesService/connectToPrivatGame': connectToPrivate,
    'GamesService/resetUserEnterRequest': () => true,
    'CommonService/getFortunaWheelResult': fortuna,
    'CommonService/sendGiftTo': gift,
    'CommonService/BuyPrivateByStack': buyPrivate,
    'CommonService/GetVipTables': (a, game, base) => ({
      tables: hub.entries(game, base).filter((t) => t.private), tableTypes: lobbyData.tableTypes() }),
    'CommonService/SetVipTableType': (a) => {
      lobby.user(a.uid).vipType = a.type;
      return true;
    },
    'CommonService/RefreshTablesUsers': (a) => hub.liveData(Array.isArray(a.ids) ? a.ids : []),
    'CommonService/getFriendsInGame': friendsInGame,
    'ShopService/BuyItem': buyItem,
    'ShopService/ExchangeItem': exchangeItem,
  };

  // The answer of `target`, or undefined when it is not one of these calls.
  return function call(target, a, game, base) {
    const h = handlers[target];
    if (!h) return undefined;
    log('request', { uid: String(a.uid), target, arg: a });
    return h(a, game, base);
  };
}

module.exports = { createRequestServices, TOURNIRS, GIFTS, GOODS, PRIVATE_ITEMS, WHEEL };
