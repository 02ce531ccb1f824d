'use strict';

// The game server's remoting services behind the AMF gateway. A call must carry the
// "amfservice" header {u, t} with a user id and a token; when the web host issued a token for
// that user (context.tokens), it must be that one. The gateway path names the game of the lobby
// calls: /amf/kesta for Kesta, /amf and /amf/vomp for Vomp.
// The scenario flag stall-call=Service/method[:MS] holds the first answer of that call MS ms.
// The flag drop-answer[=unapplied] reads the first "gamerAction" that arrives on a kept-alive
// connection, applies it (not with "unapplied") and closes the connection without an answer.
const lobbyData = require('./lobby-data');
const { createRequestServices } = require('./request-services');

function credentialsOk(context, headers) {
  const h = (headers || []).find((x) => x.name === 'amfservice');
  if (!h || !h.value || !h.value.u || !h.value.t) return false;
  const issued = context.tokens && context.tokens.get(String(h.value.u));
  return !issued || issued === h.value.t;
}

function gameOf(msg) {
  return /\/kesta\b/.test(msg.path || '') ? 'kesta' : 'vomp';
}

function createGameServices(context) {
  context.loggedErrors = context.loggedErrors || [];
  const { flags, lobby, hub } = context;
  const requests = createRequestServices(context);
  let stallTarget = null;
  let stallMs = 20000;
  if (flags.has('stall-call')) {
    const [t, ms] = String(flags.get('stall-call')).split(':');
    stallTarget = t;
    if (ms) stallMs = Number(ms) || stallMs;
  }
  let dropArmed = flags.has('drop-answer');
  const dropApplies = flags.get('drop-answer') !== 'unapplied';

  function firstVars(a, base, game) {
    const u = lobby.user(a.uid);
    const out = {
      config: lobbyData.interfaceConfig(base),
      tablesConfig: { refresh: 15 },
      tableTypes: lobbyData.tableTypes(),
      tables: lobbyData.filterTables(hub.entries(game, base), a),
      user: lobbyData.userRecord(u),
      wheelmatrix: { size: 8 },
      cnotify: flags.has('news') ? 1 : 0,
    };
    if (flags.has('bonus')) Object.assign(out, { fbonus: 300, dbonus: 500, message: 'Добро пожаловать!' });
    return out;
  }

  const arg0 = (args) => (args[0] && typeof args[0] === 'object' ? args[0] : {});

  function call(target, args, msg) {
    const a = arg0(args);
    const base = msg.base;
    const game = gameOf(msg);
    switch (target) {
      case 'GamesService/LogErrors':
        context.loggedErrors.push(args[0]);
        context.log('LogErrors', { text: args[0] });
        return true;
      case 'CommonService/GetFirstVars':
        context.log('request', { uid: String(a.uid), target, arg: args[0] });
        return firstVars(a, base, game);
      case 'CommonService/GetTables':
        return { tables: lobbyData.filterTables(hub.entries(game, base), a), tableTypes: lobbyData.tableTypes() };
      case 'CommonService/GetCabinetData':
        return lobbyData.cabinetData(lobby.user(a.uid));
      case 'CommonService/SetNickname':
        if (a.nickname) lobby.user(a.uid).name = String(a.nickname);
        return true;
      case 'CommonService/SetAvatar':
        if (a.avatar_url) lobby.user(a.uid).photo = String(a.avatar_url);
        return true;
      case 'RateService/GetRates':
        context.log('request', { uid: String(a.uid), target, arg: args[0] });
        return lobbyData.rates(lobby);
      case 'GamesService/connectToGame':
        return hub.connectToGame(a);
      case 'GamesService/quickConnectToGame':
        return hub.quickConnect(a, game);
      case 'GamesService/connectedToGame':
        return hub.connectedToGame(a);
      case 'GamesService/gamerAction':
        return hub.gamerAction(a);
      case 'GamesService/checkLastAction2':
        return hub.checkLastAction(a);
      case 'GamesService/lockTableRequest':
        return hub.lockVote(a, false);
      case 'GamesService/unlockTableRequest':
        return hub.lockVote(a, true);
      case 'GamesService/userEnterRequest':
        return hub.entryVote(a);
      case 'GamesService/autoUpdate':
        return hub.autoUpdate(a);
      case 'GamesService/autoUpdateClient2':
        return hub.autoUpdate(a, a.suid);
      case 'GamesService/failping':
        context.log('failping', { uid: String(a.uid), msg: a.msg });
        return true;
      default:
        return requests(target, a, game, base);
    }
  }

  return function handle(msg, service, method, args, answer) {
    if (!['GamesService', 'CommonService', 'ShopService', 'RateService', 'TournirsService']
      .includes(service)) {
      return false;
    }
    if (!credentialsOk(context, msg.headers)) {
      answer('onStatus', { faultCode: 'AUTH', faultString: 'bad credentials' });
      return true;
    }
    const target = `${service}/${method}`;
    // The uid of the credentials stands in for a call that leaves it out.
    const h = msg.headers.find((x) => x.name === 'amfservice');
    if (args[0] && typeof args[0] === 'object' && args[0].uid === undefined) args[0].uid = String(h.value.u);
    if (dropArmed && target === 'GamesService/gamerAction' && msg.reused && msg.drop) {
      dropArmed = false;
      if (dropApplies) {
        try {
          call(target, args, msg);
        } catch (e) {
          context.log('service error', { target, error: String(e && e.stack || e) });
        }
      }
      context.log('dropped answer', { uid: String(arg0(args).uid), target, applied: dropApplies });
      msg.drop();
      return true;
    }
    let result;
    try {
      result = call(target, args.length ? args : [{ uid: String(h.value.u) }], msg);
    } catch (e) {
      context.log('service error', { target, error: String(e && e.stack || e) });
      answer('onStatus', { faultCode: 'SERVER', faultString: String(e) });
      return true;
    }
    if (result === undefined) {
      answer('onStatus', { faultString: `unknown method ${target}` });
      return true;
    }
    if (stallTarget === target) {
      stallTarget = null;
      context.log('stalled call', { target, ms: stallMs });
      setTimeout(() => answer('onResult', result), stallMs);
      return true;
    }
    answer('onResult', result);
    return true;
  };
}

module.exports = { createGameServices, credentialsOk };
