// The Pellix account offer and its confirmation in the whole client's window, against the fake
// server's offer service. No control opens the offer: after the Pellix log-in it is pushed by its
// screen id, as a control would. Its checks, a refusal by code and a registration are worked by
// taps and typing; the registration answer pushes the confirmation screen, which refuses while
// the mailed link was not followed and then replaces the account by the new Pellix one. The
// pictures are checked by pixels (offer-screen.png, offer-confirm-screen.png).
#include <gtest/gtest.h>

#include <string>

#include "app/game/models/AuthProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/vo/AuthData.h"
#include "app/screens/Main.h"
#include "app/screens/NotifyCashView.h"
#include "core/Text.h"
#include "integration/http_amf/FakeServer.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/KeptOnFailure.h"
#include "support/Pixels.h"
#include "support/ScreenProbes.h"
#include "support/ServerLog.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

// The address the offer service accepts in these tests. kPellixLogin is its counterpart, refused
// because it already has an account.
constexpr const char* kNewAddress = "new.player@example.com";

// Null while another screen is active. The steps that wait for the screen rely on that, and later
// ones use the result unchecked, so they must come after such a wait.
std::shared_ptr<app::NotifyCashView> offer(app::VompMobile& c) {
  return activeScreen<app::NotifyCashView>(c);
}
// Null in the same way, which the second test also uses to show that the screen has gone once the
// account has changed.
std::shared_ptr<app::NotifyCashConfirmView> confirm(app::VompMobile& c) {
  return activeScreen<app::NotifyCashConfirmView>(c);
}
// For steps that have no screen state to wait for, such as typing right after the tap on the
// input.
bool always(app::VompMobile&) {
  return true;
}
// A shown note, answered by its button once the overlay has gone.
bool noteUp(app::VompMobile& c, const std::string& key) {
  // The key is looked up through L::s, so the note is matched by its displayed text. A note that
  // is already present while the loading overlay is up does not count yet.
  return !loadingShown(c) && noteWith(c, app::L::s(key)) != nullptr;
}
// Finds the note again by its text and taps its first button. If the note has gone, nothing is
// tapped and nothing fails here, so a step that needs it closed has to wait for that itself.
void closeNote(app::ClientFrame& f, const std::string& key) {
  if (auto note = noteWith(f.client, app::L::s(key))) tap(*note->buttons().at(0));
}

// The name keeps the two tests' logs apart and the process id keeps parallel runs apart: "offer"
// in process 4242 gives vomp-offer-4242.log in the temporary directory.
std::string tempLog(const char* name) {
  return (std::filesystem::temp_directory_path() /
          ("vomp-" + std::string(name) + "-" + std::to_string(getpid()) + ".log"))
      .string();
}

// From the lobby: the offer pushed, the new address typed and sent.
std::vector<ClientStep> openOfferAndType(const std::string& address) {
  // The address is captured by value because the steps run after this function has returned, when
  // a reference to the parameter could dangle. The input is tapped before typing, since type() is
  // given no target. The list ends with the tap on Next, so whoever appends to it must first wait
  // for the server's answer.
  return {
      {"opening the offer", always,
       [](app::ClientFrame& f) {
         f.client.main()->mainNavigator->pushScreen(app::Main::NOTIFY_CASH_VIEW);
       }},
      {"the offer screen", [](app::VompMobile& c) { return offer(c) != nullptr; },
       [](app::ClientFrame& f) { tap(*offer(f.client)->emailInput()); }},
      {"typing the address", always, [address](app::ClientFrame&) { type(address); }},
      {"the address typed",
       [address](app::VompMobile& c) { return offer(c)->emailInput()->text() == address; },
       [](app::ClientFrame& f) { tap(*offer(f.client)->nextButton()); }},
  };
}

// Next is pressed three times: with nothing typed, with an address that has an account, and with a
// new one. The first is refused on the field itself, the second by a note, and the third leads to
// the confirmation screen. What the steps read from the live screen is kept in locals and compared
// with the screenshot and the server's log after the run.
TEST(OfferScreen, ChecksTheAddressShowsTheRefusalByCodeAndRegisters) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  KeptOnFailure kept;  // before the server, which writes its log until it stops
  const std::string log = kept.add(tempLog("offer"));
  test::FakeServer server({"--log", log});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  // start() returns the reason for a failure, so an empty text means the window is ready.
  ASSERT_EQ(window.start("offer", server.url("")), "");
  const std::string shot = ClientWindow::picture("offer-screen.png");

  // These are declared before the steps because the step lambdas fill them by reference, and the
  // checks after the run still read them.
  HeaderProbe header;
  PictureProbe icon;
  SkinProbe close, next;
  display::Rect label;
  std::string uid;
  bool shotTaken = false, registered = false;
  ClientSteps steps(
      then(pellixLogInSteps(),
           {
               {"opening the offer", always,
                [](app::ClientFrame& f) {
                  // The offer is opened here rather than through openOfferAndType, because the
                  // untouched screen has to be probed and Next pressed before anything is typed.
                  f.client.main()->mainNavigator->pushScreen(app::Main::NOTIFY_CASH_VIEW);
                }},
               {"the offer screen", [](app::VompMobile& c) { return offer(c) != nullptr; },
                [&](app::ClientFrame& f) {
                  auto o = offer(f.client);
                  EXPECT_EQ(o->header()->title(), app::L::s("lnotify"));
                  EXPECT_EQ(o->offerLabel()->text(), app::L::s("lc8"));
                  AtlasColours atlas(f.client);
                  header = headerProbe(*o, atlas);
                  const auto pictures = app::ScriptDriver::find(f.stage, "name:pellixicon");
                  EXPECT_EQ(pictures.size(), 1u);
                  // EXPECT_EQ does not stop the step, so this guard keeps a missing picture from
                  // being indexed.
                  if (!pictures.empty())
                    icon = pictureProbe("the Pellix picture", *pictures[0], atlas, "pellixicon");
                  close = skinProbe("the X button", *o->closeButton(), atlas, "button-red-up");
                  next = skinProbe("the Next button", *o->nextButton(), atlas, "button-blue-up");
                  label = globalRect(*o->offerLabel());
                  // Kept to compare with the user id that the server logs for the registration.
                  uid = gamer(f.client)->gamerUid;
                  // Taken before the tap on Next, so that the picture shows the screen without the
                  // address error and matches the probes above.
                  shotTaken = f.saveScreenshot(shot);
                  // Nothing typed yet.
                  tap(*o->nextButton());
                }},
               {"the empty address refused",
                [](app::VompMobile& c) {
                  return offer(c)->emailInput()->errorString() == app::L::s("lerroremail");
                },
                [](app::ClientFrame& f) { tap(*offer(f.client)->emailInput()); }},
               {"typing an address that has an account", always,
                [](app::ClientFrame&) { type(kPellixLogin); }},
               {"the address typed",
                [](app::VompMobile& c) {
                  // Typing cleared the error.
                  return offer(c)->emailInput()->text() == kPellixLogin &&
                         offer(c)->emailInput()->errorString().empty();
                },
                [](app::ClientFrame& f) { tap(*offer(f.client)->nextButton()); }},
               {"the refusal by its code", [](app::VompMobile& c) { return noteUp(c, "lc2"); },
                [](app::ClientFrame& f) {
                  EXPECT_EQ(noteWith(f.client, app::L::s("lc2"))->title(), app::L::s("ls19"));
                  // The refusal must leave the offer active, since the following steps correct the
                  // address on the same screen.
                  EXPECT_TRUE(offer(f.client));
                  closeNote(f, "lc2");
                }},
               {"the note closed", [](app::VompMobile& c) { return notesShown(c).empty(); },
                [](app::ClientFrame& f) { tap(*offer(f.client)->emailInput()); }},
               {"clearing the address", always,
                [](app::ClientFrame&) {
                  // One backspace for each character of the typed address; utf8Length counts
                  // characters, where size() would count bytes.
                  key(SDLK_BACKSPACE, static_cast<int>(core::utf8Length(kPellixLogin)));
                }},
               {"the address cleared",
                [](app::VompMobile& c) { return offer(c)->emailInput()->text().empty(); },
                [](app::ClientFrame&) { type(kNewAddress); }},
               {"the new address typed",
                [](app::VompMobile& c) { return offer(c)->emailInput()->text() == kNewAddress; },
                [](app::ClientFrame& f) { tap(*offer(f.client)->nextButton()); }},
               {"the confirmation screen",
                [](app::VompMobile& c) { return confirm(c) && noteUp(c, "lc5"); },
                [&](app::ClientFrame& f) {
                  // The confirmation screen must have been handed the address that was typed on
                  // the offer.
                  EXPECT_EQ(confirm(f.client)->email, kNewAddress);
                  EXPECT_EQ(noteWith(f.client, app::L::s("lc5"))->title(), app::L::s("lnotify"));
                  registered = true;
                  f.runtime.quit();
                }},
           }),
      60 * 30);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { steps(f); }), 0);
  // A run can end without every step having been done, so this is checked apart from the exit
  // code. On failure the message names the step that was still waiting.
  EXPECT_TRUE(steps.finished()) << steps.waitingFor();
  EXPECT_TRUE(registered);
  // Fatal, because the picture checks below need the file.
  ASSERT_TRUE(shotTaken);

  // Two registrations reached the offer service, with the account's user id and the device.
  const auto asked = serverEvents(log, "offer-registration");
  // Three presses of Next but two records: the empty address never reached the server. The count
  // is fatal because both records are indexed below.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(core::toText(asked[0].get("email")), kPellixLogin);
  // The server's error 2 is the refusal that the client showed as the note lc2.
  EXPECT_EQ(core::toInt(asked[0].get("answer").get("error")), 2);
  EXPECT_EQ(core::toText(asked[1].get("email")), kNewAddress);
  EXPECT_EQ(core::toText(asked[1].get("uid")), uid);
  EXPECT_TRUE(core::truthy(asked[1].get("device")));

  Picture p(shot);
  ASSERT_TRUE(p);
  expectHeader(p, header);
  expectPicture(p, icon);
  expectSkin(p, close);
  expectSkin(p, next);
  expectText(p, "the offer text", label);
}

// Next is pressed twice on the confirmation screen, before and after the mailed link is requested,
// and the same button must first give a refusal and then the new account. The new user id is taken
// from the server's log and awaited in the client, so the change is checked against the server's
// own record.
TEST(OfferConfirmScreen, RefusesUntilTheLinkIsFollowedThenReplacesTheAccount) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  KeptOnFailure kept;  // before the server, which writes its log until it stops
  const std::string log = kept.add(tempLog("offer-confirm"));
  test::FakeServer server({"--log", log});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("offer-confirm", server.url("")), "");
  const std::string shot = ClientWindow::picture("offer-confirm-screen.png");

  HeaderProbe header;
  SkinProbe next;
  display::Rect label;
  std::string oldUid, newUid;
  bool shotTaken = false, changedNote = false, replaced = false;
  // The log-in, the offer with the new address and this test's own steps are joined into one list,
  // worked in order.
  ClientSteps steps(
      then(then(pellixLogInSteps(), openOfferAndType(kNewAddress)),
           {
               {"the registration's note", [](app::VompMobile& c) { return noteUp(c, "lc5"); },
                [&](app::ClientFrame& f) {
                  // Read now because the account is replaced later; the check after the run needs
                  // the id from before.
                  oldUid = gamer(f.client)->gamerUid;
                  closeNote(f, "lc5");
                }},
               {"the confirmation screen",
                [](app::VompMobile& c) { return confirm(c) && notesShown(c).empty(); },
                [&](app::ClientFrame& f) {
                  auto v = confirm(f.client);
                  EXPECT_EQ(v->header()->title(), app::L::s("lc11"));
                  EXPECT_EQ(v->confirmLabel()->text(), app::L::s("lc10"));
                  AtlasColours atlas(f.client);
                  header = headerProbe(*v, atlas);
                  next = skinProbe("the Next button", *v->nextButton(), atlas, "button-blue-up");
                  label = globalRect(*v->confirmLabel());
                  // Taken after the probes and before Next is tapped, so the refusal note does not
                  // cover the screen.
                  shotTaken = f.saveScreenshot(shot);
                  // The link was not followed yet.
                  tap(*v->nextButton());
                }},
               {"not confirmed yet", [](app::VompMobile& c) { return noteUp(c, "lc6"); },
                [&](app::ClientFrame& f) {
                  EXPECT_TRUE(confirm(f.client));
                  closeNote(f, "lc6");
                  // The person follows the mailed link.
                  const auto mailed = serverEvents(log, "offer-registration");
                  // Inside a lambda a failed ASSERT leaves only this step, not the test: the link
                  // is then not requested, and the run goes on.
                  ASSERT_EQ(mailed.size(), 1u);
                  newUid = core::toText(mailed[0].get("newUid"));
                  // The test requests the link itself over HTTP, in place of a person opening the
                  // mail. The next press of Next depends on it.
                  EXPECT_EQ(httpGetStatus(server.port(), core::toText(mailed[0].get("link"))), 200);
                }},
               {"the note closed",
                [](app::VompMobile& c) { return confirm(c) && notesShown(c).empty(); },
                [](app::ClientFrame& f) { tap(*confirm(f.client)->nextButton()); }},
               {"the account changed", [](app::VompMobile& c) { return noteUp(c, "lc7"); },
                [&](app::ClientFrame& f) {
                  changedNote = true;
                  // The offer and its confirmation are gone.
                  EXPECT_FALSE(confirm(f.client));
                  EXPECT_FALSE(offer(f.client));
                  closeNote(f, "lc7");
                }},
               {"the lobby of the new account",
                [&](app::VompMobile& c) {
                  auto s = service(c);
                  // The new user id alone is not enough: the lobby must be showing and the
                  // service's socket must be up. The service may be null, so it is tested before
                  // its flag is read.
                  return gamer(c)->gamerUid == newUid && lobbyShown(c) && s && s->fSocketOk;
                },
                [&](app::ClientFrame& f) {
                  auto auth = f.client.facade()->retrieve<app::AuthProxy>(app::AuthProxy::NAME);
                  EXPECT_EQ(auth->getData()->network, "pellix");
                  replaced = true;
                  f.runtime.quit();
                }},
           }),
      60 * 40);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { steps(f); }), 0);
  EXPECT_TRUE(steps.finished()) << steps.waitingFor();
  ASSERT_TRUE(shotTaken);
  EXPECT_TRUE(changedNote);
  EXPECT_TRUE(replaced);
  // Without this, a server that handed back the old id would let the wait for the new account pass
  // with nothing replaced.
  EXPECT_NE(newUid, oldUid);

  const auto checks = serverEvents(log, "offer-checkconfirm");
  // One check for each press of Next: the first answered with error 1, shown as the note lc6, the
  // second with success after the link was requested.
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(core::toInt(checks[0].get("answer").get("error")), 1);
  EXPECT_TRUE(core::truthy(checks[1].get("answer").get("success")));
  EXPECT_EQ(serverEvents(log, "offer-welcome").size(), 1u);

  Picture p(shot);
  ASSERT_TRUE(p);
  expectHeader(p, header);
  expectSkin(p, next);
  expectText(p, "the confirmation text", label);
}

}  // namespace
