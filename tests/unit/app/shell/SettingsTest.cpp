/*
 * Checks that the choices on the settings screen reach the stored preferences, the texts and the
 * sounds and vibration that follow. The screen is opened by a lobby event and bound by
 * SettingsMediator, while sounds are requested by notification and end up in a recorder. Recorders
 * for sound and vibration take the place of devices, so the tests compare lists of calls. The last
 * test uses the plain Shell and moves between lobby and table to see that a new language gets
 * there.
 */
#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/views/GameOptionsMediator.h"
#include "app/game/views/SettingsMediator.h"
#include "app/game/views/SoundMediator.h"
#include "app/game/views/components/gameOptions.h"
#include "app/screens/SettingsView.h"
#include "platform/SoundRecorder.h"
#include "platform/Vibration.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::GamerProxy;
using vomp::app::L;
using vomp::app::LangProxy;
using vomp::app::Main;
using vomp::app::SettingsMediator;
using vomp::app::SettingsView;
using vomp::app::test::Shell;
using vomp::core::Value;

// Stores the arguments of each call in order, so a test can check both how often and with what
// pattern the motor was asked to run.
struct CountingVibration : vomp::platform::Vibration {
  void vibrate(int pulses, int ms) override { calls.push_back({pulses, ms}); }
  std::vector<std::pair<int, int>> calls;
};

// The shell with a sound recorder and a vibration motor, started in English.
struct Settings : Shell {
  Settings() : Shell("en") {
    // The services hold plain pointers to these members, and they are set before start() so that
    // the client has both devices from launch.
    services->sound = &sound;
    services->vibration = &vibration;
    start();
  }
  std::shared_ptr<GamerProxy> gamer() { return facade->retrieve<GamerProxy>(GamerProxy::NAME); }
  std::shared_ptr<SettingsView> open() {
    main().lobby->dispatchEventWith(Main::SHOW_SETTINGS, true);
    return std::dynamic_pointer_cast<SettingsView>(nav().activeScreen());
  }
  // The sound name travels as the notification's type, and the body stays empty.
  void playSound(const std::string& name) {
    facade->sendNotification(ApplicationFacade::PLAY_ACTION_SOUND, Value(), name);
  }
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& p : sound.plays) out.push_back(p.name);
    return out;
  }
  vomp::platform::SoundRecorder sound;
  CountingVibration vibration;
};

TEST(SettingsScreen, ShowsTextsLanguagesAndTheStoredChoices) {
  Settings s;
  // The two switches get opposite values, so a screen that mixed them up would fail.
  s.gamer()->setPlayActionSound(false);
  s.gamer()->setPlayActionVibro(true);
  auto v = s.open();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->header()->title(), "Settings");
  EXPECT_EQ(v->backButton()->label(), L::s("lback"));
  EXPECT_EQ(v->soundLabel()->text(), "Sounds:");
  EXPECT_EQ(v->vibroLabel()->text(), L::s("lgamevibro"));
  EXPECT_EQ(v->langLabel()->text(), L::s("applang"));
  EXPECT_EQ(v->soundToogle()->onText(), "On");
  EXPECT_EQ(v->vibroToogle()->offText(), "Off");
  EXPECT_FALSE(v->soundToogle()->isSelected());
  EXPECT_TRUE(v->vibroToogle()->isSelected());
  const Value langs = v->langSelector()->dataProvider();
  // The order matters to the tests below: index 0 is English and index 1 is Russian.
  ASSERT_EQ(langs.size(), 2u);
  EXPECT_EQ(vomp::core::toText(langs.at(0).get("label")), "English");
  EXPECT_EQ(vomp::core::toText(langs.at(1).get("label")), "Русский");
  EXPECT_EQ(v->langSelector()->selectedIndex(), 0);
  // Showing the stored state sends no change and stores nothing new.
  EXPECT_EQ(s.facade->count("update_lang"), 1);
}

TEST(SettingsScreen, SoundSwitchSilencesEveryLaterActionSoundAtOnce) {
  Settings s;
  auto v = s.open();
  v->soundToogle()->setSelected(true);
  s.playSound("youStepSound");
  s.playSound("cardsToTableSound");
  // Only the switch is touched, with no closing of the screen and no restart, and the very next
  // sound must already be dropped.
  v->soundToogle()->setSelected(false);
  EXPECT_FALSE(s.gamer()->playActionSound());
  s.playSound("gamerFoldSound");
  EXPECT_EQ(s.played(), (std::vector<std::string>{"youStepSound", "cardsToTableSound"}));
}

TEST(SettingsScreen, PickingALanguageRelabelsStoresItAndKeepsTheSymbolVariant) {
  Settings s;
  // Turns the symbol variant on before the language changes, so a reload that fell back to the
  // default would show up in the check of alternateSymbol.
  LangProxy::getInstance2("vomp", "en", true);
  auto v = s.open();
  const int before = s.facade->count("update_lang");
  v->langSelector()->setSelectedIndex(1);
  EXPECT_EQ(s.facade->count("update_lang"), before + 1);
  EXPECT_EQ(LangProxy::getInstance()->curlang, "ru");
  EXPECT_TRUE(LangProxy::getInstance()->alternateSymbol);
  EXPECT_EQ(LangProxy::getSavedLang(), "ru");
  EXPECT_EQ(v->header()->title(), "Настройки");
  EXPECT_EQ(v->soundToogle()->onText(), L::s("lon1"));
  // The language names are not texts of the files and stay.
  EXPECT_EQ(vomp::core::toText(v->langSelector()->dataProvider().at(0).get("label")), "English");
}

TEST(SettingsScreen, OpenedAgainShowsTheCurrentLanguageAndUnbindsTheOldScreen) {
  Settings s;
  auto first = s.open();
  first->langSelector()->setSelectedIndex(1);
  first->backButton()->trigger();
  auto m = s.facade->retrieveMediatorAs<SettingsMediator>(SettingsMediator::NAME);
  ASSERT_TRUE(m);
  // Leaving the screen must clear the mediator's view while the mediator itself stays registered,
  // ready for the next opening.
  EXPECT_FALSE(m->view());
  // The closed screen no longer changes the game state.
  const bool sound = s.gamer()->playActionSound();
  // Flips the switch of the closed screen; the preference would follow if its listeners were still
  // attached.
  first->soundToogle()->setSelected(!sound);
  EXPECT_EQ(s.gamer()->playActionSound(), sound);
  auto second = s.open();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->langSelector()->selectedIndex(), 1);
  // The mediator fetched before the second opening must now hold the new screen, so it is reused
  // and not replaced.
  EXPECT_EQ(m->view(), second);
}

TEST(SoundMediator, PlaysOnlyPlainNamesAndNoMusic) {
  Settings s;
  s.gamer()->setPlayActionSound(true);
  // A name with path characters, an empty name and the two music notifications must leave no
  // trace. The valid sound at the end shows that playing still works after them.
  s.playSound("../secret");
  s.playSound("");
  s.facade->sendNotification(ApplicationFacade::PLAY_MUSIC_SOUND, Value(), "music");
  s.facade->sendNotification(ApplicationFacade::STOP_MUSIC_SOUND);
  s.playSound("cardsToWinnerSound");
  EXPECT_EQ(s.played(), (std::vector<std::string>{"cardsToWinnerSound"}));
}

TEST(SoundMediator, VibratesTwiceOnlyWhenOnAndTheLocalPlayerMovesNext) {
  struct Case {
    bool vibro;
    std::string next;
    bool sound;
    std::size_t calls;
  };
  // The local player is 7. Vibration does not depend on the sound switch, as the second case
  // shows, but it needs the vibration switch on and 7 as the next to move; 8 or an empty next
  // player gives no call.
  for (const Case& c :
       {Case{true, "7", true, 1}, Case{true, "7", false, 1}, Case{true, "8", true, 0},
        Case{false, "7", true, 0}, Case{true, "", true, 0}}) {
    Settings s;
    auto g = s.gamer();
    g->gamerUid = "7";
    g->nextStepper = c.next;
    g->setPlayActionVibro(c.vibro);
    g->setPlayActionSound(c.sound);
    s.playSound("youStepSound");
    // An assert and not an expect, since the check below reads the first recorded call.
    ASSERT_EQ(s.vibration.calls.size(), c.calls) << c.vibro << " " << c.next << " " << c.sound;
    if (c.calls) {
      // One call carries both pulses: two of 30 ms.
      EXPECT_EQ(s.vibration.calls[0], (std::pair<int, int>{2, 30}));
    }
  }
}

}  // namespace

namespace {

// The always-continue box at the table is labelled at every table, so a language picked in the
// lobby between two tables reaches it.
TEST(SettingsScreen, ALanguagePickedBetweenTwoTablesRelabelsTheAlwaysContinueBox) {
  Shell s("ru");
  s.start();
  s.facade->sendNotification("set_gamer_data");
  auto gamer = s.facade->retrieve<GamerProxy>(GamerProxy::NAME);
  // The same mediator is used at both tables, so the second check sees what the next table did to
  // its box.
  auto options = s.facade->retrieveMediatorAs<vomp::app::GameOptionsMediator>(
      vomp::app::GameOptionsMediator::NAME);
  ASSERT_TRUE(options && options->view());
  // The flag alone drives the navigation: true brings up the table and false returns to the lobby.
  gamer->setInGame(true);
  ASSERT_EQ(s.nav().activeScreenID(), Main::GAME_VIEW);
  EXPECT_EQ(options->view()->c1->label(), "Всегда продолжать игру");
  gamer->setInGame(false);
  ASSERT_EQ(s.nav().activeScreenID(), Main::MAIN_VIEW);

  s.main().lobby->dispatchEventWith(Main::SHOW_SETTINGS, true);
  auto settings = std::dynamic_pointer_cast<SettingsView>(s.nav().activeScreen());
  ASSERT_TRUE(settings);
  settings->langSelector()->setSelectedIndex(0);
  ASSERT_EQ(LangProxy::getInstance()->curlang, "en");
  // True means that the client handled the key itself; the settings screen closes and the lobby is
  // active again.
  EXPECT_TRUE(s.runtime.fireBackKey());
  ASSERT_EQ(s.nav().activeScreenID(), Main::MAIN_VIEW);

  // The box was last labelled in Russian, so the English text can appear only if the language
  // change or this second entry relabels it.
  gamer->setInGame(true);
  ASSERT_EQ(s.nav().activeScreenID(), Main::GAME_VIEW);
  EXPECT_EQ(options->view()->c1->label(), "Always continue the game");
}

}  // namespace
