'use strict';

const { solidPng } = require('./png');

// Plain HTTP endpoints for the HTTP client's tests:
//   /status/CODE          answers with that status
//   /delay/MS             answers "late" after MS milliseconds (at most 60000)
//   /stall                never answers
//   /redirect?to=PATH     302 to PATH
//   /echo                 JSON of the method, path, headers and body received
//   /cookie/set?name=&value=   sets a cookie;  /cookie/get  JSON of the Cookie header
//   /bytes/N              N bytes of data
//   /image/W/H.png        a solid W x H PNG (at most 4096 x 4096), colour ?rgb=RRGGBB
function createHttpEndpoints(context) {
  const json = (res, code, obj) => {
    res.writeHead(code, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify(obj));
  };
  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const parts = url.pathname.split('/').filter(Boolean);
    switch (parts[0]) {
      case 'status': {
        const code = Number(parts[1]) || 200;
        res.writeHead(code, { 'Content-Type': 'text/plain' });
        res.end(`status ${code}`);
        return true;
      }
      case 'delay': {
        const ms = Math.min(Number(parts[1]) || 0, 60000);
        const t = setTimeout(() => { res.writeHead(200); res.end('late'); }, ms);
        req.on('close', () => clearTimeout(t));
        return true;
      }
      case 'stall':
        context.log('stall', {});
        return true;
      case 'redirect':
        res.writeHead(302, { Location: url.searchParams.get('to') || '/echo' });
        res.end();
        return true;
      case 'echo':
        json(res, 200, { method: req.method, path: req.url, headers: req.headers,
          body: req.body.toString('utf8'), bodyBase64: req.body.toString('base64') });
        return true;
      case 'cookie':
        if (parts[1] === 'set') {
          const name = url.searchParams.get('name') || 'c';
          const value = url.searchParams.get('value') || '1';
          res.writeHead(200, { 'Set-Cookie': `${name}=${value}; Path=/` });
          res.end('set');
        } else {
          json(res, 200, { cookie: req.headers.cookie || '' });
        }
        return true;
      case 'bytes': {
        const n = Math.min(Number(parts[1]) || 0, 16 * 1024 * 1024);
        res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
        res.end(Buffer.alloc(n, 0x61));
        return true;
      }
      case 'image': {
        const w = Math.min(Math.max(Number(parts[1]) || 1, 1), 4096);
        const h = Math.min(Math.max(parseInt(parts[2], 10) || 1, 1), 4096);
        const rgb = parseInt(url.searchParams.get('rgb') || '3366cc', 16) || 0;
        res.writeHead(200, { 'Content-Type': 'image/png' });
        res.end(solidPng(w, h, rgb));
        return true;
      }
      default:
        return false;
    }
  };
}

module.exports = { createHttpEndpoints };
