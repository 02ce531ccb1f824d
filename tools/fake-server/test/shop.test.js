'use strict';

// The shop service: item lists behind the access key, receipts verified by their signature and
// credited once per purchase, video rewards, and the scenario flags that make it fail.
const test = require('node:test');
const assert = require('node:assert');
const { startServer, Player } = require('./player');
const { httpRequest } = require('./client');
const { sign } = require('../lib/shop-service');

async function withServer(flags, fn) {
  const srv = await startServer(['--scenario', flags]);
  try {
    await fn(srv.port);
  } finally {
    srv.stop();
  }
}
const FORM = { 'Content-Type': 'application/x-www-form-urlencoded' };
const post = (port, fields) => httpRequest(port, 'POST', '/shop', new URLSearchParams(fields).toString(), FORM);

function gpPurchase(token, productId) {
  return JSON.stringify({ productId, receipt: { orderId: `o-${token}`, productId, purchaseToken: token,
    signature: sign(token, productId) } });
}

test('item lists need the access key and carry ipath', () => withServer('default', async (port) => {
  const ok = JSON.parse((await httpRequest(port, 'GET', '/shop?cat=chips&network=guest&lang=en&skey=vmshop')).body);
  assert.ok(ok.ipath.endsWith('/shop/img/'));
  assert.ok(ok.items.length >= 5);
  assert.ok(ok.items.some((i) => i.appid === '0'));
  const denied = JSON.parse((await httpRequest(port, 'GET', '/shop?cat=chips&skey=wrong')).body);
  assert.ok(denied.error);
}));

test('tile texts come in the asked language', () => withServer('default', async (port) => {
  const list = async (lang) => JSON.parse((await httpRequest(port, 'GET', `/shop?cat=chips&network=guest&lang=${lang}&skey=vmshop`)).body)
    .items.map((i) => i.shop_string);
  assert.strictEqual((await list('en'))[0], '5,000 chips');
  assert.strictEqual((await list('ru'))[0], '5\u00a0000 фишек');
}));

test('a credited purchase brings its buyer his new balance on his channel, once', () => withServer('default', async (port) => {
  const p = new Player(port, 5301, 'vomp');
  await p.open();
  const before = JSON.parse((await httpRequest(port, 'GET', `/control/state?uid=${p.uid}`)).body).balance;
  const fields = { product: gpPurchase('t-9', '1005000'), store: 'GP', key: 'k', uid: p.uid };
  assert.strictEqual((await post(port, fields)).body, '"success"');
  const paid = await p.waitFor(() => p.records.find((r) => r.kind === 'private' && r.r.payment === 1));
  assert.strictEqual(paid.r.category, 'chips');
  assert.strictEqual(paid.r.balance, before + 5000);
  assert.strictEqual((await post(port, fields)).body, '"success"');
  await new Promise((r) => setTimeout(r, 200));
  assert.strictEqual(p.records.filter((r) => r.r.payment === 1).length, 1);
  p.close();
}));

test('a watched video brings its viewer his new balance on his channel, without a payment', () => withServer('default', async (port) => {
  const p = new Player(port, 5302, 'vomp');
  await p.open();
  const state = async () => JSON.parse((await httpRequest(port, 'GET', `/control/state?uid=${p.uid}`)).body);
  const before = (await state()).balance;
  for (const n of [1, 2]) {
    const ad = JSON.parse((await post(port, { adadd: '1', uid: p.uid })).body);
    assert.deepStrictEqual(ad, { status: 1, added: 500 });
    const paid = await p.waitFor(() => p.records.filter((r) => r.kind === 'private' && r.r.balance !== undefined)[n - 1]);
    assert.strictEqual(paid.r.balance, before + n * 500);
    assert.strictEqual(paid.r.payment, undefined);
    assert.strictEqual((await state()).balance, before + n * 500);
  }
  p.close();
}));

test('a refused video reward credits nothing and sends nothing', () => withServer('shop-adadd=empty', async (port) => {
  const p = new Player(port, 5303, 'vomp');
  await p.open();
  const state = async () => JSON.parse((await httpRequest(port, 'GET', `/control/state?uid=${p.uid}`)).body);
  const before = (await state()).balance;
  assert.strictEqual((await post(port, { adadd: '1', uid: p.uid })).body, '');
  await new Promise((r) => setTimeout(r, 200));
  assert.deepStrictEqual(p.records.filter((r) => r.r.payment), []);
  assert.strictEqual((await state()).balance, before);
  p.close();
}));

test('a genuine receipt answers exactly "success", again when sent again; forged or mismatched ones do not', () => withServer('default', async (port) => {
  const fields = { product: gpPurchase('t-1', '1005000'), store: 'GP', key: 'k', uid: '101' };
  const first = await post(port, fields);
  assert.strictEqual(first.body, '"success"');
  const again = await post(port, fields);
  assert.strictEqual(again.body, '"success"');
  const forged = await post(port, { ...fields, product: gpPurchase('t-2', '1005000').replace(/"signature":"[0-9a-f]+"/, '"signature":"00"') });
  assert.strictEqual(forged.body, '"invalid"');
  const receipt = Buffer.from(JSON.stringify({ transaction_id: 'x-1', product_id: '1600000',
    signature: sign('x-1', '1600000') })).toString('base64');
  assert.strictEqual((await post(port, { product: receipt, store: 'IOS', uid: '101', pid: '1600000' })).body, '"success"');
  assert.strictEqual((await post(port, { product: receipt, store: 'IOS', uid: '101', pid: '1005000' })).body, '"invalid"');
  const ad = JSON.parse((await post(port, { adadd: '1', uid: '101' })).body);
  assert.strictEqual(ad.status, 1);
  assert.ok(JSON.parse((await post(port, { rateadd: '1', uid: '101' })).body).status === 1);
}));

test('scenario flags make the verification and the reward fail', () => withServer('shop-verify=plain,shop-adadd=empty', async (port) => {
  const fields = { product: gpPurchase('t-3', '1005000'), store: 'GP', key: 'k', uid: '101' };
  assert.strictEqual((await post(port, fields)).body, 'success');
  assert.strictEqual((await post(port, { adadd: '1', uid: '101' })).body, '');
}));
