#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/screens/Main.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "display/Stage.h"
#include "net/amf/AmfMessage.h"
#include "platform/HeadlessRuntime.h"
#include "platform/ManualScheduler.h"
#include "platform/ScriptedWebView.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "ui/Alert.h"
#include "ui/PopUpManager.h"

namespace vomp::app::test {

// Records every request and answers only when the test says so (the server list stays pending).
class SilentHttp : public platform::HttpClient {
 public:
  platform::HttpCall send(platform::HttpRequest request, Done done, Progress) override {
    urls.push_back(request.url);
    requests.push_back(request);
    dones.push_back(std::move(done));
    states.push_back(std::make_shared<platform::HttpCall::State>());
    return platform::HttpCall(states.back());
  }
  // Ends request i with an answer, or with a transport error when `error` is not None.
  void reply(std::size_t i, int status, std::string body = {},
             platform::HttpResult::Error error = platform::HttpResult::Error::None) {
    platform::HttpResult r;
    r.error = error;
    r.response.status = status;
    r.response.body = std::move(body);
    states.at(i)->done = true;
    dones.at(i)(r);
  }
  // Answers the newest request still waiting whose address starts with `prefix`; false when none.
  bool reply(const std::string& prefix, int status, std::string body,
             platform::HttpResult::Error error = platform::HttpResult::Error::None) {
    for (std::size_t i = requests.size(); i-- > 0;) {
      if (requests[i].url.rfind(prefix, 0) != 0 || states[i]->done || states[i]->cancelled)
        continue;
      reply(i, status, std::move(body), error);
      return true;
    }
    return false;
  }
  // The newest request whose address starts with `prefix`, or null.
  const platform::HttpRequest* last(const std::string& prefix) const {
    for (std::size_t i = requests.size(); i-- > 0;)
      if (requests[i].url.rfind(prefix, 0) == 0) return &requests[i];
    return nullptr;
  }
  // The bodies of the remoting calls to `target` ("Service/method") among the requests, oldest
  // first.
  std::vector<net::amf::AmfBody> remotingCalls(const std::string& target) const {
    std::vector<net::amf::AmfBody> out;
    for (const auto& r : requests) {
      net::amf::AmfMessage m;
      if (r.method != "POST" ||
          !net::amf::decodeAmfMessage(reinterpret_cast<const std::uint8_t*>(r.body.data()),
                                      r.body.size(), m))
        continue;
      for (const auto& b : m.bodies)
        if (b.target == target) out.push_back(b);
    }
    return out;
  }
  std::vector<std::string> urls;
  std::vector<platform::HttpRequest> requests;
  std::vector<Done> dones;
  std::vector<std::shared_ptr<platform::HttpCall::State>> states;
};

class NoSockets : public platform::WebSocketFactory {
 public:
  std::unique_ptr<platform::WebSocket> open(const std::string&, const platform::WebSocket::Options&,
                                            platform::WebSocket::Handlers) override {
    return nullptr;
  }
};

// A facade that keeps the name (and ":type") of every notification, in delivery order.
class RecordingFacade : public ApplicationFacade {
 public:
  void notifyObservers(const mvc::Notification& n) override {
    names.push_back(n.getType().empty() ? n.getName() : n.getName() + ":" + n.getType());
    ApplicationFacade::notifyObservers(n);
  }
  std::vector<std::string> names;
  int count(const std::string& name) const {
    int c = 0;
    for (const auto& n : names) c += n == name;
    return c;
  }
  int indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
};

// The whole client headless: manual clock, scripted runtime, in-memory storage, the real asset
// and language files of the source tree.
struct Shell {
  explicit Shell(const std::string& storedLang = "", double contentScale = 1,
                 platform::StageSize size = {480, 800}, const std::string& platformName = "LNX") {
    Constants::resetForTests();
    CurrencyFormatterEx::currencySymbol = "";
    CurrencyFormatterEx::currencySymbolAppend = false;
    runtime.scale = contentScale;
    runtime.size = size;
    runtime.platform = platformName;
    settings.setDefault("web_host", core::Value("http://127.0.0.1:9"));
    storage = platform::Storage::open(":memory:");
    if (!storedLang.empty()) {
      storage->data("settings").set("lang", storedLang);
      storage->flush("settings");
    }
    services = std::make_unique<AppServices>(scheduler, runtime, settings, *storage, http, sockets);
    services->webViews = &webViews;
    key = "shell-test-" + std::to_string(++counter());
    facade = static_cast<RecordingFacade*>(
        &mvc::Facade::getInstance(key, [] { return std::make_unique<RecordingFacade>(); }));
    stage = display::Stage::create(size.width, size.height);
    VompMobile::Options o;
    o.appDir = VOMP_SOURCE_DIR;
    o.facadeKey = key;
    app = std::make_unique<VompMobile>(*services, stage, o);
  }
  ~Shell() { app.reset(); }

  static int& counter() {
    static int n = 0;
    return n;
  }

  // Launch and let the atlas and theme load.
  void start() {
    app->start();
    scheduler.advance(50);
  }

  // The game-server session of account `uid` set up, so its remoting calls reach `http` (its
  // socket never opens).
  void openSession(const std::string& uid) {
    auto auth = facade->retrieve<AuthProxy>(AuthProxy::NAME)->getData();
    auth->uid = uid;
    facade->retrieve<ServiceProxy>(ServiceProxy::NAME)
        ->set_user_data(core::Value::object({{"api_url", "http://127.0.0.1:9/gateway"}}), auth);
  }

  Main& main() { return *app->main(); }
  // Lays out and draws the tree as a frame would (screens initialise and open their views).
  void frame() { app->root()->validateNow(); }
  ui::ScreenNavigator& nav() { return *app->main()->mainNavigator; }
  std::shared_ptr<ApplicationMediator> mediator() {
    return facade->retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME);
  }
  ui::PopUpManager& popUps() { return app->root()->popUps(); }
  // The dialogs on the pop-up layer, bottom first.
  std::vector<ui::AlertPtr> dialogs() {
    std::vector<ui::AlertPtr> out;
    for (const auto& c : app->root()->popUpLayer()->children()) {
      if (auto d = std::dynamic_pointer_cast<ui::Alert>(c)) out.push_back(d);
    }
    return out;
  }
  ui::AlertPtr topDialog() {
    auto all = dialogs();
    return all.empty() ? nullptr : all.back();
  }
  std::vector<std::string> labels(const ui::AlertPtr& d) {
    std::vector<std::string> out;
    for (const auto& b : d->buttons()) out.push_back(b->label());
    return out;
  }

  platform::ManualScheduler scheduler;
  platform::HeadlessRuntime runtime;
  platform::Settings settings;
  std::unique_ptr<platform::Storage> storage;
  SilentHttp http;
  NoSockets sockets;
  platform::ScriptedWebViewFactory webViews;
  std::unique_ptr<AppServices> services;
  std::string key;
  RecordingFacade* facade = nullptr;
  display::StagePtr stage;
  std::unique_ptr<VompMobile> app;
};

}  // namespace vomp::app::test
