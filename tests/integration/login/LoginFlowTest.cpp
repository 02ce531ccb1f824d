// Every log-in route of the whole client, headless, against the fake server on 127.0.0.1: real
// HTTP, the headless web view, the real game-server session. Screens are driven through their
// controls; the loop is the real one.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/AuthCommand.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "app/game/views/ApplicationMediator.h"
#include "app/game/views/LobbyMediator.h"
#include "app/game/views/components/AvatarHolder.h"
#include "app/game/views/components/SetGamerNickPopup.h"
#include "app/screens/BrowserView.h"
#include "app/screens/CreateView.h"
#include "app/screens/HelpView.h"
#include "app/screens/LanguageView.h"
#include "app/screens/LoginView.h"
#include "app/screens/Main.h"
#include "app/screens/MainView.h"
#include "app/screens/RestoreView.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "app/utils/D.h"
#include "core/Json.h"
#include "display/Stage.h"
#include "integration/http_amf/FakeServer.h"
#include "integration/http_amf/Loop.h"
#include "platform/AsioScheduler.h"
#include "platform/CurlHttpClient.h"
#include "platform/HeadlessRuntime.h"
#include "platform/HeadlessWebView.h"
#include "platform/SandboxStore.h"
#include "platform/WebSocket.h"
#include "support/KeptOnFailure.h"
#include "support/RecordingFacade.h"
#include "ui/Alert.h"
#include "ui/PopUpManager.h"
#include "ui/Root.h"
#include "ui/UiEvents.h"

namespace {

using namespace vomp;
using app::Main;
using RecordingFacade = vomp::testing::RecordingFacade<app::ApplicationFacade>;

std::string T(const char* key) {
  return app::LangProxy::getString(key);
}

class Flow : public ::testing::Test {
 protected:
  void start(const std::string& scenario = "default", const std::string& lang = "en") {
    app::Constants::resetForTests();
    app::CurrencyFormatterEx::currencySymbol = "";
    app::CurrencyFormatterEx::currencySymbolAppend = false;
    logFile = kept.add(::testing::TempDir() + "vomp-login-" + std::to_string(::getpid()) + ".log");
    // The guests the server keeps beside its log: each test starts with none.
    devicesFile = kept.add(::testing::TempDir() + "vomp-login-" + std::to_string(::getpid()) +
                           "-devices.json");
    server = std::make_unique<test::FakeServer>(
        std::vector<std::string>{"--scenario", scenario, "--log", logFile});
    ASSERT_TRUE(server->ok()) << server->error();
    settings.set("web_host", "http://127.0.0.1:" + std::to_string(server->port()));
    settings.set(app::AuthCommand::CHECK_TIMEOUT_SETTING, 1.5);
    if (!lang.empty()) {
      storage->data("settings").set("lang", lang);
      storage->flush("settings");
    }
    services.webViews = &webViews;
    static int n = 0;
    key = "login-flow-" + std::to_string(++n);
    facade = static_cast<RecordingFacade*>(
        &mvc::Facade::getInstance(key, [] { return std::make_unique<RecordingFacade>(); }));
    app::VompMobile::Options o;
    o.appDir = VOMP_SOURCE_DIR;
    o.facadeKey = key;
    client = std::make_unique<app::VompMobile>(services, stage, o);
    client->start();
    app::D::setSink([this](app::D::Level, std::string_view, std::string_view line) {
      logLines += std::string(line) + "\n";
    });
  }
  void TearDown() override {
    app::D::setSink(nullptr);
    if (auto s = service()) {
      s->socketIsNull = true;
      s->disposeSocket();
    }
    client.reset();
    server.reset();
  }
  // From the log-in screen, a first guest log-in with the name typed in its pop-up.
  void newGuestNamed(const std::string& name) {
    auto login = toLoginScreen();
    ASSERT_TRUE(login);
    login->button("guest")->button->trigger();
    ASSERT_TRUE(login->nickPopup());
    login->nickPopup()->nameInput()->setText(name);
    login->nickPopup()->okButton()->trigger();
    ASSERT_TRUE(run([&] { return networkStarted(); }));
  }
  bool run(const std::function<bool()>& done, int ms = 10000) {
    return test::runUntil(
        io,
        [&] {
          if (client && client->root()) client->root()->validateNow();
          return done();
        },
        std::chrono::milliseconds(ms));
  }
  Main& main() { return *client->main(); }
  ui::ScreenNavigator& nav() { return *main().mainNavigator; }
  std::shared_ptr<app::ApplicationMediator> mediator() {
    return facade->retrieveMediatorAs<app::ApplicationMediator>(app::ApplicationMediator::NAME);
  }
  std::shared_ptr<app::ServiceProxy> service() {
    return facade ? facade->retrieve<app::ServiceProxy>(app::ServiceProxy::NAME) : nullptr;
  }
  app::AuthProxy& auth() { return *facade->retrieve<app::AuthProxy>(app::AuthProxy::NAME); }
  std::shared_ptr<app::ShopItemsProxy> shop() {
    return facade->retrieve<app::ShopItemsProxy>(app::ShopItemsProxy::NAME);
  }
  bool networkStarted() {
    auto s = service();
    return s && s->fSocketOk && s->fFirstOk;
  }
  // The visible page, once its form arrived.
  platform::HeadlessWebView* page() {
    if (!client->main() || !main().mainNavigator) return nullptr;
    auto b = std::dynamic_pointer_cast<app::BrowserView>(nav().activeScreen());
    auto* v = b ? dynamic_cast<platform::HeadlessWebView*>(b->webView()) : nullptr;
    return v && !v->loading() && !v->page().forms.empty() ? v : nullptr;
  }
  std::shared_ptr<app::LoginView> loginScreen() {
    if (!client->main() || !main().mainNavigator) return nullptr;
    return std::dynamic_pointer_cast<app::LoginView>(nav().activeScreen());
  }
  // Waits for the forced page, then shows the log-in screen as a log-out would.
  std::shared_ptr<app::LoginView> toLoginScreen() {
    EXPECT_TRUE(run([&] { return page() != nullptr; }));
    mediator()->showLoginWindow();
    EXPECT_TRUE(run([&] { return loginScreen() != nullptr; }));
    return loginScreen();
  }
  std::string lastNote() {
    const auto& layer = client->root()->popUpLayer()->children();
    for (auto it = layer.rbegin(); it != layer.rend(); ++it)
      if (auto d = std::dynamic_pointer_cast<ui::Alert>(*it)) return d->message();
    return "";
  }
  // The `lang` of every "GetFirstVars" the server was asked, in order.
  std::vector<std::string> firstVarsLangs() const {
    std::vector<std::string> out;
    std::istringstream in(serverLog());
    for (std::string line; std::getline(in, line);) {
      core::Value v;
      if (!core::parseJson(line, v) || !v.isMap()) continue;
      if (core::toText(v.get("target")) != "CommonService/GetFirstVars") continue;
      out.push_back(core::toText(v.get("arg").get("lang")));
    }
    return out;
  }
  // After a network start: the texts, the money symbol, the lobby's balance and the addresses of
  // the pages the lobby opens are those of Russian and of the account kind.
  void expectRussianLobby(bool pellix) {
    auto lang = app::LangProxy::getInstance();
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->curlang, "ru");
    EXPECT_EQ(lang->alternateSymbol, pellix);
    EXPECT_EQ(T("ls8"), "Выход из игры");
    EXPECT_EQ(app::CurrencyFormatterEx::currencySymbol, pellix ? " R" : "$");
    const std::string balance = main().lobby->buttonHolder->avatar_holder->balanceLabel()->text();
    EXPECT_TRUE(pellix ? balance.ends_with(" R") : balance.starts_with("$")) << balance;
    for (const auto& l : firstVarsLangs()) EXPECT_EQ(l, "ru");
    auto help = std::dynamic_pointer_cast<app::HelpView>(nav().pushScreen(Main::HELP_VIEW));
    ASSERT_TRUE(help);
    EXPECT_NE(help->requestedUrl().find("/mobile/help?l=ru&g=vomp"), std::string::npos)
        << help->requestedUrl();
    nav().popScreen();
  }
  std::string serverLog() const {
    std::ifstream in(logFile);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  boost::asio::io_context io;
  platform::AsioScheduler scheduler{io};
  platform::CurlHttpClient http{io};
  platform::BeastWebSocketFactory sockets{io};
  platform::HeadlessWebViewFactory webViews{http};
  platform::HeadlessRuntime runtime;
  platform::Settings settings;
  std::unique_ptr<platform::Storage> storage = platform::Storage::open(":memory:");
  app::AppServices services{scheduler, runtime, settings, *storage, http, sockets};
  display::StagePtr stage = display::Stage::create(480, 800);
  vomp::testing::KeptOnFailure kept;  // before the server, which writes its log until it stops
  std::unique_ptr<test::FakeServer> server;
  std::string logFile, devicesFile, key, logLines;
  RecordingFacade* facade = nullptr;
  std::unique_ptr<app::VompMobile> client;
};

TEST_F(Flow, ForcedPellixPageLogsInAndTheNetworkStarts) {
  start();
  ASSERT_TRUE(run([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->currentUrl(), server->url("/pellix/login?app=vomp&hl=en"));
  EXPECT_TRUE(main().browserData()->closeBlocked);
  // A wrong password would close the page with a note; the right one logs in.
  ASSERT_TRUE(page()->submitForm(0, {{"login", "player@example.com"}, {"password", "secret12"}}));
  ASSERT_TRUE(run([&] { return networkStarted(); }));
  EXPECT_EQ(auth().getData()->uid, "5001");
  EXPECT_EQ(auth().getData()->network, "pellix");
  EXPECT_EQ(nav().activeScreenID(), Main::MAIN_VIEW);
  EXPECT_EQ(facade->count("ChangeGameCommand"), 1);
}

TEST_F(Flow, ForcedPageWithAWrongPasswordClosesWithANote) {
  start();
  ASSERT_TRUE(run([&] { return page() != nullptr; }));
  page()->submitForm(0, {{"login", "player@example.com"}, {"password", "nope"}});
  ASSERT_TRUE(run([&] { return !lastNote().empty(); }));
  EXPECT_EQ(lastNote(), T("ls26") + " Wrong e-mail or password");
  EXPECT_EQ(nav().activeScreenID(), Main::MAIN_VIEW);
  EXPECT_FALSE(networkStarted());
}

TEST_F(Flow, GuestWithANewNameThenAgainWithTheSavedOne) {
  start();
  ASSERT_NO_FATAL_FAILURE(newGuestNamed("Вася"));
  EXPECT_NE(serverLog().find("\"name\":\"Вася\""), std::string::npos);
  EXPECT_EQ(auth().getData()->network, "guest");

  // Logged out: the screen now names the saved guest, who logs in without sending the name.
  facade->sendNotification(app::ApplicationFacade::START_AUTHORIZATION, {}, "profile_login");
  ASSERT_TRUE(run([&] { return loginScreen() != nullptr; }));
  EXPECT_NE(loginScreen()->button("guest")->caption->text().find("Вася"), std::string::npos);
  const int before = facade->count("ChangeGameCommand");
  loginScreen()->button("guest")->button->trigger();
  EXPECT_FALSE(loginScreen() && loginScreen()->nickPopup());
  ASSERT_TRUE(run([&] { return facade->count("ChangeGameCommand") > before; }));
  EXPECT_NE(serverLog().find("\"name\":null"), std::string::npos);
  ASSERT_TRUE(run([&] { return networkStarted(); }));
}

// The server restarts between two runs of the guest (same port, same log): the device it knows
// logs in again as the same account instead of meeting "Unknown device".
TEST_F(Flow, TheSavedGuestLogsInAgainAfterTheServerRestarts) {
  start();
  ASSERT_NO_FATAL_FAILURE(newGuestNamed("Вася"));
  const std::string uid = auth().getData()->uid;
  ASSERT_FALSE(uid.empty());

  facade->sendNotification(app::ApplicationFacade::START_AUTHORIZATION, {}, "profile_login");
  ASSERT_TRUE(run([&] { return loginScreen() != nullptr; }));
  const int port = server->port();
  server.reset();
  server = std::make_unique<test::FakeServer>(
      std::vector<std::string>{"--port", std::to_string(port), "--log", logFile});
  ASSERT_TRUE(server->ok()) << server->error();
  const std::size_t restartedAt = serverLog().size();

  const int before = facade->count("ChangeGameCommand");
  loginScreen()->button("guest")->button->trigger();
  ASSERT_TRUE(run([&] { return facade->count("ChangeGameCommand") > before; })) << lastNote();
  EXPECT_EQ(auth().getData()->uid, uid);
  EXPECT_EQ(auth().getData()->network, "guest");
  // The restarted server's game channel is reached by the same account.
  ASSERT_TRUE(run([&] {
    std::istringstream after(serverLog().substr(restartedAt));
    for (std::string line; std::getline(after, line);) {
      if (line.find("\"socket connect\"") != std::string::npos &&
          line.find("\"uid\":\"" + uid + "\"") != std::string::npos)
        return true;
    }
    return false;
  }));
  EXPECT_EQ(serverLog().find("emessage=Unknown"), std::string::npos);
}

// A rewarded video's credit reaches the lobby's header at once: the server sends the new balance
// on the channel, the client adds no chips itself.
TEST_F(Flow, AVideosCreditShowsInTheLobbysHeaderAtOnce) {
  start();
  auto login = toLoginScreen();
  ASSERT_TRUE(login);
  login->button("guest")->button->trigger();
  ASSERT_TRUE(login->nickPopup());
  login->nickPopup()->nameInput()->setText("Вася");
  login->nickPopup()->okButton()->trigger();
  ASSERT_TRUE(run([&] { return networkStarted() && shop() && !shop()->uid.empty(); }));
  auto header = main().lobby->buttonHolder->avatar_holder->balanceLabel();
  auto gamer = facade->retrieve<app::GamerProxy>(app::GamerProxy::NAME);
  ASSERT_TRUE(gamer);
  const double balance = gamer->balance();
  const std::string before = header->text();

  facade->sendNotification(app::ApplicationFacade::AD_COMMAND, core::Value::map(), "ad_delivered");
  ASSERT_TRUE(run([&] {
    return gamer->balance() == balance + 500 && facade->sent("show_note_window:SHOW_AD_REVIEW");
  })) << gamer->balance();
  EXPECT_NE(header->text(), before);
  EXPECT_EQ(header->text(), app::LobbyMediator::balanceText(
                                balance + 500, app::CurrencyFormatterEx::currencySymbol));
  const std::string log = serverLog();
  EXPECT_NE(log.find("\"shop credit\""), std::string::npos);
  EXPECT_EQ(log.find("\"shop credit\""), log.rfind("\"shop credit\"")) << "one credit";
}

TEST_F(Flow, EmailLogInReachesTheNetworkAndItsAddressIsNeverLogged) {
  start();
  auto login = toLoginScreen();
  ASSERT_TRUE(login);
  // A wrong password is told as a wrong e-mail or password; only a blocked account is refused.
  login->logininput->setText("player@example.com");
  login->passinput->setText("wrong-pass");
  login->enterButton()->trigger();
  ASSERT_TRUE(run([&] { return lastNote() == T("ls27"); }));
  login->logininput->setText("blocked@example.com");
  login->passinput->setText("secret12");
  login->enterButton()->trigger();
  ASSERT_TRUE(run([&] { return lastNote() == T("ls28"); }));
  login->logininput->setText("player@example.com");
  login->passinput->setText("secret12");
  login->enterButton()->trigger();
  ASSERT_TRUE(run([&] { return networkStarted(); }));
  EXPECT_EQ(auth().getData()->uid, "5001");
  EXPECT_EQ(auth().getData()->login, "player@example.com");
  EXPECT_EQ(logLines.find("secret12"), std::string::npos);
  EXPECT_EQ(logLines.find("mobilelogin"), std::string::npos);
  EXPECT_NE(serverLog().find("\"clientid\":\"mobile\""), std::string::npos);
}

TEST_F(Flow, RegistrationThenLogInWithTheNewAccount) {
  start();
  auto login = toLoginScreen();
  ASSERT_TRUE(login);
  login->createButton()->trigger();
  auto create = std::dynamic_pointer_cast<app::CreateView>(nav().activeScreen());
  ASSERT_TRUE(create);
  create->logininput->setText("new@example.com");
  create->passinput->setText("new pass 1");
  create->pass2input->setText("new pass 1");
  create->registrateButton()->trigger();
  ASSERT_TRUE(run([&] { return lastNote() == "Your account is ready"; }));
  EXPECT_NE(serverLog().find("\"keyOk\":true,\"samePasswords\":true"), std::string::npos);
  ASSERT_TRUE(run([&] { return loginScreen() != nullptr; }));
  loginScreen()->logininput->setText("new@example.com");
  loginScreen()->passinput->setText("newpass1");
  loginScreen()->enterButton()->trigger();
  ASSERT_TRUE(run([&] { return networkStarted(); }));
}

TEST_F(Flow, RecoveryPopsItsScreenWithANote) {
  start();
  auto login = toLoginScreen();
  ASSERT_TRUE(login);
  login->logininput->setText("player@example.com");
  login->restoreButton()->trigger();
  auto restore = std::dynamic_pointer_cast<app::RestoreView>(nav().activeScreen());
  ASSERT_TRUE(restore);
  EXPECT_EQ(restore->logininput->text(), "player@example.com");
  restore->restoreButton()->trigger();
  ASSERT_TRUE(run([&] { return lastNote() == T("ls25"); }));
  EXPECT_EQ(nav().activeScreenID(), Main::LOGIN_VIEW);
}

TEST_F(Flow, StalledSilentCheckGivesWayToTheProvidersPage) {
  start("check-stall");
  auto login = toLoginScreen();
  ASSERT_TRUE(login);
  login->button("vk")->button->trigger();
  ASSERT_TRUE(main().browser_view);
  // The check never answers; after its time the provider's own page opens.
  ASSERT_TRUE(run([&] { return page() != nullptr; }, 8000));
  EXPECT_FALSE(main().browser_view);
  EXPECT_EQ(page()->currentUrl(), server->url("/users/applogin/vkontakte"));
  page()->submitForm(0);
  ASSERT_TRUE(run([&] { return networkStarted(); }));
  EXPECT_EQ(auth().getData()->network, "vk");
}

// A Russian player keeps Russian through the network start, with the Pellix currency for the
// Pellix account and the chips symbol for a guest; every page asked for carries the language.
TEST_F(Flow, RussianLobbyForThePellixAccountAndForAGuest) {
  start("default", "ru");
  ASSERT_TRUE(run([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->currentUrl(), server->url("/pellix/login?app=vomp&hl=ru"));
  ASSERT_TRUE(page()->submitForm(0, {{"login", "player@example.com"}, {"password", "secret12"}}));
  ASSERT_TRUE(
      run([&] { return networkStarted() && facade->sent(app::ServiceProxy::UPDATE_TABLES_INFO); }));
  ASSERT_EQ(firstVarsLangs().size(), 1u);
  expectRussianLobby(true);
  mediator()->openBrowserProfile();
  EXPECT_NE(main().browserData()->url.find("&hl=ru"), std::string::npos)
      << main().browserData()->url;
  mediator()->hideLoginBrowserWindow();

  facade->sendNotification(app::ApplicationFacade::START_AUTHORIZATION, {}, "profile_login");
  ASSERT_TRUE(run([&] { return loginScreen() != nullptr; }));
  loginScreen()->button("guest")->button->trigger();
  ASSERT_TRUE(loginScreen()->nickPopup());
  loginScreen()->nickPopup()->nameInput()->setText("Вася");
  loginScreen()->nickPopup()->okButton()->trigger();
  const int lobbies = facade->count(app::ServiceProxy::UPDATE_TABLES_INFO);
  ASSERT_TRUE(run([&] {
    return facade->count(app::ServiceProxy::UPDATE_TABLES_INFO) > lobbies && networkStarted();
  }));
  EXPECT_EQ(auth().getData()->network, "guest");
  ASSERT_EQ(firstVarsLangs().size(), 2u);
  expectRussianLobby(false);
}

// A failed forced page on the first run (language chosen first) and on a later one: the lobby
// root shows sideways without an account; its play controls open the log-in screen at once,
// while its account button opens the profile page and its shop button the shop screen as with an
// account; the log-in screen logs in to a lobby with tables.
class FailedForcedPage : public Flow, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedForcedPage, LeavesTheLobbyToLogInAgain) {
  {
    const bool firstRun = GetParam();
    start("default", firstRun ? "" : "en");
    if (firstRun) {
      ASSERT_TRUE(run([&] {
        return client->main() && main().mainNavigator &&
               std::dynamic_pointer_cast<app::LanguageView>(nav().activeScreen()) != nullptr;
      }));
      std::dynamic_pointer_cast<app::LanguageView>(nav().activeScreen())->okButton()->trigger();
    }
    ASSERT_TRUE(run([&] { return page() != nullptr; }));
    page()->submitForm(0, {{"login", "player@example.com"}, {"password", "nope"}});
    ASSERT_TRUE(run([&] { return !lastNote().empty(); }));
    EXPECT_EQ(lastNote(), T("ls26") + " Wrong e-mail or password");
    EXPECT_EQ(nav().activeScreenID(), Main::MAIN_VIEW);
    EXPECT_EQ(nav().stackIDs(), std::vector<std::string>{Main::MAIN_VIEW});
    ASSERT_FALSE(runtime.orientationRequests.empty());
    EXPECT_EQ(runtime.orientationRequests.back(), platform::Orientation::Landscape);

    // Playing asks for the log-in screen instead of a seat nobody can give.
    facade->clear();
    main().lobby->table->selects->qc->trigger();
    EXPECT_FALSE(facade->sent("show_loading_state"));
    EXPECT_EQ(nav().activeScreenID(), Main::LOGIN_VIEW);
    nav().popToRootScreen();
    // The account button opens the profile page all the same; with no Pellix session held the
    // page answers "not logged in", which takes it down again and says so.
    facade->clear();
    main().lobby->buttonHolder->avatar_holder->dispatchEventWith(ui::events::TRIGGERED);
    EXPECT_EQ(nav().activeScreenID(), Main::BROWSER_VIEW);
    EXPECT_EQ(main().browserData()->url.rfind(server->url("/pellix/profile"), 0), 0u)
        << main().browserData()->url;
    ASSERT_TRUE(run([&] { return nav().activeScreenID() == Main::MAIN_VIEW; }));
    EXPECT_EQ(lastNote(), T("ls26") + " Not logged in");
    EXPECT_FALSE(mediator()->browserprofileopened);
    client->root()->popUps().removeAllPopUps();
    // The record the forced page was for is a Pellix one, so the shop button opens the add-money
    // page, which answers the same.
    main().lobby->dispatchEventWith(Main::SHOW_SHOP, true);
    EXPECT_EQ(nav().activeScreenID(), Main::BROWSER_VIEW);
    EXPECT_EQ(main().browserData()->url.rfind(server->url("/pellix/addmoney"), 0), 0u)
        << main().browserData()->url;
    ASSERT_TRUE(run([&] { return nav().activeScreenID() == Main::MAIN_VIEW; }));
    EXPECT_EQ(lastNote(), T("ls26") + " Not logged in");
    client->root()->popUps().removeAllPopUps();
    EXPECT_FALSE(facade->sent("show_loading_state"));
    // Quick play brings the log-in screen back, which logs in to a lobby with tables.
    main().lobby->table->selects->qc->trigger();
    ASSERT_TRUE(loginScreen());
    loginScreen()->logininput->setText("player@example.com");
    loginScreen()->passinput->setText("secret12");
    loginScreen()->enterButton()->trigger();
    ASSERT_TRUE(run([&] { return networkStarted() && !service()->currentTables.empty(); }));
    EXPECT_EQ(nav().activeScreenID(), Main::MAIN_VIEW);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, FailedForcedPage, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "FirstRun" : "LaterRun";
                         });

// Every secret of a web log-in, an e-mail log-in and a purchase reaches the fake server, whose
// log masks each: the password, both tokens of each log-in, scc, the shop's access key and the
// store's purchase token. Checked by value where the test knows it, and by name for all of them.
TEST_F(Flow, TheServersLogKeepsNoSecretOfALogInAnEmailLogInAndAPurchase) {
  platform::SandboxStore::Options so;
  so.products = platform::SandboxStore::loadProducts(std::string(VOMP_SOURCE_DIR) +
                                                     "/assets/store/products.json");
  platform::SandboxStore store(scheduler, *storage, so);
  services.store = &store;
  std::string purchaseToken;
  auto purchases = store.reports.connect([&](const platform::Store::Report& r) {
    if (r.kind == platform::Store::Report::Kind::PurchaseSucceeded) purchaseToken = r.identity;
  });
  start();
  std::vector<std::string> secrets = {"secret12", "vmshop"};
  // The web log-in of the forced page.
  ASSERT_TRUE(run([&] { return page() != nullptr; }));
  ASSERT_TRUE(page()->submitForm(0, {{"login", "player@example.com"}, {"password", "secret12"}}));
  ASSERT_TRUE(run([&] { return networkStarted(); }));
  secrets.push_back(auth().getData()->access_token);
  secrets.push_back(auth().getData()->refresh_token);
  // The e-mail log-in.
  facade->sendNotification(app::ApplicationFacade::START_AUTHORIZATION, {}, "profile_login");
  ASSERT_TRUE(run([&] { return loginScreen() != nullptr; }));
  loginScreen()->logininput->setText("player@example.com");
  loginScreen()->passinput->setText("secret12");
  loginScreen()->enterButton()->trigger();
  ASSERT_TRUE(run([&] {
    const std::string& token = auth().getData()->access_token;
    return networkStarted() && !token.empty() && token != secrets[2];
  }));
  secrets.push_back(auth().getData()->access_token);
  secrets.push_back(auth().getData()->refresh_token);
  // A purchase, verified by the shop service.
  facade->sendNotification("fillbuywindow_command", {}, "chips");
  ASSERT_TRUE(run([&] { return facade->sent("updateshop_items:chips"); }));
  facade->sendNotification("fillbuywindow_command", core::Value("1005000"), "BUY");
  ASSERT_TRUE(run([&] {
    return !purchaseToken.empty() && store.unfinished().size() == 0 &&
           serverLog().find("\"shop verify\"") != std::string::npos;
  }));
  secrets.push_back(purchaseToken);

  const std::string log = serverLog();
  ASSERT_NE(log.find("/users/mobilelogin?"), std::string::npos) << "no e-mail log-in was logged";
  ASSERT_NE(log.find("/login/answer/hinfo?"), std::string::npos) << "no web log-in was logged";
  ASSERT_NE(log.find("/shop?"), std::string::npos) << "no item list was logged";
  for (const std::string& secret : secrets) {
    ASSERT_GE(secret.size(), 6u) << &secret - &secrets[0];
    EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds " << secret;
  }
  // Whatever their values, every secret-named field and parameter is masked.
  for (const char* name : {"pass", "password", "access_token", "refresh_token", "scc", "skey",
                           "purchaseToken", "uid_hash", "token"}) {
    for (const std::string& form : {std::string(name) + "=", "\"" + std::string(name) + "\":"}) {
      for (std::size_t at = log.find(form); at != std::string::npos; at = log.find(form, at + 1)) {
        // A field or parameter name, not the tail of a longer one.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(log[at - 1])) || log[at - 1] == '_'))
          continue;
        const std::string value = log.substr(at + form.size(), 5);
        EXPECT_TRUE(value.starts_with("***") || value.starts_with("\"***") ||
                    value.starts_with("\"ok\"") || value.starts_with("\"wrong"))
            << "unmasked " << log.substr(at, 60);
      }
    }
  }
}

}  // namespace
