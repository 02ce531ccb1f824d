'use strict';

const crypto = require('crypto');
const { accounts, newUid, issue, answerPath, formBody, page, redirect } = require('./login-accounts');
const { plain } = require('./log');

// The Pellix account offer service, under the configuration's cashadvurl (/pellix/adv):
//   POST /pellix/adv/createadvusers/registration  form: email, did, ndid, uid
//        -> {success: 1}; the address gets an account and a confirmation link, logged as
//           "offer-registration" with the link's path. Refusals: {error: 1} for an address
//           without "@", {error: 2} for an address that has an account, {error: 3} for a
//           device that registered an address before
//   GET  /pellix/adv/confirm?token=T              the mailed link: confirms the address
//   POST /pellix/adv/createadvusers/checkconfirm  form as above
//        -> {error: 1} while the link was not followed, then {success: 1, url} with the new
//           account's log-in address (GET /pellix/adv/welcome?token=T, which ends on the
//           log-in answer page of that account)
// Scenario "offer-error=N" answers every registration with {error: N}.
const BASE = '/pellix/adv';

function createPellixOffer(context) {
  const offers = new Map();  // e-mail -> {uid, token, confirmed, device}
  const devices = new Set();
  const json = (res, obj) => {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify(obj));
  };

  function registration(req, res) {
    const form = formBody(req);
    const email = String(form.get('email') || '').trim();
    const device = String(form.get('did') || '');
    const forced = context.flags.get('offer-error');
    const answer = (obj, extra) => {
      context.log('offer-registration', Object.assign({ email, uid: form.get('uid') || '',
        device: Boolean(device), answer: obj }, extra));
      json(res, obj);
    };
    if (forced !== undefined) return answer({ error: Number(forced) || 0 });
    if (!email.includes('@')) return answer({ error: 1 });
    if (accounts(context).has(email) || offers.has(email)) return answer({ error: 2 });
    if (device && devices.has(device)) return answer({ error: 3 });
    const offer = { uid: newUid(context), token: crypto.randomBytes(8).toString('hex'),
      confirmed: false };
    offers.set(email, offer);
    if (device) devices.add(device);
    accounts(context).set(email, { login: email, password: offer.token, uid: offer.uid });
    // The mailed link stands as it is: the log is the mailbox a person reads it from.
    return answer({ success: 1 }, { link: plain(`${BASE}/confirm?token=${offer.token}`),
      newUid: offer.uid });
  }

  function checkconfirm(req, res, base) {
    const email = String(formBody(req).get('email') || '').trim();
    const offer = offers.get(email);
    let answer;
    if (!offer) answer = { error: 2 };
    else if (!offer.confirmed) answer = { error: 1 };
    else answer = { success: 1, url: `${base}${BASE}/welcome?token=${offer.token}` };
    context.log('offer-checkconfirm', { email, answer });
    json(res, answer);
  }

  const byToken = (token) => [...offers.values()].find((o) => o.token === token);

  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const path = url.pathname.replace(/\/$/, '');
    if (!path.startsWith(`${BASE}/`)) return false;
    const base = `${context.tls ? 'https' : 'http'}://${req.headers.host || `127.0.0.1:${context.port()}`}`;
    switch (path) {
      case `${BASE}/createadvusers/registration`:
        if (req.method !== 'POST') return false;
        registration(req, res);
        return true;
      case `${BASE}/createadvusers/checkconfirm`:
        if (req.method !== 'POST') return false;
        checkconfirm(req, res, base);
        return true;
      case `${BASE}/confirm`: {
        const offer = byToken(url.searchParams.get('token'));
        if (offer) offer.confirmed = true;
        context.log('offer-confirm', { confirmed: Boolean(offer) });
        page(res, 'Pellix', offer ? '<p>Your address is confirmed.</p>' : '<p>Unknown link.</p>',
          offer ? 200 : 404);
        return true;
      }
      case `${BASE}/welcome`: {
        const offer = byToken(url.searchParams.get('token'));
        context.log('offer-welcome', { known: Boolean(offer && offer.confirmed) });
        if (!offer || !offer.confirmed) {
          redirect(res, answerPath({ error: '1', emessage: 'Unknown account' }));
          return true;
        }
        redirect(res, answerPath(issue(context, offer.uid)));
        return true;
      }
      default:
        return false;
    }
  };
}

module.exports = { createPellixOffer };
