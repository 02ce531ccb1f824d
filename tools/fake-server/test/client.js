'use strict';

// A small game client for the server's own tests: AMF calls with the credentials header and a
// Socket.IO 2 channel with the uid proof.
const http = require('http');
const ioClient = require('socket.io-client');
const { Stream } = require('amf3-ts');
const { Serializer } = require('amf3-ts/dist/core/serializer');
const { decodeMessage, mapping } = require('../lib/amf-envelope');
const { md5 } = require('../lib/game-channel');

const SALT = 'localdevsalt000000000';

function utf(s) {
  const b = Buffer.from(s, 'utf8');
  const len = Buffer.alloc(2);
  len.writeUInt16BE(b.length);
  return Buffer.concat([len, b]);
}
function amf3(v) {
  const ser = new Serializer({ stream: new Stream(), mapping });
  return Buffer.concat([Buffer.from([0x11]), Buffer.from(ser.serialize(v))]);
}
const u32 = (n) => { const b = Buffer.alloc(4); b.writeUInt32BE(n); return b; };

// `token`: the one a log-in issued for uid, which the game services then insist on.
function encodeRequest(uid, target, arg, token) {
  const header = amf3({ u: String(uid), t: token || `tok-${uid}` });
  const body = Buffer.concat([Buffer.from([0x0a]), u32(1), amf3(arg)]);
  return Buffer.concat([Buffer.from([0, 3, 0, 1]), utf('amfservice'), Buffer.from([0]), u32(header.length), header,
    Buffer.from([0, 1]), utf(target), utf('/1'), u32(body.length), body]);
}

function amfCall(port, path, uid, target, arg, token) {
  const data = encodeRequest(uid, target, arg, token);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path, method: 'POST',
      headers: { 'Content-Type': 'application/x-amf', 'Content-Length': data.length } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        try {
          const msg = decodeMessage(Buffer.concat(chunks));
          const b = msg.bodies[0];
          if (!b.target.endsWith('onResult')) reject(new Error(JSON.stringify(b.value)));
          else resolve(JSON.parse(JSON.stringify(b.value)));
        } catch (e) {
          reject(e);
        }
      });
    });
    req.on('error', reject);
    req.end(data);
  });
}

function httpRequest(port, method, path, body, headers) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path, method, headers: headers || {} }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, body: Buffer.concat(chunks).toString('utf8') }));
    });
    req.on('error', reject);
    req.end(body);
  });
}

function connectSocket(port, uid) {
  const query = { a: 1, uid: String(uid), uid_hash: md5(String(uid) + md5(SALT)) };
  return ioClient(`http://127.0.0.1:${port}`, { transports: ['websocket'], query, reconnection: false,
    forceNew: true });
}

module.exports = { amfCall, httpRequest, connectSocket, encodeRequest };
