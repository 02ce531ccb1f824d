#include "app/game/controllers/ChangeGameCommand.h"

#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/FCMProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/NotifyProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/game/views/TablesViewMediator.h"
#include "app/utils/D.h"
#include "app/utils/Utils.h"

namespace vomp::app {

using core::Value;

void ChangeGameCommand::execute(const mvc::Notification& note) {
  const Value& body = note.getBody();
  if (core::defined(body)) Constants::CURRENT_GAME = core::toText(body);
  const std::string& game = Constants::CURRENT_GAME;
  Utils::setAspectRatio(platform::Orientation::Landscape);

  // A push message that launched the application is shown once.
  if (FCMProxy::invokePayload) {
    sendNotification(ServiceProxy::SHOW_NOTE,
                     Value::object({{"message", FCMProxy::invokePayload->message},
                                    {"title", FCMProxy::invokePayload->title}}),
                     "SIMPLE_NOTE");
    FCMProxy::invokePayload.reset();
  }

  auto shell = facade().retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME);
  if (shell) shell->showNotifyIcon(false);

  auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
  if (auto holder = shell ? shell->avatarHolder() : nullptr; holder && auth) {
    // A log-in of another account (an e-mail account after a Pellix one, say) must not keep the
    // badge of the account before it.
    const AuthData& account = *auth->getData();
    holder->setAccountNetIcon(
        std::to_string(account.type) + ":" + account.network + ":" + account.uid, account.network);
  }

  const bool freeGame = !auth || auth->isFreeGame();
  LangProxy::getInstance2(game, LangProxy::getSavedLang(), !freeGame);

  const Value servers = Constants::SERVERS_DATA.get(freeGame ? "free5" : "free6");
  if (freeGame) {
    const Value ad = servers.get("aditem");
    if (core::truthy(ad.get("viewlimit"))) {
      if (auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME)) {
        gamer->adViewLimit = core::toInt(ad.get("viewlimit"));
      }
    }
  } else {
    // Ticking the full-tables check here must not ask for the tables: the network start that
    // follows refills the lobby anyway.
    if (auto tables = facade().retrieveMediatorAs<TablesViewMediator>(TablesViewMediator::NAME)) {
      tables->ignoreEvents = true;
      tables->table()->selects->fullCheckbox->setSelected(true);
      tables->ignoreEvents = false;
    }
    if (auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME)) {
      service->tableFilterParams.show_full = true;
    }
  }

  // The network start needs a server for this game and account kind; without one the old
  // session is left as it is and the user learns that no connection could be made.
  const Value entry = servers.get(game);
  if (!entry.isMap()) {
    D::error("ChangeGameCommand: the server list has no ", freeGame ? "free5" : "free6",
             " entry for the game ", game);
    sendNotification(ServiceProxy::SHOW_NOTE,
                     Value::object({{"message", L::s("ls16")}, {"title", L::s("ls29")}}),
                     "SIMPLE_NOTE");
    return;
  }
  sendNotification(ApplicationFacade::START_NETWORK_COMMAND, entry);
  // The news icon returns only for free accounts.
  if (freeGame && shell) {
    if (auto notify = facade().retrieve<NotifyProxy>(NotifyProxy::NAME);
        notify && notify->ExistUnreaded()) {
      shell->showNotifyIcon(true);
    }
  }
}

}  // namespace vomp::app
