#include "app/game/controllers/CashAdvOffer.h"

#include <functional>
#include <memory>
#include <vector>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/AuthCommand.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/NotifyProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/AuthData.h"
#include "app/game/models/vo/WebLoginAnswer.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/screens/Main.h"
#include "core/Json.h"
#include "mvc/Facade.h"
#include "net/http/HTTPService.h"

namespace vomp::app {

using core::Value;

namespace {

void note(mvc::Facade& f, const std::string& title, const std::string& message) {
  f.sendNotification("show_note_window",
                     Value::object({{"title", Value(title)}, {"message", Value(message)}}),
                     "SIMPLE_NOTE");
}

Main* shell(mvc::Facade& f) {
  auto* app = ApplicationFacade::of(f);
  VompMobile* entry = app ? app->ApplicationInstance : nullptr;
  return entry ? entry->main().get() : nullptr;
}

// POSTs the offer's form to the offer service and hands the parsed answer (a map, empty when the
// answer was not JSON) to `onAnswer`; a failed request shows the connection note. The overlay is
// up while the request runs and goes before anything else is shown.
void post(mvc::Facade& f, const std::string& path, const std::string& email,
          std::function<void(const Value&)> onAnswer) {
  auto* app = ApplicationFacade::of(f);
  AppServices* services = app ? app->services() : nullptr;
  if (!services) return;
  f.sendNotification("show_loading_state");
  auto request = std::make_shared<net::http::HTTPService>(
      services->http, services->scheduler, core::toText(Constants::CONFIG.get("cashadvurl")) + path,
      net::http::HTTPService::REQUEST_METHOD_POST);
  request->setContentType(net::http::HTTPService::CONTENT_TYPE_URL_ENCODED);
  auto subs = std::make_shared<std::vector<core::Subscription>>();
  const std::uint64_t id =
      services->pending.keep(std::shared_ptr<void>(request.get(), [request, subs](void*) {}));
  auto done = [services, id] { services->pending.release(id); };
  subs->push_back(request->onResult.connect([&f, done, onAnswer](const net::http::ResultEvent& e) {
    f.sendNotification("hide_loading_state");
    Value answer;
    if (!core::parseJson(core::toText(e.result), answer) || !answer.isMap()) answer = Value::map();
    onAnswer(answer);
    done();
  }));
  subs->push_back(request->onFault.connect([&f, done](const net::http::FaultEvent&) {
    f.sendNotification("hide_loading_state");
    note(f, L::s("ls17"), L::s("ls18"));
    done();
  }));
  request->send(CashAdvOffer::form(f, email), false);
}

}  // namespace

Value CashAdvOffer::form(mvc::Facade& f, const std::string& email) {
  auto login = f.retrieve<LoginProxy>(LoginProxy::NAME);
  auto gamer = f.retrieve<GamerProxy>(GamerProxy::NAME);
  return Value::object({{"email", Value(email)},
                        {"did", Value(login ? login->device_id : std::string())},
                        {"ndid", Value(login ? login->getDeviceNetworkString() : std::string())},
                        {"uid", Value(gamer ? gamer->gamerUid : std::string())}});
}

std::string CashAdvOffer::registrationError(int code) {
  switch (code) {
    case 1:
      return L::s("lc1");
    case 2:
      return L::s("lc2");
    case 3:
      return L::s("lc3");
    case 4:
    case 5:
    case 6:
      return L::s("lc4");
    default:
      return {};
  }
}

std::string CashAdvOffer::confirmationError(int code) {
  if (code == 1) return L::s("lc6");
  if (code == 2) return L::s("lc4");
  return {};
}

void CashAdvOffer::create(mvc::Facade& f, const std::string& email) {
  post(f, REGISTRATION_PATH, email, [&f, email](const Value& answer) {
    if (core::truthy(answer.get("error"))) {
      note(f, L::s("ls19"), registrationError(core::toInt(answer.get("error"))));
    } else if (core::truthy(answer.get("success"))) {
      note(f, L::s("lnotify"), L::s("lc5"));
      if (Main* m = shell(f); m && m->mainNavigator) {
        if (auto screen = m->mainNavigator->pushScreen(Main::NOTIFY_CASHCHECK_VIEW))
          screen->setScreenProperty("email", Value(email));
      }
    } else {
      note(f, L::s("ls19"), L::s("lc4"));
    }
  });
}

void CashAdvOffer::check(mvc::Facade& f, const std::string& email) {
  post(f, CONFIRM_PATH, email, [&f](const Value& answer) {
    if (core::truthy(answer.get("error"))) {
      note(f, L::s("ls19"), confirmationError(core::toInt(answer.get("error"))));
      return;
    }
    // The new account's log-in page must be one of the configured pages; any other address is
    // a refusal, and the current account stays.
    const std::string url = core::toText(answer.get("url"));
    auto* app = ApplicationFacade::of(f);
    const std::string webHost =
        app && app->services() ? app->services()->settings.getString(Constants::WEB_HOST_SETTING)
                               : std::string();
    if (!core::truthy(answer.get("success")) ||
        !answerFromTrustedPage(url, AuthCommand::trustedPages(webHost, Constants::CONFIG))) {
      note(f, L::s("ls19"), L::s("lc4"));
      return;
    }
    if (auto news = f.retrieve<NotifyProxy>(NotifyProxy::NAME)) news->setReaded();
    if (Main* m = shell(f); m && m->mainNavigator) m->mainNavigator->popToRootScreen();
    if (auto auth = f.retrieve<AuthProxy>(AuthProxy::NAME)) {
      auth->authStage = 1;
      auth->reset();
    }
    // The old account's channel closes for good before the new account logs in.
    if (auto service = f.retrieve<ServiceProxy>(ServiceProxy::NAME)) {
      service->socketIsNull = true;
      service->stopTimers();
      service->disposeSocket();
    }
    if (auto auth = f.retrieve<AuthProxy>(AuthProxy::NAME)) {
      auto data = std::make_shared<AuthData>();
      data->type = 0;
      data->network = "pellix";
      auth->setData(data);
    }
    if (auto m = f.retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME))
      m->startCheckLogin(url);
    note(f, L::s("lnotify"), L::s("lc7"));
  });
}

}  // namespace vomp::app
