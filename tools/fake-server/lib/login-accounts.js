'use strict';

const crypto = require('crypto');
const { createGuestDevices } = require('./guest-devices');

// The accounts the fake web host and the fake Pellix service know, kept in the server's context
// so that every log-in route shares them. Each successful log-in issues a token that the game
// services then insist on (context.tokens).
const KNOWN = [
  { login: 'player@example.com', password: 'secret12', uid: '5001' },
  { login: 'blocked@example.com', password: 'secret12', uid: '5002', blocked: true },
];

// The guests bound to devices; in memory only unless the server was given a file for them.
function guestDevices(context) {
  if (!context.guestDevices) context.guestDevices = createGuestDevices();
  return context.guestDevices;
}

function accounts(context) {
  if (!context.accounts) {
    context.accounts = new Map(KNOWN.map((a) => [a.login, Object.assign({}, a)]));
    // After a restart, past the guests kept from the last run.
    context.nextUid = Math.max(6000, guestDevices(context).maxUid());
  }
  return context.accounts;
}

function newUid(context) {
  accounts(context);
  context.nextUid += 1;
  return String(context.nextUid);
}

// The answer fields of a successful log-in for `uid`, its token registered with the game
// services.
function issue(context, uid) {
  const token = crypto.randomBytes(12).toString('hex');
  context.tokens.set(String(uid), token);
  return {
    error: '0',
    uid: String(uid),
    access_token: token,
    refresh_token: `r${token}`,
    expires_in: '3600',
    scc: JSON.stringify({ sid: `s${uid}`, key: 'k' }),
  };
}

function query(fields) {
  return new URLSearchParams(fields).toString();
}

// The address of the last page of a web log-in: the marker, one separator, the answer.
function answerPath(fields) {
  return `/login/answer/hinfo?${query(fields)}`;
}

function cookies(req) {
  const out = {};
  for (const part of String(req.headers.cookie || '').split(';')) {
    const eq = part.indexOf('=');
    if (eq > 0) out[part.slice(0, eq).trim()] = decodeURIComponent(part.slice(eq + 1).trim());
  }
  return out;
}

function escapeHtml(s) {
  return String(s).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;',
    '"': '&quot;', "'": '&#39;' }[c]));
}

// A real site's pages set their own colours; the client's web view paints black behind a page
// that does not, which would leave these black text on black.
const PAGE_STYLE = 'html{background:#f3f4f7;color:#1b2433}' +
  'body{margin:0;padding:16px;font-family:sans-serif;font-size:16px;line-height:1.4}' +
  'h1{font-size:24px;margin:0 0 12px}a{color:#1d5fbf}' +
  'label{display:block;margin:12px 0 4px}' +
  'input{display:block;box-sizing:border-box;width:100%;padding:8px;font-size:16px;' +
  'color:#1b2433;background:#fff;border:1px solid #9aa3b2;border-radius:4px}' +
  'button{margin:16px 0;padding:10px 24px;font-size:16px;color:#fff;background:#1d5fbf;' +
  'border:0;border-radius:4px}';

function page(res, title, body, status = 200, headers = {}) {
  res.writeHead(status, Object.assign({ 'Content-Type': 'text/html; charset=utf-8' }, headers));
  res.end(`<!doctype html><html><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>` +
    '<meta name="viewport" content="width=device-width">' +
    `<style>${PAGE_STYLE}</style></head><body>${body}</body></html>`);
}

function redirect(res, location, headers = {}) {
  res.writeHead(302, Object.assign({ Location: location }, headers));
  res.end();
}

function formBody(req) {
  return new URLSearchParams(req.body ? req.body.toString('utf8') : '');
}

module.exports = { accounts, newUid, guestDevices, issue, answerPath, cookies, escapeHtml, page, redirect,
  formBody, query };
