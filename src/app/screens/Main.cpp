/*
 * Starts up in two stages. Being added to the stage queues the atlas and creates the theme, whose
 * completion is passed on as ASSETS_COMPLETE; allinit, called from outside, then builds the
 * navigator with its screens and background. The methods that open screens first write what the
 * screen needs into a member (browserData_, langData_, restoreLogin_) and then push it, and the
 * initializer set in registerScreens hands that over. Most of them use the navigator without a
 * null test, so allinit has to come before them.
 */
#include "app/screens/Main.h"

#include <algorithm>

#include "app/Constants.h"
#include "app/game/models/LangProxy.h"
#include "app/screens/CreateView.h"
#include "app/screens/HelpView.h"
#include "app/screens/LanguageView.h"
#include "app/screens/LoginView.h"
#include "app/screens/NotifyCashView.h"
#include "app/screens/ProblemView.h"
#include "app/screens/ProfileView.h"
#include "app/screens/RestoreView.h"
#include "app/screens/SettingsView.h"
#include "app/screens/ShopView.h"
#include "app/utils/Assets.h"
#include "display/Stage.h"
#include "ui/AnchorLayout.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

// Any value other than the two locks becomes Unknown, which refreshPaddigs treats like portrait.
// Landscape always maps to RotatedRight; RotatedLeft is not produced here.
StageOrientation stageOrientationOf(int runtimeOrientation) {
  switch (runtimeOrientation) {
    case static_cast<int>(platform::Orientation::Portrait):
      return StageOrientation::Default;
    case static_cast<int>(platform::Orientation::Landscape):
      return StageOrientation::RotatedRight;
    default:
      return StageOrientation::Unknown;
  }
}

std::shared_ptr<Main> Main::create(Deps deps) {
  auto m = std::shared_ptr<Main>(new Main(std::move(deps)));
  m->init();
  return m;
}

Main::Main(Deps deps)
    : assets(deps.assets),
      runtime_(deps.runtime),
      appDir_(std::move(deps.appDir)),
      webHost_(std::move(deps.webHost)),
      webViews_(deps.webViews),
      images_(deps.images) {
  // Every view reads its pictures through Assets, from the store made here.
  Assets::assetsManager() = &assets;
}

Main::~Main() {
  // The global pointer is cleared only while it still names this object's store, so a Main created
  // later with another store keeps its own.
  if (Assets::assetsManager() == &assets) Assets::assetsManager() = nullptr;
  // The check view is shared and may outlive this object; its listener captures `this` and so has
  // to go.
  if (browser_view && checkListener_) {
    browser_view->removeEventListener(LOCATION_CHANGE, checkListener_);
  }
}

void Main::init() {
  lobby = MainView::create(runtime_.platformName());
  game = GameView::create();
  setLayout(std::make_shared<ui::AnchorLayout>());
  addEventListener(ADDED_TO_STAGE, [this](display::Event& e) {
    // The target test ignores the same event coming from a child, and the flag keeps a second
    // adding to the stage from loading the atlas and theme again.
    if (e.target() != this || initialised_) return;
    initialised_ = true;
    // The atlas is queued and the scale factor set before the theme is created, as the theme is
    // given the same asset store.
    setAssets();
    ui::MainTheme::Options options;
    options.scale = Constants::scale;
    theme = std::make_unique<MainTheme>(appDir_ + "/assets", assets, options);
    if (ui::UiContext* ctx = context()) ctx->theme = theme.get();
    theme->addEventListener(ui::Theme::COMPLETE,
                            [this](display::Event&) { dispatchEventWith(ASSETS_COMPLETE); });
  });
}

void Main::setAssets() {
  const double factor = runtime_.contentScale();
  // A content scale of 3 gives a scale factor of 3 with the 3x atlas; a scale of 1 or less gives
  // the fixed factor 2 with the 2x atlas.
  if (factor > 1) {
    assets.setScaleFactor(factor);
    atlasBase_ = ATLAS_3X;
  } else {
    assets.setScaleFactor(2);
    atlasBase_ = ATLAS_2X;
  }
  assets.enqueueAtlas(atlasBase_);
}

void Main::allinit() {
  if (display::Stage* s = stage()) {
    setSize(s->stageWidth(), s->stageHeight());
    stageResize_ = s->addEventListener(display::Stage::RESIZE, [this](display::Event&) {
      // The stage is looked up again at each resize, so a resize while this object is off the
      // stage changes nothing.
      if (display::Stage* st = stage()) setSize(st->stageWidth(), st->stageHeight());
    });
  }
  mainNavigator = ui::ScreenNavigator::create();
  mainNavigator->setName("mainNavigator");
  // The screens must be registered before setRootScreenID below, which refers to one of them by
  // id.
  registerScreens();
  ui::LayoutData anchors;
  anchors.top = 0;
  anchors.bottom = 0;
  // Starts with the sideways margins; refreshPaddigs replaces them once an orientation is
  // reported.
  anchors.left = Constants::paddingLeft;
  anchors.right = Constants::paddingLeft;
  mainNavigator->setLayoutData(anchors);
  addChild(mainNavigator);
  mainNavigator->setRootScreenID(MAIN_VIEW);

  if (theme) {
    if (auto t = theme->backgroundSkinTexture()) {
      background_ = display::Image::create(t);
      background_->setName("background");
      background_->setTouchable(false);
      // Index 0 puts the picture beneath the navigator, which was added earlier. Its size is set
      // in draw.
      addChildAt(background_, 0);
    }
  }
  invalidate();
}

void Main::registerScreens() {
  auto& nav = *mainNavigator;
  using Item = ui::ScreenNavigatorItem;
  // The lobby and the game are registered as the instances made in init, so the public pointers
  // `lobby` and `game` refer to the very screens that are shown.
  Item root = Item::fromInstance(lobby);
  root.pushEvents = {{SHOW_HELP, HELP_VIEW}, {SHOW_PROBLEM_VIEW, PROBLEM_VIEW}};
  nav.addScreen(MAIN_VIEW, root);

  // Host and environment are copied into the factory at registration, so it does not depend on
  // `this`.
  nav.addScreen(HELP_VIEW, Item::fromFactory([host = webHost_, env = browserEnv()] {
                  return HelpView::create(host, env);
                }));
  nav.addScreen(PROBLEM_VIEW, Item::fromFactory([] { return ProblemView::create(); }));

  Item settings = Item::fromFactory([] { return SettingsView::create(); });
  settings.initializer = [](ui::Screen& s) {
    // The list of languages is read when the initializer runs, not at registration, so it is
    // current for the screen being prepared.
    s.setScreenProperty("langDataProvider", LangProxy::availableLangs());
  };
  nav.addScreen(SETTINGS_VIEW, settings);

  nav.addScreen(CABINET_VIEW, Item::fromFactory([] { return ProfileView::create(); }));

  nav.addScreen(GAME_VIEW, Item::fromInstance(game));

  Item login = Item::fromFactory([images = images_] { return LoginView::create(images); });
  login.initializer = [this](ui::Screen& s) {
    // Without a saved guest the value stays undefined, which LoginView takes as no record: general
    // caption, guest picture, and the nickname pop-up on a press.
    Value guest;
    if (savedGuestData) {
      guest = Value::object(
          {{"name", savedGuestData->name}, {"avatar_url", savedGuestData->avatar_url}});
    }
    s.setScreenProperty("use1", flag_use1);
    s.setScreenProperty("savedGuestData", guest);
  };
  // The event names have to match those LoginView raises: "show_restore" and "create_clicked" are
  // written out here, and AUTH_CLICKED is this class's own constant with the same text. Changing
  // one side alone would cut the connection.
  login.functionEvents = {{"show_restore", [this](display::Event&) { showrestore(); }},
                          {AUTH_CLICKED, [this](display::Event&) { loginselect(); }}};
  login.pushEvents = {{"create_clicked", CREATE_VIEW}};
  login.popEvents = {};
  nav.addScreen(LOGIN_VIEW, login);

  Item browser = Item::fromFactory([env = browserEnv()] { return BrowserView::create(env); });
  browser.initializer = [this](ui::Screen& s) {
    // The view receives the shared record itself, so pushBrowser must fill in the address before
    // it pushes the screen.
    if (auto* b = dynamic_cast<BrowserView*>(&s)) b->setUrltonavigate(browserData_);
  };
  // Closed by the user (its header button or the back key): pop, then tell the mediator.
  browser.popEvents = {};
  browser.functionEvents = {{ui::events::COMPLETE, [this](display::Event&) {
                               // The page is popped before the event goes out, so a listener that
                               // opens another screen does not have it popped again.
                               mainNavigator->popScreen();
                               dispatchEventWith(BROWSER_CLOSED);
                             }}};
  nav.addScreen(BROWSER_VIEW, browser);

  Item restore = Item::fromFactory([] { return RestoreView::create(); });
  restore.initializer = [this](ui::Screen& s) { s.setScreenProperty("login", restoreLogin_); };
  nav.addScreen(RESTORE_VIEW, restore);

  nav.addScreen(SHOP_VIEW,
                Item::fromFactory([images = images_] { return ShopView::create(images); }));
  nav.addScreen(CREATE_VIEW, Item::fromFactory([] { return CreateView::create(); }));
  nav.addScreen(NOTIFY_CASH_VIEW, Item::fromFactory([] { return NotifyCashView::create(); }));
  nav.addScreen(NOTIFY_CASHCHECK_VIEW,
                Item::fromFactory([] { return NotifyCashConfirmView::create(); }));

  Item lang = Item::fromFactory([] { return LanguageView::create(); });
  lang.initializer = [this](ui::Screen& s) { s.setScreenProperty("ldata", langData_); };
  nav.addScreen(LANG_VIEW, lang);
}

// Does nothing until allinit has made the navigator. With a margin of 40, sideways gives 40 left
// and right and 0 at top and bottom; all other orientations, Unknown and UpsideDown included, give
// 40 at the top only.
void Main::refreshPaddigs(StageOrientation orientation) {
  if (!mainNavigator) return;
  const double m = Constants::paddingLeft;
  ui::LayoutData anchors;
  if (orientation == StageOrientation::RotatedLeft ||
      orientation == StageOrientation::RotatedRight) {
    anchors.top = 0;
    anchors.bottom = 0;
    anchors.left = m;
    anchors.right = m;
  } else {
    anchors.top = m;
    anchors.left = 0;
    anchors.right = 0;
    anchors.bottom = 0;
  }
  mainNavigator->setLayoutData(anchors);
  invalidate();
}

// browserData_ lives on from page to page and only the address is set here, so each caller first
// sets `noheader` and `closeBlocked` for its own page.
void Main::pushBrowser(const std::string& url) {
  browserData_->url = url;
  mainNavigator->pushScreen(BROWSER_VIEW);
}

void Main::openBrowserProfile(const std::string& url) {
  browserData_->closeBlocked = false;
  browserData_->noheader = 0;
  pushBrowser(url);
}

void Main::startLogin(const std::string& url) {
  // The social page is always a normal page: the forced log-in page before it must not leave it
  // without header and impossible to close.
  browserData_->closeBlocked = false;
  browserData_->noheader = 0;
  pushBrowser(url);
}

// The opposite of startLogin: no header and closing blocked. Both flags stay in browserData_ until
// openBrowserProfile or startLogin resets them.
void Main::startCashLogin(const std::string& url) {
  browserData_->noheader = 1;
  browserData_->closeBlocked = true;
  pushBrowser(url);
}

BrowserView::Env Main::browserEnv() const {
  BrowserView::Env env;
  env.webViews = webViews_;
  // The function captures the runtime's address and not `this`, so the environment can be kept by
  // factories and views; the runtime has to outlive them.
  platform::Runtime* runtime = &runtime_;
  env.nativeStage = [runtime] { return runtime->nativeSize(); };
  env.nativeResized = &runtime_.nativeResized;
  const std::string platform = runtime_.platformName();
  env.deviceStage = platform == "AND" || platform == "IOS";
  return env;
}

// Does nothing without a check view, so it can be called at any time. The web view is destroyed
// before the last steps, while the pointer is still held, and the id is zeroed so that it cannot
// be used on the next view.
void Main::forgetCheckView() {
  if (!browser_view) return;
  browser_view->destroyWebView();
  if (checkListener_) browser_view->removeEventListener(LOCATION_CHANGE, checkListener_);
  checkListener_ = 0;
  browser_view.reset();
}

void Main::startCheckLogin(const std::string& url) {
  browserData_->url = url;
  // Only one silent check runs at a time: the earlier view is dropped before a new one is made.
  forgetCheckView();
  browser_view = BrowserView::create(browserEnv());
  // Listening begins before startBrowse, so the first change of address is not missed. The event
  // is raised again from here with the same data, and listeners need not know the view.
  checkListener_ = browser_view->addEventListener(LOCATION_CHANGE, [this](display::Event& e) {
    dispatchEventWith(LOCATION_CHANGE, false, e.data());
  });
  browser_view->setUrltonavigate(browserData_);
  browser_view->startBrowse(true);
}

void Main::showLogin() {
  // Any open page and silent check go first, then the stack is cleared to the root, so the log-in
  // screen always lies directly on the lobby.
  hideBrowserLogin();
  browserData_->fullscreen = Value(1);
  mainNavigator->popToRootScreen();
  // The log-in screen reads its flag again once it is active (its checkConf).
  if (auto screen = mainNavigator->pushScreen(LOGIN_VIEW))
    screen->setScreenProperty("use1", flag_use1);
}

void Main::hideLogin() {
  hideBrowserLogin();
  mainNavigator->popToRootScreen();
}

void Main::hideBrowserLogin() {
  if (mainNavigator && mainNavigator->activeScreenID() == BROWSER_VIEW) {
    if (auto b = std::dynamic_pointer_cast<BrowserView>(mainNavigator->activeScreen())) {
      // The web view is destroyed while the screen is still active and can be reached through the
      // navigator; after the pop, activeScreen would give another one.
      b->destroyWebView();
    }
    mainNavigator->popScreen();
  }
  forgetCheckView();
}

void Main::hideRestore() {
  // The test of the active id matters: a pop without it would take away whatever other screen is
  // on top.
  if (mainNavigator && mainNavigator->activeScreenID() == RESTORE_VIEW) mainNavigator->popScreen();
}

void Main::showLanguageSelect(const Value& langs, const std::string& selected, bool back) {
  // Filled in before the push, since the initializer of LANG_VIEW passes langData_ on as "ldata".
  langData_ = Value::object({{"data", langs}, {"selected", selected}, {"back", back}});
  mainNavigator->pushScreen(LANG_VIEW);
}

void Main::updateLangInLangSelectScreen() {
  if (!mainNavigator) return;
  // The cast gives null for any other active screen, or for none, and then nothing is refreshed.
  if (auto v = std::dynamic_pointer_cast<LanguageView>(mainNavigator->activeScreen())) {
    v->updateLangStrings();
  }
}

void Main::loginselect() {
  Value data;
  if (mainNavigator && mainNavigator->activeScreenID() == LOGIN_VIEW) {
    // LoginView stored this record just before raising the event. If another screen is active, the
    // event still goes out, with an undefined value.
    data = mainNavigator->activeScreen()->properties().get("auth_data");
  }
  dispatchEventWith(AUTH_CLICKED, false, data);
}

void Main::showrestore() {
  // Cleared first, so an address from an earlier visit is not offered when the log-in screen is
  // not the active one.
  restoreLogin_.clear();
  if (mainNavigator && mainNavigator->activeScreenID() == LOGIN_VIEW) {
    if (auto login = std::dynamic_pointer_cast<LoginView>(mainNavigator->activeScreen()))
      restoreLogin_ = login->logininput->text();
  }
  mainNavigator->pushScreen(RESTORE_VIEW);
}

void Main::draw() {
  if (background_) {
    const display::Stage* s = stage();
    const double sw = s ? s->stageWidth() : actualWidth();
    const double sh = s ? s->stageHeight() : actualHeight();
    const auto& t = background_->texture();
    // Each side is stretched to at least the stage and never shrunk below the texture, then
    // centred. A stage of 1000 x 600 with a texture of 800 x 900 gives 1000 x 900 at (0, -150),
    // with the excess cut evenly at top and bottom.
    const double w = std::max(sw, t ? t->width() : 0.0);
    const double h = std::max(sh, t ? t->height() : 0.0);
    background_->setWidth(w);
    background_->setHeight(h);
    background_->setPosition((sw - w) / 2, (sh - h) / 2);
  }
  LayoutGroup::draw();
}

}  // namespace vomp::app
