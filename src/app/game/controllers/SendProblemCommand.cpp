/*
 * Sends the user's problem text as a form post and reports the outcome. The form is built first
 * from the current account, then the request is placed in the pending services with its
 * subscriptions, so that it lives on after the command returns. Both outcomes take down the
 * loading overlay and release the request; success also brings the user back to the root screen.
 */
#include "app/game/controllers/SendProblemCommand.h"

#include "app/AppServices.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/vo/AuthData.h"
#include "app/screens/Main.h"
#include "app/utils/D.h"
#include "core/Json.h"
#include "mvc/Facade.h"
#include "net/http/HTTPService.h"

namespace vomp::app {

using core::Value;

// A null account gives the same keys with the values of a default AuthData, so a report can be
// sent before log-in. The user record is turned into JSON text because a URL-encoded form holds
// flat fields and cannot nest an object.
Value SendProblemCommand::form(const std::string& text, const AuthData* auth) {
  const AuthData none;
  const AuthData& a = auth ? *auth : none;
  // The report names the account; its password and tokens never leave with it.
  const Value user = Value::object({{"type", Value(a.type)},
                                    {"login", Value(a.login)},
                                    {"pass", Value("")},
                                    {"network", Value(a.network)},
                                    {"uid", Value(a.uid)},
                                    {"access_token", Value("")},
                                    {"refresh_token", Value("")},
                                    {"expire_date", Value(a.expire_date)},
                                    {"nick", Value(a.nick)}});
  return Value::object({{"text", Value(text)}, {"user", Value(core::toJson(user))}});
}

namespace {

// Takes language keys, not finished texts; both are looked up at the moment the note is shown.
void showNote(mvc::Facade& facade, const char* titleKey, const char* messageKey) {
  facade.sendNotification("show_note_window",
                          Value::object({{"title", Value(LangProxy::getString(titleKey))},
                                         {"message", Value(LangProxy::getString(messageKey))}}),
                          "SIMPLE_NOTE");
}

}  // namespace

void SendProblemCommand::execute(const mvc::Notification& note) {
  auto* app = ApplicationFacade::of(facade());
  AppServices* services = app ? app->services() : nullptr;
  if (!services) return;
  auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
  // The raw account pointer is used only inside this call, while the shared pointer from getData
  // is still alive; form copies what it needs into the result.
  const Value fields = form(core::toText(note.getBody()), auth ? auth->getData().get() : nullptr);

  auto request = std::make_shared<net::http::HTTPService>(
      services->http, services->scheduler,
      services->settings.getString(LoginProxy::WEB_HOST_SETTING) + PATH,
      net::http::HTTPService::REQUEST_METHOD_POST);
  request->setContentType(net::http::HTTPService::CONTENT_TYPE_URL_ENCODED);
  mvc::Facade& f = facade();
  auto subs = std::make_shared<std::vector<core::Subscription>>();
  // The no-op deleter owns the request and the subscriptions through its captures. The id belongs
  // to this report, so done releases this one and leaves other pending requests alone.
  const std::uint64_t id =
      services->pending.keep(std::shared_ptr<void>(request.get(), [request, subs](void*) {}));
  auto done = [services, id] { services->pending.release(id); };

  subs->push_back(request->onHttpStatus.connect(
      [](int status) { D::debugch("PROBLEM", "report answered with status ", status); }));
  // Only a 2xx answer counts as sent; any other status arrives as a fault.
  subs->push_back(request->onResult.connect([&f, app, done](const net::http::ResultEvent&) {
    // The application instance, its main view and the navigator are each checked, because the
    // answer can arrive when the screens are not there; the thanks note is shown in either case.
    if (VompMobile* entry = app->ApplicationInstance) {
      if (entry->main() && entry->main()->mainNavigator)
        entry->main()->mainNavigator->popToRootScreen();
    }
    f.sendNotification("hide_loading_state");
    showNote(f, "lreportthanks", "lreportsent");
    done();
  }));
  subs->push_back(request->onFault.connect([&f, done](const net::http::FaultEvent& e) {
    // A security refusal of the platform shows no note, but the overlay must not stay up.
    f.sendNotification("hide_loading_state");
    if (e.fault.faultCode != "SecurityError") showNote(f, "lreporterror", "lreportnoconnection");
    done();
  }));
  request->send(fields);
  sendNotification("show_loading_state");
}

}  // namespace vomp::app
