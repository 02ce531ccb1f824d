'use strict';

// The game server's remoting services behind the AMF gateway. A call must carry the
// "amfservice" header {u, t} with a user id and a token; when the web host issued a token for
// that user (context.tokens), it must be that one.
//   GamesService/LogErrors (text or list)   -> true; the texts are kept in context.loggedErrors
//   CommonService/GetFirstVars (record)     -> a minimal first-variables answer
function credentialsOk(context, headers) {
  const h = (headers || []).find((x) => x.name === 'amfservice');
  if (!h || !h.value || !h.value.u || !h.value.t) return false;
  const issued = context.tokens && context.tokens.get(String(h.value.u));
  return !issued || issued === h.value.t;
}

function firstVars(args) {
  return {
    config: { csymbol: '', csymbol_append: '0', useBonusForExistFriends: false },
    tableTypes: [
      { type: 4, count_type: 100 },
      { type: 5, count_type: 500 },
      { type: 6, count_type: 1000 },
    ],
    tables: [],
    user: { uid: String(args && args.uid), balance: 10000, name: 'Guest', level: 1 },
  };
}

function createGameServices(context) {
  context.loggedErrors = context.loggedErrors || [];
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
    switch (target) {
      case 'GamesService/LogErrors':
        context.loggedErrors.push(args[0]);
        context.log('LogErrors', { text: args[0] });
        answer('onResult', true);
        return true;
      case 'CommonService/GetFirstVars':
        answer('onResult', firstVars(args[0]));
        return true;
      default:
        answer('onStatus', { faultString: `unknown method ${target}` });
        return true;
    }
  };
}

module.exports = { createGameServices, credentialsOk };
