'use strict';

// The log-in accounts: the e-mail log-in's refusal codes, guests named from their first log-in
// and kept across a restart of the server in the file beside its log.
const test = require('node:test');
const assert = require('node:assert');
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { httpRequest, amfCall } = require('./client');
const { guestName } = require('../lib/login-endpoints');

// A server whose stderr is kept; stop() resolves once it has exited.
function start(args) {
  return new Promise((resolve, reject) => {
    const proc = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), '--port', '0', ...args],
      { stdio: ['pipe', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    proc.stderr.on('data', (d) => { err += d; });
    proc.stdout.on('data', (d) => {
      out += d;
      const m = /listening (\d+)/.exec(out);
      if (m) {
        resolve({ port: Number(m[1]), stderr: () => err,
          stop: () => new Promise((done) => { proc.once('exit', done); proc.kill(); }) });
      }
    });
    proc.on('exit', (code) => reject(new Error(`server exited ${code}: ${err}`)));
  });
}

function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'fake-accounts-'));
}

async function withServer(args, fn) {
  const srv = await start(args);
  try {
    await fn(srv.port, srv);
  } finally {
    await srv.stop();
  }
}

// The answer of a guest log-in: the pairs behind "hinfo" in the address it sends the page to.
function guest(port, device, name) {
  const q = `u=${encodeURIComponent(device)}${name === undefined ? '' : `&n=${encodeURIComponent(name)}`}`;
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: `/users/applogin/guest?${q}` }, (res) => {
      res.resume();
      assert.strictEqual(res.statusCode, 302);
      const loc = res.headers.location || '';
      resolve(Object.fromEntries(new URLSearchParams(loc.slice(loc.indexOf('hinfo') + 6))));
    }).on('error', reject);
  });
}

// The name the lobby shows for a logged-in account.
async function lobbyName(port, answer) {
  const cab = await amfCall(port, '/amf/vomp', answer.uid, 'CommonService/GetCabinetData',
    { uid: answer.uid }, answer.access_token);
  return cab.first_name;
}

const email = async (port, login, pass) => JSON.parse((await httpRequest(port, 'GET',
  `/users/mobilelogin?login=${encodeURIComponent(login)}&pass=${encodeURIComponent(pass)}`,
  undefined, { clientid: 'mobile' })).body);

test('the e-mail log-in: 1 unknown e-mail, 3 wrong password, 2 only for a blocked account', () => withServer([], async (port) => {
  const cases = [
    ['nobody@example.com', 'secret12', 1],
    ['player@example.com', 'wrong-pass', 3],
    ['blocked@example.com', 'wrong-pass', 3],
    ['blocked@example.com', 'secret12', 2],
    ['player@example.com', 'secret12', 0],
  ];
  for (const [login, pass, code] of cases) {
    const a = await email(port, login, pass);
    assert.strictEqual(a.error, code, `${login} / ${pass}`);
    if (code === 0) {
      assert.strictEqual(a.uid, '5001');
      assert.ok(a.access_token);
    } else {
      assert.strictEqual(a.uid, undefined);
    }
  }
}));

test('the Pellix page refuses the blocked account too', () => withServer([], async (port) => {
  const form = (login, password) => new Promise((resolve, reject) => {
    const body = new URLSearchParams({ login, password }).toString();
    const req = http.request({ host: '127.0.0.1', port, path: '/pellix/login', method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' } }, (res) => {
      res.resume();
      const loc = res.headers.location || '';
      resolve(Object.fromEntries(new URLSearchParams(loc.slice(loc.indexOf('hinfo') + 6))));
    });
    req.on('error', reject);
    req.end(body);
  });
  assert.deepStrictEqual(await form('blocked@example.com', 'secret12'), { error: '2', emessage: 'This account is blocked' });
  assert.strictEqual((await form('player@example.com', 'secret12')).error, '0');
}));

test('a new guest takes the name he sent, decoded and as plain text', () => withServer([], async (port) => {
  assert.deepStrictEqual(await guest(port, 'desktop:::a'), { error: '3', emessage: 'Unknown device' });
  const vasya = await guest(port, 'desktop:::a', 'Вася & Co');
  assert.strictEqual(vasya.error, '0');
  assert.strictEqual(await lobbyName(port, vasya), 'Вася & Co');
  // Known now: no name needed, and a name sent again does not rename him.
  const again = await guest(port, 'desktop:::a', 'Петя');
  assert.strictEqual(again.uid, vasya.uid);
  assert.strictEqual(await lobbyName(port, again), 'Вася & Co');
  const blank = await guest(port, 'desktop:::b', ' \t\u200b ');
  assert.strictEqual(blank.error, '0');
  assert.notStrictEqual(blank.uid, vasya.uid);
  assert.strictEqual(await lobbyName(port, blank), `Player ${blank.uid}`);
}));

test('a guest name is one line of at most 20 characters', () => {
  const cases = [
    ['Вася', 'Вася'],
    ['  two\n lines\r\n', 'two lines'],
    ['tab\there\u0000\u001b[31m', 'tab here [31m'],
    ['a\u202eb\u2028c', 'a b c'],
    ['x'.repeat(50), 'x'.repeat(20)],
    ['🂡'.repeat(25), '🂡'.repeat(20)],
    ['nineteen letters... tail', 'nineteen letters...'],
    ['', ''],
    [null, ''],
  ];
  for (const [typed, want] of cases) assert.strictEqual(guestName(typed), want, JSON.stringify(typed));
});

test('guests are kept across a restart in the file beside the log', async () => {
  const dir = tempDir();
  const log = path.join(dir, 'fake-server.log');
  const file = path.join(dir, 'fake-server-devices.json');
  try {
    let first;
    await withServer(['--log', log], async (port) => {
      first = await guest(port, 'desktop:::kept', 'Вася');
      assert.strictEqual(first.error, '0');
    });
    assert.ok(fs.existsSync(file), 'the devices file is written');
    assert.deepStrictEqual(fs.readdirSync(dir).sort(), ['fake-server-devices.json', 'fake-server.log']);
    await withServer(['--log', log], async (port) => {
      const back = await guest(port, 'desktop:::kept');
      assert.strictEqual(back.error, '0');
      assert.strictEqual(back.uid, first.uid);
      assert.strictEqual(await lobbyName(port, back), 'Вася');
      // A guest new after the restart gets an id of his own.
      const other = await guest(port, 'desktop:::other', 'Петя');
      assert.strictEqual(other.error, '0');
      assert.ok(Number(other.uid) > Number(first.uid));
    });
    const stored = JSON.parse(fs.readFileSync(file, 'utf8'));
    assert.deepStrictEqual(Object.keys(stored.devices).sort(), ['desktop:::kept', 'desktop:::other']);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a missing or corrupt devices file starts empty with a warning', async () => {
  const dir = tempDir();
  const log = path.join(dir, 'run.log');
  const file = path.join(dir, 'run-devices.json');
  const warnings = () => fs.readFileSync(log, 'utf8').trim().split('\n').map((l) => JSON.parse(l))
    .filter((l) => l.kind === 'guest devices' && l.warning);
  try {
    await withServer(['--log', log], async (port, srv) => {
      assert.strictEqual(warnings().length, 1);
      assert.strictEqual(srv.stderr(), '', 'a first run is no fault');
      assert.strictEqual((await guest(port, 'desktop:::x')).error, '3');
    });
    for (const junk of ['{"devices": {"desktop:::x": {"uid": "6001", "na', '[1, 2]', '']) {
      fs.writeFileSync(file, junk);
      await withServer(['--log', log], async (port, srv) => {
        assert.match(srv.stderr(), /run-devices\.json: unreadable/);
        assert.strictEqual((await guest(port, 'desktop:::x')).error, '3', JSON.stringify(junk));
        assert.strictEqual((await guest(port, 'desktop:::x', 'Вася')).error, '0');
      });
      assert.ok(JSON.parse(fs.readFileSync(file, 'utf8')).devices['desktop:::x'], 'rewritten whole');
    }
    assert.strictEqual(warnings().length, 4);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('without a log the guests live in memory only', () => withServer([], async (port) => {
  const before = fs.readdirSync(path.join(__dirname, '..'));
  assert.strictEqual((await guest(port, 'desktop:::m', 'Вася')).error, '0');
  assert.deepStrictEqual(fs.readdirSync(path.join(__dirname, '..')), before);
}));
