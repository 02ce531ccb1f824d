#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/FCMProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/NotifyProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/TambloProxy.h"
#include "app/screens/LanguageView.h"
#include "app/utils/Assets.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::ApplicationMediator;
using vomp::app::Constants;
using vomp::app::LangProxy;
using vomp::app::LanguageView;
using vomp::app::Main;
using vomp::app::test::Shell;
using vomp::platform::LifecycleEvent;
using Strings = std::vector<std::string>;

TEST(Startup, RegistersEveryExistingProxyAndWaitsForTheAssets) {
  Shell s("en");
  s.app->start();
  auto& f = *s.facade;
  for (const char* name :
       {vomp::app::GamerProxy::NAME, vomp::app::ServiceProxy::NAME, vomp::app::LoginProxy::NAME,
        vomp::app::AuthProxy::NAME, vomp::app::TambloProxy::NAME, vomp::app::NotifyProxy::NAME,
        vomp::app::FCMProxy::NAME}) {
    EXPECT_TRUE(f.hasProxy(name)) << name;
  }
  // The session proxy took hold of the game state when it registered, so the game state came
  // first: the player's preferences now reach the per-network store.
  auto gamer = f.retrieve<vomp::app::GamerProxy>(vomp::app::GamerProxy::NAME);
  gamer->setPlayActionSound(false);
  const auto network = f.retrieve<vomp::app::ServiceProxy>(vomp::app::ServiceProxy::NAME)->network;
  EXPECT_EQ(s.storage->data("vomp_" + network).get("playActionSound").asString(), "off");
  EXPECT_TRUE(f.hasCommand(ApplicationFacade::STARTUP));
  EXPECT_EQ(f.names.front(), "startup");
  EXPECT_EQ(f.ApplicationInstance, s.app.get());
  // Nothing of the views before the theme has loaded.
  EXPECT_FALSE(s.main().mainNavigator);
  EXPECT_FALSE(f.hasMediator(ApplicationMediator::NAME));
  EXPECT_TRUE(s.app->nativeBackground());
  EXPECT_EQ(s.runtime.idleThreshold, 20);
  EXPECT_EQ(s.runtime.orientationRequests.front(), vomp::platform::Orientation::Portrait);

  s.scheduler.advance(50);
  ASSERT_TRUE(s.main().mainNavigator);
  EXPECT_TRUE(f.hasMediator(ApplicationMediator::NAME));
}

TEST(Startup, StoredLanguageSkipsTheLanguageScreenAndSwapsTheSplash) {
  Shell s("ru");
  s.start();
  auto& f = *s.facade;
  EXPECT_EQ(s.nav().stackIDs(), Strings{Main::MAIN_VIEW});
  auto m = s.mediator();
  ASSERT_TRUE(m);
  // The GPU splash stands on the root view, built from the native splash's pictures, which are
  // gone from the native layer.
  EXPECT_FALSE(s.app->nativeBackground());
  EXPECT_FALSE(s.app->nativeLogo());
  ASSERT_TRUE(m->splashShown());
  ASSERT_TRUE(m->splashBackground());
  EXPECT_EQ(m->splashBackground()->texture(), s.app->backroundClass2);
  EXPECT_EQ(m->splashLogo()->texture(), s.app->logoImageClass2);
  EXPECT_EQ(m->splashLabel()->text(), LangProxy::getString("lloadingbig"));
  EXPECT_EQ(LangProxy::getInstance()->curlang, "ru");
  // The server list is asked for before the views read their texts.
  const int servers = f.indexOf("GetServersData");
  ASSERT_GE(servers, 0);
  EXPECT_LT(servers, f.indexOf("update_lang"));
  ASSERT_EQ(s.http.urls.size(), 1u);
  EXPECT_EQ(s.http.urls[0], "http://127.0.0.1:9/getserversdata/");
  EXPECT_EQ(Constants::GAMEAREA_SCALE_WIDTH, 480.0 / 320);
  // The server list command reaches the root view's log-in flag through the services.
  ASSERT_TRUE(s.services->setFlagUse1);
  s.services->setFlagUse1(vomp::core::Value::object({{"ok", 1}}));
  EXPECT_EQ(vomp::core::toInt(s.main().flag_use1.get("ok")), 1);
}

TEST(Startup, FirstRunAsksForTheLanguageAndSavesEachChoice) {
  Shell s("", 1, {480, 800});
  s.runtime.locale = "uk-UA";
  s.start();
  auto& f = *s.facade;
  EXPECT_EQ(s.nav().stackIDs(), (Strings{Main::MAIN_VIEW, Main::LANG_VIEW}));
  EXPECT_FALSE(f.hasMediator(ApplicationMediator::NAME));
  EXPECT_FALSE(s.app->nativeBackground());
  auto view = std::dynamic_pointer_cast<LanguageView>(s.nav().activeScreen());
  ASSERT_TRUE(view);
  // The device default (Ukrainian maps to Russian) comes first and is selected.
  EXPECT_EQ(view->codes(), (Strings{"ru", "en"}));
  EXPECT_TRUE(view->radios()[0]->isSelected());
  EXPECT_FALSE(view->backButton());
  EXPECT_TRUE(view->header()->leftItems().empty());
  EXPECT_EQ(view->header()->title(), "Язык");

  // The back key leaves the screen in place (and is kept from the platform).
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(s.nav().activeScreenID(), Main::LANG_VIEW);

  // A radio change reloads, saves and relabels at once.
  view->radios()[1]->trigger();
  EXPECT_EQ(LangProxy::getSavedLang(), "en");
  EXPECT_EQ(view->header()->title(), "Language");
  EXPECT_EQ(view->okButton()->label(), "OK");
  EXPECT_FALSE(f.hasMediator(ApplicationMediator::NAME));

  view->okButton()->trigger();
  EXPECT_TRUE(f.hasMediator(ApplicationMediator::NAME));
  EXPECT_EQ(LangProxy::getInstance()->curlang, "en");
  EXPECT_GE(f.indexOf("GetServersData"), 0);
  EXPECT_LT(f.indexOf("GetServersData"), f.indexOf("update_lang"));
  // The language screen stays under later screens until the first return to the root.
  EXPECT_EQ(s.nav().stackIDs(), (Strings{Main::MAIN_VIEW, Main::LANG_VIEW}));
  // A second OK does not register the mediator twice.
  view->okButton()->trigger();
  EXPECT_EQ(f.count("update_lang"), 1);
}

TEST(Startup, ChoiceBeforeQuittingIsRememberedByTheNextStart) {
  auto storage = std::string();
  {
    Shell s;
    s.start();
    auto view = std::dynamic_pointer_cast<LanguageView>(s.nav().activeScreen());
    ASSERT_TRUE(view);
    view->radios()[1]->trigger();
    storage = LangProxy::getSavedLang();
    EXPECT_EQ(s.storage->data("settings").get("lang").asString(), "ru");
  }
  EXPECT_EQ(storage, "ru");
}

TEST(Startup, LifecycleAndResizeBecomeNotifications) {
  Shell s("en");
  s.start();
  auto& f = *s.facade;
  const std::pair<LifecycleEvent, const char*> cases[] = {
      {LifecycleEvent::Activate, "APP_ACTIVATED"},
      {LifecycleEvent::Deactivate, "APP_DEACTIVATED"},
      {LifecycleEvent::Suspend, "APP_SUSPEND"},
      {LifecycleEvent::Exiting, "APP_EXITING"},
      {LifecycleEvent::UserIdle, "APP_USER_IDDLE"},
      {LifecycleEvent::UserPresent, "APP_USER_PRESENT"}};
  for (const auto& [event, name] : cases) {
    s.runtime.fireLifecycle(event);
    EXPECT_EQ(f.names.back(), name);
  }
  s.runtime.fireResize(800, 480);
  EXPECT_EQ(f.names.back(), "APP_RESIZE");
  EXPECT_EQ(s.stage->stageWidth(), 800);
}

TEST(Startup, LayoutValuesComeFromTheStage) {
  Shell s("en", 1, {360, 760});
  s.start();
  EXPECT_DOUBLE_EQ(Constants::scale, 0.75);
  EXPECT_EQ(Constants::paddingLeft, 40);
}

TEST(Startup, AtlasFollowsTheContentScale) {
  struct Case {
    double contentScale;
    const char* atlas;
    double storeScale;
  };
  const Case cases[] = {{1, Main::ATLAS_2X, 2},
                        {1.5, Main::ATLAS_3X, 1.5},
                        {0.75, Main::ATLAS_2X, 2},
                        {3, Main::ATLAS_3X, 3}};
  for (const auto& c : cases) {
    Shell s("en", c.contentScale);
    s.app->start();
    EXPECT_EQ(s.main().atlasBase(), c.atlas) << c.contentScale;
    EXPECT_DOUBLE_EQ(s.app->assets().scaleFactor(), c.storeScale) << c.contentScale;
    s.scheduler.advance(50);
    EXPECT_TRUE(s.app->assets().getTexture("splash_logo")) << c.contentScale;
    // Views read the same store through Assets.
    EXPECT_EQ(vomp::app::Assets::getTexture("table"), s.app->assets().getTexture("table"));
    EXPECT_TRUE(vomp::app::Assets::getTexture("table"));
    EXPECT_FALSE(vomp::app::Assets::getTexture("no-such-texture"));
  }
}

TEST(Startup, FacadeKeyGivesTheSameFacade) {
  auto& a = ApplicationFacade::getInstance("startup-same-key");
  auto& b = ApplicationFacade::getInstance("startup-same-key");
  EXPECT_EQ(&a, &b);
  vomp::mvc::Facade::removeInstance("startup-same-key");
}

}  // namespace
