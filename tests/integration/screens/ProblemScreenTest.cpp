// The problem report in the whole client's window, against the fake server: after the Pellix
// log-in the lobby's report button (built, not placed on the lobby) opens the report screen; an
// empty text is refused, a typed text is sent, the fake web host receives it with the account,
// and the note of thanks shows over the lobby. The pictures before and after typing are checked
// by pixels (problem-screen.png, problem-screen-typed.png).
#include <gtest/gtest.h>

#include <string>

#include "app/game/models/AuthProxy.h"
#include "app/game/models/L.h"
#include "app/screens/Main.h"
#include "app/screens/ProblemView.h"
#include "integration/http_amf/FakeServer.h"
#include "ui/UiEvents.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/KeptOnFailure.h"
#include "support/Pixels.h"
#include "support/ScreenProbes.h"
#include "support/ServerLog.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

constexpr const char* kReport = "Cards froze after the deal";

std::shared_ptr<app::ProblemView> report(app::VompMobile& c) {
  return activeScreen<app::ProblemView>(c);
}

TEST(ProblemScreen, RefusesAnEmptyTextAndSendsATypedOne) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  KeptOnFailure kept;  // before the server, which writes its log until it stops
  const std::string log = kept.add((std::filesystem::temp_directory_path() /
                                    ("vomp-problem-" + std::to_string(getpid()) + ".log"))
                                       .string());
  test::FakeServer server({"--log", log});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("problem", server.url("")), "");
  const std::string empty = ClientWindow::picture("problem-screen.png");
  const std::string typed = ClientWindow::picture("problem-screen-typed.png");

  HeaderProbe header;
  SkinProbe send;
  display::Rect prompt, area;
  std::uint32_t field = 0;
  std::string uid;
  bool shotEmpty = false, shotTyped = false, thanked = false;
  ClientSteps steps(
      then(pellixLogInSteps(),
           {
               {"the lobby's report button", [](app::VompMobile&) { return true; },
                [](app::ClientFrame& f) {
                  f.client.main()->lobby->sb->dispatchEventWith(ui::events::TRIGGERED);
                }},
               {"the report screen", [](app::VompMobile& c) { return report(c) != nullptr; },
                [&](app::ClientFrame& f) {
                  auto r = report(f.client);
                  EXPECT_EQ(r->header()->title(), app::L::s("lsendreport"));
                  AtlasColours atlas(f.client);
                  header = headerProbe(*r, atlas);
                  send = skinProbe("the send button", *r->sendButton(), atlas, "button-blue-up");
                  prompt = globalRect(*r->promptLabel());
                  area = globalRect(*r->textArea());
                  field = atlas.at("text-input-up");
                  uid = gamer(f.client)->gamerUid;
                  shotEmpty = f.saveScreenshot(empty);
                  tap(*r->sendButton());
                }},
               {"the empty text refused",
                [](app::VompMobile& c) {
                  return report(c)->textArea()->errorString() == app::L::s("lerrorsendprompt");
                },
                [](app::ClientFrame& f) { tap(*report(f.client)->textArea()); }},
               {"typing the report", [](app::VompMobile&) { return true; },
                [](app::ClientFrame&) { type(kReport); }},
               {"the report typed",
                [](app::VompMobile& c) {
                  return report(c)->textArea()->text() == kReport &&
                         report(c)->textArea()->errorString().empty();
                },
                [&](app::ClientFrame& f) {
                  shotTyped = f.saveScreenshot(typed);
                  tap(*report(f.client)->sendButton());
                }},
               {"the thanks over the lobby",
                [](app::VompMobile& c) {
                  auto note = noteWith(c, "Message sent");
                  return note && lobbyShown(c);
                },
                [&](app::ClientFrame& f) {
                  EXPECT_EQ(noteWith(f.client, "Message sent")->title(),
                            "Thank you for your feedback!");
                  thanked = true;
                  f.runtime.quit();
                }},
           }),
      60 * 30);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { steps(f); }), 0);
  EXPECT_TRUE(steps.finished()) << steps.waitingFor();
  EXPECT_TRUE(thanked);
  ASSERT_TRUE(shotEmpty);
  ASSERT_TRUE(shotTyped);

  // One report reached the web host, naming the account without its secrets.
  const auto reports = serverEvents(log, "sendproblem");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(core::toText(reports[0].get("text")), kReport);
  const core::Value user = reports[0].get("user");
  EXPECT_EQ(core::toText(user.get("uid")), uid);
  EXPECT_EQ(core::toText(user.get("network")), "pellix");
  for (const char* secret : {"pass", "access_token", "refresh_token"})
    EXPECT_EQ(core::toText(user.get(secret)), "") << secret;

  Picture a(empty), b(typed);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  expectHeader(a, header);
  expectSkin(a, send);
  expectText(a, "the prompt", prompt);
  // The field's own skin fills the empty text area; the typed words are drawn on it.
  EXPECT_GT(a.countNear(area, field, 30), share(area, 0.5)) << std::hex << field;
  EXPECT_GT(a.countChanged(b, area), 40);
}

}  // namespace
