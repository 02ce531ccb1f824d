'use strict';

// The log masks every secret as the client masks its own log, and keeps what tests read.
const test = require('node:test');
const assert = require('node:assert');
const { mask, plain } = require('../lib/log');

test('secrets are masked in fields, addresses, forms and JSON texts', () => {
  const cases = [
    [{ url: '/users/mobilelogin?login=a%40b.c&pass=secret12' }, { url: '/users/mobilelogin?login=a%40b.c&pass=***' }],
    [{ url: '/login/answer/hinfo?error=0&uid=5&access_token=abc&refresh_token=rabc&scc=%7B%7D' },
      { url: '/login/answer/hinfo?error=0&uid=5&access_token=***&refresh_token=***&scc=***' }],
    [{ url: '/shop?cat=chips&skey=vmshop&lang=en' }, { url: '/shop?cat=chips&skey=***&lang=en' }],
    [{ text: 'a {"purchaseToken":"sbx-1","productId":"p"} b' }, { text: 'a {"purchaseToken":"***","productId":"p"} b' }],
    [{ user: { uid: '5', access_token: 'abc', scc: { sid: 's5' } } }, { user: { uid: '5', access_token: '***', scc: '***' } }],
    [{ query: { uid: '5', uid_hash: 'h' } }, { query: { uid: '5', uid_hash: '***' } }],
    [{ samePasswords: true, keyOk: false, password: '' }, { samePasswords: true, keyOk: false, password: '' }],
    [{ link: plain('/pellix/adv/confirm?token=t1'), skey: plain('ok') }, { link: '/pellix/adv/confirm?token=t1', skey: 'ok' }],
    [{ args: [{ uid: '5', game_id: 1001, reconnect: 1 }] }, { args: [{ uid: '5', game_id: 1001, reconnect: 1 }] }],
  ];
  for (const [input, expected] of cases) assert.deepStrictEqual(mask(input), expected);
});
