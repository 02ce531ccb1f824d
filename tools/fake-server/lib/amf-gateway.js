'use strict';

// The AMF remoting gateway at POST /amf. Services:
//   EchoService/echo (v)          -> v
//   EchoService/fail (text)       -> an onStatus error answer
//   EchoService/headers ()        -> the headers of this request [{ name, mustUnderstand, value }]
//   EchoService/value (name)      -> the table value of that name, encoded by amf3-ts
//   EchoService/check (name, v)   -> { ok, diff } comparing v with the table value
//   EchoService/slow (ms)         -> "slow" after ms milliseconds (at most 60000)
//   EchoService/status (code)     -> an HTTP answer with that status and no AMF body
//   EchoService/garbage ()        -> 200 with bytes that are no AMF message
//   EchoService/drop ()           -> no answer: the connection is closed once the call was read
// Raw AMF0 for the amf0-ts side: GET /amf0/value?case=NAME, POST /amf0/check?case=NAME.
// The scenario "amf-down" answers every gateway request with 503. /amf/vomp and /amf/kesta are
// the same gateway; the path tells the game services which game's lobby is meant.
const { AMF0 } = require('amf0-ts');
const { decodeMessage, encodeMessage } = require('./amf-envelope');
const { cases, diff } = require('./amf-values');

function toJsonSafe(v) {
  try {
    return JSON.parse(JSON.stringify(v, (k, x) => (x === undefined ? null : x)));
  } catch (e) {
    return String(v);
  }
}

function createAmfGateway(context) {
  const { log } = context;
  const table = cases();

  function answerBody(n, kind, value) {
    return { target: `${n}/${kind}`, response: 'null', value };
  }

  function handleCall(msg, body, reply) {
    const args = Array.isArray(body.value) ? body.value : [body.value];
    const n = body.response;  // "/N"
    const [service, method] = body.target.split('/');
    if (service !== 'EchoService') {
      const answer = (kind, value) => reply.amf(answerBody(n, kind, value));
      if (context.gameServices && context.gameServices(msg, service, method, args, answer)) return;
      return reply.amf(answerBody(n, 'onStatus', { faultString: `unknown service ${service}` }));
    }
    switch (method) {
      case 'echo':
        return reply.amf(answerBody(n, 'onResult', args[0]));
      case 'fail':
        return reply.amf(answerBody(n, 'onStatus', { faultCode: 'AMFPHP_RUNTIME_ERROR',
          faultString: String(args[0]) }));
      case 'headers':
        return reply.amf(answerBody(n, 'onResult', msg.headers));
      case 'value': {
        const c = table[args[0]];
        if (!c) return reply.amf(answerBody(n, 'onStatus', { faultString: `no case ${args[0]}` }));
        return reply.amf(answerBody(n, 'onResult', c.value));
      }
      case 'check': {
        const c = table[args[0]];
        if (!c) return reply.amf(answerBody(n, 'onStatus', { faultString: `no case ${args[0]}` }));
        let d = diff(args[1], c.value);
        if (!d && c.sameAB && args[1].a !== args[1].b) d = 'a and b are not one object';
        return reply.amf(answerBody(n, 'onResult', { ok: d === null, diff: d || '' }));
      }
      case 'slow': {
        const ms = Math.min(Number(args[0]) || 0, 60000);
        return setTimeout(() => reply.amf(answerBody(n, 'onResult', 'slow')), ms);
      }
      case 'status':
        return reply.status(Number(args[0]) || 500);
      case 'garbage':
        return reply.raw(Buffer.from('<html>not amf</html>'));
      case 'drop':
        return reply.drop();
      default:
        return reply.amf(answerBody(n, 'onStatus', { faultString: `unknown method ${method}` }));
    }
  }

  function gateway(req, res, url) {
    if (context.flags.has('amf-down')) {
      res.writeHead(503);
      res.end();
      return;
    }
    let msg;
    try {
      msg = decodeMessage(req.body);
    } catch (e) {
      log('amf bad request', { error: String(e) });
      res.writeHead(400, { 'Content-Type': 'text/plain' });
      res.end(`bad AMF request: ${e.message}`);
      return;
    }
    msg.path = url.pathname;
    msg.reused = Boolean(req.reused);
    msg.base = `${context.tls ? 'https' : 'http'}://${req.headers.host || `127.0.0.1:${context.port()}`}`;
    // The credentials header carries a token: the log keeps only whether one was there.
    const masked = msg.headers.map((h) => (h.name === 'amfservice' && h.value && h.value.t
      ? { ...h, value: { ...h.value, t: '***' } } : h));
    log('amf request', { headers: toJsonSafe(masked),
      targets: msg.bodies.map((b) => b.target) });
    // Bodies are answered in one message once each has its answer.
    const answers = new Array(msg.bodies.length);
    let pending = msg.bodies.length;
    let done = false;
    // Closes the connection without a byte of answer, as a server that dies after reading does.
    const drop = () => {
      if (done) return;
      done = true;
      req.socket.destroy();
    };
    msg.drop = drop;
    const finish = () => {
      if (done || pending > 0) return;
      done = true;
      res.writeHead(200, { 'Content-Type': 'application/x-amf' });
      res.end(encodeMessage(answers, 0xffffffff));
    };
    msg.bodies.forEach((body, i) => {
      const reply = {
        amf: (a) => { answers[i] = a; pending--; finish(); },
        status: (code) => { if (!done) { done = true; res.writeHead(code); res.end(); } },
        drop,
        raw: (buf) => {
          if (!done) {
            done = true;
            res.writeHead(200, { 'Content-Type': 'application/x-amf' });
            res.end(buf);
          }
        },
      };
      try {
        handleCall(msg, body, reply);
      } catch (e) {
        reply.amf(answerBody(body.response, 'onStatus', { faultString: String(e) }));
      }
    });
    finish();
  }

  function amf0(req, res, url) {
    const c = table[url.searchParams.get('case')];
    if (!c) {
      res.writeHead(404);
      res.end('no such case');
      return;
    }
    if (req.method === 'GET') {
      res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
      res.end(Buffer.from(AMF0.stringify(c.value)));
      return;
    }
    let d;
    try {
      const [, value] = AMF0.parse(Uint8Array.from(req.body), 0);
      d = diff(value, c.value);
      if (!d && c.sameAB && value.a !== value.b) d = 'a and b are not one object';
    } catch (e) {
      d = `amf0-ts could not parse: ${e.message}`;
    }
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify({ ok: d === null, diff: d || '' }));
  }

  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (/^\/amf(\/(vomp|kesta))?\/?$/.test(url.pathname) && req.method === 'POST') {
      gateway(req, res, url);
      return true;
    }
    if (url.pathname === '/amf0/value' || url.pathname === '/amf0/check') {
      amf0(req, res, url);
      return true;
    }
    return false;
  };
}

module.exports = { createAmfGateway };
