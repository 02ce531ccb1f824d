'use strict';

const crypto = require('crypto');
const { accounts, newUid, guestDevices, issue, answerPath, cookies, escapeHtml, page, redirect,
  formBody } = require('./login-accounts');

// The web host's log-in requests:
//   GET /users/applogin/guest?u=DEVICE[&n=NAME]   guest log-in: a new device needs a name, which
//                                                 the new guest account takes
//   GET /users/applogin/PROVIDER[?check=1]        a provider's page (an "Allow" form); with
//                                                 check=1 a held grant answers at once
//   GET /users/mobilelogin?login=&pass=           JSON: error 0 (with the answer), 1 unknown
//                                                 e-mail, 3 wrong password, 2 blocked account
//   GET /users/createlogin                        JSON {key, value}: the extra form field
//   POST /users/createlogin (form)                JSON {error, message}
//   GET /users/mobilerestore?login=               JSON {error}: 0 sent, 1 empty, 2 unknown
//   GET /mobile/help?l=&g=                        the help page
// Scenarios: "login-500" answers every JSON request with 500; "login-stall" never answers
// them; "login-notjson" answers them with an HTML page; "mobilelogin-error-N" and
// "restore-error-N" answer with that code; "create-refuse" refuses registrations;
// "check-stall" never answers a silent check (check=1 or a guest log-in); "check-refuse-once"
// refuses the first silent check.
const PROVIDERS = ['vkontakte', 'Odnoklassniki', 'Facebook', 'Mailru', 'Google'];

function json(res, code, obj) {
  res.writeHead(code, { 'Content-Type': 'application/json' });
  res.end(JSON.stringify(obj));
}

function jsonScenario(context, res) {
  switch (context.scenario) {
    case 'login-500':
      json(res, 500, { error: 'internal' });
      return true;
    case 'login-stall':
      return true;
    case 'login-notjson':
      page(res, 'Maintenance', '<p>maintenance</p>');
      return true;
    default:
      return false;
  }
}

function refuseCheck(context) {
  if (context.scenario !== 'check-refuse-once' || context.checkRefused) return false;
  context.checkRefused = true;
  return true;
}

// The longest guest name kept, in characters: the client's own name field takes no more.
const GUEST_NAME_MAX = 20;

// A typed guest name as the lobby shows it: plain text on one line (control and formatting
// characters dropped, runs of white space made one space), at most GUEST_NAME_MAX characters.
// "" when nothing is left.
function guestName(typed) {
  const text = String(typed || '').replace(/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/gu, ' ')
    .replace(/\s+/gu, ' ').trim();
  return Array.from(text).slice(0, GUEST_NAME_MAX).join('').trim();
}

function guestLogin(context, url, res) {
  const device = url.searchParams.get('u') || '';
  const name = url.searchParams.get('n');
  context.log('guest-login', { device, name: name === null ? null : name });
  if (context.scenario === 'check-stall') return;
  if (refuseCheck(context)) {
    redirect(res, answerPath({ error: '1', emessage: 'Try again' }));
    return;
  }
  const devices = guestDevices(context);
  let guest = devices.get(device);
  if (!guest) {
    if (!name) {
      redirect(res, answerPath({ error: '3', emessage: 'Unknown device' }));
      return;
    }
    const uid = newUid(context);
    guest = devices.add(device, uid, guestName(name) || `Player ${uid}`);
    context.log('guest registered', { device, uid, name: guest.name });
  }
  // The lobby's record of a guest first met in this run carries his registered name.
  if (context.lobby && !context.lobby.users.has(guest.uid)) context.lobby.user(guest.uid).name = guest.name;
  redirect(res, answerPath(issue(context, guest.uid)));
}

function providerLogin(context, req, url, res, provider) {
  const grant = `grant_${provider}`;
  const held = cookies(req)[grant];
  context.log('provider-login', { provider, check: url.searchParams.get('check') === '1',
    method: req.method });
  if (req.method === 'POST') {
    const uid = held || newUid(context);
    redirect(res, answerPath(issue(context, uid)),
      { 'Set-Cookie': `${grant}=${uid}; Path=/; HttpOnly` });
    return;
  }
  if (url.searchParams.get('check') === '1') {
    if (context.scenario === 'check-stall') return;
    if (refuseCheck(context) || !held) {
      redirect(res, answerPath({ error: '1', emessage: 'No grant' }));
      return;
    }
    redirect(res, answerPath(issue(context, held)));
    return;
  }
  page(res, provider, `<h1>${escapeHtml(provider)}</h1><p>Allow the card game to use your ` +
    `account?</p><form method="post" action="/users/applogin/${escapeHtml(provider)}">` +
    '<button type="submit">Allow</button></form>');
}

function mobileLogin(context, req, url, res) {
  if (jsonScenario(context, res)) return;
  const m = /^mobilelogin-error-(\d+)$/.exec(context.scenario || '');
  if (m) {
    json(res, 200, { error: Number(m[1]) });
    return;
  }
  const login = url.searchParams.get('login') || '';
  const pass = url.searchParams.get('pass') || '';
  context.log('mobilelogin', { login, clientid: req.headers.clientid || '' });
  const account = accounts(context).get(login);
  // The client reads 1 and 3 as a wrong e-mail or password and 2 as an account that may not
  // log in at all.
  if (!account) {
    json(res, 200, { error: 1 });
  } else if (account.password !== pass) {
    json(res, 200, { error: 3 });
  } else if (account.blocked) {
    json(res, 200, { error: 2 });
  } else {
    const a = issue(context, account.uid);
    json(res, 200, { error: 0, uid: a.uid, access_token: a.access_token,
      refresh_token: a.refresh_token, expires_in: 3600, scc: a.scc });
  }
}

function createLogin(context, req, res) {
  if (jsonScenario(context, res)) return;
  context.createKeys = context.createKeys || new Map();
  if (req.method !== 'POST') {
    const value = crypto.randomBytes(8).toString('hex');
    context.createKeys.set('ck', value);
    json(res, 200, { key: 'ck', value });
    return;
  }
  const form = formBody(req);
  const login = form.get('login') || '';
  context.log('createlogin', { login, keyOk: form.get('ck') === context.createKeys.get('ck'),
    samePasswords: form.get('password') === form.get('password2') });
  if (context.scenario === 'create-refuse') {
    json(res, 200, { error: 1, message: 'Registration is closed' });
  } else if (form.get('ck') !== context.createKeys.get('ck')) {
    json(res, 200, { error: 1, message: 'The form has expired' });
  } else if (accounts(context).has(login)) {
    json(res, 200, { error: 1, message: 'This e-mail is taken' });
  } else if ((form.get('password') || '') !== (form.get('password2') || '')) {
    json(res, 200, { error: 1, message: 'The passwords differ' });
  } else {
    accounts(context).set(login, { login, password: form.get('password'), uid: newUid(context) });
    json(res, 200, { error: 0, message: 'Your account is ready' });
  }
}

function mobileRestore(context, req, url, res) {
  if (jsonScenario(context, res)) return;
  const m = /^restore-error-(\d+)$/.exec(context.scenario || '');
  const login = url.searchParams.get('login') || '';
  context.log('mobilerestore', { login, clientid: req.headers.clientid || '' });
  if (m) json(res, 200, { error: Number(m[1]) });
  else if (!login) json(res, 200, { error: 1 });
  else if (!accounts(context).has(login)) json(res, 200, { error: 2 });
  else json(res, 200, { error: 0 });
}

function createLoginEndpoints(context) {
  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const parts = url.pathname.split('/').filter(Boolean);
    if (url.pathname === '/mobile/help') {
      page(res, 'Help', `<h1>Help (${escapeHtml(url.searchParams.get('g') || '')}, ` +
        `${escapeHtml(url.searchParams.get('l') || '')})</h1><p>Play your cards well.</p>`);
      return true;
    }
    if (parts[0] !== 'users') return false;
    if (parts[1] === 'applogin' && parts[2] === 'guest') {
      guestLogin(context, url, res);
      return true;
    }
    if (parts[1] === 'applogin' && PROVIDERS.includes(parts[2])) {
      providerLogin(context, req, url, res, parts[2]);
      return true;
    }
    if (parts[1] === 'mobilelogin') {
      mobileLogin(context, req, url, res);
      return true;
    }
    if (parts[1] === 'createlogin') {
      createLogin(context, req, res);
      return true;
    }
    if (parts[1] === 'mobilerestore') {
      mobileRestore(context, req, url, res);
      return true;
    }
    return false;
  };
}

module.exports = { createLoginEndpoints, guestName };
