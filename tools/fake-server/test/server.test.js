'use strict';

// The whole server on a loopback port, driven by scripted clients.
const test = require('node:test');
const assert = require('node:assert');
const { startServer, Player } = require('./player');
const { httpRequest, connectSocket } = require('./client');

const FAST = 'pace=fast,bot-delay=5,deal-delay=10,gather-delay=5,result-delay=10,next-hand-delay=10';

async function withServer(flags, fn) {
  const srv = await startServer(['--scenario', flags]);
  try {
    await fn(srv.port);
  } finally {
    srv.stop();
  }
}
async function player(port, uid, game) {
  const p = new Player(port, uid, game);
  await p.open();
  return p;
}
const control = async (port, what, uid) => JSON.parse((await httpRequest(port, 'GET', `/control/${what}?uid=${uid}`)).body);

test('lobby: first variables, tables of both games, filters, cabinet and live data', () => withServer(FAST, async (port) => {
  const p = await player(port, 3001, 'vomp');
  const fv = await p.call('CommonService/GetFirstVars', { game_id: 0, did: 'd', lang: 'ru', fcmtoken: '', platform: 'IOS',
    type: -1, count_type: -1, full: false, empty: true, private: true });
  for (const k of ['config', 'tablesConfig', 'tableTypes', 'tables', 'user', 'wheelmatrix']) assert.ok(k in fv, k);
  assert.ok(fv.config.shopServiceURL);
  assert.deepStrictEqual([...new Set(fv.tables.map((t) => t.tcount))].sort(), [4, 5, 6]);
  assert.ok(fv.tables.every((t) => t.gamersCount < t.tcount), 'full:false leaves out full tables');
  assert.ok(fv.tables.some((t) => t.islocked === 1));
  assert.ok(fv.tables.some((t) => t.gamersCount === 0));
  const t0 = fv.tables.find((t) => t.gamersCount > 0);
  for (const k of ['gameId', 'stavka', 'bank', 'tcount', 'gamersCount', 'minbalance', 'islocked', 'gamers', 'balances',
    'names', 'avatars', 'levels', 'idents']) assert.ok(k in t0, k);
  assert.strictEqual(Object.keys(t0.names).length, t0.gamers.length);
  const all = await p.call('CommonService/GetTables', { type: -1, count_type: -1, full: true, empty: true, private: true });
  assert.ok(all.tables.some((t) => t.gamersCount === t.tcount), 'full:true shows full tables');
  assert.ok(all.tableTypes.length > 0);
  const six = await p.call('CommonService/GetTables', { type: '6', count_type: -1, full: true, empty: true, private: false });
  assert.ok(six.tables.length > 0 && six.tables.every((t) => t.tcount === 6 && !t.private));
  const k = new Player(port, 3001, 'kesta');
  const kt = await k.call('CommonService/GetTables', { type: -1, count_type: -1, full: true, empty: true, private: true });
  assert.ok(kt.tables.every((t) => t.gameId >= 2001) && all.tables.every((t) => t.gameId < 2001));
  const cab = await p.call('CommonService/GetCabinetData', {});
  assert.strictEqual(cab.balance, 10000);
  assert.strictEqual(await p.call('CommonService/SetNickname', { nickname: 'Neo' }), true);
  assert.strictEqual((await p.call('CommonService/GetCabinetData', {})).first_name, 'Neo');
  p.socket.emit('sendTablesInfo', { games: [1001, 1003, 99999] });
  await p.waitFor(() => p.events.find((e) => e.name === 'tables_data'));
  const live = p.events.find((e) => e.name === 'tables_data').a;
  assert.deepStrictEqual(Object.keys(live).sort(), ['1001', '1003']);
  assert.ok(live['1003'].gamers && 'bank' in live['1003']);
  // The channel does not echo what the client sends.
  p.socket.emit('public_message', { x: 1 });
  await new Promise((r) => setTimeout(r, 200));
  assert.strictEqual(p.records.length, 0);
  p.close();
}));

for (const [game, table] of [['vomp', 1001], ['kesta', 2004]]) {
  test(`${game}: a client plays whole hands against the bots, every move legal`, () => withServer(FAST, async (port) => {
    const p = await player(port, game === 'vomp' ? 3101 : 3102, game);
    const ans = await p.join(table);
    assert.strictEqual(ans.status, 1);
    assert.ok(ans.stepDelay > 0 && ans.gcount >= 4);
    assert.strictEqual(p.setup.status, 0);
    assert.ok(p.setup.gamers.gamers.includes(p.uid));
    await p.waitFor(() => p.hands >= 4, 40000);
    const moves = await control(port, 'moves', p.uid);
    assert.ok(moves.length >= 8);
    assert.deepStrictEqual(moves.filter((m) => !m.legal), []);
    assert.strictEqual(moves.length, p.sent.length);
    // Sequence numbers only grow, and public and private records of one step share theirs.
    const seqs = p.records.map((r) => r.r.sequence);
    assert.ok(seqs.every((s, i) => i === 0 || s >= seqs[i - 1]));
    p.close();
  }));
}

test('refusals: full, locked (with the entry vote), private, balance, level', () => withServer(FAST, async (port) => {
  const p = await player(port, 3201, 'vomp');
  assert.deepStrictEqual(await p.call('GamesService/connectToGame', { game_id: 1003 }),
    { status: 0, error: 7, errorstr: 'За столом нет свободных мест' });
  assert.strictEqual((await p.call('GamesService/connectToGame', { game_id: 1009 })).error, 10);
  const five = await p.call('GamesService/connectToGame', { game_id: 1008 });
  assert.strictEqual(five.error, 5);
  assert.strictEqual(five.minbalance, 1000000);
  const three = await p.call('GamesService/connectToGame', { game_id: 1010 });
  assert.strictEqual(three.error, 3);
  assert.strictEqual(three.minlevel, 10);
  assert.strictEqual((await p.call('GamesService/connectToGame', { game_id: 1005 })).error, 12);
  await p.waitFor(() => p.records.find((r) => r.r.tableLock && r.r.tableLock.res !== undefined), 15000);
  const res = p.records.find((r) => r.r.tableLock).r.tableLock;
  assert.deepStrictEqual(res, { res: 1, id: '1005' });
  assert.strictEqual((await p.join(1005)).status, 1);
  p.close();
}));

for (const [flag, want] of [['refuse=3', { error: 3, minlevel: 5 }], ['refuse=5', { error: 5, minbalance: 1000000 }],
  ['refuse=10', { error: 10 }], ['refuse=errorstr', { error: 20, errorstr: 'Стол временно недоступен' }]]) {
  test(`scenario ${flag} refuses both kinds of seat request`, () => withServer(`${FAST},${flag}`, async (port) => {
    const p = new Player(port, 3301, 'vomp');
    for (const a of [await p.call('GamesService/connectToGame', { game_id: 1001 }),
      await p.call('GamesService/quickConnectToGame', { type: 0 })]) {
      assert.deepStrictEqual(a, Object.assign({ status: 0 }, want));
    }
  }));
}

test('quick play gives a table of the stake asked for', () => withServer(FAST, async (port) => {
  const p = await player(port, 3401, 'kesta');
  const a = await p.join(undefined);
  assert.strictEqual(a.status, 1);
  assert.ok(a.game_id >= 2001);
  await p.waitFor(() => p.hands >= 1);
  p.close();
}));

test('an illegal move is refused and the question comes again under a new number', () => withServer(FAST, async (port) => {
  const p = await player(port, 3501, 'vomp');
  p.policy.paused = true;
  await p.join(1001);
  await p.waitFor(() => p.records.some((r) => r.kind === 'public' && r.r.nextStepper === p.uid && r.r.step === 'first_answer'), 40000);
  const asked = p.records.filter((r) => r.r.step === 'first_answer' && r.r.nextStepper === p.uid).length;
  const seqBefore = p.lastSeq;
  const a = await p.move({ action: 'gamer_step', selected: [0] });
  assert.strictEqual(a.status, 0);
  assert.ok(a.error);
  await p.waitFor(() => p.records.filter((r) => r.r.step === 'first_answer' && r.r.nextStepper === p.uid).length > asked);
  assert.ok(p.lastSeq > seqBefore);
  assert.strictEqual((await p.move({ action: 'vomp' })).status, 1);
  const other = await p.call('GamesService/gamerAction', { game_id: 1002, action: 'fold' });
  assert.deepStrictEqual(other, { status: 0, error: 'not at this table' });
  const moves = await control(port, 'moves', p.uid);
  assert.deepStrictEqual(moves.map((m) => m.legal), [false, true, false]);
  p.close();
}));

test('resync after a dropped channel: the same sequence, then a newer one', () => withServer(`${FAST},bot-delay=150`, async (port) => {
  const p = await player(port, 3601, 'vomp');
  await p.join(1001);
  await p.waitFor(() => p.hands >= 1 && p.records.length > 5);
  // Same sequence: nothing was missed.
  const dropped = await control(port, 'drop', p.uid);
  assert.strictEqual(dropped.dropped, 1);
  const seen = p.lastSeq;
  p.policy.paused = true;
  await p.open();
  p.socket.emit('connectToGame', { uid: p.uid, game_id: 1001, invite: '', reconnect: 1 });
  await p.waitFor(() => p.events.filter((e) => e.name === 'success_connect').length >= 2);
  const same = await p.call('GamesService/checkLastAction2', { game_id: 1001, sequence: p.lastSeq });
  assert.ok(same.sequence >= seen);
  assert.ok(same.s[String(same.sequence)], 's holds the last sequence');
  assert.strictEqual(same.data.status, 1);
  assert.ok(Array.isArray(same.data.gamers.myCards));
  // Newer sequence: the table went on while the channel was down.
  await control(port, 'drop', p.uid);
  const before = p.lastSeq;
  await new Promise((r) => setTimeout(r, 700));
  const server = await control(port, 'state', p.uid);
  await p.open();
  p.socket.emit('connectToGame', { uid: p.uid, game_id: 1001, invite: '', reconnect: 1 });
  const newer = await p.call('GamesService/checkLastAction2', { game_id: 1001, sequence: before });
  assert.ok(newer.sequence >= server.lastSeq && newer.sequence >= before);
  assert.ok(newer.s[String(newer.sequence)]);
  p.close();
}));

test('web services: nickname form and avatar upload', () => withServer(FAST, async (port) => {
  const nick = await httpRequest(port, 'POST', '/avatarupload/setnickname?time=1', 'nickname=Trinity&uid=3701&sig=x',
    { 'Content-Type': 'application/x-www-form-urlencoded' });
  assert.deepStrictEqual(JSON.parse(nick.body), { nickname: 'Trinity' });
  const bySid = await httpRequest(port, 'POST', '/avatarupload/setnickname?time=3', 'nickname=Morpheus&sid=s3702&key=k',
    { 'Content-Type': 'application/x-www-form-urlencoded' });
  assert.deepStrictEqual(JSON.parse(bySid.body), { nickname: 'Morpheus' });
  assert.strictEqual((await new Player(port, 3702, 'vomp').call('CommonService/GetCabinetData', {})).first_name, 'Morpheus');
  const bad = await httpRequest(port, 'POST', '/avatarupload/setnickname', 'nickname=x',
    { 'Content-Type': 'application/x-www-form-urlencoded' });
  assert.ok(JSON.parse(bad.body).error);
  const b = 'XyZ123';
  const body = Buffer.concat([Buffer.from(`--${b}\r\nContent-Disposition: form-data; name="uid"\r\n\r\n3701\r\n`
    + `--${b}\r\nContent-Disposition: form-data; name="Filedata"; filename="avatar.jpg"\r\nContent-Type: image/jpeg\r\n\r\n`),
  Buffer.from([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3]), Buffer.from(`\r\n--${b}--\r\n`)]);
  const av = JSON.parse((await httpRequest(port, 'POST', '/avatarupload/setavatar?time=2', body,
    { 'Content-Type': `multipart/form-data; boundary=${b}` })).body);
  assert.strictEqual(av.status, 1);
  const pic = await httpRequest(port, 'GET', new URL(av.avatar_url).pathname);
  assert.strictEqual(pic.status, 200);
  const p = new Player(port, 3701, 'vomp');
  const cab = await p.call('CommonService/GetCabinetData', {});
  assert.strictEqual(cab.first_name, 'Trinity');
  assert.strictEqual(cab.avatar_url, av.avatar_url);
}));

test('a wrong uid proof is refused at the handshake', () => withServer(FAST, async (port) => {
  const s = connectSocket(port, 'x');
  s.io.opts.query.uid_hash = 'bad';
  const s2 = require('socket.io-client')(`http://127.0.0.1:${port}`, { transports: ['websocket'], reconnection: false,
    forceNew: true, query: { a: 1, uid: '5', uid_hash: 'bad' } });
  const err = await new Promise((resolve) => { s2.on('connect_error', () => resolve(true)); s2.on('connect', () => resolve(false)); });
  assert.strictEqual(err, true);
  s.close();
  s2.close();
}));

test('control drop with hold: the table moves on and the resync has a newer sequence', () => withServer(FAST, async (port) => {
  const p = await player(port, 3801, 'vomp');
  await p.join(1001);
  await p.waitFor(() => p.hands >= 1 && p.records.length > 3);
  const seen = p.lastSeq;
  assert.strictEqual((await control(port, 'drop', `${p.uid}&hold=600`)).dropped, 1);
  await new Promise((r) => setTimeout(r, 100));
  const refused = new Player(port, p.uid, 'vomp');
  await assert.rejects(refused.open());
  await new Promise((r) => setTimeout(r, 700));
  await p.open();
  p.socket.emit('connectToGame', { uid: p.uid, game_id: 1001, invite: '', reconnect: 1 });
  const r = await p.call('GamesService/checkLastAction2', { game_id: 1001, sequence: seen });
  assert.ok(r.sequence > seen, `${r.sequence} > ${seen}`);
  assert.strictEqual(r.data.status, 1);
  p.close();
}));

test('two clients at one table see the same public records and each only his own hand', () => withServer(FAST, async (port) => {
  const a = await player(port, 3901, 'vomp');
  const b = await player(port, 3902, 'vomp');
  await a.join(1001);
  await b.join(1001);
  await a.waitFor(() => a.hands >= 3 && b.hands >= 2, 40000);
  const pubs = (p) => new Map(p.records.filter((r) => r.kind === 'public').map((r) => [r.r.sequence, JSON.stringify(r.r)]));
  const pa = pubs(a);
  const pb = pubs(b);
  let shared = 0;
  for (const [n, rec] of pb) if (pa.has(n)) { assert.strictEqual(pa.get(n), rec); shared++; }
  assert.ok(shared > 10);
  const handsOf = (p) => p.records.filter((r) => r.kind === 'private' && r.r.cards).map((r) => r.r.sequence);
  assert.ok(handsOf(a).length && handsOf(b).length);
  const ng = a.records.find((r) => r.r.new_game && r.r.gamers.includes(b.uid));
  assert.ok(ng, 'both play in one hand');
  for (const p of [a, b]) assert.deepStrictEqual((await control(port, 'moves', p.uid)).filter((m) => !m.legal), []);
  a.close();
  b.close();
}));

// A player who leaves in the middle of a hand plays on automatically until it ends, but the lobby
// no longer counts him at that table: not in its list, not in the live data of either road.
test('a player who leaves a table mid-hand is gone from its lobby entry at once', () => withServer('pace=fast,bot-delay=1500,deal-delay=10', async (port) => {
  const p = await player(port, 3951, 'vomp');
  await p.join(1001);
  p.policy.paused = true;
  await p.waitFor(() => p.records.some((r) => r.r.new_game && r.r.gamers.includes(p.uid)), 20000);
  const listed = async () => {
    const all = await p.call('CommonService/GetTables', { type: -1, count_type: -1, full: true, empty: true, private: true });
    const entry = all.tables.find((t) => t.gameId === 1001);
    const before = p.events.length;
    p.socket.emit('sendTablesInfo', { games: [1001] });
    await p.waitFor(() => p.events.slice(before).some((e) => e.name === 'tables_data'));
    const socketLive = p.events.slice(before).find((e) => e.name === 'tables_data').a['1001'];
    const amfLive = (await p.call('CommonService/RefreshTablesUsers', { ids: [1001] }))['1001'];
    return { list: entry.gamers.includes(p.uid) && entry.gamersCount === entry.gamers.length,
      listCount: entry.gamersCount, socket: p.uid in socketLive.gamers, amf: p.uid in amfLive.gamers };
  };
  const seated = await listed();
  assert.deepStrictEqual([seated.list, seated.socket, seated.amf], [true, true, true]);
  // As the client leaves: the automatic move with the exit flag, then "game_exit" on the channel.
  await p.move({ action: 'auto', exit: 1 });
  p.socket.emit('game_exit', { game_id: 1001 });
  await new Promise((r) => setTimeout(r, 100));
  const hand = p.records.filter((r) => r.r.show_winers).length;
  const left = await listed();
  assert.strictEqual(p.records.filter((r) => r.r.show_winers).length, hand, 'the hand is still on');
  assert.deepStrictEqual([left.list, left.socket, left.amf], [false, false, false]);
  assert.strictEqual(left.listCount, seated.listCount - 1);
  p.close();
}));

test('web pages bring their own colours and the page addresses carry a query', () => withServer(FAST, async (port) => {
  const list = JSON.parse((await httpRequest(port, 'GET', '/getserversdata/')).body);
  for (const key of ['cashloginurl', 'cashprofileurl', 'cashaddmoneyprofileurl']) {
    // The client appends "&hl=" and its language: the address must already have its "?".
    const url = new URL(`${list.config.login[key]}&hl=en`);
    assert.strictEqual(url.searchParams.get('hl'), 'en', key);
    assert.ok(!url.pathname.includes('&'), key);
  }
  for (const path of ['/pellix/login?app=vomp&hl=en', '/mobile/help?l=en&g=vomp', '/pellix/help']) {
    const res = await httpRequest(port, 'GET', path);
    assert.strictEqual(res.status, 200, path);
    const style = /<style>([^<]*)<\/style>/.exec(res.body);
    assert.ok(style, path);
    assert.match(style[1], /html\{background:#[0-9a-f]{6};color:#[0-9a-f]{6}\}/, path);
  }
}));
