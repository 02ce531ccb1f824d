#!/usr/bin/env node
'use strict';
// A Socket.IO server on 127.0.0.1 for the client's tests and benchmark.
//
//   node peer.js --version 2|4 --port 0 [--scenario echo|drop-pongs|refuse-subprotocol|tls]
//                [--cert cert.pem --key key.pem] [--ping-interval ms]
//
// Prints "listening PORT" once it accepts connections and exits when its standard input closes
// (its parent died or let go). Scenarios:
//   echo                every event comes back under the same name with the same arguments;
//                       each new socket gets "welcome" with {version}
//   drop-pongs          as echo, but the Engine.IO pong answering a client ping is never sent
//   refuse-subprotocol  the WebSocket handshake completes without echoing "my-chat-protocol"
//   tls                 as echo over HTTPS/WSS with --cert and --key
// Control events (not echoed): "server_disconnect" ends the Socket.IO session ("41") and closes
// the connection; "send_binary" answers "bin" with a binary attachment; "query" answers "echo"
// with the query the server read from the connection address; "headers" answers "echo" with the
// Origin and Sec-WebSocket-Protocol request headers.

const fs = require('fs');
const http = require('http');
const https = require('https');
const path = require('path');
const { settings, serverClass, wsOf, engineDir } = require('./subprotocol');

function parseArgs(argv) {
  const out = { version: '2', port: '0', scenario: 'echo', pingInterval: '25000' };
  for (let i = 2; i < argv.length; i++) {
    const m = /^--(.+)$/.exec(argv[i]);
    if (!m || i + 1 >= argv.length) throw new Error(`bad argument ${argv[i]}`);
    out[m[1].replace(/-([a-z])/g, (_, c) => c.toUpperCase())] = argv[++i];
  }
  return out;
}

const args = parseArgs(process.argv);
const scenarios = ['echo', 'drop-pongs', 'refuse-subprotocol', 'tls'];
if (!scenarios.includes(args.scenario)) throw new Error(`unknown scenario ${args.scenario}`);
settings.refuse = args.scenario === 'refuse-subprotocol';

let server;
if (args.scenario === 'tls' || args.cert) {
  server = https.createServer({ cert: fs.readFileSync(args.cert), key: fs.readFileSync(args.key) });
} else {
  server = http.createServer();
}

const pingInterval = Number(args.pingInterval);
let io;
if (args.version === '2') {
  const Server = require('socket.io-v2');
  io = new Server(server, {
    transports: ['websocket'],
    pingInterval,
    wsEngine: path.join(__dirname, 'ws-engine-v2.js'),
  });
} else if (args.version === '4') {
  const { Server } = require('socket.io-v4');
  io = new Server(server, {
    transports: ['websocket'],
    allowEIO3: true,
    pingInterval,
    wsEngine: serverClass(wsOf(engineDir('socket.io-v4'))),
  });
} else {
  throw new Error(`unknown version ${args.version}`);
}

if (args.scenario === 'drop-pongs') {
  io.engine.on('connection', (conn) => {
    const send = conn.sendPacket;
    conn.sendPacket = function (type, ...rest) {
      if (type === 'pong') return;
      return send.call(this, type, ...rest);
    };
  });
}

io.on('connection', (socket) => {
  socket.emit('welcome', { version: Number(args.version) });
  socket.use((packet, next) => {
    switch (packet[0]) {
      case 'server_disconnect':
        socket.disconnect(true);
        return;
      case 'send_binary':
        socket.emit('bin', Buffer.from([1, 2, 3]));
        return;
      case 'headers': {
        const h = socket.handshake.headers;
        socket.emit('echo', { origin: h.origin, protocol: h['sec-websocket-protocol'] });
        return;
      }
      case 'query': {
        const { EIO, transport, t, ...rest } = socket.handshake.query;
        socket.emit('echo', rest);
        return;
      }
      default:
        break;
    }
    socket.emit(...packet);
    next();
  });
});

server.listen(Number(args.port), '127.0.0.1', () => {
  process.stdout.write(`listening ${server.address().port}\n`);
});

process.stdin.on('end', () => process.exit(0));
process.stdin.on('close', () => process.exit(0));
process.stdin.resume();
