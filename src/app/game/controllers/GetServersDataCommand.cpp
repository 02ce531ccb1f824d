/*
 * Requests the start-up data from the web host and turns the answer into global state, an optional
 * update note and the start of authorization. A fault and an unusable answer take the same path, a
 * note that offers to send the request again. A usable answer fills the server list and
 * configuration before anything else reads them. The request outlives the command through a slot
 * in the services, which is emptied on a later turn after either outcome.
 */
#include "app/game/controllers/GetServersDataCommand.h"

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "core/Json.h"
#include "mvc/Facade.h"
#include "net/http/HTTPService.h"

namespace vomp::app {

using core::Value;

// A missing or malformed server list is replaced by an empty map and does not fail the answer. On
// false, config may already have been overwritten, so the caller must use the outputs only after
// true.
bool GetServersDataCommand::parseAnswer(const std::string& text, Value& servers, Value& config) {
  Value answer;
  if (!core::parseJson(text, answer) || !answer.isMap()) return false;
  config = answer.get("config");
  if (!config.isMap() || !config.get("login").isMap()) return false;
  servers = answer.get("servers");
  if (!servers.isMap()) servers = Value::map();
  return true;
}

namespace {

void showRetry(mvc::Facade& facade) {
  facade.sendNotification(ServiceProxy::HIDE_LOADING_STATE);
  facade.sendNotification(
      ServiceProxy::SHOW_NOTE,
      Value::object({{"message", LangProxy::getString("ls16")},
                     {"retry_message", LangProxy::getString("ls15")},
                     {"retry_notification", ApplicationFacade::GET_SERVERS_DATA}}),
      "RETRY");
}

void onAnswer(mvc::Facade& facade, AppServices& services, const std::string& text) {
  Value servers, config;
  if (!GetServersDataCommand::parseAnswer(text, servers, config)) {
    showRetry(facade);
    return;
  }
  facade.sendNotification(ServiceProxy::HIDE_LOADING_STATE);
  Constants::SERVERS_DATA = servers;
  Constants::CONFIG = config;

  Value updates = config.get("updates");
  // Only a client strictly older than the announced version gets the note: with 13 announced, 12
  // is told to update and 13 is not. An absent or zero version skips the check.
  if (updates.isMap() && core::truthy(updates.get("roruzozmobileclientversion")) &&
      Constants::roruzozmobileclientversion <
          core::toInt(updates.get("roruzozmobileclientversion"))) {
    Value block = updates.get("roruzozmobileclientblockupdate");
    facade.sendNotification(ServiceProxy::SHOW_NOTE,
                            Value::object({{"link", updates.get("link")}, {"block", block}}),
                            "update_client");
    // A blocking update ends the start here, before authorization; otherwise log-in goes on with
    // the note already sent.
    if (core::truthy(block)) return;
  }

  Value login = config.get("login");
  Value cash = login.get("cashloginurl");
  LoginProxy::CASH_GAME_OAUTH_URL() = core::defined(cash) ? core::toText(cash) : "";
  if (services.setFlagUse1) services.setFlagUse1(Value::object({{"ok", login.get("use1")}}));

  auto auth = facade.retrieve<AuthProxy>(AuthProxy::NAME);
  if (!auth) return;
  // The reset comes before getData, so the network name is set on the record as the reset left it
  // and no earlier account's data goes into the log-in.
  auth->reset();
  auto data = auth->getData();
  data->network = "pellix";
  facade.notifyObservers(
      mvc::Notification(ApplicationFacade::START_AUTHORIZATION, {}, "start_forcelogin", data));
}

}  // namespace

void GetServersDataCommand::execute(const mvc::Notification&) {
  auto* app = ApplicationFacade::of(facade());
  AppServices* services = app ? app->services() : nullptr;
  if (!services) return;
  sendNotification(ServiceProxy::SHOW_LOADING_STATE);

  auto request = std::make_shared<net::http::HTTPService>(
      services->http, services->scheduler, services->settings.getString(WEB_HOST_SETTING) + PATH);
  request->setRequestTimeout(services->settings.getNumber(TIMEOUT_SETTING, kDefaultTimeoutSeconds));
  mvc::Facade& f = facade();
  std::weak_ptr<net::http::HTTPService> weak = request;
  // The request keeps itself in the services until its one outcome arrives; it is let go on a
  // later turn, never inside its own event.
  auto finish = [services, weak] {
    // By the time this runs a retry may have put a new request into the slot, so the slot is
    // emptied only if it still holds the request that finished.
    services->scheduler.post([services, weak] {
      auto live = weak.lock();
      if (live && services->serverListRequest.get() == live.get()) {
        services->serverListRequest.reset();
      }
    });
  };
  auto subs = std::make_shared<std::vector<core::Subscription>>();
  subs->push_back(
      request->onResult.connect([&f, services, finish](const net::http::ResultEvent& e) {
        onAnswer(f, *services, core::toText(e.result));
        finish();
      }));
  subs->push_back(request->onFault.connect([&f, finish](const net::http::FaultEvent&) {
    showRetry(f);
    finish();
  }));
  // The deleter does nothing itself; its captures own the request and its subscriptions, so
  // emptying the slot frees both. Filling the slot also lets go of a request stored there earlier.
  services->serverListRequest = std::shared_ptr<void>(request.get(), [request, subs](void*) {});
  request->send();
}

}  // namespace vomp::app
