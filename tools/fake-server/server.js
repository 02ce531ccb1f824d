#!/usr/bin/env node
// Loopback test and demo server for vomp-mobile.
//   node server.js --port 0 [--scenario NAME] [--log FILE] [--tls-cert FILE --tls-key FILE]
// Prints "listening PORT" on stdout once it accepts connections. Listens on 127.0.0.1 only and
// exits when the process that started it goes away.
'use strict';

const http = require('http');
const https = require('https');
const fs = require('fs');

const { parseArgs } = require('./lib/args');
const { createLog } = require('./lib/log');
const { watchParent } = require('./lib/parent-watch');
const { createAmfGateway } = require('./lib/amf-gateway');
const { createHttpEndpoints } = require('./lib/http-endpoints');
const { attachSocketIoEcho } = require('./lib/socketio-echo');
const { createWebHost } = require('./lib/web-host');
const { createGameServices } = require('./lib/game-services');
const { attachGameChannel } = require('./lib/game-channel');

const args = parseArgs(process.argv.slice(2));
const log = createLog(args.log);
const context = { scenario: args.scenario, log, salt: args.salt, tls: Boolean(args.tlsCert),
  tokens: new Map(), port: () => server.address().port };
context.gameServices = createGameServices(context);

// Each feature answers the requests it knows and returns false for the rest.
const handlers = [createWebHost(context), createAmfGateway(context), createHttpEndpoints(context)];

function onRequest(req, res) {
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    req.body = Buffer.concat(chunks);
    log('request', { method: req.method, url: req.url });
    for (const h of handlers) {
      if (h(req, res)) return;
    }
    res.writeHead(404, { 'Content-Type': 'text/plain' });
    res.end('not found');
  });
}

const server = args.tlsCert
  ? https.createServer(
      { cert: fs.readFileSync(args.tlsCert), key: fs.readFileSync(args.tlsKey) },
      onRequest)
  : http.createServer(onRequest);

// socket.io takes its own path (/socket.io/) before the handlers above see it.
attachGameChannel(attachSocketIoEcho(server, context), context);

server.listen(args.port, '127.0.0.1', () => {
  const port = server.address().port;
  log('listening', { port, scenario: args.scenario });
  process.stdout.write(`listening ${port}\n`);
});

watchParent(() => {
  log('parent gone', {});
  process.exit(0);
});
