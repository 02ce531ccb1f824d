/*
 * Starts the whole application shell, opens something over a screen, presses a key or taps, and
 * checks what is left on the navigator's stack and among the pop-ups. Each entry of kCases pairs a
 * function that opens something with one that checks the state after a press; the parameterised
 * test does the steps they share. The tests after it cover sequences that do not fit one press: a
 * second press, the other device keys and taps beside a pop-up. Moves sent to the game session are
 * read back from the recorded remoting calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShellHarness.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/views/TablesViewMediator.h"
#include "app/game/views/components/AlertWithHorizontalImage.h"
#include "app/game/views/components/ButtonBar.h"
#include "app/game/views/components/PickerListForGameselect.h"
#include "app/game/views/components/SetGamerNickPopup.h"
#include "app/screens/LoginView.h"
#include "app/screens/MainView.h"
#include "core/Json.h"
#include "support/CaseName.h"

// What one press of the back key does with something open over a screen: at a table it leaves
// the table whatever is open; elsewhere notes and prompts stay until one of their buttons is
// pressed and the key goes to the screen under them; only an open picker list takes the key.

namespace {

using vomp::app::GamerProxy;
using vomp::app::L;
using vomp::app::Main;
using vomp::app::ServiceProxy;
using vomp::app::TablesViewMediator;
using vomp::core::Value;
using Strings = std::vector<std::string>;

// A started shell resting in the lobby with nothing open over it, so any pop-up found later was
// opened by the test or by the key.
struct Client : vomp::app::test::Shell {
  Client() : Shell("en", 1, {480, 800}, "AND") {
    start();
    facade->sendNotification("set_gamer_data");  // the splash goes
    gamer()->setBalance(5000);                   // no low-balance note in the lobby
  }
  std::shared_ptr<GamerProxy> gamer() { return facade->retrieve<GamerProxy>(GamerProxy::NAME); }
  std::shared_ptr<ServiceProxy> service() {
    return facade->retrieve<ServiceProxy>(ServiceProxy::NAME);
  }
  std::shared_ptr<TablesViewMediator> tables() {
    return facade->retrieveMediatorAs<TablesViewMediator>(TablesViewMediator::NAME);
  }
  vomp::app::ButtonBar& bar() { return *main().lobby->buttonHolder; }
  void note(const std::string& message) {
    facade->sendNotification("show_note_window", Value::object({{"message", message}}),
                             "SIMPLE_NOTE");
  }
  // A frame runs before the touch so that it meets an up-to-date layout, and another after it so
  // that its effects are in place when the test goes on.
  void tapAt(double x, double y) {
    frame();
    stage->touchBegan(1, x, y);
    stage->touchEnded(1, x, y);
    frame();
  }
  // Taps the middle of the object: with x 10 and width 100 the touch lands at x 60. The bounds are
  // read after a frame, since layout may still move the object.
  void tap(const vomp::display::DisplayObject& o) {
    frame();
    const auto b = o.getBounds(nullptr);
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
  }
  // The "gamerAction" calls the session made, as JSON without the keys it adds.
  Strings moves() {
    Strings out;
    for (const auto& b : http.remotingCalls("GamesService/gamerAction")) {
      // The arguments may come as a list, of which the first is taken, or as a bare value. An
      // empty list stays a list and is skipped by the isMap() check.
      Value v = b.value.isList() && !b.value.empty() ? b.value.at(0) : b.value;
      if (!v.isMap()) continue;
      v.remove("uid");
      v.remove("game_id");
      out.push_back(vomp::core::toJson(v));
    }
    return out;
  }
  // A null pointer counts as not shown, so a case whose opening failed fails its check instead of
  // crashing here.
  bool shown(const vomp::display::DisplayObjectPtr& o) { return o && popUps().isPopUp(o.get()); }
};

// The name ends up in the name of the generated test. The pointer returned by open is handed to
// afterOnePress, which can then tell whether that very pop-up survived the key.
struct Case {
  const char* name;
  // Opens what lies over the screen; returns it (null for nothing to keep an eye on).
  std::function<vomp::display::DisplayObjectPtr(Client&)> open;
  std::function<void(Client&, const vomp::display::DisplayObjectPtr&)> afterOnePress;
};

class BackKeyPress : public ::testing::TestWithParam<Case> {};

TEST_P(BackKeyPress, DoesWhatTheScreenUnderItSays) {
  Client c;
  const auto opened = GetParam().open(c);
  // An ASSERT leaves just the function it stands in, so a fatal failure inside open() has to be
  // looked for here before going on.
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // No exit dialog may be up before the press; one found afterwards is then the work of this
  // press.
  EXPECT_FALSE(c.mediator()->exitDialog());
  EXPECT_TRUE(c.runtime.fireBackKey());
  GetParam().afterOnePress(c, opened);
  EXPECT_FALSE(c.runtime.quitCalled);
}

const Case kCases[] = {
    {"a closable note at the table",
     [](Client& c) -> vomp::display::DisplayObjectPtr {
       c.openSession("7");
       c.gamer()->setInGame(true);
       // EXPECT and not ASSERT: the lambda returns a value, and a failing ASSERT does a plain
       // return, which would not compile here.
       EXPECT_EQ(c.nav().activeScreenID(), Main::GAME_VIEW);
       c.note("x");
       return c.topDialog();
     },
     [](Client& c, const vomp::display::DisplayObjectPtr& note) {
       // Leaving sends a single move to the session, takes the gamer out of the game and drops the
       // game screen, and no exit dialog appears.
       EXPECT_EQ(c.moves(), Strings{R"({"action":"auto","exit":1})"});
       EXPECT_FALSE(c.gamer()->inGame());
       EXPECT_EQ(c.nav().stackIDs(), Strings{Main::MAIN_VIEW});
       EXPECT_FALSE(c.mediator()->exitDialog());
       EXPECT_TRUE(c.shown(note));  // it lives until its button
     }},
    {"a note in the lobby",
     [](Client& c) -> vomp::display::DisplayObjectPtr {
       c.note("x");
       return c.topDialog();
     },
     [](Client& c, const vomp::display::DisplayObjectPtr& note) {
       ASSERT_TRUE(c.mediator()->exitDialog());
       EXPECT_EQ(c.topDialog(), c.mediator()->exitDialog());
       EXPECT_TRUE(c.shown(note));
       // The note and the exit dialog above it. The press is counted, so another one would quit.
       EXPECT_EQ(c.popUps().popUpCount(), 2u);
       EXPECT_EQ(c.mediator()->backClickCount, 1);
     }},
    {"the rate prompt in the lobby",
     [](Client& c) -> vomp::display::DisplayObjectPtr {
       // The network and the flag have to be set before "init_lobby", the notification on which
       // the prompt comes up.
       c.facade->retrieve<vomp::app::AuthProxy>(vomp::app::AuthProxy::NAME)->getData()->network =
           "vk";
       c.service()->interfaceConfig.showrateiandroid = true;
       c.facade->sendNotification("init_lobby", Value::map());
       EXPECT_TRUE(c.tables()->ratePopUp());
       return c.tables()->ratePopUp();
     },
     [](Client& c, const vomp::display::DisplayObjectPtr& rate) {
       ASSERT_TRUE(c.mediator()->exitDialog());
       EXPECT_EQ(c.topDialog(), c.mediator()->exitDialog());
       EXPECT_TRUE(c.shown(rate));  // not answered "later"
       EXPECT_EQ(c.popUps().popUpCount(), 2u);
       // No address opened and no "rateadded" stored: the press chose none of the prompt's
       // answers.
       EXPECT_TRUE(c.runtime.openedUrls.empty());
       EXPECT_FALSE(vomp::core::defined(c.service()->getSharedObject().get("rateadded")));
     }},
    {"the game picker open in the lobby",
     [](Client& c) -> vomp::display::DisplayObjectPtr {
       c.tap(*c.bar().gamepicker->buttonWithLabel()->button());
       EXPECT_TRUE(c.bar().gamepicker->isOpen());
       // The picker is checked through the button bar, so there is no pop-up to hand on.
       return nullptr;
     },
     [](Client& c, const vomp::display::DisplayObjectPtr&) {
       // The open list uses up the key: it closes, and the lobby neither shows its exit dialog nor
       // counts the press.
       EXPECT_FALSE(c.bar().gamepicker->isOpen());
       EXPECT_EQ(c.popUps().popUpCount(), 0u);
       EXPECT_FALSE(c.mediator()->exitDialog());
       EXPECT_EQ(c.mediator()->backClickCount, 0);
     }},
    {"a note over the settings screen",
     [](Client& c) -> vomp::display::DisplayObjectPtr {
       c.main().lobby->dispatchEventWith(Main::SHOW_SETTINGS, true);
       EXPECT_EQ(c.nav().activeScreenID(), Main::SETTINGS_VIEW);
       c.note("x");
       return c.topDialog();
     },
     [](Client& c, const vomp::display::DisplayObjectPtr& note) {
       EXPECT_EQ(c.nav().activeScreenID(), Main::MAIN_VIEW);  // the settings' own key
       EXPECT_TRUE(c.shown(note));
       EXPECT_FALSE(c.mediator()->exitDialog());
     }},
    {"the name pop-up over the log-in screen",
     [](Client& c) -> vomp::display::DisplayObjectPtr {
       c.main().showLogin();
       auto login = std::dynamic_pointer_cast<vomp::app::LoginView>(c.nav().activeScreen());
       EXPECT_TRUE(login);
       // EXPECT does not stop the function, so a failed cast has to be caught before login is
       // used.
       if (!login) return nullptr;
       c.frame();
       login->button("guest")->button->trigger();
       EXPECT_TRUE(login->nickPopup());
       return login->nickPopup();
     },
     [](Client& c, const vomp::display::DisplayObjectPtr& popUp) {
       EXPECT_EQ(c.nav().activeScreenID(), Main::LOGIN_VIEW);
       EXPECT_TRUE(c.shown(popUp));  // not cancelled
       // The pop-up was neither confirmed nor cancelled, so no log-in may have begun.
       EXPECT_EQ(c.facade->count("AuthCommand:start"), 0);
       EXPECT_FALSE(c.mediator()->exitDialog());
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, BackKeyPress, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           // Test names may hold just letters, digits and underscores and must be
                           // unique, so the readable case names go through caseName together with
                           // their index.
                           return vomp::testing::caseName(i.index, i.param.name);
                         });

// With the exit dialog over a note, the second press quits at once.
TEST(BackKeyOverANote, TheSecondPressQuits) {
  Client c;
  c.note("x");
  EXPECT_TRUE(c.runtime.fireBackKey());
  ASSERT_TRUE(c.mediator()->exitDialog());
  EXPECT_TRUE(c.runtime.fireBackKey());
  EXPECT_TRUE(c.runtime.quitCalled);
}

// Any key of the device leaves a table, whatever is open over it; in the lobby it does nothing.
TEST(BackKeyDeviceKeys, AtATableEveryKeyOfTheDeviceLeavesIt) {
  Client c;
  // In the lobby first: no exit dialog and the same stack, unlike with the back key.
  c.runtime.fireDeviceKey();
  EXPECT_FALSE(c.mediator()->exitDialog());
  EXPECT_EQ(c.nav().stackIDs(), Strings{Main::MAIN_VIEW});
  c.openSession("7");
  c.gamer()->setInGame(true);
  ASSERT_EQ(c.nav().activeScreenID(), Main::GAME_VIEW);
  c.note("x");
  c.runtime.fireDeviceKey();
  EXPECT_EQ(c.moves(), Strings{R"({"action":"auto","exit":1})"});
  EXPECT_FALSE(c.gamer()->inGame());
  EXPECT_EQ(c.nav().stackIDs(), Strings{Main::MAIN_VIEW});
  EXPECT_FALSE(c.runtime.quitCalled);
}

// A tap beside a note or the rate prompt leaves it open; beside an open picker list it closes it.
TEST(BackKeyTapBeside, ClosesOnlyAnOpenPicker) {
  Client c;
  c.facade->retrieve<vomp::app::AuthProxy>(vomp::app::AuthProxy::NAME)->getData()->network = "vk";
  c.service()->interfaceConfig.showrateiandroid = true;
  c.facade->sendNotification("init_lobby", Value::map());
  auto rate = c.tables()->ratePopUp();
  ASSERT_TRUE(rate);
  // The note is opened after the rate prompt and lies on top of it, so it is tested and closed
  // first.
  c.note("x");
  auto note = c.topDialog();
  ASSERT_TRUE(note);
  // Three units from the left and bottom edges of the 480x800 stage, clear of whatever is open.
  c.tapAt(3, 797);
  EXPECT_TRUE(c.shown(note));
  note->buttons()[0]->trigger();
  EXPECT_FALSE(c.shown(note));
  c.tapAt(3, 797);
  EXPECT_TRUE(c.shown(rate));
  EXPECT_TRUE(c.runtime.openedUrls.empty());
  // The prompt has to go before the picker is tapped, or it would still lie over the lobby.
  rate->laterButton->trigger();
  EXPECT_FALSE(c.shown(rate));

  c.tap(*c.bar().gamepicker->buttonWithLabel()->button());
  ASSERT_TRUE(c.bar().gamepicker->isOpen());
  c.tapAt(3, 797);
  EXPECT_FALSE(c.bar().gamepicker->isOpen());
}

}  // namespace
