'use strict';

// The scenario flags, each against a scripted client.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServer, Player } = require('./player');
const { httpRequest } = require('./client');

const FAST = 'pace=fast,bot-delay=5,deal-delay=10,gather-delay=5,result-delay=10,next-hand-delay=10';

async function withServer(flags, fn) {
  const log = path.join(os.tmpdir(), `fake-server-${process.pid}-${Math.random().toString(36).slice(2)}.log`);
  const srv = await startServer(['--scenario', flags, '--log', log]);
  const readLog = () => fs.readFileSync(log, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  try {
    await fn(srv.port, readLog);
  } finally {
    srv.stop();
    fs.rmSync(log, { force: true });
  }
}
async function seated(port, uid, game, table) {
  const p = new Player(port, uid, game || 'vomp');
  await p.open();
  await p.join(table || 1001);
  return p;
}
const moves = async (port, uid) => JSON.parse((await httpRequest(port, 'GET', `/control/moves?uid=${uid}`)).body);

test('idle-table: no bots, the table waits at idle_step', () => withServer(`${FAST},idle-table`, async (port) => {
  const p = await seated(port, 4001);
  assert.deepStrictEqual(p.setup.gamers.gamers, [p.uid]);
  await p.waitFor(() => p.records.some((r) => r.r.step === 'idle_step'));
  await new Promise((r) => setTimeout(r, 500));
  assert.strictEqual(p.hands, 0);
  const fv = await p.call('CommonService/GetTables', { type: -1, count_type: -1, full: true, empty: true, private: true });
  assert.ok(fv.tables.filter((t) => t.gameId !== 1001).every((t) => t.gamersCount === 0));
  p.close();
}));

test('table-full and table-locked refuse a chosen table', async () => {
  await withServer(`${FAST},table-full`, async (port) => {
    const a = await new Player(port, 4101, 'vomp').call('GamesService/connectToGame', { game_id: 1001 });
    assert.strictEqual(a.error, 7);
    assert.ok(a.errorstr);
  });
  await withServer(`${FAST},table-locked=deny`, async (port) => {
    const p = new Player(port, 4102, 'vomp');
    await p.open();
    assert.strictEqual((await p.call('GamesService/connectToGame', { game_id: 1001 })).error, 12);
    await p.waitFor(() => p.records.some((r) => r.r.tableLock));
    assert.deepStrictEqual(p.records.find((r) => r.r.tableLock).r.tableLock, { res: 0, id: '1001' });
    assert.strictEqual((await p.call('GamesService/connectToGame', { game_id: 1001 })).error, 12);
    p.close();
  });
});

test('change-table: after the first hand the client is moved to another table', () => withServer(`${FAST},change-table`, async (port, readLog) => {
  const p = await seated(port, 4201);
  await p.waitFor(() => p.changed, 40000);
  assert.notStrictEqual(p.changed, 1001);
  await p.waitFor(() => p.events.filter((e) => e.name === 'success_connect').length >= 2);
  const setup = await p.call('GamesService/connectedToGame', { game_id: p.changed });
  assert.strictEqual(setup.status, 0);
  await p.waitFor(() => p.records.some((r) => r.r.new_game && r.r.tblid === String(p.changed)), 40000);
  assert.ok(readLog().some((l) => l.kind === 'change table'));
  p.close();
}));

test('change-table=stall: the move is announced and the new table never answers', () => withServer(`${FAST},change-table=stall`, async (port, readLog) => {
  const p = await seated(port, 4202);
  await p.waitFor(() => p.changed, 40000);
  await p.waitFor(() => readLog().some((l) => l.kind === 'connectToGame unanswered'));
  await new Promise((r) => setTimeout(r, 300));
  assert.strictEqual(p.events.filter((e) => e.name === 'success_connect').length, 1);
  const st = JSON.parse((await httpRequest(port, 'GET', `/control/state?uid=${p.uid}`)).body);
  assert.strictEqual(st.game_id, null);
  p.close();
}));

for (const v of ['NO_MONEY', 'NO_MONEY_ADD', 'NO_MONEY_ADD_STAVKA']) {
  test(`exit-lobby=${v}: the client is put out after the first hand`, () => withServer(`${FAST},exit-lobby=${v}`, async (port) => {
    const p = await seated(port, 4301);
    await p.waitFor(() => p.exitLobby, 40000);
    assert.strictEqual(p.exitLobby, v);
    const st = JSON.parse((await httpRequest(port, 'GET', `/control/state?uid=${p.uid}`)).body);
    assert.strictEqual(st.game_id, null);
    if (v === 'NO_MONEY') assert.strictEqual(st.balance, 0);
    p.close();
  }));
}

test('blockscreen and failping end their private batch', async () => {
  for (const flag of ['blockscreen', 'failping']) {
    await withServer(`${FAST},${flag}`, async (port, readLog) => {
      const p = new Player(port, 4401, 'vomp');
      await p.open();
      const batches = [];
      p.socket.on('private_message', (...recs) => batches.push(recs));
      await p.join(1001);
      await p.waitFor(() => batches.some((b) => b.length === 2), 40000);
      const b = batches.find((x) => x.length === 2);
      assert.ok(flag === 'blockscreen' ? b[0].blockscreen : b[0].type === 'failping');
      assert.ok(b[1].system_message);
      assert.strictEqual(b[0].sequence, b[1].sequence);
      if (flag === 'failping') {
        await p.waitFor(() => readLog().some((l) => l.kind === 'failping' && l.msg === `lfc:1001:${p.uid}`));
      }
      p.close();
    });
  }
});

test('drop-mid-hand closes the channel once in trick play', () => withServer(`${FAST},bot-delay=100`, async () => {})
  .then(() => withServer(`${FAST},drop-mid-hand=50`, async (port, readLog) => {
    const p = await seated(port, 4501);
    let closed = false;
    p.socket.on('disconnect', () => { closed = true; });
    await p.waitFor(() => closed, 40000);
    assert.ok(readLog().some((l) => l.kind === 'forced drop' && l.reason === 'mid-hand'));
  })));

test('drops=N:SEED drops the channel at random moments and the client resyncs every time', () => withServer(`${FAST},drops=5:9`, async (port, readLog) => {
  const p = await seated(port, 4601);
  let drops = 0;
  let finished = false;
  const reopen = () => reconnect().catch((e) => { if (!finished) throw e; });
  const reconnect = async () => {
    if (finished) return;
    drops++;
    await p.open();
    p.socket.on('disconnect', reopen);
    p.socket.emit('connectToGame', { uid: p.uid, game_id: p.gameId, invite: '', reconnect: 1 });
    const r = await p.call('GamesService/checkLastAction2', { game_id: p.gameId, sequence: p.lastSeq });
    // Re-answer the question the drop may have hidden.
    const rec = r.s[String(r.sequence)] || {};
    if (rec.public) p.onRecord('public', rec.public);
    if (rec.private) p.onRecord('private', rec.private);
  };
  p.socket.on('disconnect', reopen);
  await p.waitFor(() => drops >= 5 && p.hands >= 3, 60000);
  finished = true;
  assert.strictEqual(readLog().filter((l) => l.kind === 'forced drop').length, 5);
  p.close();
}));

test('stall-bot: a bot waits for autoUpdateClient2, and auto_update comes', () => withServer(`${FAST},stall-bot=300`, async (port, readLog) => {
  const p = await seated(port, 4701);
  await p.waitFor(() => readLog().some((l) => l.kind === 'stalled stepper'), 40000);
  const suid = readLog().find((l) => l.kind === 'stalled stepper').uid;
  await p.waitFor(() => p.events.some((e) => e.name === 'auto_update'), 15000);
  assert.strictEqual(await p.call('GamesService/autoUpdateClient2', { game_id: 1001, suid }), true);
  await p.waitFor(() => readLog().some((l) => l.kind === 'autoUpdateClient2' && l.moved === true));
  await p.waitFor(() => p.hands >= 2, 40000);
  p.close();
}));

test('stall-call holds one answer while the other calls go through', () => withServer(`${FAST},stall-call=GamesService/autoUpdate:1500`, async (port) => {
  const p = await seated(port, 4801);
  const t0 = Date.now();
  const slow = p.call('GamesService/autoUpdate', { game_id: 1001 }).then(() => Date.now() - t0);
  const fast = await p.call('CommonService/GetCabinetData', {}).then(() => Date.now() - t0);
  assert.ok(fast < 1000);
  assert.ok(await slow >= 1400);
  assert.strictEqual(await p.call('GamesService/autoUpdate', { game_id: 1001 }), true);
  p.close();
}));

test('drop-answer reads a move on a kept-alive connection and closes it without an answer', async () => {
  for (const applied of [true, false]) {
    await withServer(`${FAST},drop-answer${applied ? '' : '=unapplied'}`, async (port, readLog) => {
      const p = await seated(port, applied ? 4851 : 4852);
      await p.waitFor(() => readLog().some((l) => l.kind === 'dropped answer'), 20000);
      await p.waitFor(() => p.errors.length > 0);
      const drop = readLog().find((l) => l.kind === 'dropped answer');
      assert.strictEqual(drop.applied, applied);
      assert.strictEqual(drop.target, 'GamesService/gamerAction');
      // The move that got no answer: the last one the player sent before the error.
      const lost = p.sent[p.answers.length];
      const logged = await moves(port, p.uid);
      if (applied) {
        assert.strictEqual(logged.length, p.sent.length);
      } else {
        assert.strictEqual(logged.length, p.sent.length - 1);
        const st = JSON.parse((await httpRequest(port, 'GET', `/control/state?uid=${p.uid}`)).body);
        assert.strictEqual(String(st.nextStepper), p.uid, 'the table still waits for the lost move');
      }
      assert.ok(lost);
      assert.strictEqual(p.errors.length, 1);
      p.close();
    });
  }
});

test('ad and offers=all reach the AD answers and every offer', () => withServer(`${FAST},ad,offers=all`, async (port) => {
  const p = await seated(port, 4901);
  await p.waitFor(() => p.records.some((r) => r.r.additional_step === 'FIRST_ANSWER_AD'), 40000);
  await p.waitFor(() => p.records.some((r) => (r.r.action || []).includes('vertolet_answer')), 40000);
  await p.waitFor(() => p.hands >= 2, 40000);
  assert.deepStrictEqual((await moves(port, p.uid)).filter((m) => !m.legal), []);
  p.close();
}));

test('news and bonus fill the first variables', () => withServer(`${FAST},news,bonus`, async (port) => {
  const fv = await new Player(port, 5001, 'vomp').call('CommonService/GetFirstVars', {});
  assert.strictEqual(fv.cnotify, 1);
  assert.strictEqual(fv.dbonus, 500);
  assert.strictEqual(fv.fbonus, 300);
  assert.ok(fv.message);
}));

test('lock-vote and entry-request put questions to the client, whose votes decide', () => withServer(`${FAST},lock-vote,entry-request,bot-delay=50`, async (port) => {
  const p = await seated(port, 5101);
  await p.waitFor(() => p.records.some((r) => r.r.tableLock && r.r.tableLock.r === 1));
  await p.waitFor(() => p.records.some((r) => r.r.tableLock && r.r.tableLock.r2 === 1));
  assert.strictEqual(await p.call('GamesService/lockTableRequest', { game_id: 1001, vote: 1 }), true);
  await p.waitFor(() => p.records.some((r) => r.r.tableLock && r.r.tableLock.l === 1));
  const out = p.records.find((r) => r.r.tableLock && r.r.tableLock.r2).r.tableLock.u;
  assert.ok(out.uid && out.name);
  assert.strictEqual(await p.call('GamesService/userEnterRequest', { game_id: 1001, vuid: out.uid, vote: 1 }), true);
  await p.waitFor(() => p.records.some((r) => r.r.addWaitUser && r.r.addWaitUser.uid === out.uid));
  // The client's own close vote, once the table is open again.
  assert.strictEqual(await p.call('GamesService/unlockTableRequest', { game_id: 1001, vote: 1 }), true);
  await p.waitFor(() => p.records.filter((r) => r.r.tableLock && r.r.tableLock.l === 0).length >= 1);
  p.close();
}));

test('long-message: a long system_message follows the table set-up', () => withServer(`${FAST},long-message=50000`, async (port) => {
  const p = await seated(port, 4203);
  await p.waitFor(() => p.records.some((r) => r.r.system_message));
  const text = p.records.find((r) => r.r.system_message).r.system_message;
  assert.strictEqual(text.length, 50000);
  assert.ok(text.startsWith('Сообщение сервера '));
  p.close();
}));

test('system-message, payment and refuse=none', async () => {
  await withServer(`${FAST},system-message=ls9,payment`, async (port) => {
    const p = await seated(port, 5201);
    await p.waitFor(() => p.records.some((r) => r.r.system_message === 'ls9'), 40000);
    await p.waitFor(() => p.records.some((r) => r.r.payment === 1 && r.r.category === 'chips' && r.r.balance > 0));
    p.close();
  });
  await withServer(`${FAST},refuse=none`, async (port) => {
    assert.deepStrictEqual(await new Player(port, 5202, 'vomp').call('GamesService/connectToGame', { game_id: 1001 }), { status: 2 });
  });
});

test('replay plays a round fixture to the client and waits for its moves', async () => {
  const fs = require('fs');
  for (const name of ['vomp', 'kesta']) {
    const fx = JSON.parse(fs.readFileSync(path.join(__dirname, '..', '..', '..', 'tests', 'fixtures', 'rounds', `${name}-round.json`), 'utf8'));
    await withServer(`replay=${name}`, async (port, readLog) => {
      const p = new Player(port, 6001, name);
      p.policy.paused = true;
      await p.open();
      const wanted = fx.events.filter((e) => e.move).map((e) => e.move);
      const ans = await p.join(1001);
      assert.deepStrictEqual(ans, fx.connect);
      assert.deepStrictEqual(p.setup.gamers.gamers, fx.gamers.gamers.map((u) => (u === fx.localUid ? p.uid : u)));
      const state = async () => JSON.parse((await httpRequest(port, 'GET', `/control/state?uid=${p.uid}`)).body);
      for (const m of wanted) {
        // The records up to the next move arrive first; then the move lets the replay go on.
        let st;
        for (let i = 0; i < 200; i++) {
          st = await state();
          if (st.waiting) break;
          await new Promise((r) => setTimeout(r, 50));
        }
        assert.strictEqual(st.waiting, m.action);
        assert.strictEqual((await p.move(m)).status, 1, JSON.stringify(m));
      }
      assert.ok(readLog().filter((l) => l.kind === 'move').every((l) => l.legal));
      const records = fx.events.filter((e) => e.public || e.private).length;
      await p.waitFor(() => p.records.length === records, 15000);
      assert.ok(p.records.every((r) => !JSON.stringify(r.r).includes(`"${fx.localUid}"`)));
      assert.ok(p.records.some((r) => JSON.stringify(r.r).includes(`"${p.uid}"`)));
      p.close();
    });
  }
});

test('level-every=N: a new level after every N hands; without it none in the first hands', async () => {
  await withServer(`${FAST},level-every=1`, async (port) => {
    const p = await seated(port, 4901);
    await p.waitFor(() => p.records.filter((r) => r.kind === 'private' && r.r.levels).length >= 2, 40000);
    const levels = p.records.filter((r) => r.r.levels).map((r) => r.r.levels);
    assert.deepStrictEqual(levels.map((l) => [l.level, l.pcount, l.isNewLevel]), [[2, 1, 1], [3, 2, 1]]);
    p.close();
  });
  await withServer(FAST, async (port) => {
    const p = await seated(port, 4902);
    await p.waitFor(() => p.results >= 3, 40000);
    await new Promise((r) => setTimeout(r, 100));
    assert.deepStrictEqual(p.records.filter((r) => r.r.levels), []);
    p.close();
  });
});
