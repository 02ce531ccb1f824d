#!/usr/bin/env node
// Loopback test and demo server for vomp-mobile.
//   node server.js --port 0 [--scenario FLAGS] [--log FILE] [--tls-cert FILE --tls-key FILE]
//                  [--salt TEXT] [--seed N]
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
const { attachSocketIoChannel } = require('./lib/socketio-channel');
const { createWebHost } = require('./lib/web-host');
const { createGameServices } = require('./lib/game-services');
const { attachGameChannel } = require('./lib/game-channel');
const { parseScenario } = require('./lib/scenarios');
const { createLobby } = require('./lib/lobby-data');
const { createRng } = require('./lib/rng');
const { createHub } = require('./lib/table-hub');
const { createWebServices } = require('./lib/web-services');
const { createControl } = require('./lib/control');
const { createShopService } = require('./lib/shop-service');
const { createLoginEndpoints } = require('./lib/login-endpoints');
const { createPellixPages } = require('./lib/pellix-pages');
const { createPellixOffer } = require('./lib/pellix-offer');
const { createProblemReports } = require('./lib/problem-reports');
const { createGuestDevices, devicesFileFor } = require('./lib/guest-devices');

const args = parseArgs(process.argv.slice(2));
const log = createLog(args.log);
const context = { scenario: args.scenario, flags: parseScenario(args.scenario), log, salt: args.salt,
  seed: args.seed, tls: Boolean(args.tlsCert), tokens: new Map(), port: () => server.address().port };
// Guests bound to devices are kept beside the log, so that they outlive a restart.
context.guestDevices = createGuestDevices({ file: devicesFileFor(args.log), log,
  warn: (line) => process.stderr.write(`${line}\n`) });
context.lobby = createLobby(createRng(args.seed), { startBalance: context.flags.num('start-balance', 10000) });
context.hub = createHub(context);
context.gameServices = createGameServices(context);

// Each feature answers the requests it knows and returns false for the rest.
const handlers = [
  createWebHost(context),
  createAmfGateway(context),
  createWebServices(context),
  createControl(context),
  createHttpEndpoints(context),
  createShopService(context),
  createLoginEndpoints(context),
  createPellixOffer(context),
  createPellixPages(context),
  createProblemReports(context),
];

function onRequest(req, res) {
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    req.body = Buffer.concat(chunks);
    // A request on a kept-alive connection that carried one before: where a client's transport
    // might be tempted to send it again when the connection dies before the answer.
    req.reused = Boolean(req.socket.vompServed);
    req.socket.vompServed = true;
    log('request', { method: req.method, url: req.url });
    try {
      for (const h of handlers) {
        if (h(req, res)) return;
      }
    } catch (e) {
      log('handler error', { url: req.url, error: String(e && e.stack || e) });
      res.writeHead(500, { 'Content-Type': 'text/plain' });
      res.end('server error');
      return;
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
attachGameChannel(attachSocketIoChannel(server, context), context);

server.listen(args.port, '127.0.0.1', () => {
  const port = server.address().port;
  log('listening', { port, scenario: args.scenario });
  process.stdout.write(`listening ${port}\n`);
});

// A fault in one table's timer must not take the whole server down in the middle of a test.
process.on('uncaughtException', (e) => {
  log('uncaught', { error: String(e && e.stack || e) });
  if (!server.listening) {
    process.stderr.write(`fake-server: ${e && e.stack || e}\n`);
    process.exit(1);
  }
});

watchParent(() => {
  log('parent gone', {});
  process.exit(0);
});
