'use strict';

// The shop service at /shop (the interface configuration's shopServiceURL), one address told
// apart by its fields:
//   GET  /shop?cat=chips&network=..&lang=..&skey=..   -> {ipath, items: [...]}; a wrong or missing
//        skey gets {error: ...}
//   POST store=GP&product=<purchase JSON>&key=..&uid=..       -> "success" (JSON text) when the
//        receipt's signature holds
//   POST store=IOS&product=<Base64 receipt>&uid=..&pid=..     -> the same for an App Store receipt
//   POST adadd=1&uid=..                                      -> {"status": 1, "added": N}
//   POST rateadd=1&uid=..                                    -> {"status": 1}
//   GET  /shop/img/NAME                                      -> a small PNG
// Receipts are the sandbox store's: signature = sha1(signing key + "|" + identity + "|" +
// product id). A purchase is credited once per identity, however often it is verified.
// Scenario flags: shop-items=error|garbage|empty|stall|http500, shop-verify=stall|fail|plain|http500,
// shop-adadd=empty|http500.
const crypto = require('crypto');
const { solidPng } = require('./png');
const { plain } = require('./log');

const SKEY = process.env.VOMP_SHOP_SKEY || 'vmshop';
const SIGNING_KEY = process.env.VOMP_STORE_SIGNING_KEY || 'sandbox';
const AD_REWARD = 500;

// Store product ids are numbers: an appid whose integer value is 0 leaves the item's own id.
const CHIPS = [
  { id: '11', appid: '1005000', chips: 5000, price: '99 руб.', image: 'chips1.png' },
  { id: '12', appid: '1030000', chips: 30000, price: '449 руб.', image: 'chips2.png' },
  { id: '13', appid: '1075000', chips: 75000, price: '899 руб.', image: 'chips3.png' },
  { id: '14', appid: '1200000', chips: 200000, price: '1790 руб.', image: 'chips4.png' },
  { id: '1600000', appid: '0', chips: 600000, price: '4490 руб.', image: 'chips5.png' },
];

function flagsOf(scenario) {
  const flags = new Map();
  for (const part of String(scenario || '').split(',')) {
    const p = part.trim();
    const eq = p.indexOf('=');
    if (p) flags.set(eq < 0 ? p : p.slice(0, eq), eq < 0 ? true : p.slice(eq + 1));
  }
  return flags;
}

// A tile's text in the asked language, as the real service writes it.
function shopString(chips, lang) {
  return lang === 'ru' ? `${chips.toLocaleString('ru-RU')} фишек` : `${chips.toLocaleString('en-US')} chips`;
}

function sign(identity, productId) {
  return crypto.createHash('sha1').update(`${SIGNING_KEY}|${identity}|${productId}`).digest('hex');
}

// A purchase's name in the log: its token (or transaction id) is a secret, a digest of it is not.
function digest(identity) {
  return crypto.createHash('sha1').update(String(identity)).digest('hex').slice(0, 12);
}

function createShopService(context) {
  const { log } = context;
  const flags = flagsOf(String(context.scenario || ''));
  const credited = new Set();
  const state = { balances: new Map(), verified: [] };
  context.shop = state;

  const send = (res, status, text, type) => {
    res.writeHead(status, { 'Content-Type': type || 'application/json; charset=utf-8' });
    res.end(text);
  };

  function credit(uid, amount, why) {
    log('shop credit', { uid: String(uid), amount, why });
    const user = context.lobby && context.lobby.user ? context.lobby.user(String(uid)) : null;
    if (user) user.balance += amount;
    state.balances.set(String(uid), (state.balances.get(String(uid)) || 0) + amount);
    // As a real game server does, every credit brings its owner the new balance on his channel
    // (the client adds no chips itself): a purchase as a payment, which the client confirms with a
    // note; a video's credit as the balance alone, since the client offers the next video then.
    if (user && context.hub) {
      const record = why === 'purchase'
        ? { payment: 1, category: 'chips', balance: user.balance, level: user.level || 1,
          pcount: user.pcount || 0 }
        : { balance: user.balance };
      context.hub.deliverTo(String(uid), [record]);
    }
  }

  function items(url, req, res) {
    const q = url.searchParams;
    log('shop items', { cat: q.get('cat'), network: q.get('network'), lang: q.get('lang'),
      skey: plain(q.get('skey') === SKEY ? 'ok' : 'wrong') });
    switch (flags.get('shop-items')) {
      case 'stall': return;
      case 'http500': return send(res, 500, 'server error', 'text/plain');
      case 'garbage': return send(res, 200, '<html>oops</html>', 'text/html');
      case 'empty': return send(res, 200, '');
      case 'error': return send(res, 200, JSON.stringify({ error: 'maintenance' }));
      default: break;
    }
    if (q.get('skey') !== SKEY) return send(res, 200, JSON.stringify({ error: 'access denied' }));
    const host = req.headers.host || `127.0.0.1:${context.port()}`;
    const base = `${context.tls ? 'https' : 'http'}://${host}`;
    const list = q.get('cat') === 'chips'
      ? CHIPS.map((c) => ({ id: c.id, appid: c.appid, image: c.image, price: c.price,
        shop_string: shopString(c.chips, q.get('lang')) }))
      : [];
    return send(res, 200, JSON.stringify({ ipath: `${base}/shop/img/`, items: list }));
  }

  // The purchase's identity and product when its receipt is genuine, else null.
  function checkReceipt(fields) {
    try {
      if (fields.store === 'GP') {
        const record = JSON.parse(fields.product || '');
        const r = record.receipt || {};
        if (!r.purchaseToken || r.signature !== sign(r.purchaseToken, r.productId)) return null;
        if (record.productId !== r.productId) return null;
        return { identity: r.purchaseToken, productId: r.productId };
      }
      if (fields.store === 'IOS') {
        const r = JSON.parse(Buffer.from(fields.product || '', 'base64').toString('utf8'));
        if (!r.transaction_id || r.signature !== sign(r.transaction_id, r.product_id)) return null;
        if (r.product_id !== fields.pid) return null;
        return { identity: r.transaction_id, productId: r.product_id };
      }
    } catch (e) {
      return null;
    }
    return null;
  }

  function verify(fields, res) {
    const receipt = checkReceipt(fields);
    const duplicate = Boolean(receipt && credited.has(receipt.identity));
    log('shop verify', { store: fields.store, uid: fields.uid, valid: Boolean(receipt),
      purchase: receipt ? digest(receipt.identity) : null, productId: receipt ? receipt.productId : null,
      duplicate, key: fields.store === 'GP' ? 'key' in fields : undefined });
    switch (flags.get('shop-verify')) {
      case 'stall': return;
      case 'http500': return send(res, 500, 'server error', 'text/plain');
      case 'fail': return send(res, 200, JSON.stringify('fail'));
      case 'plain': return send(res, 200, 'success');
      default: break;
    }
    if (!receipt) return send(res, 200, JSON.stringify('invalid'));
    if (!duplicate) {
      credited.add(receipt.identity);
      const product = CHIPS.find((c) => c.appid === receipt.productId || c.id === receipt.productId);
      credit(fields.uid, product ? product.chips : 0, 'purchase');
      state.verified.push(receipt.identity);
    }
    return send(res, 200, JSON.stringify('success'));
  }

  function form(req, res) {
    const fields = Object.fromEntries(new URLSearchParams(req.body.toString('utf8')));
    if (fields.adadd === '1') {
      log('shop adadd', { uid: fields.uid });
      switch (flags.get('shop-adadd')) {
        case 'empty': return send(res, 200, '');
        case 'http500': return send(res, 500, 'server error', 'text/plain');
        default: break;
      }
      credit(fields.uid, AD_REWARD, 'video');
      return send(res, 200, JSON.stringify({ status: 1, added: AD_REWARD }));
    }
    if (fields.rateadd === '1') {
      log('shop rateadd', { uid: fields.uid });
      return send(res, 200, JSON.stringify({ status: 1 }));
    }
    if (fields.store) return verify(fields, res);
    log('shop unknown', { fields: Object.keys(fields) });
    return send(res, 200, JSON.stringify({ error: 'unknown request' }));
  }

  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname.startsWith('/shop/img/')) {
      send(res, 200, solidPng(64, 64, 0xe6b428), 'image/png');
      return true;
    }
    if (url.pathname !== '/shop' && url.pathname !== '/shop/') return false;
    if (req.method === 'POST') form(req, res);
    else items(url, req, res);
    return true;
  };
}

module.exports = { createShopService, sign };
