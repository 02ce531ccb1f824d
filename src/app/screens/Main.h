#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/game/models/vo/GuestData.h"
#include "app/screens/BrowserData.h"
#include "app/screens/BrowserView.h"
#include "app/screens/GameView.h"
#include "app/screens/MainTheme.h"
#include "app/screens/MainView.h"
#include "core/Value.h"
#include "display/AssetManager.h"
#include "display/Image.h"
#include "display/RemoteImageLoader.h"
#include "platform/Runtime.h"
#include "ui/LayoutGroup.h"
#include "ui/ScreenNavigator.h"

namespace vomp::app {

// Orientations of the device as the navigator's margins see them.
enum class StageOrientation { Default, RotatedLeft, RotatedRight, UpsideDown, Unknown };
// The runtime reports its lock (portrait, landscape); landscape is the turned-sideways case.
StageOrientation stageOrientationOf(int runtimeOrientation);

// The root of the display: loads the atlas and the theme, owns the one screen navigator and opens
// the web pages, the log-in, recovery and language screens.
class Main : public ui::LayoutGroup {
 public:
  static constexpr const char* MAIN_VIEW = "main_view";
  static constexpr const char* HELP_VIEW = "help_view";
  static constexpr const char* PROBLEM_VIEW = "problemView";
  static constexpr const char* SETTINGS_VIEW = "settings_view";
  static constexpr const char* GAME_VIEW = "game_view";
  static constexpr const char* LOGIN_VIEW = "login_view";
  static constexpr const char* BROWSER_VIEW = "browser_view";
  static constexpr const char* RESTORE_VIEW = "restore_view";
  static constexpr const char* CABINET_VIEW = "cabinet_view";
  static constexpr const char* SHOP_VIEW = "shop_view";
  static constexpr const char* CREATE_VIEW = "createView";
  static constexpr const char* LANG_VIEW = "lang_view";
  static constexpr const char* NOTIFY_CASH_VIEW = "notify_cash_view";
  static constexpr const char* NOTIFY_CASHCHECK_VIEW = "notify_cashcheck_view";

  static constexpr const char* SHOW_SETTINGS = "show_settings";
  static constexpr const char* SHOW_SHOP = "show_shop";
  static constexpr const char* APPLICATION_EXIT = "applicationExit";
  static constexpr const char* SHOW_HELP = "showHelp";
  static constexpr const char* SHOW_PROBLEM_VIEW = "showProblemView";
  static constexpr const char* SHOW_NOTIFIES = "show_notifies";
  static constexpr const char* SHOW_CASHCHECK_VIEW = "show_cashcheck_view";

  static constexpr const char* ASSETS_COMPLETE = "assets_complete";
  static constexpr const char* BROWSER_CLOSED = "browser_closed";
  static constexpr const char* AUTH_CLICKED = "auth_clicked";
  static constexpr const char* LOCATION_CHANGE = BrowserView::LOCATION_CHANGE;

  static constexpr const char* ATLAS_3X = "assets/images/assets-3x-0";
  static constexpr const char* ATLAS_2X = "assets/images/assets-2x-0";

  struct Deps {
    display::AssetManager& assets;
    platform::Runtime& runtime;
    std::string appDir;   // the folder that holds "assets"
    std::string webHost;  // scheme and host of the game web host (help page)
    platform::WebViewFactory* webViews = nullptr;  // none: pages are not shown
    display::RemoteImageLoader* images = nullptr;  // pictures from the web (the guest avatar)
  };

  static std::shared_ptr<Main> create(Deps deps);
  ~Main() override;

  // Chooses and queues the atlas for the display's density.
  void setAssets();
  // Builds the navigator with every screen id and shows the lobby root at once.
  void allinit();
  // Puts the margin on the long sides: left and right when sideways, top otherwise.
  void refreshPaddigs(StageOrientation orientation);

  void openBrowserProfile(const std::string& url);
  // The social log-in page: header shown and closable, whatever the page before it left.
  void startLogin(const std::string& url);
  void startCashLogin(const std::string& url);
  void startCheckLogin(const std::string& url);
  void showLogin();
  void hideLogin();
  void hideBrowserLogin();
  void hideRestore();
  // Drops the off-screen view of the silent check, if any.
  void dropCheckView() { forgetCheckView(); }
  void showLanguageSelect(const core::Value& langs, const std::string& selected, bool back = true);
  void updateLangInLangSelectScreen();
  void loginselect();

  ui::ScreenNavigatorPtr mainNavigator;
  MainViewPtr lobby;
  GameViewPtr game;
  display::AssetManager& assets;
  std::unique_ptr<MainTheme> theme;
  // The off-screen view of the current silent check, or null.
  BrowserViewPtr browser_view;
  std::optional<GuestData> savedGuestData;
  core::Value flag_use1 = core::Value::map();

  const BrowserDataPtr& browserData() const { return browserData_; }
  // The atlas queued by setAssets ("" before).
  const std::string& atlasBase() const { return atlasBase_; }
  const display::ImagePtr& background() const { return background_; }

  std::vector<std::string> styleTypes() const override { return {"Main", "LayoutGroup"}; }

 protected:
  explicit Main(Deps deps);
  void draw() override;

 private:
  void init();
  void registerScreens();
  void showrestore();
  void forgetCheckView();
  void pushBrowser(const std::string& url);
  BrowserView::Env browserEnv() const;

  platform::Runtime& runtime_;
  std::string appDir_;
  std::string webHost_;
  platform::WebViewFactory* webViews_;
  display::RemoteImageLoader* images_;
  BrowserDataPtr browserData_ = std::make_shared<BrowserData>();
  core::Value langData_ = core::Value::map();
  std::string restoreLogin_;
  std::string atlasBase_;
  display::ImagePtr background_;
  display::EventDispatcher::ListenerId checkListener_ = 0;
  display::EventDispatcher::ListenerId stageResize_ = 0;
  bool initialised_ = false;
};

using MainPtr = std::shared_ptr<Main>;

}  // namespace vomp::app
