'use strict';

// The Pellix account offer (registration, the mailed link, the confirmation check and the new
// account's log-in address) and the problem reports.
const test = require('node:test');
const assert = require('node:assert');
const { startServer } = require('./player');
const { httpRequest } = require('./client');

async function withServer(flags, fn) {
  const srv = await startServer(['--scenario', flags]);
  try {
    await fn(srv.port);
  } finally {
    srv.stop();
  }
}
const FORM = { 'Content-Type': 'application/x-www-form-urlencoded' };
const post = async (port, path, fields) =>
  httpRequest(port, 'POST', path, new URLSearchParams(fields).toString(), FORM);
const offer = async (port, step, fields) =>
  JSON.parse((await post(port, `/pellix/adv/createadvusers/${step}`, fields)).body);

test('registration refuses by code, then the confirmation waits for the mailed link', () => withServer('default', async (port) => {
  const fields = { email: 'new@example.com', did: 'd1', ndid: 'n', uid: '5001' };
  assert.deepStrictEqual(await offer(port, 'registration', { ...fields, email: 'nomail' }), { error: 1 });
  assert.deepStrictEqual(await offer(port, 'registration', { ...fields, email: 'player@example.com' }), { error: 2 });
  assert.deepStrictEqual(await offer(port, 'registration', fields), { success: 1 });
  assert.deepStrictEqual(await offer(port, 'registration', { ...fields, email: 'other@example.com' }), { error: 3 });
  assert.deepStrictEqual(await offer(port, 'checkconfirm', fields), { error: 1 });
  assert.deepStrictEqual(await offer(port, 'checkconfirm', { ...fields, email: 'x@example.com' }), { error: 2 });
  const unknown = await httpRequest(port, 'GET', '/pellix/adv/confirm?token=nope');
  assert.strictEqual(unknown.status, 404);
}));

test('a followed link confirms, and the answer\'s address logs the new account in', async () => {
  const fs = require('fs');
  const os = require('os');
  const path = require('path');
  const logFile = path.join(os.tmpdir(), `offer-test-${process.pid}.log`);
  const srv = await startServer(['--log', logFile]);
  try {
    const fields = { email: 'new@example.com', did: 'd1', ndid: 'n', uid: '5001' };
    assert.deepStrictEqual(await offer(srv.port, 'registration', fields), { success: 1 });
    // The mailed link, read from the log as a person would read the mail.
    const line = fs.readFileSync(logFile, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l))
      .find((e) => e.kind === 'offer-registration');
    assert.strictEqual((await httpRequest(srv.port, 'GET', line.link)).status, 200);
    const answer = await offer(srv.port, 'checkconfirm', fields);
    assert.strictEqual(answer.success, 1);
    const url = new URL(answer.url);
    const welcome = await httpRequest(srv.port, 'GET', url.pathname + url.search);
    assert.strictEqual(welcome.status, 302);
  } finally {
    srv.stop();
    fs.rmSync(logFile, { force: true });
  }
});

test('a forced registration code answers every request', () => withServer('offer-error=5', async (port) => {
  assert.deepStrictEqual(await offer(port, 'registration', { email: 'a@b.cd' }), { error: 5 });
}));

test('problem reports answer 200, or the status of the scenario', async () => {
  await withServer('default', async (port) => {
    const r = await post(port, '/mobile/sendproblem/', { text: 'Cards froze', user: '{"uid":"5001"}' });
    assert.strictEqual(r.status, 200);
  });
  await withServer('problem-status=503', async (port) => {
    const r = await post(port, '/mobile/sendproblem/', { text: 'x', user: '{}' });
    assert.strictEqual(r.status, 503);
  });
});
