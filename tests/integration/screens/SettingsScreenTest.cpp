// The settings screen of the whole client in a window, reached from start-up against the fake
// server by taps: the Pellix log-in, then the lobby's settings button. The sound switch and the
// language picker are worked by taps; the screen relabels itself in Russian, the choices are
// stored, and the screen opened again shows them. Both pictures are checked by pixels
// (settings-screen.png, settings-screen-ru.png in the build folder).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/game/models/L.h"
#include "app/screens/Main.h"
#include "app/screens/SettingsView.h"
#include "integration/http_amf/FakeServer.h"
#include "ui/List.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/Pixels.h"
#include "support/ScreenProbes.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

// Null while another screen is active, so the steps that wait for the screen to appear test the
// pointer before they read from it.
std::shared_ptr<app::SettingsView> settings(app::VompMobile& c) {
  return activeScreen<app::SettingsView>(c);
}

// Places and colours measured while the client is running. The pixel checks come after the run,
// when only the saved pictures are left to look at, so whatever they need has to be copied out
// here.
struct Probes {
  HeaderProbe header;
  display::Rect sound, soundLabel;
  std::uint32_t trackOn = 0, trackOff = 0;
};

// Call it only while the settings screen is active, and in the same step as the screenshot, so
// that the rectangles belong to the layout in that picture.
Probes probe(app::VompMobile& c) {
  AtlasColours atlas(c);
  EXPECT_TRUE(atlas.ok());
  auto s = settings(c);
  Probes p;
  p.header = headerProbe(*s, atlas);
  p.sound = globalRect(*s->soundToogle());
  p.soundLabel = globalRect(*s->soundLabel());
  p.trackOn = atlas.at("toggle-track-on");
  p.trackOff = atlas.at("toggle-track-off");
  return p;
}

TEST(SettingsScreen, SoundAndLanguageByTapsRelabelAndAreStored) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  // An empty string means the window started; anything else is the reason it did not, which the
  // failed assertion prints.
  ASSERT_EQ(window.start("settings", server.url("")), "");
  const std::string english = ClientWindow::picture("settings-screen.png");
  const std::string russian = ClientWindow::picture("settings-screen-ru.png");

  Probes before, after;
  std::string network, soundLabelBefore;
  // No earlier reading yet: the first poll of the thumb finds no match, so rest takes two equal
  // readings.
  double lastThumb = -1;
  bool shotEnglish = false, shotRussian = false, reopened = false;
  // Each step waits for its condition, then acts once. The lambdas hold the variables above by
  // reference, so those must outlive the run.
  ClientSteps steps(
      then(pellixLogInSteps(),
           {
               {"the lobby's settings button", [](app::VompMobile&) { return true; },
                [](app::ClientFrame& f) {
                  tap(*f.client.main()->lobby->buttonHolder->settings->button());
                }},
               {"the settings screen",
                [](app::VompMobile& c) {
                  return settings(c) && settings(c)->header()->title() == app::L::s("lsettings");
                },
                [&](app::ClientFrame& f) {
                  auto s = settings(f.client);
                  // Action sounds start off: nothing was stored for this account's network yet.
                  EXPECT_FALSE(s->soundToogle()->isSelected());
                  EXPECT_EQ(s->langSelector()->selectedIndex(), 0);
                  // Each label stands level with the control it names.
                  const std::pair<ui::LabelPtr, ui::ComponentPtr> rows[] = {
                      {s->soundLabel(), s->soundToogle()},
                      {s->vibroLabel(), s->vibroToogle()},
                      {s->langLabel(), s->langSelector()}};
                  for (const auto& [label, control] : rows) {
                    const display::Rect l = globalRect(*label), c = globalRect(*control);
                    // Compares vertical centres, so heights may differ: a label at y 100, 20 high,
                    // has its centre at 110, a control at y 95, 31 high, at 110.5, and the half
                    // point between them passes.
                    EXPECT_NEAR(l.y + l.height / 2, c.y + c.height / 2, 1.5) << label->text();
                  }
                  // Kept for the end of the test, where it forms the key of the stored sound
                  // choice.
                  network = service(f.client)->network;
                  soundLabelBefore = s->soundLabel()->text();
                  // Measured and pictured before the tap, while the switch is still off; the later
                  // track check relies on that.
                  before = probe(f.client);
                  shotEnglish = f.saveScreenshot(english);
                  tap(*s->soundToogle());
                }},
               {"sound on", [](app::VompMobile& c) { return gamer(c)->playActionSound(); },
                [](app::ClientFrame& f) { tap(*settings(f.client)->langSelector()->button()); }},
               {"the language list",
                [](app::VompMobile& c) {
                  auto& picker = *settings(c)->langSelector();
                  // An open list may not have built its second row yet, and the next tap needs
                  // that row.
                  return picker.isOpen() && picker.list()->rendererFor(1) != nullptr;
                },
                [](app::ClientFrame& f) {
                  tap(*settings(f.client)->langSelector()->list()->rendererFor(1));
                }},
               {"the screen in Russian",
                [&](app::VompMobile& c) {
                  auto s = settings(c);
                  if (!s) return false;
                  // The switch's thumb has come to rest.
                  const double thumb = s->soundToogle()->thumbPosition();
                  // Readings of 0.4, 0.7, 1 and 1 give true on the fourth poll. Without this wait
                  // the picture could catch the switch halfway.
                  const bool still = thumb == lastThumb;
                  lastThumb = thumb;
                  // The title is spelled out because a lookup through L would follow whichever
                  // language is active and prove nothing. The list must be closed so that it does
                  // not cover the picture.
                  return still && s->header()->title() == "Настройки" &&
                         !s->langSelector()->isOpen();
                },
                [&](app::ClientFrame& f) {
                  auto s = settings(f.client);
                  EXPECT_EQ(s->soundLabel()->text(), "Звуки:");
                  EXPECT_NE(s->soundLabel()->text(), soundLabelBefore);
                  EXPECT_EQ(s->backButton()->label(), app::L::s("lback"));
                  EXPECT_EQ(s->langSelector()->selectedIndex(), 1);
                  // The lobby listens for the language too.
                  EXPECT_EQ(f.client.main()->lobby->sb->label(), app::L::s("lsendreport"));
                  // Measured again, since the Russian words take up different widths.
                  after = probe(f.client);
                  shotRussian = f.saveScreenshot(russian);
                  tap(*s->backButton());
                }},
               {"the lobby again", [](app::VompMobile& c) { return lobbyShown(c); },
                [](app::ClientFrame& f) {
                  tap(*f.client.main()->lobby->buttonHolder->settings->button());
                }},
               {"the settings screen again",
                [](app::VompMobile& c) { return settings(c) != nullptr; },
                [&](app::ClientFrame& f) {
                  auto s = settings(f.client);
                  EXPECT_TRUE(s->soundToogle()->isSelected());
                  EXPECT_EQ(s->langSelector()->selectedIndex(), 1);
                  EXPECT_EQ(s->header()->title(), "Настройки");
                  reopened = true;
                  f.runtime.quit();
                }},
           }),
      60 * 30);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { steps(f); }), 0);
  EXPECT_TRUE(steps.finished()) << steps.waitingFor();
  ASSERT_TRUE(shotEnglish);
  ASSERT_TRUE(shotRussian);
  EXPECT_TRUE(reopened);

  // The next start finds both choices.
  auto stored = ClientWindow::storage();
  // The language is kept for the whole client, the sound under the account's network.
  EXPECT_EQ(core::toText(stored->data("settings").get("lang")), "ru");
  EXPECT_EQ(core::toText(stored->data("vomp_" + network).get("playActionSound")), "on");

  Picture a(english), b(russian);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  // The measured rectangles are applied to the pictures unscaled, so the size must be the
  // landscape stage's own.
  EXPECT_EQ(a.width(), 800);
  EXPECT_EQ(a.height(), 480);
  expectHeader(a, before.header);
  expectHeader(b, after.header);
  expectText(a, "the sound label", before.soundLabel);
  expectText(b, "the sound label in Russian", after.soundLabel);
  // The title and the label were drawn anew in the other language.
  EXPECT_GT(a.countChanged(b, before.header.title), 20);
  EXPECT_GT(a.countChanged(b, before.soundLabel), 20);
  // The switch shows its track: off first, on after the tap.
  EXPECT_GT(a.countNear(before.sound, before.trackOff, 30), share(before.sound, 0.15));
  EXPECT_GT(b.countNear(after.sound, after.trackOn, 30), share(after.sound, 0.15));
  // The colour tolerance alone could let one shade pass for both tracks; the off colour must also
  // outnumber the on colour.
  EXPECT_LT(a.countNear(before.sound, before.trackOn, 30),
            a.countNear(before.sound, before.trackOff, 30));
}

}  // namespace
