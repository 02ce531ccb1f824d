'use strict';

const { formBody } = require('./login-accounts');

// The game web host's problem reports:
//   POST /mobile/sendproblem/  form: text, user (a JSON text of the account)
//        -> 200 "ok"; logged as "sendproblem" with the text and the account's fields
// Scenario "problem-status=N" answers with that status instead.
function createProblemReports(context) {
  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname.replace(/\/$/, '') !== '/mobile/sendproblem' || req.method !== 'POST') {
      return false;
    }
    const form = formBody(req);
    let user = null;
    try {
      user = JSON.parse(form.get('user') || 'null');
    } catch (e) {
      user = 'not json';
    }
    const status = context.flags.num('problem-status', 200);
    context.log('sendproblem', { text: form.get('text') || '', user, status });
    res.writeHead(status, { 'Content-Type': 'text/plain' });
    res.end(status >= 200 && status < 300 ? 'ok' : 'refused');
    return true;
  };
}

module.exports = { createProblemReports };
