'use strict';

// The game web host's start-up answer at GET /getserversdata/: the server list (free5 for the
// free chips game, free6 for the Pellix cash service, each for "vomp" and "kesta") and the client
// configuration, every address pointing back at this server.
// Scenarios: "update-optional" and "update-blocking" demand client version 2; "serverlist-broken"
// answers 500; "serverlist-notjson" answers an HTML page; "serverlist-nologin" leaves out
// config.login; "serverlist-stall" never answers.
function serverEntry(base, port, game, network) {
  return {
    api_url: `${base}/amf/${game}`,
    server_url: `${base}/`,
    socket_url: 'http://127.0.0.1',
    socket_port: String(port),
    network,
    static_network: network,
    lang: 'ru_Ru',
    langver: '1',
    game,
  };
}

function serversData(base, port) {
  return {
    free5: {
      vomp: serverEntry(base, port, 'vomp', 'guest'),
      kesta: serverEntry(base, port, 'kesta', 'guest'),
      aditem: { id: 'ad', viewlimit: 5, count: 500, add_count: 500, image: `${base}/shop/img/video.png` },
    },
    free6: {
      vomp: serverEntry(base, port, 'vomp', 'pellix'),
      kesta: serverEntry(base, port, 'kesta', 'pellix'),
    },
  };
}

function config(base, scenario) {
  const demand = scenario === 'update-optional' || scenario === 'update-blocking';
  const cfg = {
    updates: {
      roruzozmobileclientversion: demand ? '2' : '1',
      roruzozmobileclientblockupdate: scenario === 'update-blocking' ? 1 : 0,
      link: `${base}/update`,
    },
    login: {
      cashloginurl: `${base}/pellix/login?app=vomp`,
      use1: 1,
      cashprofileurl: `${base}/pellix/profile?app=vomp`,
      cashaddmoneyprofileurl: `${base}/pellix/addmoney?app=vomp`,
    },
    cashadvurl: `${base}/pellix/adv`,
  };
  if (scenario === 'serverlist-nologin') delete cfg.login;
  return cfg;
}

const SERVER_LIST_FLAGS = ['update-optional', 'update-blocking', 'serverlist-broken', 'serverlist-notjson',
  'serverlist-nologin', 'serverlist-stall'];

function createWebHost(context) {
  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname !== '/getserversdata/') return false;
    const scenario = context.flags.names.find((n) => SERVER_LIST_FLAGS.includes(n)) || 'default';
    const host = req.headers.host || `127.0.0.1:${context.port()}`;
    const base = `${context.tls ? 'https' : 'http'}://${host}`;
    context.log('getserversdata', { scenario });
    switch (scenario) {
      case 'serverlist-stall':
        return true;
      case 'serverlist-broken':
        res.writeHead(500, { 'Content-Type': 'text/plain' });
        res.end('internal error');
        return true;
      case 'serverlist-notjson':
        res.writeHead(200, { 'Content-Type': 'text/html' });
        res.end('<html><body>maintenance</body></html>');
        return true;
      default:
        res.writeHead(200, { 'Content-Type': 'application/json' });
        res.end(JSON.stringify({ servers: serversData(base, context.port()),
          config: config(base, scenario) }));
        return true;
    }
  };
}

module.exports = { createWebHost, serversData, config };
