#include "app/game/controllers/AuthCommand.h"

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/CashAdvOffer.h"
#include "app/game/controllers/WebHostRequest.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/TambloProxy.h"
#include "app/game/models/vo/WebLoginAnswer.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/screens/Main.h"
#include "app/utils/D.h"
#include "core/Json.h"
#include "core/Text.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

namespace {

std::string text(const Value& v) {
  return core::defined(v) ? core::toText(v) : std::string();
}

std::string webHost(AppServices* s) {
  return s ? s->settings.getString(LoginProxy::WEB_HOST_SETTING) : std::string();
}

// What the e-mail, registration and recovery answers are read from; nothing when the text is
// no JSON object.
bool jsonObject(const Value& result, Value& out) {
  return core::parseJson(text(result), out) && out.isMap();
}

// An answer code: a JSON number, or a text holding exactly that number. An empty or missing
// code is no code at all (so it never reads as 0, success).
bool codeIs(const Value& v, int code) {
  if (v.isNumber()) return core::toNumber(v) == code;
  if (v.isString()) return v.asString() == std::to_string(code);
  return false;
}

}  // namespace

std::string AuthCommand::withCheck(const std::string& url) {
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "check=1";
}

std::vector<std::string> AuthCommand::trustedPages(const std::string& host, const Value& config) {
  std::vector<std::string> out{host};
  const Value login = config.isMap() ? config.get("login") : Value();
  for (const char* key :
       {"cashloginurl", "cashprofileurl", "cashaddmoneyprofileurl", "cashadvurl"}) {
    if (login.isMap() && core::truthy(login.get(key))) out.push_back(text(login.get(key)));
  }
  if (config.isMap() && core::truthy(config.get("cashadvurl")))
    out.push_back(text(config.get("cashadvurl")));
  if (!LoginProxy::CASH_GAME_OAUTH_URL().empty()) out.push_back(LoginProxy::CASH_GAME_OAUTH_URL());
  return out;
}

std::shared_ptr<AuthData> AuthCommand::authDataFromRecord(const Value& r) {
  auto d = std::make_shared<AuthData>();
  if (!r.isMap()) return d;
  d->type = static_cast<std::int32_t>(core::toInt(r.get("type")));
  d->login = text(r.get("login"));
  d->pass = text(r.get("pass"));
  d->network = text(r.get("network"));
  d->uid = text(r.get("uid"));
  d->access_token = text(r.get("access_token"));
  d->refresh_token = text(r.get("refresh_token"));
  d->expire_date = core::toNumber(r.get("expire_date"));
  if (d->expire_date != d->expire_date) d->expire_date = 0;
  d->nick = text(r.get("nick"));
  return d;
}

AppServices* AuthCommand::services() const {
  auto* f = ApplicationFacade::of(facade());
  return f ? f->services() : nullptr;
}

std::shared_ptr<AuthProxy> AuthCommand::auth() const {
  return facade().retrieve<AuthProxy>(AuthProxy::NAME);
}

std::shared_ptr<LoginProxy> AuthCommand::login() const {
  return facade().retrieve<LoginProxy>(LoginProxy::NAME);
}

std::shared_ptr<ApplicationMediator> AuthCommand::shell() const {
  return facade().retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME);
}

void AuthCommand::note(const std::string& message, const std::string& title) {
  Value body = Value::object({{"message", message}});
  if (!title.empty()) body.set("title", title);
  sendNotification("show_note_window", body, "SIMPLE_NOTE");
}

void AuthCommand::execute(const mvc::Notification& n) {
  const std::string& type = n.getType();
  if (type.empty() || !auth()) return;
  // Every page the log-in views finish passes here; only the other stages make the story.
  D::writech(type == "change_location" ? D::Level::Debug : D::Level::Info, "LOGIN", "stage", type);
  if (type == "start") {
    auth()->authStage = 1;
    if (const auto* d = n.objectAs<std::shared_ptr<AuthData>>(); d && *d)
      startLogin(*d);
    else
      startLogin(authDataFromRecord(n.getBody()));
  } else if (type == "start_forcelogin") {
    forceLogin(n);
  } else if (type == "profile_login") {
    profileLogin();
  } else if (type == "restore_login") {
    restoreLogin(text(n.getBody()));
  } else if (type == "create_login") {
    createLogin(n.getBody());
  } else if (type == "change_location") {
    parseLocation(text(n.getBody()));
  } else if (type == CHECK_TIMEOUT) {
    answerFailed("");
  } else if (type == "checklogin") {
    checkLogin();
  } else if (type == "authcomplete") {
    authComplete();
  } else if (type == "create_cashadv_login") {
    CashAdvOffer::create(facade(), text(n.getBody()));
  } else if (type == "check_cashadv_login") {
    CashAdvOffer::check(facade(), text(n.getBody()));
  }
}

void AuthCommand::forceLogin(const mvc::Notification& n) {
  auth()->authStage = 2;
  std::string network = "pellix";
  if (const auto* d = n.objectAs<std::shared_ptr<AuthData>>(); d && *d)
    network = (*d)->network;
  else if (n.getBody().isMap())
    network = text(n.getBody().get("network"));
  auto lang = LangProxy::getInstance();
  const std::string url = (login() ? login()->getSocialOauthUrl(network) : std::string()) +
                          "&hl=" + (lang ? lang->curlang : std::string());
  if (auto m = shell()) {
    if (m->app()) m->app()->startCashLogin(url);
    m->removeSplash();
  }
}

void AuthCommand::silentCheck(const std::string& url) {
  if (auto m = shell()) m->startCheckLogin(url);
}

void AuthCommand::startLogin(std::shared_ptr<AuthData> data) {
  auto a = auth();
  auto l = login();
  if (!data || !l) return;
  a->setData(data);
  D::infoch("LOGIN", "start", data->type == 1 ? std::string("e-mail") : data->network, "auth stage",
            a->authStage);
  if (data->type == 1) {
    emailLogin(*data);
    return;
  }
  if (data->network == "guest") {
    if (!l->savedGuestData && data->nick.empty()) {
      a->reset();
      sendNotification(ApplicationFacade::START_AUTHORIZATION, {}, "checklogin");
      return;
    }
    if (!l->savedGuestData) {
      GuestData guest;
      guest.name = data->nick;
      l->savedGuestData = guest;
      l->setSavedGuestData(guest);
      silentCheck(l->getGuestOauthUrl(data->network) +
                  "&n=" + core::encodeURIComponent(data->nick));
      return;
    }
    silentCheck(l->getGuestOauthUrl(data->network));
    return;
  }
  const std::string url = l->getSocialOauthUrl(data->network);
  // A held token is checked once, silently; asking twice would only open a second check view.
  if (a->isLoggedInProvider()) {
    silentCheck(withCheck(url));
    return;
  }
  if (data->network == "google") a->authStage = 2;
  if (a->authStage == 1) {
    silentCheck(withCheck(url));
  } else if (auto m = shell()) {
    m->startSocialLogin(url);
  }
}

void AuthCommand::checkLogin() {
  auto a = auth();
  if (a->isLoggedInProvider()) {
    startLogin(a->getData());
    return;
  }
  if (auto m = shell()) {
    m->removeSplash();
    m->showLoginWindow();
  }
}

void AuthCommand::authComplete() {
  auth()->authStage = 1;
  sendNotification(ApplicationFacade::CHANGE_GAME_COMMAND, Value(Constants::CURRENT_GAME));
  if (auto m = shell()) {
    m->hideLoginWindow();
    m->removeSplash();
  }
}

void AuthCommand::profileLogin() {
  auth()->authStage = 1;
  auth()->reset();
  if (auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME)) {
    service->socketIsNull = true;
    service->stopTimers();
    service->disposeSocket();
  }
  if (auto m = shell()) m->showLoginWindow();
}

void AuthCommand::parseLocation(const std::string& address) {
  const auto answer = WebLoginAnswer::fromLocation(address);
  if (!answer) return;
  // Only a page of the configured hosts may log the user in or out.
  if (!answerFromTrustedPage(address, trustedPages(webHost(services()), Constants::CONFIG))) {
    D::warn("AuthCommand: a log-in answer from an unknown page was ignored");
    return;
  }
  if (auto m = shell()) m->checkAnswered();
  D::infoch("LOGIN", "page answer:", answer->success() ? "logged in" : "refused");
  if (answer->success()) {
    loggedIn(answer->scc, answer->access_token, answer->refresh_token, answer->uid,
             Value(answer->expires_in));
    return;
  }
  answerFailed(answer->emessage);
}

void AuthCommand::answerFailed(const std::string& emessage) {
  auto a = auth();
  auto m = shell();
  D::infoch("LOGIN", "failed at auth stage", a->authStage);
  if (a->isLoggedInProvider()) {
    a->reset();
    a->authStage = 2;
    sendNotification("hide_loading_state");
    sendNotification(ApplicationFacade::START_AUTHORIZATION, {}, "checklogin");
    return;
  }
  if (a->authStage == 2) {
    if (m) {
      m->hideLoginBrowserWindow();
      m->showLobbyWithoutAccount();
    }
    sendNotification("hide_loading_state");
    note(L::s("ls26") + " " + emessage);
    return;
  }
  a->authStage = 2;
  sendNotification("hide_loading_state");
  startLogin(a->getData());
}

void AuthCommand::loggedIn(const std::string& scc, const std::string& access,
                           const std::string& refresh, const std::string& uid,
                           const Value& expiresIn) {
  auto a = auth();
  std::shared_ptr<AuthData> data = a->getData();
  // The web-service credentials go to the web-service requests, held in memory only.
  if (auto tamblo = facade().retrieve<TambloProxy>(TambloProxy::NAME))
    tamblo->setAuthCookiesForServiceCaller(scc);
  data->access_token = access;
  data->refresh_token = refresh;
  data->uid = uid;
  AppServices* s = services();
  const double now = s ? static_cast<double>(s->scheduler.clock().epochMs()) / 1000.0 : 0;
  data->expire_date = now + static_cast<double>(core::toInt(expiresIn));
  a->setData(data);
  D::infoch("LOGIN", "logged in as", uid, "on",
            data->type == 1 ? std::string("e-mail") : data->network);
  sendNotification(ApplicationFacade::START_AUTHORIZATION, {}, "authcomplete");
}

void AuthCommand::emailLogin(const AuthData& data) {
  AppServices* s = services();
  if (!s) return;
  mvc::Facade* f = &facade();
  WebHostRequest r;
  // The web host takes the e-mail log-in as a GET whose address holds the password, and its
  // answer (status, size, error code) tells whether an address has an account: neither is ever
  // logged. The log says only that the e-mail log-in began and ended.
  r.url = webHost(s) + "/users/mobilelogin?login=" + core::encodeURIComponent(data.login) +
          "&pass=" + core::encodeURIComponent(data.pass);
  r.headers = {{"clientid", "mobile"}};
  r.timeoutSeconds = s->settings.getNumber(REQUEST_TIMEOUT_SETTING, kRequestTimeoutSeconds);
  r.logged = false;
  r.onFault = [f](const net::http::FaultEvent& e) {
    D::infoch("LOGIN", "e-mail log-in ended");
    if (e.fault.faultCode == "SecurityError") return;
    std::string message = L::s("ls29") + ": ";
    if (e.status >= 500) message += std::to_string(e.status);
    f->sendNotification("show_note_window",
                        Value::object({{"message", message}, {"logText", "ls29"}}), "SIMPLE_NOTE");
  };
  r.onResult = [f](const net::http::ResultEvent& e) {
    D::infoch("LOGIN", "e-mail log-in ended");
    Value answer;
    if (!jsonObject(e.result, answer)) {
      if (auto m = f->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME))
        m->reportUncaughtError("ERROR the e-mail log-in answer is not JSON ");
      return;
    }
    AuthCommand cmd(*f);
    cmd.emailAnswer(answer);
  };
  r.send(*s);
}

}  // namespace vomp::app

namespace vomp::app {

void AuthCommand::emailAnswer(const Value& answer) {
  const Value err = answer.get("error");
  auto a = auth();
  if (!a) return;
  if (!codeIs(err, 0) && a->isLoggedInProvider()) {
    a->reset();
    sendNotification(ApplicationFacade::START_AUTHORIZATION, {}, "checklogin");
    return;
  }
  if (codeIs(err, 1) || codeIs(err, 3)) {
    note(L::s("ls27"));
  } else if (codeIs(err, 2)) {
    note(L::s("ls28"));
  } else if (codeIs(err, 0)) {
    loggedIn(text(answer.get("scc")), text(answer.get("access_token")),
             text(answer.get("refresh_token")), text(answer.get("uid")), answer.get("expires_in"));
  }
}

void AuthCommand::createLogin(const Value& body) {
  AppServices* s = services();
  if (!s) return;
  mvc::Facade* f = &facade();
  const std::string url = webHost(s) + "/users/createlogin";
  const double timeout = s->settings.getNumber(REQUEST_TIMEOUT_SETTING, kRequestTimeoutSeconds);
  auto failed = [f](const net::http::FaultEvent&) {
    f->sendNotification("show_note_window",
                        Value::object({{"title", L::s("ls17")}, {"message", L::s("ls18")}}),
                        "SIMPLE_NOTE");
  };
  const Value fields = Value::object({{"login", text(body.get("login"))},
                                      {"password", text(body.get("password"))},
                                      {"password2", text(body.get("password2"))}});
  WebHostRequest first;
  first.url = url;
  first.cache = false;
  first.timeoutSeconds = timeout;
  first.onFault = failed;
  first.onResult = [f, s, url, timeout, failed, fields](const net::http::ResultEvent& e) {
    Value keyAnswer;
    if (!jsonObject(e.result, keyAnswer)) {
      if (auto m = f->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME))
        m->reportUncaughtError("ERROR the registration key answer is not JSON ");
      return;
    }
    Value form = fields.clone();
    const std::string key = text(keyAnswer.get("key"));
    if (!key.empty()) form.set(key, text(keyAnswer.get("value")));
    WebHostRequest second;
    second.url = url;
    second.method = "POST";
    second.cache = false;
    second.parameters = form;
    second.timeoutSeconds = timeout;
    second.onFault = failed;
    second.onResult = [f](const net::http::ResultEvent& r) {
      Value answer;
      if (!jsonObject(r.result, answer)) {
        if (auto m = f->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME))
          m->reportUncaughtError("ERROR the registration answer is not JSON ");
        return;
      }
      AuthCommand cmd(*f);
      const std::string message = text(answer.get("message"));
      if (core::truthy(answer.get("error"))) {
        cmd.note(message, L::s("ls19"));
        return;
      }
      cmd.note(message, L::s("ls20"));
      if (auto m = f->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME))
        m->showLoginWindow();
    };
    second.send(*s);
  };
  first.send(*s);
}

void AuthCommand::restoreLogin(const std::string& email) {
  AppServices* s = services();
  if (!s) return;
  mvc::Facade* f = &facade();
  WebHostRequest r;
  r.url = webHost(s) + "/users/mobilerestore?login=" + core::encodeURIComponent(email);
  r.headers = {{"clientid", "mobile"}};
  r.timeoutSeconds = s->settings.getNumber(REQUEST_TIMEOUT_SETTING, kRequestTimeoutSeconds);
  // A failed request is reported like any other unhandled error; the screen stays.
  r.onFault = [f](const net::http::FaultEvent& e) {
    if (auto m = f->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME))
      m->reportUncaughtError("ERROR password recovery request failed: " + e.fault.faultString +
                             " ");
  };
  r.onResult = [f](const net::http::ResultEvent& e) {
    Value answer;
    if (!jsonObject(e.result, answer)) {
      if (auto m = f->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME))
        m->reportUncaughtError("ERROR the recovery answer is not JSON ");
      return;
    }
    AuthCommand cmd(*f);
    const Value err = answer.get("error");
    static const char* refusals[] = {"ls21", "ls22", "ls23", "ls24"};
    for (int code = 1; code <= 4; ++code) {
      if (codeIs(err, code)) {
        cmd.note(L::s(refusals[code - 1]));
        return;
      }
    }
    if (codeIs(err, 0)) {
      if (auto m = f->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME))
        m->hideRestoreWindow();
      cmd.note(L::s("ls25"));
    }
  };
  r.send(*s);
}

}  // namespace vomp::app
