// The profile screen of the whole client in a window, against the fake server: after the Pellix
// log-in the profile is opened as the shell opens a screen for its mediator (no control of the
// lobby pushes it), it fills from the game server's cabinet data, and a tap on the name changes
// the nickname through the name pop-up; the new name reaches the fake server and comes back on
// the screen. Both pictures are checked by pixels (profile-screen.png, profile-screen-nick.png).
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "app/game/models/L.h"
#include "app/game/views/CabinetMediator.h"
#include "app/game/views/components/SetGamerNickPopup.h"
#include "app/screens/Main.h"
#include "app/screens/ProfileView.h"
#include "integration/http_amf/FakeServer.h"
#include "mvc/Facade.h"
#include "mvc/Notification.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/KeptOnFailure.h"
#include "support/Pixels.h"
#include "support/ScreenProbes.h"
#include "support/ServerLog.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

std::shared_ptr<app::ProfileView> profile(app::VompMobile& c) {
  return activeScreen<app::ProfileView>(c);
}
std::shared_ptr<app::SetGamerNickPopup> namePopup(app::VompMobile& c) {
  auto shown = shownOnStage<app::SetGamerNickPopup>(c);
  return shown.empty() ? nullptr : shown.back();
}

struct Probes {
  HeaderProbe header;
  PictureProbe icon;
  display::Rect name, level, balance;
};

Probes probe(app::VompMobile& c) {
  AtlasColours atlas(c);
  EXPECT_TRUE(atlas.ok());
  auto p = profile(c);
  return {headerProbe(*p, atlas), pictureProbe("the Pellix icon", *p->sicon(), atlas, "pellixicon"),
          globalRect(*p->userName()), globalRect(*p->levelLine()), globalRect(*p->balanceLine())};
}

TEST(ProfileScreen, FilledFromTheServerAndTheNicknameChangeReachesIt) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  ClientWindow window;
  KeptOnFailure kept;  // before the server, which writes its log until it stops
  const std::string log = kept.add((std::filesystem::temp_directory_path() /
                                    ("vomp-profile-" + std::to_string(getpid()) + ".log"))
                                       .string());
  test::FakeServer server({"--log", log});
  ASSERT_TRUE(server.ok()) << server.error();
  ASSERT_EQ(window.start("profile", server.url("")), "");
  const std::string filled = ClientWindow::picture("profile-screen.png");
  const std::string renamed = ClientWindow::picture("profile-screen-nick.png");

  Probes before, after;
  std::string oldName, newName, uid;
  bool shotFilled = false, shotRenamed = false;
  ClientSteps steps(
      then(pellixLogInSteps(),
           {
               {"opening the profile", [](app::VompMobile&) { return true; },
                [](app::ClientFrame& f) {
                  ui::ScreenPtr screen =
                      f.client.main()->mainNavigator->pushScreen(app::Main::CABINET_VIEW);
                  f.client.facade()->notifyObservers(mvc::Notification(
                      app::CabinetMediator::SET_VIEW_COMPONENT_CABINET, {}, {}, std::any(screen)));
                }},
               {"the profile filled",
                [](app::VompMobile& c) {
                  auto p = profile(c);
                  return p && !loadingShown(c) && !p->userName()->text().empty() &&
                         p->levelLine()->text().starts_with(app::L::s("lmylevel") + " ") &&
                         p->sicon()->visible() && p->sicon()->texture();
                },
                [&](app::ClientFrame& f) {
                  auto p = profile(f.client);
                  EXPECT_EQ(p->header()->title(), app::L::s("lprofile"));
                  // A Pellix account: no change buttons, the log-out button.
                  EXPECT_FALSE(p->nickButton()->visible());
                  EXPECT_EQ(p->loginButton()->label(), app::L::s("ls3"));
                  EXPECT_EQ(p->gamesLine()->text().rfind(app::L::s("lshopcount"), 0), 0u);
                  oldName = p->userName()->text();
                  newName = oldName + " Jr";
                  uid = gamer(f.client)->gamerUid;
                  before = probe(f.client);
                  shotFilled = f.saveScreenshot(filled);
                  tap(*p->userName());
                }},
               {"the name pop-up",
                [&](app::VompMobile& c) {
                  auto popup = namePopup(c);
                  return popup && popup->nameInput()->text() == oldName;
                },
                [](app::ClientFrame&) { type(" Jr"); }},
               {"the new name typed",
                [&](app::VompMobile& c) {
                  return namePopup(c) && namePopup(c)->nameInput()->text() == newName;
                },
                [](app::ClientFrame& f) { tap(*namePopup(f.client)->okButton()); }},
               {"the new name on the profile",
                [&](app::VompMobile& c) {
                  auto p = profile(c);
                  return p && p->userName()->text() == newName && !loadingShown(c) &&
                         noteWith(c, app::L::s("ls31"));
                },
                [&](app::ClientFrame& f) {
                  EXPECT_FALSE(namePopup(f.client));
                  after = probe(f.client);
                  shotRenamed = f.saveScreenshot(renamed);
                  f.runtime.quit();
                }},
           }),
      60 * 30);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { steps(f); }), 0);
  EXPECT_TRUE(steps.finished()) << steps.waitingFor();
  ASSERT_TRUE(shotFilled);
  ASSERT_TRUE(shotRenamed);

  // The web host took the new name for this account.
  const auto changes = serverEvents(log, "setnickname");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(core::toText(changes[0].get("nickname")), newName);
  EXPECT_EQ(core::toText(changes[0].get("uid")), uid);

  Picture a(filled), b(renamed);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  expectHeader(a, before.header);
  expectPicture(a, before.icon);
  expectText(a, "the name", before.name);
  expectText(a, "the level line", before.level);
  expectText(a, "the balance line", before.balance);
  // The longer name is drawn where the old one stood.
  EXPECT_GT(after.name.width, before.name.width);
  EXPECT_GT(a.countChanged(b, after.name), 20);
}

}  // namespace
