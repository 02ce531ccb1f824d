'use strict';

const fs = require('fs');

// One JSON line per event, appended to the file given (or nowhere). Secrets never reach it: as
// the client masks its own log, the value of every field, query or form parameter and "name":
// "value" pair whose name looks secret (passwords, tokens, scc, the shop key, hashes, salts,
// receipts, signatures, credentials, cookies) is written as "***". A value wrapped in plain()
// is written as it is: what a person would read anyway, such as the mailed link of an offer.
const MASK = '***';
const SECRET = /pass|token|hash|cookie|skey|salt|receipt|signature|credential|secret|scc/i;

class Plain {
  constructor(value) {
    this.value = value;
  }
}

function plain(value) {
  return new Plain(value);
}

function secretName(name) {
  return SECRET.test(name);
}

// name=value pairs (addresses, forms) and "name":"value" pairs (JSON texts) inside a text.
function maskText(text) {
  return text
    .replace(/([A-Za-z_][A-Za-z0-9_]*)=([^&#\s"]+)/g,
      (m, name) => (secretName(name) ? `${name}=${MASK}` : m))
    .replace(/"([A-Za-z_][A-Za-z0-9_]*)"(\s*):(\s*)"((?:[^"\\]|\\.)+)"/g,
      (m, name, a, b) => (secretName(name) ? `"${name}"${a}:${b}"${MASK}"` : m));
}

function mask(value, name) {
  if (value instanceof Plain) return value.value;
  if (value === null || value === undefined || typeof value === 'boolean') return value;
  if (name !== undefined && secretName(name) && value !== '') return MASK;
  if (typeof value === 'string') return maskText(value);
  if (Array.isArray(value)) return value.map((v) => mask(v));
  if (typeof value === 'object' && !Buffer.isBuffer(value) && !(value instanceof Date)) {
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = mask(v, k);
    return out;
  }
  return value;
}

function createLog(file) {
  if (!file) return () => {};
  return (kind, data) => {
    let line;
    try {
      line = JSON.stringify(Object.assign({ t: Date.now(), kind }, mask(data || {}))) + '\n';
    } catch (e) {
      line = JSON.stringify({ t: Date.now(), kind, error: `unloggable: ${e.message}` }) + '\n';
    }
    try {
      fs.appendFileSync(file, line);
    } catch (e) {
      // A log that cannot be written must not stop the server.
    }
  };
}

module.exports = { createLog, plain, mask };
