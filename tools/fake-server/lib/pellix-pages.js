'use strict';

const { accounts, issue, answerPath, cookies, escapeHtml, page, redirect, formBody } =
  require('./login-accounts');

// The Pellix service's pages: log-in, profile and add-money, small HTML forms a person can fill
// in, each ending on an address that carries "hinfo" and the answer.
//   GET  /pellix/login[?check=1]   the form; with check=1 a held session answers at once
//   POST /pellix/login             login + password -> session cookie, answer error=0;
//                                  a wrong password or a blocked account answers error=2
//                                  with emessage
//   GET  /pellix/profile           the account with a log-out link
//   GET  /pellix/logout            ends the session: answer error=1 ("logged out")
//   GET  /pellix/addmoney, POST    a form; sending it answers error=0 for the held session
//   GET  /login/answer/hinfo?...   the last page of every web log-in
// Scenarios: "pellix-refuse" answers every log-in with error=1; "pellix-stall" never answers
// the log-in page; "pellix-500" answers it with 500.
const SESSION = 'pellix_session';

function loginForm(res, url, message) {
  const hidden = [...url.searchParams.entries()]
    .filter(([k]) => k !== 'check')
    .map(([k, v]) => `<input type="hidden" name="${escapeHtml(k)}" value="${escapeHtml(v)}">`)
    .join('');
  page(res, 'Pellix', `<h1>Pellix</h1>${message ? `<p>${escapeHtml(message)}</p>` : ''}` +
    `<form method="post" action="/pellix/login">${hidden}` +
    '<label>E-mail</label><input type="email" name="login" placeholder="E-mail">' +
    '<label>Password</label><input type="password" name="password" placeholder="Password">' +
    '<button type="submit">Log in</button></form>' +
    '<a href="/pellix/help">Forgot your password?</a>');
}

function createPellixPages(context) {
  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    // The client appends "&hl=" to addresses without a query too (the profile pages).
    const path = url.pathname.split('&')[0];
    if (path === '/login/answer/hinfo') {
      context.log('login-answer', { error: url.searchParams.get('error') });
      page(res, 'Done', '<p>Done.</p>');
      return true;
    }
    if (!path.startsWith('/pellix/')) return false;
    const scenario = context.scenario;
    const session = cookies(req)[SESSION];
    const held = session && [...accounts(context).values()].find((a) => a.uid === session);
    switch (path) {
      case '/pellix/login':
        if (scenario === 'pellix-stall') return true;
        if (scenario === 'pellix-500') {
          page(res, 'Error', '<p>Internal error</p>', 500);
          return true;
        }
        if (scenario === 'pellix-refuse') {
          redirect(res, answerPath({ error: '1', emessage: 'Service closed' }));
          return true;
        }
        if (req.method === 'POST') {
          const form = formBody(req);
          const account = accounts(context).get(form.get('login') || '');
          context.log('pellix-login', { login: form.get('login') || '' });
          if (!account || account.password !== form.get('password')) {
            redirect(res, answerPath({ error: '2', emessage: 'Wrong e-mail or password' }));
            return true;
          }
          if (account.blocked) {
            redirect(res, answerPath({ error: '2', emessage: 'This account is blocked' }));
            return true;
          }
          redirect(res, answerPath(issue(context, account.uid)),
            { 'Set-Cookie': `${SESSION}=${account.uid}; Path=/; HttpOnly` });
          return true;
        }
        if (url.searchParams.get('check') === '1') {
          redirect(res, answerPath(held ? issue(context, held.uid)
            : { error: '1', emessage: 'Not logged in' }));
          return true;
        }
        loginForm(res, url, '');
        return true;
      case '/pellix/profile':
        if (!held) {
          redirect(res, answerPath({ error: '1', emessage: 'Not logged in' }));
          return true;
        }
        page(res, 'Pellix profile', `<h1>${escapeHtml(held.login)}</h1>` +
          '<a href="/pellix/logout">Log out</a>');
        return true;
      case '/pellix/logout':
        redirect(res, answerPath({ error: '1', emessage: 'Logged out' }),
          { 'Set-Cookie': `${SESSION}=; Path=/; Max-Age=0` });
        return true;
      case '/pellix/addmoney':
        if (!held) {
          redirect(res, answerPath({ error: '1', emessage: 'Not logged in' }));
          return true;
        }
        if (req.method === 'POST') {
          context.log('pellix-addmoney', { amount: formBody(req).get('amount') || '' });
          redirect(res, answerPath(issue(context, held.uid)));
          return true;
        }
        page(res, 'Add money', '<form method="post" action="/pellix/addmoney">' +
          '<input type="text" name="amount" value="100" placeholder="Amount">' +
          '<button type="submit">Pay</button></form>');
        return true;
      case '/pellix/help':
        page(res, 'Pellix help', '<p>Write to the Pellix support.</p>');
        return true;
      default:
        return false;
    }
  };
}

module.exports = { createPellixPages };
