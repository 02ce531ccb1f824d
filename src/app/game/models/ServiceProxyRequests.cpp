// The session's requests that no control of this client starts: tournaments, the fortune wheel,
// gifts, buying and exchanging shop goods, private tables and invitations, friends, the rates,
// chat lines and the test entries. They share the call wrapper, the socket and the notes.

#include <map>

#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/PlayFields.h"
#include "app/utils/D.h"
#include "core/Text.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;
using net::socketio::SocketIoEvent;

namespace {

constexpr const char* kSimpleNote = "SIMPLE_NOTE";

// One rate list: the level records of the answer, each with the score of the same position
// under `field`. A position without a level record is left out.
Value rateList(const Value& scores, const Value& levels, const char* field) {
  Value out = Value::list();
  // Without both lists the result is an empty list, not an undefined value, so the receiver can
  // still treat it as a list.
  if (!scores.isList() || !levels.isList()) return out;
  // Scores and levels pair up by position and the loop ends with the shorter list: 3 scores
  // against 5 levels give at most 3 entries.
  for (std::size_t i = 0; i < scores.size() && i < levels.size(); ++i) {
    const Value level = levels.at(i);
    if (!level.isMap()) continue;
    // A Value shares its map with its copies, so the record is cloned before the score is written;
    // otherwise the level record inside the answer would change too.
    Value entry = level.clone();
    entry.set(field, scores.at(i).get("score"));
    out.push(entry);
  }
  return out;
}

// One row per place: `key` is the field read from the tournament record, `cup` the file name added
// to the image path.
struct Place {
  const char* key;
  const char* cup;
  const char* text;  // language key of the place's title
};
// The rows also fix the order in which one tournament's winners are listed. The number in a text
// key doesn't follow the place key: place "1" goes with "lp3" and place "2" with "lp1".
constexpr Place kPlaces[] = {
    {"1", "pl_cup.png", "lp3"}, {"2", "gold_cup.png", "lp1"}, {"3", "se_cup.png", "lp2"}};

// The tournament winners: the first-ranked entries of each place, one per player and place with
// the number of his wins.
Value tournirWinners(const Value& tournirs, const std::string& serverUrl) {
  Value out = Value::list();
  if (!tournirs.isList()) return out;
  // Spans all tournaments in the answer, so wins add up across them. The key joins place and uid:
  // a player first in "2" twice and in "3" once gets two entries, with counts 2 and 1.
  std::map<std::string, Value> seen;
  for (const Value& tournir : tournirs.items()) {
    if (!tournir.isMap()) continue;
    for (const Place& place : kPlaces) {
      Value entries = tournir.get(place.key);
      // A place may hold one record instead of a list; wrapping it lets both forms go through the
      // same loop.
      if (entries.isMap()) entries = Value::list({entries});
      if (!entries.isList()) continue;
      for (const Value& entry : entries.items()) {
        if (!entry.isMap() || !core::looseEquals(entry.get("rank"), Value(1))) continue;
        const std::string key = std::string(place.key) + ":" + fields::uidText(entry.get("uid"));
        auto it = seen.find(key);
        if (it != seen.end()) {
          it->second.set("count", core::toInt(it->second.get("count")) + 1);
          continue;
        }
        Value winner = entry.clone();
        winner.set("prizesrc", serverUrl + "assets/images/tournir/" + place.cup);
        winner.set("mstr", LangProxy::getString(place.text));
        winner.set("count", 1);
        out.push(winner);
        // `seen` and `out` hold the same shared record, which is why raising the count through
        // `seen` shows in the returned list. Storing a clone here would leave every returned count
        // at 1.
        seen.emplace(key, winner);
      }
    }
  }
  return out;
}

}  // namespace

void ServiceProxy::note(const std::string& message) {
  sendNotification(SHOW_NOTE, Value::object({{"message", message}}), kSimpleNote);
}

// With no gamer the result is false, just as for a player without the status. Callers that go on
// to read the gamer's fields therefore test the pointer themselves as well.
bool ServiceProxy::hasPrivatStatus() const {
  auto gp = gamer();
  return gp && gp->privatStatus != 0;
}

// Takes the balance, and the gold or the goods when asked, of an answer that carries them.
void ServiceProxy::takeWallet(const Value& answer, bool withGold, bool withGoods) {
  auto gp = gamer();
  if (!gp || !answer.isMap()) return;
  int gold = 0;
  // The setter runs only when the field could be read, so an answer that lacks gold or balance
  // leaves the held amount as it was instead of setting it to 0.
  if (withGold && fields::readInt(answer.get("gold"), gold)) gp->setGold(gold);
  double balance = 0;
  if (fields::readNumber(answer.get("balance"), balance)) gp->setBalance(balance);
  if (withGoods && core::defined(answer.get("goods"))) gp->goods = answer.get("goods");
}

// ---- socket events of friends and invitations ---------------------------------------------------

void ServiceProxy::listenRequests() {
  listen("friends_online", [this](const SocketIoEvent& e) {
    const Value friends = e.data.at(0);
    // An absent or empty argument goes out as an empty list, the same form onFriendsTimer sends
    // when it has nobody to ask about.
    sendNotification(UPDATE_ONLINE_FRIENDS,
                     core::truthy(friends) && !friends.empty() ? friends : Value::list());
  });
  listen("invite_game", [this](const SocketIoEvent& e) {
    sendNotification(SHOW_NOTE, e.data.at(0), "invite_window");
  });
  listen("invite_discarded",
         [this](const SocketIoEvent&) { note(LangProxy::getString("lrequestdeclined")); });
}

// ---- tournaments --------------------------------------------------------------------------------

void ServiceProxy::getTournirsData() {
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lloading"));
  call("TournirsService", "getAll", Value::object({{"uid", _uid}}), [this](const Value& answer) {
    // Hidden before the answer is looked at, so an answer without tournaments still clears the
    // loading state.
    sendNotification(HIDE_LOADING_STATE);
    if (answer.isMap() && answer.has("tournirs"))
      sendNotification(UPDATE_TOURNIRS, answer.get("tournirs"));
  });
}

void ServiceProxy::getTournirsDataById(const Value& tid) {
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lloading"));
  call("TournirsService", "getById", Value::object({{"uid", _uid}, {"tid", tid}}),
       [this](const Value& answer) {
         sendNotification(HIDE_LOADING_STATE);
         // The whole answer is passed on here, while getTournirsData passes only the "tournirs"
         // field.
         if (answer.isMap() && answer.has("tournirs"))
           sendNotification(UPDATE_TOURNIRS_ONE, answer);
       });
}

void ServiceProxy::tournirConnect(const Value& tid) {
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("ltournirssend"));
  call("TournirsService", "ConnectTo", Value::object({{"tid", tid}, {"uid", _uid}}),
       [this](const Value& answer) {
         sendNotification(HIDE_LOADING_STATE);
         if (core::truthy(answer.get("status"))) {
           // With both flags off only the balance is taken over; gold and goods stay untouched.
           takeWallet(answer, false, false);
           if (core::defined(answer.get("tdata")))
             sendNotification(UPDATE_TOURNIRS_ONE, answer.get("tdata"));
           note(LangProxy::getString("ltournirssuccess"));
           return;
         }
         note(core::toText(answer.get("errortext")));
         // The reload after a refusal asks for id 1 whatever `tid` was, as onConnectAnswer does
         // for a refused quick play in tournament mode. It shows the loading state again until its
         // own answer.
         getTournirsDataById(1);
       });
}

// The request names no table. Passing true as the second argument makes onConnectAnswer take the
// table id from the granted answer into `_game_id`; a refusal there also hides the loading state
// shown here.
void ServiceProxy::quickConnectTournir(const Value& type) {
  call("GamesService", "quickConnectToGameTournir", Value::object({{"uid", _uid}, {"type", type}}),
       [this](const Value& answer) { onConnectAnswer(answer, true); });
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lconnecttoserver1"));
}

void ServiceProxy::quickAutoConnect() {
  call("GamesService", "quickConnectToAutoGame", Value::object({{"uid", _uid}}),
       [this](const Value& answer) { onConnectAnswer(answer, true); });
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lconnecttoserver1"));
}

// Tournament mode's texts after the server has put the player out of the table.
void ServiceProxy::tournirExitNote(const std::string& why) {
  if (why == "NO_MONEY_ADD") {
    note(LangProxy::getString("lnomoneytoaddbank"));
  } else if (why == "TOURNIR_END1") {
    note(LangProxy::getString("ltournirend1"));
  } else if (why == "TOURNIR_END2") {
    note(LangProxy::getString("ltournirend2"));
  } else {
    // Reasons are compared as exact text, so whatever isn't listed above ends here, "NO_MONEY"
    // included.
    sendNotification(SHOW_NOTE, Value(), "NO_MONEYTOURNIR");
  }
}

// ---- private tables and invitations -------------------------------------------------------------

void ServiceProxy::connectToPrivatTable(const Value& gameId) {
  if (!hasPrivatStatus()) {
    sendNotification(SHOW_NOTE, Value(), "BUY_PRIVAT");
    return;
  }
  // Must be set before tableArgs() runs, because that reads `_game_id`; the other way round the
  // request would name the previous table.
  _game_id = gameId;
  call("GamesService", "connectToPrivatGame", tableArgs(),
       [this](const Value& answer) { onConnectAnswer(answer, false); });
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lconnecttoserver1"));
}

void ServiceProxy::resetUserEnterRequest() {
  call("GamesService", "resetUserEnterRequest", tableArgs());
}

void ServiceProxy::byuPrivatByStack(const Value& item) {
  if (hasPrivatStatus()) {
    note(LangProxy::getString("lprivatalreadyexist"));
    return;
  }
  Value args = tableArgs();
  args.set("item", item);
  call("CommonService", "BuyPrivateByStack", args, [this](const Value& answer) {
    const Value error = answer.get("error");
    // Tested before the general error check below, which 11 would also satisfy: only this code
    // gets a message and the switch to another table list, while other errors end without a note.
    if (core::looseEquals(error, Value(11))) {
      note(LangProxy::getString("lnomoneyforprivat"));
      sendNotification(GamerProxy::SHOW_TABLES_BYTYPE, Value(0));
      return;
    }
    if (core::truthy(error) || !answer.isMap()) return;
    takeWallet(answer, false, false);
    if (auto gp = gamer()) {
      // Set locally from the answer so that hasPrivatStatus() holds at once. The table id stored
      // next to it is the one inviteFriendToGame later sends as `game_id`.
      gp->privatStatus = 1;
      int vid = 0;
      fields::readInt(answer.get("vid"), vid);
      gp->privatStatusTableId = vid;
    }
    note(LangProxy::getString("lprivatpaid"));
    sendNotification(GamerProxy::SHOW_TABLES_BYTYPE, Value(4));
  });
}

void ServiceProxy::getVipTables() {
  Value fin = Value::list();
  if (auto gp = gamer()) {
    // These are the gids of the friends that onFriendsInGame last stored. Without a gamer the
    // request still goes out, with an empty list.
    for (const Value& f : gp->friendsInGame.items()) fin.push(f.get("gid"));
  }
  call("CommonService", "GetVipTables", Value::object({{"uid", _uid}, {"type", 4}, {"fin", fin}}),
       [this](const Value& answer) { onTablesAnswer(answer); });
}

void ServiceProxy::changePrivateType(const Value& type) {
  call("CommonService", "SetVipTableType", Value::object({{"uid", _uid}, {"type", type}}));
}

void ServiceProxy::inviteFriendToGame(const Value& invite) {
  auto gp = gamer();
  if (!hasPrivatStatus() || !gp) {
    sendNotification(SHOW_NOTE, Value(), "BUY_PRIVAT");
    return;
  }
  sendNotification(GamerProxy::SHOW_TABLES_BYTYPE, Value(4));
  if (socket_) {
    socket_->emit("inviteFriendToGame",
                  Value::object({{"game_id", gp->privatStatusTableId}, {"invite", invite}}));
  }
  note(LangProxy::getString("lrequestsended"));
}

void ServiceProxy::inviteFriendToGameNotify(const Value& friendRecord) {
  auto gp = gamer();
  if (!hasPrivatStatus() || !gp) {
    sendNotification(SHOW_NOTE, Value(), "BUY_PRIVAT");
    return;
  }
  // The arguments are positional: the friend's record, the player's stored first name, then the
  // player's uid. This invitation goes through the page, while inviteFriendToGame uses the socket.
  page().call(
      "inviteFriendToGameNotify",
      Value::list({friendRecord, core::toText(gp->storedRecord().get("first_name")), _uid}));
  sendNotification(GamerProxy::SHOW_TABLES_BYTYPE, Value(4));
}

void ServiceProxy::inviteDiscard(const Value& uid) {
  // Without a socket the refusal is dropped; it isn't kept for a later connection.
  if (socket_) socket_->emit("discard_invite", Value::object({{"uid", uid}}));
}

// ---- fortune wheel, gifts and shop goods --------------------------------------------------------

void ServiceProxy::getFortunaData() {
  call("CommonService", "getFortunaWheelResult", Value::object({{"uid", _uid}}),
       [this](const Value& answer) { sendNotification(FORTUNAWHEEL_RESULT, answer); });
}

void ServiceProxy::sendGiftTo(const Value& giftid, const Value& toid) {
  call("CommonService", "sendGiftTo",
       Value::object({{"uid", _uid}, {"giftid", giftid}, {"toid", core::toText(toid)}}),
       [this](const Value& answer) {
         // The order of the tests decides the message: an answer with error 5 and result 1 counts
         // as an error. Only when there is no error and the result is truthy are gold and balance
         // taken over.
         if (core::truthy(answer.get("error"))) {
           note(LangProxy::getString("lgiftsnomoney"));
         } else if (!core::truthy(answer.get("result"))) {
           note(LangProxy::getString("lgiftserror"));
         } else {
           note(LangProxy::getString("lgiftssuccess"));
           takeWallet(answer, true, false);
         }
       });
}

void ServiceProxy::buyShopItem(const Value& itemid, const Value& count) {
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lshopproccess"));
  call("ShopService", "BuyItem",
       Value::object({{"itemid", itemid}, {"uid", _uid}, {"count", count}}),
       [this](const Value& answer) {
         sendNotification(HIDE_LOADING_STATE);
         // Anything but status 1 is a failure, a missing status included, and then the wallet
         // stays as it is.
         if (!core::looseEquals(answer.get("status"), Value(1))) {
           note(LangProxy::getString("lshopfail1"));
           return;
         }
         note(LangProxy::getString("lshopsuccess1"));
         takeWallet(answer, false, true);
       });
}

void ServiceProxy::exchangeItem(const Value& itemid, const Value& count) {
  sendNotification(SHOW_LOADING_STATE, LangProxy::getString("lshopchange"));
  call("ShopService", "ExchangeItem",
       Value::object({{"itemid", itemid}, {"uid", _uid}, {"count", count}}),
       [this](const Value& answer) {
         sendNotification(HIDE_LOADING_STATE);
         if (!core::looseEquals(answer.get("status"), Value(1))) {
           note(LangProxy::getString("lshopfail"));
           return;
         }
         takeWallet(answer, false, true);
         getCabinetData();
         // Handles of notes already shown are dropped first, so the list doesn't grow with every
         // exchange. Those still waiting stay, and the new one is added beside them.
         std::erase_if(shopNotes_, [](const platform::CallHandle& h) { return !h.pending(); });
         shopNotes_.push_back(services_.scheduler.delayedCall(
             kExchangeNoteDelaySeconds, [this] { note(LangProxy::getString("lshopsuccess")); }));
       });
}

// ---- rates --------------------------------------------------------------------------------------

Value ServiceProxy::ratesRecord() const {
  return Value::object({{"tournir_rates", tournirRates},
                        {"money_rates", moneyRates},
                        {"play_rates", playRates},
                        {"reach_rates", reachRates}});
}

void ServiceProxy::onRates(const Value& answer) {
  moneyRates = rateList(answer.get("money_rate"), answer.get("money_rate_levels"), "balance");
  playRates = rateList(answer.get("play_rate"), answer.get("play_rate_levels"), "games_count");
  reachRates = rateList(answer.get("reach_rate"), answer.get("reach_rate_levels"), "balance");
  tournirRates = tournirWinners(answer.get("tournirs"), SERVER_URL);
  // Raised before the notification, so a receiver that calls getRates() in response gets the
  // stored lists instead of starting another request.
  ratesArrived_ = true;
  sendNotification(UPDATE_RATES, ratesRecord());
}

void ServiceProxy::getRates() {
  if (!ratesArrived_) {
    refreshRates();  // its answer sends the lists
    return;
  }
  sendNotification(UPDATE_RATES, ratesRecord());
}

void ServiceProxy::refreshTablesUsers() {
  Value ids = Value::list();
  for (const auto& id : viewTablesIds) ids.push(id);
  call("CommonService", "RefreshTablesUsers", Value::object({{"uid", _uid}, {"ids", ids}}),
       [this](const Value& answer) {
         // The lobby reads live data as the socket event's argument list.
         if (auto gp = gamer())
           gp->updateTablesData(answer.isList() ? answer : Value::list({answer}));
       });
}

// ---- friends ------------------------------------------------------------------------------------

void ServiceProxy::getFriendsInGame(const Value& friends) {
  if (!friends.isList()) return;
  Value uids = Value::list();
  // Only the uids travel to the server. The page's full records are captured by the answer
  // handler, which needs them to build the merged list.
  for (const Value& f : friends.items()) uids.push(f.get("uid"));
  call("CommonService", "getFriendsInGame",
       Value::object({{"uid", _uid}, {"friends", uids}, {"network", network}}),
       [this, friends](const Value& answer) { onFriendsInGame(friends, answer); });
}

// The friends who play here come first, in the page's order, with their game data.
void ServiceProxy::onFriendsInGame(const Value& friends, const Value& answer) {
  auto gp = gamer();
  Value matched = Value::list();
  Value others = Value::list();
  for (const Value& f : friends.items()) {
    Value hit;
    if (f.isMap() && answer.isList()) {
      // The server names a player by network and uid together: network "net" and uid 15 must equal
      // "net:15" exactly. The first match wins, and an answer that isn't a list leaves every
      // friend among the others.
      const std::string ident = network + ":" + core::toText(f.get("uid"));
      for (const Value& a : answer.items()) {
        if (a.isMap() && core::toText(a.get("network_idenity")) == ident) {
          hit = a;
          break;
        }
      }
    }
    if (!hit.isMap()) {
      others.push(f);
      continue;
    }
    // `f` is a const reference, but set() writes into the record it shares, so the page's record,
    // the merged list and `friendsInGame` all show the fields added here.
    f.set("isFriend", true);
    // These four replace the page's values even where the answer lacks them; "ingame" below is
    // replaced only when the answer defines it.
    for (const char* key : {"balance", "level", "gid", "online2"}) f.set(key, hit.get(key));
    if (core::defined(hit.get("ingame"))) f.set("ingame", hit.get("ingame"));
    if (gp && fields::isUid(hit.get("gid")))
      gp->gamersNames[fields::uidText(hit.get("gid"))] = core::toText(f.get("first_name"));
    matched.push(f);
  }
  // Both groups keep their own order: friends A, B, C, D of whom B and D play here become B, D, A,
  // C.
  Value list = Value::list();
  for (const Value& f : matched.items()) list.push(f);
  for (const Value& f : others.items()) list.push(f);
  if (gp) {
    gp->setUserFriends(list);
    // Replaced before the timers restart, since onFriendsTimer builds its request from this list.
    gp->friendsInGame = matched;
  }
  if (interfaceConfig.useFriendsAndRates) restartFriendsTimers();
}

// Runs when a friends answer arrives and when exitFromTable leaves a table; onSuccessConnect stops
// both timers on entering one.
void ServiceProxy::restartFriendsTimers() {
  friendsTimer_.reset();
  friendsTimer_.start();
  friendsOnlineTimer_.reset();
  friendsOnlineTimer_.start();
}

void ServiceProxy::stopFriendsTimers() {
  friendsTimer_.reset();
  friendsOnlineTimer_.reset();
}

void ServiceProxy::onFriendsTimer() {
  auto gp = gamer();
  Value gids = Value::list();
  if (gp) {
    for (const Value& f : gp->friendsInGame.items()) gids.push(f.get("gid"));
  }
  // With no gids there is nobody to ask, so the empty list is announced directly. Otherwise the
  // server is asked, and listenRequests turns its "friends_online" event into the same
  // notification.
  if (gids.empty()) {
    sendNotification(UPDATE_ONLINE_FRIENDS, Value::list());
  } else if (socket_) {
    socket_->emit("getOnlineFriends", Value::object({{"fids", gids}}));
  }
  // The timer re-arms itself only while the player is away from a table. At a table the chain ends
  // here, and exitFromTable starts it again.
  if (!gp || !gp->inGame()) {
    friendsTimer_.reset();
    friendsTimer_.start();
  }
}

void ServiceProxy::onFriendsOnlineTimer() {
  page().call("GetUserFriendsOnline", Value::list({0}));
  auto gp = gamer();
  if (!gp || !gp->inGame()) {
    friendsOnlineTimer_.reset();
    friendsOnlineTimer_.start();
  }
}

// ---- chat, moves and the test entry -------------------------------------------------------------

void ServiceProxy::sendUserMessage(const std::string& text) {
  std::string msg = text;
  // The limit applies before the dots are added, so a shortened message is three characters longer
  // than kChatMaxChars.
  if (core::utf8Length(text) > kChatMaxChars) msg = core::utf8Truncate(text, kChatMaxChars) + "...";
  // A line written while disconnected is dropped, not queued.
  if (!socket_ || !socket_->connected()) return;
  auto gp = gamer();
  Value payload = Value::map();
  payload.set("msg", msg);
  payload.set("user", _uid);
  payload.set("externalid", externalUserId);
  // The field is present even without a table, as null, whereas gameIdArgs() leaves an undefined
  // id out.
  payload.set("gameid", core::defined(_game_id) ? _game_id : Value::null());
  payload.set("gamesequenceid", gp ? gp->gamesequenceid : std::string());
  socket_->emit("new_chat", payload);
}

// Unlike sendGamerAction, this doesn't store the move in `lastGamerAction_`, so a later
// resynchronisation won't send it again. The id and uid are written into the caller's own record.
void ServiceProxy::sendGamerActionAndExit(const Value& action) {
  if (!action.isMap()) return;
  if (core::defined(_game_id)) action.set("game_id", _game_id);
  action.set("uid", _uid);
  // An error answer is an answer too: the player asked to leave.
  call(
      "GamesService", "gamerAction", action, [this](const Value&) { exitFromTable(); },
      [this](const Value& e) {
        D::errorch("SERVICE ERRORS", "GamesService/gamerAction", [&] { return D::toString(e); });
        exitFromTable();
      });
}

void ServiceProxy::start(const std::string& uid, const Value& gameId) {
  if (socket_) disposeSocket();
  // The deliberate disconnects in externalData and privateRecord raise this flag; it is cleared so
  // that it doesn't carry over into the new session.
  socketIsNull = false;
  _uid = uid;
  _uid_hash = uidHash(_uid, services_.settings.getString(UID_SALT_SETTING, UID_SALT_DEFAULT));
  _game_id = gameId;
  initSocket();
  // The socket has to exist first: a granted seat leads to emitConnectToGame, which returns
  // without sending when there is none. With an empty uid or no table id the session stops at the
  // socket.
  if (!_uid.empty() && core::truthy(gameId)) connectToTable(gameId);
}

// Only the numbers the answer holds are visited, so a far-off sequence costs no empty steps.
void ServiceProxy::replayLastActions(const Value& answer) {
  auto gp = gamer();
  if (!gp || !answer.isMap()) return;
  double last = 0;
  if (!fields::readNumber(answer.get("sequence"), last)) return;
  // Keyed by number so that the replay runs in numeric order; as texts, "10" would come before
  // "9".
  std::map<double, Value> missed;
  for (const auto& [key, records] : answer.get("s").entries()) {
    double n = 0;
    if (!fields::readNumber(Value(key.str()), n)) continue;
    // Keeps what lies after the last applied sequence up to and including the answer's: with 7
    // applied and 10 in the answer, 8, 9 and 10 are replayed, while 7 and 11 are skipped.
    if (n > messageSequenceId && n <= last && records.isMap()) missed.emplace(n, records);
  }
  // Within one sequence the public part goes before the private one. Both go straight to the
  // gamer, past publicRecord and privateRecord, so their handling of table changes and exits
  // doesn't run and `messageSequenceId` isn't advanced here.
  for (const auto& [n, records] : missed) {
    if (records.get("public").isMap()) gp->processPublic(records.get("public"));
    if (records.get("private").isMap()) gp->processPrivate(records.get("private"));
  }
}

}  // namespace vomp::app
