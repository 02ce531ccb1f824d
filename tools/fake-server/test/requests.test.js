'use strict';

// The calls and events that no control of the client starts today, on a loopback server.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServer, Player } = require('./player');
const { httpRequest } = require('./client');

async function withServer(fn) {
  const log = path.join(os.tmpdir(), `fake-requests-${process.pid}-${Date.now()}.log`);
  const srv = await startServer(['--scenario', 'pace=fast', '--log', log]);
  try {
    await fn(srv.port, () => fs.readFileSync(log, 'utf8').trim().split('\n').map((l) => JSON.parse(l)));
  } finally {
    srv.stop();
    fs.rmSync(log, { force: true });
  }
}
async function player(port, uid) {
  const p = new Player(port, uid, 'vomp');
  await p.open();
  for (const name of ['friends_online', 'invite_game', 'invite_discarded']) {
    p.socket.on(name, (a) => p.events.push({ name, a }));
  }
  return p;
}

test('tournaments: the list, one by id, registration once and its refusals', () => withServer(async (port, log) => {
  const p = await player(port, 4001);
  const all = await p.call('TournirsService/getAll', {});
  assert.deepStrictEqual(all.tournirs.map((t) => t.tid), [1, 2]);
  assert.deepStrictEqual((await p.call('TournirsService/getById', { tid: 2 })).tournirs.map((t) => t.tid), [2]);
  const ok = await p.call('TournirsService/ConnectTo', { tid: 1 });
  assert.strictEqual(ok.status, 1);
  assert.strictEqual(ok.balance, 9000);
  assert.strictEqual(ok.tdata.registered, 1);
  assert.match((await p.call('TournirsService/ConnectTo', { tid: 1 })).errortext, /участвуете/);
  assert.match((await p.call('TournirsService/ConnectTo', { tid: 2 })).errortext, /Недостаточно/);
  assert.ok(log().some((e) => e.kind === 'request' && e.target === 'TournirsService/ConnectTo' && e.uid === '4001'));
  p.socket.close();
}));

test('wheel, gifts, goods and private status change the balance the same way every run', () => withServer(async (port) => {
  const p = await player(port, 4002);
  const spins = [];
  for (let i = 0; i < 4; i++) spins.push(await p.call('CommonService/getFortunaWheelResult', {}));
  assert.deepStrictEqual(spins.map((s) => s.status), [1, 1, 1, 0]);
  const afterWheel = spins[2].balance;
  assert.strictEqual(afterWheel, 10000 + spins.slice(0, 3).reduce((n, s) => n + s.prize, 0));
  const gift = await p.call('CommonService/sendGiftTo', { giftid: 2, toid: '700001' });
  assert.deepStrictEqual([gift.result, gift.balance], [1, afterWheel - 500]);
  assert.deepStrictEqual(await p.call('CommonService/sendGiftTo', { giftid: 9, toid: '700001' }), { result: 0 });
  assert.deepStrictEqual(await p.call('ShopService/BuyItem', { itemid: 1, count: 0 }), { status: 0 });
  const bought = await p.call('ShopService/BuyItem', { itemid: 1, count: 2 });
  assert.deepStrictEqual([bought.status, bought.goods], [1, { 1: 2 }]);
  const back = await p.call('ShopService/ExchangeItem', { itemid: 1, count: 2 });
  assert.deepStrictEqual([back.status, back.balance, back.goods], [1, bought.balance + 400, {}]);
  assert.deepStrictEqual(await p.call('ShopService/ExchangeItem', { itemid: 1, count: 1 }), { status: 0 });
  assert.deepStrictEqual(await p.call('CommonService/BuyPrivateByStack', { item: 2 }), { error: 11 });
  const vip = await p.call('CommonService/BuyPrivateByStack', { item: 1, game_id: 1001 });
  assert.deepStrictEqual([vip.status, vip.vid], [1, 1009]);
  assert.deepStrictEqual(await p.call('CommonService/BuyPrivateByStack', { item: 1 }), { error: 12 });
  const tables = await p.call('CommonService/GetVipTables', { type: 4, fin: [] });
  assert.ok(tables.tables.length > 0 && tables.tables.every((t) => t.private));
  assert.strictEqual(await p.call('CommonService/SetVipTableType', { type: 2 }), true);
  const refused = await p.call('GamesService/connectToPrivatGame', { game_id: 1001 });
  assert.strictEqual(refused.error, 6);
  p.socket.close();
}));

test('rates carry the levels beside the scores and the tournament winners', () => withServer(async (port) => {
  const p = await player(port, 4003);
  const r = await p.call('RateService/GetRates', {});
  assert.strictEqual(r.money_rate.length, r.money_rate_levels.length);
  assert.ok(r.money_rate.every((m, i) => m.uid === r.money_rate_levels[i].uid));
  assert.strictEqual(r.tournirs.length, 2);
  assert.strictEqual(r.tournirs[0]['2'][0].uid, r.tournirs[1]['2'][0].uid);
  assert.deepStrictEqual(await p.call('RateService/GetRates', {}), r);
  p.socket.close();
}));

test('friends: matching, online friends, invitations and their refusal, the control push', () => withServer(async (port, log) => {
  const a = await player(port, 4004);
  const b = await player(port, 4005);
  const found = await a.call('CommonService/getFriendsInGame', { friends: ['700001', '4005', '999999'], network: 'guest' });
  assert.deepStrictEqual(found.map((f) => f.network_idenity), ['guest:700001', 'guest:4005']);
  assert.strictEqual(found[0].online2, 1);
  assert.ok(found[0].ingame > 1000);
  a.socket.emit('getOnlineFriends', { fids: ['700001', '4005', '999999'] });
  await a.waitFor(() => a.events.find((e) => e.name === 'friends_online'));
  assert.deepStrictEqual(a.events.find((e) => e.name === 'friends_online').a.map((f) => f.gid), ['700001', '4005']);
  a.socket.emit('inviteFriendToGame', { game_id: 1009, invite: '4005' });
  await b.waitFor(() => b.events.find((e) => e.name === 'invite_game'));
  assert.deepStrictEqual(b.events.find((e) => e.name === 'invite_game').a, { uid: '4004', name: 'Player 4004', game_id: 1009 });
  b.socket.emit('discard_invite', { uid: '4004' });
  await a.waitFor(() => a.events.find((e) => e.name === 'invite_discarded'));
  const pushed = JSON.parse((await httpRequest(port, 'GET', '/control/push?uid=4004&event=invite_game&data=%7B%22uid%22%3A1%7D')).body);
  assert.strictEqual(pushed.pushed, 1);
  await a.waitFor(() => a.events.find((e) => e.name === 'invite_game'));
  const refused = JSON.parse((await httpRequest(port, 'GET', '/control/push?uid=4004&event=public_message')).body);
  assert.strictEqual(refused.pushed, 0);
  assert.deepStrictEqual(log().filter((e) => e.kind === 'friends').map((e) => e.event),
    ['getOnlineFriends', 'inviteFriendToGame', 'discard_invite', 'push invite_game']);
  a.socket.close();
  b.socket.close();
}));
