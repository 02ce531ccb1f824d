/*
 * Runs the shell around the game: the start-up splash, screen changes, dialogs, log-in and profile
 * pages, and error reports. onRegister wires the view's events, shows the splash, registers the
 * other mediators and only then asks for the server data. View events become notifications or
 * screen changes, while handleNotification turns incoming notifications into notes, votes,
 * overlays and screens. Votes go out through tableCalls, and answers_ holds those still waiting.
 * onRemove, which the destructor also runs, takes the listeners off and voids the waiting votes
 * and timers.
 */
#include "app/game/views/ApplicationMediator.h"

#include <cmath>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/AuthCommand.h"
#include "app/game/controllers/EnterGameRequestCommand.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/NotifyProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "app/game/views/CabinetMediator.h"
#include "app/game/views/GameOptionsMediator.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/LobbyMediator.h"
#include "app/game/views/SettingsMediator.h"
#include "app/game/views/ShopMediator.h"
#include "app/game/views/SoundMediator.h"
#include "app/game/views/TableMediator.h"
#include "app/game/views/TablesViewMediator.h"
#include "app/game/views/components/EnterGameRequestDialog.h"
#include "app/game/views/components/GameTable.h"
#include "app/game/views/components/Gamer.h"
#include "app/game/views/components/gameOptions.h"
#include "app/screens/Main.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "app/utils/D.h"
#include "app/utils/Utils.h"
#include "core/Text.h"
#include "ui/PopUpManager.h"
#include "ui/UiContext.h"

namespace vomp::app {

using core::Value;

namespace {

// An undefined value gives an empty text instead of whatever core::toText would make of it.
std::string text(const Value& v) {
  return core::defined(v) ? core::toText(v) : std::string();
}

}  // namespace

// Fills tableCalls with functions that look up ServiceProxy at the moment of the call. They can
// therefore be set before the service is registered, and they hold the facade rather than this
// mediator.
ApplicationMediator::ApplicationMediator(mvc::Facade& facade, std::shared_ptr<Main> view)
    : Mediator(facade, NAME), app_(std::move(view)) {
  mvc::Facade* f = &facade;
  // The result tells reportUncaughtError whether the line was handed over: false without a service
  // or its remoting client, so such a report does not use up the allowance.
  tableCalls.sendLog = [f](const std::string& line) {
    auto service = f->retrieve<ServiceProxy>(ServiceProxy::NAME);
    if (!service || !service->amfClient()) return false;
    service->sendLog(line);
    return true;
  };
  // Wraps a service call so that it does nothing while no ServiceProxy is registered. The
  // arguments pass through by value, which lets one wrapper serve calls with none, one or two of
  // them.
  auto withService = [f](auto fn) {
    return [f, fn](auto... args) {
      if (auto service = f->retrieve<ServiceProxy>(ServiceProxy::NAME)) fn(*service, args...);
    };
  };
  tableCalls.exitFromTable = withService([](ServiceProxy& s) { s.exitFromTable(); });
  tableCalls.getTables = withService([](ServiceProxy& s) { s.getTables(); });
  tableCalls.sendTableLockVote =
      withService([](ServiceProxy& s, int vote) { s.sendTableLockVote(vote); });
  tableCalls.sendTableUnlockLockVote =
      withService([](ServiceProxy& s, int vote) { s.sendTableUnlockLockVote(vote); });
  tableCalls.sendEnterGameVote = withService(
      [](ServiceProxy& s, int vote, const Value& uid) { s.sendEnterGameVote(vote, uid); });
}

ApplicationMediator::~ApplicationMediator() {
  onRemove();
}

// A branch in handleNotification needs its name here as well.
std::vector<std::string> ApplicationMediator::listNotificationInterests() const {
  return {ServiceProxy::UPDATE_INTERFACE_CONFIG,
          GamerProxy::SET_GAMER_DATA,
          ShopItemsProxy::UPDATESHOP_ITEMS,
          ApplicationFacade::OPEN_FORTUNA,
          ApplicationFacade::CLOSE_FORTUNA,
          ApplicationFacade::FULLSCREEN_ON,
          ApplicationFacade::FULLSCREEN_OFF,
          ApplicationFacade::OPEN_TOURNIRS,
          ApplicationFacade::CLOSE_TOURNIRS,
          ApplicationFacade::CLOSE_CABINET,
          ApplicationFacade::OPEN_CABINET,
          ApplicationFacade::CLOSE_SHOP,
          ApplicationFacade::OPEN_SHOP,
          ServiceProxy::SHOW_LOADING_STATE,
          ServiceProxy::HIDE_LOADING_STATE,
          ServiceProxy::SHOW_NOTE,
          ApplicationFacade::OPEN_LEARN,
          ApplicationFacade::OPEN_LOBBY,
          ApplicationFacade::OPEN_TABLE,
          ServiceProxy::CHANGE_TABLE,
          EnterGameRequestCommand::SHOW_REQUEST,
          EnterGameRequestCommand::SHOW_TABLECLOSE_REQUEST,
          EnterGameRequestCommand::SHOW_TABLEOPEN_REQUEST,
          NotifyProxy::NEW_NOTIFY_RECEIVED,
          VompMobile::APP_RESIZE};
}

// Null when the facade is not an ApplicationFacade or has no application set, so callers test the
// result before they use the runtime.
VompMobile* ApplicationMediator::getAppStage() const {
  auto* af = ApplicationFacade::of(facade());
  return af ? af->ApplicationInstance : nullptr;
}

std::shared_ptr<MainView> ApplicationMediator::lobby() const {
  return app_ ? app_->lobby : nullptr;
}

// Keeps the type and id of each listener on app_ so that onRemove can take it off again. A
// listener on another object must be stored elsewhere, as lobbyBack_ is. It needs app_, which
// onRegister tests first.
void ApplicationMediator::listen(const std::string& type, std::function<void(display::Event&)> fn) {
  viewListeners_.emplace_back(type, app_->addEventListener(type, std::move(fn)));
}

// Without a view nothing is wired and no server data is requested. The request comes last, so the
// mediators that may react to its results are already registered.
void ApplicationMediator::onRegister() {
  if (!app_) return;
  wireView();
  showGpuSplash();
  if (const display::Stage* s = app_->stage()) {
    // Ratio of the stage width to the table's design width: a stage twice as wide as
    // GAMETABLE_WIDTH gives 2. It is set before the table is built in registerMediators.
    Constants::GAMEAREA_SCALE_WIDTH = s->stageWidth() / Constants::GAMETABLE_WIDTH;
  }
  if (VompMobile* entry = getAppStage()) {
    // The connection is kept in subscriptions_ because the callback holds `this`; onRemove clears
    // it.
    subscriptions_.push_back(entry->services().runtime.uncaughtError.connect(
        [this](const std::string& message) { reportUncaughtError("ERROREVENT " + message); }));
  }
  registerMediators();
  sendNotification(ApplicationFacade::GET_SERVERS_DATA);
}

// Registers the mediators of the table, the side screens and the lobby. Services may be null, in
// which case sound and vibration are passed as null. The two lobby mediators are left out when the
// view has no lobby.
void ApplicationMediator::registerMediators() {
  AppServices* services = nullptr;
  if (auto* af = ApplicationFacade::of(facade())) services = af->services();
  registerTableMediators(services);
  facade().registerMediator(std::make_shared<ShopMediator>(facade()));
  facade().registerMediator(std::make_shared<CabinetMediator>(facade()));
  facade().registerMediator(std::make_shared<SettingsMediator>(facade()));
  facade().registerMediator(std::make_shared<SoundMediator>(
      facade(), services ? services->sound : nullptr, services ? services->vibration : nullptr));
  facade().registerMediator(std::make_shared<GameOptionsMediator>(facade(), gameOptions::create()));
  if (app_->lobby) {
    facade().registerMediator(std::make_shared<LobbyMediator>(facade(), app_->lobby));
    facade().registerMediator(std::make_shared<TablesViewMediator>(facade(), app_->lobby->table));
  }
}

// Builds the table and the player panel on the game screen and gives each its mediator. Both need
// that screen and a clock; without either one a warning is logged and neither mediator exists,
// while registerMediators goes on with the others.
void ApplicationMediator::registerTableMediators(AppServices* services) {
  ui::UiContext* ctx = app_->context();
  // The UI context's clock is preferred, and the services' scheduler is used only when the context
  // has none.
  platform::Scheduler* scheduler = ctx && ctx->scheduler ? ctx->scheduler : nullptr;
  if (!scheduler && services) scheduler = &services->scheduler;
  if (!scheduler || !app_->game) {
    D::warn("ApplicationMediator: no game screen or clock for the table");
    return;
  }
  mvc::Facade* f = &facade();
  TableEnv env;
  env.juggler = ctx ? ctx->juggler : nullptr;
  // Gives the table a way to send notifications without knowing the facade. The raw pointer
  // requires the facade to outlive the table.
  env.notify = [f](const std::string& name, const Value& body, const std::string& type) {
    f->sendNotification(name, body, type);
  };
  ui::LayoutData fill;
  // Zero on all four sides makes a child fill the game screen; the table and the panel share this
  // layout.
  fill.left = fill.right = fill.top = fill.bottom = 0;
  auto gamer = Gamer::create(*scheduler);
  gamer->setName("gamer");
  gamer->setLayoutData(fill);
  auto table = GameTable::create(env);
  table->setName("gameTable");
  table->setLayoutData(fill);
  // The area first and the panel above it; the panel lines up with the area after each pass.
  app_->game->addChild(table);
  app_->game->addChild(gamer);
  gamer->followTable(*table);
  facade().registerMediator(std::make_shared<GamerMediator>(facade(), gamer, app_->game));
  facade().registerMediator(std::make_shared<TableMediator>(
      facade(), table, ctx ? ctx->popUps : nullptr, services ? services->sound : nullptr));
}

// Safe to run twice, as happens when the destructor follows a normal removal: the lists are empty
// and lobbyBack_ is 0 by then. The callbacks dropped here hold `this`, so this must come before
// the object's members go.
void ApplicationMediator::onRemove() {
  subscriptions_.clear();
  if (app_) {
    for (const auto& [type, id] : viewListeners_) app_->removeEventListener(type, id);
    if (app_->lobby && lobbyBack_) {
      app_->lobby->removeEventListener(MainView::MAIN_BACKCLICKED, lobbyBack_);
    }
  }
  viewListeners_.clear();
  lobbyBack_ = 0;
  // Dialogs that would answer later must not reach a mediator that is gone.
  for (auto& a : answers_) {
    // Setting `done` makes a later button press a no-op, and cancelling the timer stops the
    // automatic "no".
    a->done = true;
    a->timer.cancel();
  }
  answers_.clear();
  checkTimer_.cancel();
}

// Connects the view's events to their actions. Most log-in events only forward their data under
// START_AUTHORIZATION, with the notification type telling the command which step is meant.
void ApplicationMediator::wireView() {
  listen(Main::BROWSER_CLOSED, [this](display::Event&) {
    // The profile pages are shown upright; the lobby is landscape.
    const bool profile = browserprofileopened;
    // The flag is copied before it is cleared, because the turn back to landscape below depends on
    // the old value. Clearing it also lets notes and the back key work again.
    browserprofileopened = false;
    if (profile) Utils::setAspectRatio(platform::Orientation::Landscape);
    // The tables are asked for again after any browser page closes, not only after a profile page.
    if (auto tables = facade().retrieveMediatorAs<TablesViewMediator>(TablesViewMediator::NAME)) {
      tables->refreshTableDataServer();
    }
  });
  if (VompMobile* entry = getAppStage()) {
    subscriptions_.push_back(entry->services().runtime.orientationChanged.connect(
        [this](int o) { orientationChanged(o); }));
  }
  listen(Main::APPLICATION_EXIT, [this](display::Event&) { confirmExit(); });
  if (app_->lobby) {
    // This listener sits on the lobby and not on app_, so its id is kept apart from
    // viewListeners_. The value 0 stands for no listener.
    lobbyBack_ = app_->lobby->addEventListener(MainView::MAIN_BACKCLICKED,
                                               [this](display::Event&) { onBackClicked(); });
  }
  listen("avatar_holder_click", [this](display::Event&) { openBrowserProfile(); });
  listen(Main::SHOW_SETTINGS, [this](display::Event&) {
    auto screen = app_->mainNavigator->pushScreen(Main::SETTINGS_VIEW);
    sendNotificationObject(SettingsMediator::SET_VIEW_COMPONENT_SETTINGS, screen);
  });
  listen(Main::SHOW_SHOP, [this](display::Event&) {
    auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
    // Accounts of this network add money on a web page, so the shop screen is never pushed for
    // them. Without account data the shop opens.
    if (auth && auth->getData() && auth->getData()->network == "pellix") {
      openBrowserProfileAddMoney();
      return;
    }
    // The pushed screen is passed on to the settings or shop mediator, which was registered before
    // its screen existed.
    auto screen = app_->mainNavigator->pushScreen(Main::SHOP_VIEW);
    sendNotificationObject(ShopMediator::SET_VIEW_COMPONENT_SHOP, screen);
  });
  listen("send_problem", [this](display::Event& e) {
    sendNotification(ApplicationFacade::SEND_PROBLEM_COMMAND, e.data());
  });
  listen(Main::AUTH_CLICKED, [this](display::Event& e) {
    sendNotification(ApplicationFacade::START_AUTHORIZATION, e.data(), "start");
  });
  for (const char* type :
       {"create_cashadv_login", "check_cashadv_login", "create_login", "restore_login"}) {
    // `type` points to a string literal, so the copied pointer stays valid after the loop ends.
    listen(type, [this, type](display::Event& e) {
      sendNotification(ApplicationFacade::START_AUTHORIZATION, e.data(), type);
    });
  }
  listen(Main::LOCATION_CHANGE, [this](display::Event& e) {
    sendNotification(ApplicationFacade::START_AUTHORIZATION, e.data(), "change_location");
  });
}

// Draws the splash on the stage in place of the native one: background, logo and a loading text.
// Either image may be missing. It does nothing without an application or a stage.
void ApplicationMediator::showGpuSplash() {
  VompMobile* entry = getAppStage();
  const display::Stage* s = app_->stage();
  if (!entry || !s) return;
  const double W = s->stageWidth(), H = s->stageHeight();
  if (entry->backroundClass2) {
    splashBack_ = display::Image::create(entry->backroundClass2);
    const double bw = entry->backroundClass2->width(), bh = entry->backroundClass2->height();
    // An image too small in either direction is stretched to the whole stage, whatever its
    // proportions. A larger one is centred and overlaps the edges: 1000x800 on an 800x600 stage is
    // placed at -100, -100.
    if (bw < W || bh < H) {
      splashBack_->setWidth(W);
      splashBack_->setHeight(H);
    } else {
      splashBack_->setPosition((W - bw) / 2, (H - bh) / 2);
    }
  }
  // These values hold when there is no logo: the text then starts 4 below the middle of the stage,
  // in a column 80% of its width.
  double lx = W * 0.1, ly = H / 2, lw = W * 0.8, lh = 0;
  if (entry->logoImageClass2 && entry->logoImageClass2->width() > 0) {
    splashLogo_ = display::Image::create(entry->logoImageClass2);
    // The height follows the logo's proportions: a 400x100 logo on a stage 1000 wide becomes
    // 800x200. The width test above keeps this from dividing by zero.
    lh = entry->logoImageClass2->height() * lw / entry->logoImageClass2->width();
    splashLogo_->setWidth(lw);
    splashLogo_->setHeight(lh);
    lx = (W - lw) / 2;
    ly = (H - lh) / 2;
    splashLogo_->setPosition(lx, ly);
  }
  display::TextFormat f;
  f.size = 20 * Constants::scale;
  f.color = 0xFFFFFF;
  f.hAlign = display::HAlign::Center;
  f.vAlign = display::VAlign::Top;
  splashLabel_ =
      display::TextField::create(lw, f.size * 1.5, L::s("lloadingbig"), f, entry->measure());
  // Placed 4 below the logo's lower edge, or below the middle when `lh` is 0.
  splashLabel_->setPosition(lx, ly + lh + 4);
  splashLabel_->setName("splashLabel");
  // The order is the stacking order: background, logo, then text on top. Pictures that were not
  // made are null and are skipped.
  for (const display::DisplayObjectPtr& o :
       {display::DisplayObjectPtr(splashBack_), display::DisplayObjectPtr(splashLogo_),
        display::DisplayObjectPtr(splashLabel_)}) {
    if (o) app_->addChild(o);
  }
  // Comes last so that the drawn splash is already in the display list when the native one goes.
  entry->removeNativeSplash();
}

// The label stands for the whole splash, since showGpuSplash makes it even without pictures. A
// repeated call, as with each new set of player data, returns here at once.
void ApplicationMediator::removeSplash() {
  if (!splashLabel_) return;
  for (const display::DisplayObjectPtr& o :
       {display::DisplayObjectPtr(splashBack_), display::DisplayObjectPtr(splashLogo_),
        display::DisplayObjectPtr(splashLabel_)}) {
    if (o) o->removeFromParent();
  }
  splashBack_.reset();
  splashLogo_.reset();
  splashLabel_.reset();
}

// Handles the lobby's back key. The first press asks for confirmation and the second one exits
// without waiting for the answer. Nothing happens on iOS or while a profile page is open.
void ApplicationMediator::onBackClicked() {
  VompMobile* entry = getAppStage();
  const bool ios = entry && entry->services().runtime.platformName() == "IOS";
  if (ios || browserprofileopened) return;
  if (backClickCount > 0) {
    exitApplication();
    return;
  }
  // Set to 1 here and put back to 0 by the dialog's "ls7" button, after which the next press asks
  // again.
  backClickCount = 1;
  confirmExit();
}

void ApplicationMediator::confirmExit() {
  D::infoch("NOTE", "exit ls6");
  exitDialog_ = ui::Alert::create(L::s("ls8"), L::s("ls6"),
                                  {{L::s("lactiontext18"), [this] { exitApplication(); }},
                                   {L::s("ls7"), [this] { backClickCount = 0; }}});
  showPopUp(exitDialog_);
}

// Closes the game connection before the program quits. Without a ServiceProxy it only quits, and
// without an application the quit is left out.
void ApplicationMediator::exitApplication() {
  if (auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME)) {
    // Set before the socket is disposed, so code that runs during the disposal already sees it.
    service->socketIsNull = true;
    service->disposeSocket();
  }
  D::infoch("SHELL", "quit");
  if (VompMobile* entry = getAppStage()) entry->services().runtime.quit();
}

// Shows the loading overlay and lets the view check a log-in at `url`, with a time limit. A new
// check replaces the timer of the one before it. Without services the check runs with no limit.
void ApplicationMediator::startCheckLogin(const std::string& url) {
  sendNotification(ServiceProxy::SHOW_LOADING_STATE);
  app_->startCheckLogin(url);
  // A check whose pages never reach an answer would leave the overlay up for good: after its
  // time it is dropped and counts as a refused answer.
  checkTimer_.cancel();
  auto* af = ApplicationFacade::of(facade());
  AppServices* services = af ? af->services() : nullptr;
  if (!services) return;
  // The setting overrides the built-in number of seconds.
  const double seconds = services->settings.getNumber(AuthCommand::CHECK_TIMEOUT_SETTING,
                                                      AuthCommand::kCheckTimeoutSeconds);
  // Ties the timer to this one check view. The weak pointer does not keep the view alive, and the
  // comparison in the callback stops an old timer from dropping the view of a later check.
  std::weak_ptr<BrowserView> check = app_->browser_view;
  checkTimer_ = services->scheduler.delayedCall(seconds, [this, check] {
    auto view = check.lock();
    if (!view || view != app_->browser_view) return;
    // The view is dropped before the notification, so the command that handles the timeout no
    // longer finds the old check in place.
    app_->dropCheckView();
    sendNotification(ApplicationFacade::START_AUTHORIZATION, {}, AuthCommand::CHECK_TIMEOUT);
  });
}

// Unlike startCheckLogin this shows no overlay and sets no time limit, since the user works
// through the pages.
void ApplicationMediator::startSocialLogin(const std::string& url) {
  app_->startLogin(url);
}

// Opens the log-in screen. The profile flag is cleared first, because otherwise notes would stay
// suppressed behind it.
void ApplicationMediator::showLoginWindow() {
  browserprofileopened = false;
  // With the account ended (a log-out) its badge goes from the account button.
  if (auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
      auth && !auth->isLoggedInProvider())
    if (auto holder = avatarHolder()) holder->clearNetIcon();
  if (auto login = facade().retrieve<LoginProxy>(LoginProxy::NAME)) {
    // Copied before showLogin, so the screen can read the guest data while it opens.
    app_->savedGuestData = login->savedGuestData;
  }
  app_->showLogin();
}

void ApplicationMediator::hideLoginWindow() {
  browserprofileopened = false;
  app_->hideLogin();
}

void ApplicationMediator::hideLoginBrowserWindow() {
  browserprofileopened = false;
  app_->hideBrowserLogin();
}

// Returns to the lobby unless the log-in screen is somewhere in the navigator's stack; in that
// case the screens and the orientation stay as they are.
void ApplicationMediator::showLobbyWithoutAccount() {
  if (!app_ || !app_->mainNavigator) return;
  for (const auto& id : app_->mainNavigator->stackIDs())
    if (id == Main::LOGIN_VIEW) return;
  app_->mainNavigator->popToRootScreen();
  Utils::setAspectRatio(platform::Orientation::Landscape);
}

void ApplicationMediator::hideRestoreWindow() {
  app_->hideRestore();
}

// The wish is stored in notifyIcon_ even when there is no account button yet to show it on.
void ApplicationMediator::showNotifyIcon(bool flag) {
  notifyIcon_ = flag;
  if (auto holder = avatarHolder()) holder->SetAlertIconVisible(flag);
}

// Null as soon as the lobby, its button holder or the button itself is missing, so callers test it
// before use.
AvatarHolderPtr ApplicationMediator::avatarHolder() const {
  auto view = lobby();
  return view && view->buttonHolder ? view->buttonHolder->avatar_holder : nullptr;
}

namespace {

// Appends the language as "&hl=" plus its code, so the configured address must already contain a
// query. With no LangProxy the code is left empty.
std::string profileUrl(const char* key) {
  const Value login = Constants::CONFIG.get("login");
  auto lang = LangProxy::getInstance();
  return text(login.get(key)) + "&hl=" + (lang ? lang->curlang : std::string());
}

}  // namespace

// The flag goes up before the page opens. Until BROWSER_CLOSED or one of the log-in window methods
// clears it, showNote is not reached and the back key is ignored.
void ApplicationMediator::openBrowserProfile() {
  browserprofileopened = true;
  Utils::setAspectRatio(platform::Orientation::Portrait);
  app_->openBrowserProfile(profileUrl("cashprofileurl"));
}

// Same course as openBrowserProfile, but with the address for adding money. SHOW_SHOP leads here
// for accounts that pay on the web.
void ApplicationMediator::openBrowserProfileAddMoney() {
  browserprofileopened = true;
  Utils::setAspectRatio(platform::Orientation::Portrait);
  app_->openBrowserProfile(profileUrl("cashaddmoneyprofileurl"));
}

// Translates the runtime's orientation number to the stage's type before the view recomputes its
// paddings.
void ApplicationMediator::orientationChanged(int runtimeOrientation) {
  app_->refreshPaddigs(stageOrientationOf(runtimeOrientation));
}

// Logs an error, tells the game about it and sends a report with the held credentials replaced.
// The local log line is written for each error, even when the limits below stop the report.
void ApplicationMediator::reportUncaughtError(const std::string& reportText) {
  D::errorch("UNCAUGHT", reportText);
  // An error raised while reporting is not reported again, and a run sends only a few reports.
  if (reporting_ || reportsSent_ >= kMaxErrorReports) return;
  auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME);
  // Raised before the notification, because a handler of EXCEPTION that fails could otherwise lead
  // back here without end.
  reporting_ = true;
  // The notice goes out even when the report itself cannot be sent afterwards.
  sendNotification(GamerMediator::EXCEPTION);
  if (service) service->exception();
  // Without the remoting client (before the first game-server connection) the report is dropped
  // and does not count.
  std::string clean = reportText;
  // The held credentials never travel in a report, whatever form the error put them in.
  if (auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME); auth && auth->getData()) {
    const AuthData& a = *auth->getData();
    for (const std::string* secret : {&a.pass, &a.access_token, &a.refresh_token}) {
      // An empty text is found at every position, so the loop below would insert stars forever.
      if (secret->empty()) continue;
      // The search resumes behind the three stars just written. With the secret "abcd",
      // "k=abcd;abcd" becomes "k=***;abcd" and the search goes on from 5, finding the second one
      // at 6. Resuming there also keeps a secret made of stars from matching its own replacement.
      for (std::size_t at = clean.find(*secret); at != std::string::npos;
           at = clean.find(*secret, at + 3)) {
        clean.replace(at, secret->size(), "***");
      }
    }
  }
  // Reports are cut to a bounded length before masking.
  const std::string line = D::redact(core::utf8Truncate(clean, kMaxReportLength));
  // The session's sendLog adds " gi=" and the game's sequence id itself.
  if (tableCalls.sendLog && tableCalls.sendLog(line)) {
    // Only a report that was handed over counts towards kMaxErrorReports.
    ++reportsSent_;
  }
  reporting_ = false;
}

// Collects what NoteRules needs to know about the account when it describes a note. If a proxy is
// missing, the matching field keeps its default.
NoteRules::Account ApplicationMediator::account() const {
  NoteRules::Account a;
  if (auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME)) a.freeGame = auth->isFreeGame();
  if (auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME))
    a.adAllowed = gamer->isAdAllowed();
  return a;
}

// Puts a dialog on the pop-up layer and tells whether that worked. showWithAutoNo relies on the
// result, since a vote that was never shown must not be answered by its timer.
bool ApplicationMediator::showPopUp(const display::DisplayObjectPtr& dialog) {
  ui::UiContext* ctx = app_->context();
  if (!ctx || !ctx->popUps) {
    D::warn("ApplicationMediator: no pop-up layer for a dialog");
    return false;
  }
  ctx->popUps->addPopUp(dialog, true, true);
  return true;
}

// Sends each notification to its method or handles it here. Names match one branch at most, and a
// name without a branch is ignored.
void ApplicationMediator::handleNotification(const mvc::Notification& note) {
  const std::string& name = note.getName();
  const Value& body = note.getBody();
  if (name == ServiceProxy::SHOW_NOTE) {
    // Notes that arrive while a profile page is open are dropped, not kept for later.
    if (!browserprofileopened) showNote(note.getType(), body);
  } else if (name == ServiceProxy::SHOW_LOADING_STATE) {
    showLoading(body);
  } else if (name == ServiceProxy::HIDE_LOADING_STATE) {
    hideLoading();
  } else if (name == EnterGameRequestCommand::SHOW_TABLECLOSE_REQUEST) {
    showVote(body, "ls55", false);
  } else if (name == EnterGameRequestCommand::SHOW_TABLEOPEN_REQUEST) {
    showVote(body, "ls58", true);
  } else if (name == EnterGameRequestCommand::SHOW_REQUEST) {
    showEnterRequest(body);
  } else if (name == ServiceProxy::UPDATE_INTERFACE_CONFIG) {
    LangProxy::applyInterfaceConfig(body);
    CurrencyFormatterEx::applyInterfaceConfig(body);
  } else if (name == GamerProxy::SET_GAMER_DATA) {
    setGamerData();
  } else if (name == NotifyProxy::NEW_NOTIFY_RECEIVED) {
    showNotifyIcon(true);
  } else if (name == ApplicationFacade::OPEN_TABLE) {
    // The game screen is pushed only once. If it is already in the stack, even below another
    // screen, the stack is left alone.
    bool inStack = false;
    for (const auto& id : app_->mainNavigator->stackIDs())
      inStack = inStack || id == Main::GAME_VIEW;
    if (!inStack) app_->mainNavigator->pushScreen(Main::GAME_VIEW);
  } else if (name == ServiceProxy::CHANGE_TABLE) {
    // The old table's votes are void: an answer would go to the new table.
    for (auto& a : answers_) {
      // Marked before the dialog closes, so a close that triggers a button's callback cannot cast
      // a vote.
      a->done = true;
      a->timer.cancel();
      if (a->dialog.lock() && a->close) a->close();
    }
    answers_.clear();
  } else if (name == ApplicationFacade::OPEN_LOBBY) {
    // The lobby is shown at once with the tables it has, and a fresh list is requested after that.
    app_->mainNavigator->popToRootScreen();
    if (tableCalls.getTables) tableCalls.getTables();
  }
  // "updateshop_items", "open_learn", "APP_RESIZE", the full-screen pair and the shop, cabinet,
  // tournament and fortune pairs ask nothing of the shell.
}

// Shows a note as a dialog built from NoteRules: text, buttons and the action behind each button.
// A type for which the rules give no description shows nothing.
void ApplicationMediator::showNote(const std::string& type, const Value& body) {
  if (type == "ADD_LEVEL") {
    // A level note is turned into a plain one and sent round again as SIMPLE_NOTE, so it returns
    // to this method and takes the common path below. When the rules give no request, no note
    // appears.
    if (auto request = NoteRules::addLevelNote(body, CurrencyFormatterEx::currencySymbol)) {
      sendNotification(ServiceProxy::SHOW_NOTE, *request, "SIMPLE_NOTE");
    }
    return;
  }
  auto note = NoteRules::describe(type, body, account());
  if (!note) return;
  double limit = kNoteMaxChars;
  if (auto* af = ApplicationFacade::of(facade()); af && af->services())
    limit = af->services()->settings.getNumber(NOTE_MAX_CHARS_SETTING, kNoteMaxChars);
  // A setting below 1, not a number, or from 1e9 up gives 1; 120.7 gives 120. The range is tested
  // before the cast because converting a value that does not fit is undefined.
  const std::size_t maxChars = limit >= 1 && limit < 1e9 ? static_cast<std::size_t>(limit) : 1;
  for (std::string* text : {&note->title, &note->message}) {
    // Length is counted in characters and not bytes, so a cut does not split one. The ellipsis
    // comes on top: a limit of 5 leaves 5 characters and the mark.
    if (core::utf8Length(*text) > maxChars) *text = core::utf8Truncate(*text, maxChars) + "…";
  }
  // A note whose message carries what the log must not hold (the e-mail log-in's status) names
  // itself for the log.
  const Value logText = body.get("logText");
  D::infoch("NOTE", type.empty() ? std::string("note") : type, [&] {
    return core::defined(logText) ? core::toText(logText)
                                  : core::Log::shortForm(Value(note->message), 48);
  });
  std::vector<ui::Alert::ButtonItem> buttons;
  for (const auto& b : note->buttons) {
    // The button and the body are copied into the callback, as `note` is gone when the user
    // presses.
    buttons.push_back({b.label, [this, b, body] {
                         if (b.action == NoteRules::Action::OpenUpdate) {
                           // This action needs the link from the body, which runNoteAction does
                           // not get, so it is handled here.
                           openUpdatePage(body.get("link"));
                         } else {
                           runNoteAction(b);
                         }
                       }});
  }
  auto dialog = ui::Alert::create(note->title, note->message, std::move(buttons),
                                  note->firstGreen ? "green-button" : "");
  // A note lives until one of its buttons is pressed: neither the back key nor a tap beside it
  // closes it.
  showPopUp(dialog);
}

// Carries out what a note's button stands for. Close needs no work, and OpenUpdate has been dealt
// with by showNote before this is called.
void ApplicationMediator::runNoteAction(const NoteRules::Button& b) {
  switch (b.action) {
    case NoteRules::Action::Close:
    case NoteRules::Action::OpenUpdate:
      break;
    case NoteRules::Action::ExitFromTable:
      if (tableCalls.exitFromTable) tableCalls.exitFromTable();
      break;
    case NoteRules::Action::Notify:
      if (!b.notification.empty()) sendNotification(b.notification);
      break;
    case NoteRules::Action::ViewAd:
      sendNotification(ApplicationFacade::AD_COMMAND, {}, "adview_request");
      break;
    case NoteRules::Action::AddFunds:
      // Raised as an event on the view rather than opening the shop here, so the listener in
      // wireView decides between the shop screen and the web page.
      app_->dispatchEventWith(Main::SHOW_SHOP, true);
      break;
  }
}

// Opens the update page for this platform and language, then quits. The quit follows even when no
// usable address was found, so the note's button always ends the program once an application is
// set.
void ApplicationMediator::openUpdatePage(const Value& link) {
  VompMobile* entry = getAppStage();
  if (!entry) return;
  auto lang = LangProxy::getInstance();
  const std::string url = NoteRules::updateUrl(text(link), lang ? lang->curlang : std::string(),
                                               entry->services().runtime.platformName());
  if (url.empty()) {
    D::warn("update link is not a web address; not opened");
  } else {
    entry->services().runtime.openURL(url);
  }
  entry->services().runtime.quit();
}

// Shows the loading overlay, at most one at a time: an earlier one is closed first, and the new
// text takes its place. While the splash is up no overlay is made, as the splash has its own
// loading text.
void ApplicationMediator::showLoading(const Value& body) {
  if (splashShown()) return;
  hideLoading();
  // The body is used as the message only when it is a text with content; anything else gives the
  // standard "lloading" text.
  const std::string message =
      body.isString() && !body.asString().empty() ? body.asString() : L::s("lloading");
  D::infoch("NOTE", "loading", [&] { return core::Log::shortForm(Value(message), 48); });
  overlay_ = ui::Alert::createLoading(message);
  showPopUp(overlay_);
}

void ApplicationMediator::hideLoading() {
  if (!overlay_) return;
  // The member is emptied before the close, so a call that comes back here during it finds no
  // overlay and returns.
  auto old = std::move(overlay_);
  overlay_.reset();
  old->close();
}

// Wraps an answer so that it is given once at most, whether by a button or by the timer. The
// caller must keep the returned state alive: the wrapper holds it weakly and does nothing once it
// is gone.
std::pair<std::shared_ptr<ApplicationMediator::PendingAnswer>, std::function<void(int)>>
ApplicationMediator::singleAnswer(std::function<void(int)> answer) {
  auto state = std::make_shared<PendingAnswer>();
  std::weak_ptr<PendingAnswer> weak = state;
  auto once = [weak, answer](int vote) {
    auto s = weak.lock();
    if (!s || s->done) return;
    // Set before the answer runs, so a second press or a timeout caused by the answer itself is
    // ignored.
    s->done = true;
    s->timer.cancel();
    answer(vote);
  };
  return {state, once};
}

// Shows a voting dialog that answers 0 by itself after kVoteSeconds. `state` and `once` must come
// from the same singleAnswer call, since the wrapper tests that very state.
void ApplicationMediator::showWithAutoNo(const display::DisplayObjectPtr& dialog,
                                         std::function<void()> close,
                                         const std::shared_ptr<PendingAnswer>& state,
                                         std::function<void(int)> once) {
  // Answered votes are cleared out here, when the next one is shown, and not at the moment they
  // are answered.
  std::erase_if(answers_, [](const std::shared_ptr<PendingAnswer>& p) { return p->done; });
  if (!showPopUp(dialog)) return;
  state->dialog = dialog;
  state->close = std::move(close);
  // This list owns the state after the caller returns. Without it the state would be destroyed and
  // the dialog's buttons would do nothing.
  answers_.push_back(state);
  auto* af = ApplicationFacade::of(facade());
  if (!af || !af->services()) return;
  // A strong pointer would make a cycle, because the state owns the timer and the timer's callback
  // would own the state.
  std::weak_ptr<PendingAnswer> weak = state;
  state->timer = af->services()->scheduler.delayedCall(kVoteSeconds, [weak, once] {
    auto s = weak.lock();
    auto d = s ? s->dialog.lock() : nullptr;
    if (!s || s->done) return;
    // Only a dialog still on screen answers by itself.
    if (!d || !d->parent()) {
      // A dialog that has left the screen unanswered sends no vote; marking it done lets the next
      // call clear it out.
      s->done = true;
      return;
    }
    if (s->close) s->close();
    // The timeout uses the same wrapper as the buttons. If closing the dialog has already given an
    // answer, this call has no effect.
    once(0);
  });
}

// Asks the player to vote on closing or opening the table. `unlock` picks the service call and
// `textKey` the question, so the two must be passed as a matching pair. The asker's name is looked
// up by the uid in "u" and stays empty when unknown.
void ApplicationMediator::showVote(const Value& lock, const char* textKey, bool unlock) {
  std::string asker;
  if (auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME)) {
    auto it = gamer->gamersNames.find(text(lock.get("u")));
    if (it != gamer->gamersNames.end()) asker = it->second;
  }
  auto [state, once] = singleAnswer([this, unlock](int v) {
    // The call is chosen and tested when the answer comes. The left button sends 1 for yes; the
    // right one and the timeout send 0.
    auto& fn = unlock ? tableCalls.sendTableUnlockLockVote : tableCalls.sendTableLockVote;
    if (fn) fn(v);
  });
  D::infoch("NOTE", "vote", textKey);
  auto dialog = ui::Alert::create(L::s("notify"), asker + " " + L::s(textKey),
                                  {{L::s("lactiontext18"), [once = once] { once(1); }},
                                   {L::s("lactiontext21"), [once = once] { once(0); }}});
  // A strong pointer in the close callback would keep the dialog alive for as long as its state
  // stays in answers_.
  std::weak_ptr<ui::Alert> weak = dialog;
  showWithAutoNo(
      dialog,
      [weak] {
        if (auto d = weak.lock()) d->close();
      },
      state, once);
}

// Asks whether another player may join the table, showing that player's picture, name, level and
// balance. Here "u" is a record, while in showVote it is just the uid.
void ApplicationMediator::showEnterRequest(const Value& lock) {
  const Value u = lock.get("u");
  const Value uid = u.get("uid");
  const double balance = core::toNumber(u.get("balance"));
  D::infoch("NOTE", "entry request ls76");
  EnterGameRequestDialog::Data data;
  data.title = L::s("ls76");
  data.avatarUrl = text(u.get("avatar_url"));
  data.name = text(u.get("name"));
  data.level = text(u.get("level"));
  // A balance of -1 is shown as blank; 0 is still shown as an amount.
  data.balance = balance == -1 ? std::string()
                               : CurrencyFormatterEx::formatRange(
                                     balance, CurrencyFormatterEx::currencySymbol, true);
  data.yesLabel = L::s("ls77");
  data.noLabel = L::s("ls78");
  // The uid is copied into the answer, because the service needs to know which player the vote is
  // about.
  auto [state, once] = singleAnswer([this, uid](int v) {
    if (tableCalls.sendEnterGameVote) tableCalls.sendEnterGameVote(v, uid);
  });
  auto dialog = EnterGameRequestDialog::create(
      data, [once = once] { once(1); }, [once = once] { once(0); });
  std::weak_ptr<EnterGameRequestDialog> weak = dialog;
  showWithAutoNo(
      dialog,
      [weak] {
        if (auto d = weak.lock()) d->close();
      },
      state, once);
}

// Puts the player's name, balance and picture on the account button. The splash goes first, before
// the proxy is tested, so the arrival of player data ends it in either case.
void ApplicationMediator::setGamerData() {
  removeSplash();
  auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  if (!gamer) return;
  const Value& user = gamer->userData;
  // The shown values are kept in avatarHolder_ as well, with the balance already formatted, even
  // if the button does not exist at this moment.
  avatarHolder_ = Value::object(
      {{"uname", user.get("first_name")},
       {"balance", CurrencyFormatterEx::formatRange(core::toNumber(user.get("balance")),
                                                    CurrencyFormatterEx::currencySymbol, true)},
       {"avatar", user.get("avatar_url")}});
  if (auto holder = avatarHolder()) {
    holder->setUname(text(avatarHolder_.get("uname")));
    holder->setBalance(text(avatarHolder_.get("balance")));
    holder->setAvatar(text(avatarHolder_.get("avatar")));
  }
}

}  // namespace vomp::app
