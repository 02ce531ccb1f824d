#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/game/models/LangProxy.h"
#include "app/game/views/components/gamerInfoBlock.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "display/Quad.h"
#include "mvc/Facade.h"
#include "support/ShippedLang.h"
#include "unit/app/lang/LangTestFiles.h"
#include "unit/app/tableviews/TableHarness.h"

namespace vomp::app {
namespace {

using testing::TableHarness;

class SeatBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language proxy has to be installed before getInstance is asked to load a file into it.
    // The three texts given here are the ones the result-note tests expect, such as "Tricks 2" and
    // "Lost".
    LangProxy::install(facade, test::memorySources({}));
    LangProxy::getInstance(test::gameFile("en", " RUB",
                                          "<lwintext1>Tricks</lwintext1><lwintext2>Lost</lwintext2>"
                                          "<lfullwin>Takes all</lfullwin>"));
    // The currency settings are static and outlive a test. With the symbol in front, 7 reads "$7";
    // TearDown clears the symbol again.
    CurrencyFormatterEx::currencySymbol = "$";
    CurrencyFormatterEx::currencySymbolAppend = false;
    b = gamerInfoBlock::create(h.env);
    // The root stretches its direct children; a seat keeps its own size inside a holder.
    auto holder = display::Sprite::create();
    h.root->addChild(holder);
    holder->addChild(b);
    h.layout();
  }
  void TearDown() override { CurrencyFormatterEx::currencySymbol.clear(); }
  mvc::Facade facade;
  TableHarness h;
  gamerInfoBlockPtr b;
};

TEST_F(SeatBlock, PiecesSitWhereTheLayoutSays) {
  EXPECT_EQ(b->nameLabel()->width(), 52);
  EXPECT_EQ(b->avatar()->width(), 54);
  EXPECT_EQ(b->avatar()->height(), 36);
  EXPECT_EQ(h.texName(*b->avatar()->image()), "guest");
  EXPECT_DOUBLE_EQ(b->avatar()->y(), b->nameLabel()->height() + 1);
  EXPECT_DOUBLE_EQ(b->balanceLabel()->y(), b->avatar()->y() + 36 + 1);
  // The timer picture reaches one unit past the 54 by 72 seat on each side: it starts at -1 and
  // measures 54 + 2 = 56 by 72 + 2 = 74.
  EXPECT_EQ(b->aTimer()->picture()->x(), -1);
  EXPECT_EQ(b->aTimer()->picture()->width(), 56);
  EXPECT_EQ(b->aTimer()->picture()->height(), 74);
  EXPECT_FALSE(b->aTimer()->visible());
  EXPECT_EQ(b->sayCloud()->x(), -3);
  EXPECT_GE(b->sayCloud()->width(), 60);
  EXPECT_EQ(b->winNote()->x(), -2);
  EXPECT_GE(b->winNote()->width(), 58);
  EXPECT_FALSE(b->sayCloud()->visible());
  EXPECT_FALSE(b->winNote()->visible());
  EXPECT_FALSE(b->winsLabel()->visible());
  b->winsLabel()->setVisible(true);
  b->setWinsCount(3);
  // A new count changes the label's width, so the layout must run before the right edge is read.
  // The label grows to the left and keeps that edge at 0.
  h.layout();
  EXPECT_EQ(b->winsCount(), 3);
  EXPECT_DOUBLE_EQ(b->winsLabel()->x() + b->winsLabel()->width(), 0) << "right edge at x = 0";
  b->setLevel(7);
  EXPECT_TRUE(b->levelCircle()->visible());
  EXPECT_EQ(b->levelCircle()->x(), -14);
  EXPECT_EQ(b->levelCircle()->y(), 54);
  EXPECT_EQ(b->levelLabel()->text(), "7");
}

// Zero is a real balance and is shown, while -1 leaves the label empty. Fractions are cut, not
// rounded (7.9 gives "$7"), thousands are split by a space, and 25000 already uses the short K
// form.
TEST_F(SeatBlock, BalanceTexts) {
  struct Case {
    double amount;
    const char* text;
  } cases[] = {{0, "$0"}, {-1, ""}, {7.9, "$7"}, {1234, "$1 234"}, {25000, "$25.0K"}};
  for (const auto& c : cases) {
    b->setBalance(c.amount);
    EXPECT_EQ(b->balanceLabel()->text(), c.text) << c.amount;
  }
}

TEST_F(SeatBlock, SpeechAndChatKeepTheirFullTimeAndChatIsCutOnCodePoints) {
  b->sayChat("chat");
  h.advance(1000);
  b->say("speech");
  // The chat line was shown 1000 ms before the speech. At 2999 ms after the speech the cloud is
  // still opaque, and it is gone about 3.5 s after the speech, which is some 4.5 s after the chat.
  // The speech's own timing has therefore replaced the chat's 5 s.
  h.advance(2999);
  EXPECT_TRUE(b->sayCloud()->visible());
  EXPECT_EQ(b->sayCloud()->alpha(), 1);
  // The fade starts on the frame after its delay: allow that frame.
  h.advance(1 + 500 + 17);
  EXPECT_FALSE(b->sayCloud()->visible()) << "faded 3.5 s after the speech";

  b->say("speech");
  h.advance(1000);
  b->sayChat("chat");
  // The reverse order: the speech's fade would have begun 3000 ms after it, which is 2000 ms after
  // the chat line. Full alpha at 4999 ms proves that the new line cancelled the older fade.
  h.advance(4999);
  EXPECT_EQ(b->sayCloud()->alpha(), 1) << "the chat line shows its full 5 s";
  h.advance(501 + 17);
  EXPECT_FALSE(b->sayCloud()->visible());

  // Each of these letters takes two bytes in UTF-8, so 45 letters are 90 bytes. A limit counted in
  // bytes would shorten this text or split a letter; counted in code points, 45 pass whole and the
  // 46th is replaced by "...".
  const std::string cyr45 = [] {
    std::string s;
    for (int i = 0; i < 45; ++i) s += "ж";
    return s;
  }();
  b->sayChat(cyr45);
  EXPECT_EQ(b->sayCloud()->text(), cyr45);
  b->sayChat(cyr45 + "ы");
  EXPECT_EQ(b->sayCloud()->text(), cyr45 + "...");
  // The last child is drawn on top, so the cloud covers the seat's other pieces.
  EXPECT_EQ(b->getChildIndex(b->sayCloud().get()), static_cast<int>(b->numChildren()) - 1);
}

TEST_F(SeatBlock, StatusIconWaitsOnlyForAVisibleCloud) {
  b->setStatusImage("stat_vomp");
  ASSERT_TRUE(b->statusIcon());
  EXPECT_EQ(b->statusIcon()->alpha(), 1) << "no cloud was ever shown";
  EXPECT_EQ(b->statusIcon()->x(), 44);
  EXPECT_EQ(b->statusIcon()->width(), 23);

  b->say("vomp!");
  b->setStatusImage("stat_vomp");
  EXPECT_EQ(b->statusIcon()->alpha(), 0);
  // The icon stays transparent for the cloud's whole life, 3000 ms of speech plus 500 ms of fade,
  // and appears at 3500 ms exactly.
  h.advance(3499);
  EXPECT_EQ(b->statusIcon()->alpha(), 0);
  h.advance(1);
  EXPECT_EQ(b->statusIcon()->alpha(), 1);

  b->setStatusImage("stat_fold");
  EXPECT_EQ(b->statusIcon()->alpha(), 1) << "set after the fade";
  b->say("again");
  b->setStatusImage("stat_fold", true);
  EXPECT_EQ(b->statusIcon()->alpha(), 1) << "keep-visible";
  b->setStatusImage("../../etc/passwd");
  EXPECT_FALSE(b->statusIcon()) << "only atlas names";
  b->setStatusImage("");
  EXPECT_FALSE(b->statusIcon());
}

// The status icon stands over the name's line at the top right corner: the name keeps clear of
// it, centred and whole, and takes the whole line again once the icon goes.
TEST_F(SeatBlock, TheNameKeepsClearOfTheStatusIcon) {
  b->setUname("Player 6001 with a long name");
  b->setStatusImage("stat_fold");
  h.layout();
  ASSERT_TRUE(b->statusIcon());
  const auto& name = *b->nameLabel();
  const auto& field = *name.textField();
  ASSERT_FALSE(field.lines().empty());
  // A long name may wrap, so each line is measured by itself. A line's x is relative to the text
  // field, hence the label's own x is added before comparing with the icon's left edge and the
  // seat's left edge at 0.
  for (const auto& line : field.lines()) {
    EXPECT_LE(name.x() + line.x + line.width, b->statusIcon()->x()) << line.text;
    EXPECT_GE(name.x() + line.x, 0) << line.text;
  }
  b->setStatusImage("");
  h.layout();
  EXPECT_EQ(b->nameLabel()->width(), 52);
}

// f1 holds the trick count, taken from winscount or from score, f2 the gain, f3 the word for a
// loss and f4 its amount. A vomp entry with a count but no plus still shows "+$0", and without a
// minus both loss lines stay empty. The empty kesta entry leaves four empty lines but the note is
// visible all the same.
TEST_F(SeatBlock, ResultNoteLines) {
  struct Case {
    const char* game;
    core::Value entry;
    const char* f1;
    const char* f2;
    const char* f3;
    const char* f4;
  };
  const Case cases[] = {
      {"vomp", core::Value::object({{"winscount", 2}}), "Tricks 2", "+$0", "", ""},
      {"vomp", core::Value::object({{"winscount", 1}, {"plus", 300}, {"minus", 50}}), "Tricks 1",
       "+$300", "Lost", "$50"},
      {"vomp", core::Value::object({{"score", 12}, {"plus", 20000}}), "Tricks 12", "+$20.0K", "",
       ""},
      {"kesta", core::Value::object({{"minus", 100}}), "", "", "Lost", "$100"},
      {"kesta", core::Value::map(), "", "", "", ""},
  };
  for (const auto& c : cases) {
    Constants::CURRENT_GAME = c.game;
    // Every new result starts from empty lines, whatever the last one showed.
    b->showWinResult(core::Value::object({{"score", 5}, {"plus", 1}, {"minus", 1}}));
    b->showWinResult(c.entry);
    EXPECT_TRUE(b->winNote()->visible());
    EXPECT_EQ(b->winNote()->f1->text(), c.f1);
    EXPECT_EQ(b->winNote()->f2->text(), c.f2);
    EXPECT_EQ(b->winNote()->f3->text(), c.f3);
    EXPECT_EQ(b->winNote()->f4->text(), c.f4);
  }
  // The loop leaves CURRENT_GAME at kesta, so the full win is checked under that game. It hides
  // the wins counter, which is made visible first so that the check means something, and writes
  // the amount without a plus sign.
  b->winsLabel()->setVisible(true);
  b->showFullWinResult(core::Value::object({{"plus", 900}}));
  EXPECT_EQ(b->winNote()->f1->text(), "Takes all");
  EXPECT_EQ(b->winNote()->f2->text(), "$900");
  EXPECT_FALSE(b->winsLabel()->visible());
  h.layout();
  EXPECT_EQ(b->winNote()->f2->textFormat().color, winNoteClass::kWonColor);
  EXPECT_EQ(b->winNote()->f4->textFormat().color, winNoteClass::kLostColor);
}

// The whole-pot line is a text of the language files, not one language for every player.
TEST_F(SeatBlock, WholePotLineSpeaksThePlayersLanguage) {
  for (const auto& [lang, text] : {std::pair{"en", "Takes the pot"}, {"ru", "Забирает банк"}}) {
    // The language lasts for one pass of the loop: the object is destroyed at its end, before the
    // next language is set up.
    vomp::testing::ShippedLang shipped(lang);
    b->showFullWinResult(core::Value::object({{"plus", 900}}));
    EXPECT_EQ(b->winNote()->f1->text(), text) << lang;
    EXPECT_EQ(b->winNote()->f2->text(), "$900") << lang;
  }
}

TEST_F(SeatBlock, BlinkEndsWithTheNoteShownAfterTwoPointFourSeconds) {
  b->showWinResult(core::Value::object({{"winscount", 1}}));
  b->blink2();
  // Each cycle hides the note for 500 ms and shows it for 300 ms, with the speech cloud visible in
  // the opposite phase. Three cycles of 800 ms end at 2400 ms, and the note then stays. The times
  // are absolute, so the loop advances the clock only by the difference from the previous step.
  struct Step {
    int atMs;
    bool note;
  } steps[] = {{0, false},   {499, false},  {500, true},  {799, true}, {800, false},
               {1300, true}, {1600, false}, {2100, true}, {2400, true}};
  int now = 0;
  for (const auto& s : steps) {
    h.advance(s.atMs - now);
    now = s.atMs;
    EXPECT_EQ(b->winNote()->visible(), s.note) << s.atMs;
    EXPECT_EQ(b->sayCloud()->visible(), !s.note) << s.atMs;
  }
  EXPECT_FALSE(b->blinking());
  h.advance(3000);
  EXPECT_TRUE(b->winNote()->visible());
}

TEST_F(SeatBlock, RevealedCardsSitUnderTheNoteAndFadeAfterTwelveSeconds) {
  b->showWinResult(core::Value::object({{"winscount", 1}}));
  auto row = display::Sprite::create();
  // Two cards 24 wide, placed 25 apart, make a row of 25 + 24 = 49. Centred in the 54 wide seat,
  // it starts at (54 - 49) / 2 = 2.5.
  for (int i = 0; i < 2; ++i) {
    auto q = display::Quad::create(24, 32);
    q->setX(25 * i);
    row->addChild(q);
  }
  b->showCards(row);
  h.layout();
  EXPECT_DOUBLE_EQ(row->x(), (54 - 49) / 2.0);
  EXPECT_DOUBLE_EQ(row->y(), b->winNote()->y() + b->winNote()->height() + 1);
  h.advance(12000);
  EXPECT_TRUE(row->visible());
  h.advance(1000);
  EXPECT_FALSE(row->visible());
}

TEST_F(SeatBlock, AvatarsLoadOverHttpOnlyAndFallBackToGuest) {
  b->setPhoto("file:///etc/passwd");
  h.advance(20);
  EXPECT_TRUE(h.images->requests.empty());
  EXPECT_EQ(h.texName(*b->avatar()->image()), "guest");
  b->setPhoto("https://example.test/a.png");
  ASSERT_EQ(h.images->requests.size(), 1u);
  b->setPhoto("https://example.test/a.png");
  EXPECT_EQ(h.images->requests.size(), 1u) << "the same address is not loaded again";
  // Requests are answered by their index in the order they were made. The short advance after each
  // answer lets work queued on the scheduler run before the avatar is read.
  h.images->fail(0, "404");
  h.advance(20);
  EXPECT_EQ(h.texName(*b->avatar()->image()), "guest");
  b->setPhoto("http://example.test/b.png");
  ASSERT_EQ(h.images->requests.size(), 2u);
  auto pic = h.assets.getTexture("table");
  h.images->respond(1, pic);
  h.advance(20);
  EXPECT_EQ(b->avatar()->texture(), pic);
}

// The avatar's texture is dropped on release only while the app is active; in the background the
// block keeps it. In both cases the timer leaves its parent and stops. Twenty seconds is well past
// the cloud's 3.5 s, so an alpha still at 1 shows that the pending fade was cancelled.
TEST_F(SeatBlock, ReleaseCancelsWhatIsPendingAndFreesPicturesOnlyInTheForeground) {
  for (bool active : {false, true}) {
    auto blk = gamerInfoBlock::create(h.env);
    h.stage->addChild(blk);
    h.active = active;
    blk->say("hi");
    blk->setNext(true, 5);
    blk->showWinResult(core::Value::object({{"winscount", 1}}));
    blk->blink2();
    blk->release();
    EXPECT_FALSE(blk->aTimer()->parent());
    EXPECT_FALSE(blk->aTimer()->running());
    EXPECT_EQ(blk->avatar()->texture() != nullptr, !active) << active;
    h.advance(20000);
    EXPECT_EQ(blk->sayCloud()->alpha(), 1) << "no fade after the release";
  }
}

TEST_F(SeatBlock, HideAvatarKeepsNoteAndCounter) {
  b->setStatusImage("stat_vomp");
  b->winsLabel()->setVisible(true);
  b->showWinResult(core::Value::object({{"winscount", 1}}));
  b->setNext(true, 30);
  b->hideAvatar();
  EXPECT_FALSE(b->nameLabel()->visible());
  EXPECT_FALSE(b->balanceLabel()->visible());
  EXPECT_FALSE(b->avatar()->visible());
  EXPECT_FALSE(b->statusIcon());
  EXPECT_FALSE(b->aTimer()->visible());
  EXPECT_TRUE(b->winNote()->visible());
  EXPECT_TRUE(b->winsLabel()->visible());
}

// The timer's phases, on a block inside a container that stands for the table.
struct TimerRig {
  TableHarness h;
  display::SpritePtr table = display::Sprite::create();
  gamerInfoBlockPtr b = gamerInfoBlock::create(h.env);
  int exitEvents = 0, endOnBlock = 0;
  TimerRig() {
    table->addChild(b);
    h.stage->addChild(table);
    table->addEventListener(animatedTimer::TIMER_EXIT_END,
                            [this](display::Event&) { ++exitEvents; });
    b->addEventListener(animatedTimer::TIMER_END, [this](display::Event&) { ++endOnBlock; });
  }
};

TEST(TurnTimer, GreenThenRedThenTheExitEventReachesTheTable) {
  TimerRig r;
  auto& t = *r.b->aTimer();
  int endOnTimer = 0;
  t.addEventListener(animatedTimer::TIMER_END, [&](display::Event&) { ++endOnTimer; });
  r.b->setNext(true, 30);
  EXPECT_TRUE(t.visible());
  EXPECT_TRUE(t.running());
  EXPECT_DOUBLE_EQ(t.value(), 1);
  EXPECT_EQ(t.picture()->glow()->color, animatedTimer::kGreen);
  r.h.advance(15000);
  // Halfway through 30 s the value has gone half of the way from 1 to 100: 1 + 99 * 0.5 = 50.5.
  // When the green phase ends, the value starts again from 0 for the red phase, which lasts 10 s.
  EXPECT_NEAR(t.value(), 1 + 99 * 0.5, 0.01) << "linear sweep";
  r.h.advance(15000);
  EXPECT_EQ(endOnTimer, 1);
  EXPECT_EQ(r.endOnBlock, 0) << "the green end does not bubble";
  EXPECT_TRUE(t.inExitPhase());
  EXPECT_TRUE(t.visible());
  EXPECT_EQ(t.picture()->glow()->color, animatedTimer::kRed);
  EXPECT_NEAR(t.value(), 0, 0.01);
  r.h.advance(9999);
  EXPECT_EQ(r.exitEvents, 0);
  r.h.advance(1);
  EXPECT_EQ(r.exitEvents, 1);
  EXPECT_FALSE(t.visible());
  EXPECT_FALSE(t.running());
  r.h.advance(60000);
  EXPECT_EQ(r.exitEvents, 1);
}

TEST(TurnTimer, StoppingOrHidingTheAvatarRaisesNothing) {
  for (bool viaHide : {false, true}) {
    TimerRig r;
    r.b->setNext(true, 30);
    // The two passes stop the timer in different phases: 10 s lies within the 30 s green phase, 35
    // s is 5 s into the red one. The following 60 s would reveal any end event still pending.
    r.h.advance(viaHide ? 10000 : 35000);
    if (viaHide) {
      r.b->hideAvatar();
    } else {
      r.b->setNext(false);
    }
    EXPECT_FALSE(r.b->aTimer()->running());
    r.h.advance(60000);
    EXPECT_EQ(r.exitEvents, 0) << viaHide;
  }
}

TEST(TurnTimer, InTheBackgroundTheOldGlowStays) {
  TimerRig r;
  // One second of green brings the timer to its red phase. Restarting it would normally turn the
  // glow green; while the app is inactive the red one is kept.
  r.b->setNext(true, 1);
  r.h.advance(1000);
  r.h.active = false;
  r.b->setNext(true, 1);
  EXPECT_EQ(r.b->aTimer()->picture()->glow()->color, animatedTimer::kRed);
}

TEST(TurnTimer, FanVerticesFollowTheValue) {
  TableHarness h;
  auto t = animatedTimer::create(h.env);
  t->setSizes(54, 72);
  // The fan is cut from an octagon around the centre of the 56 by 74 picture. Dividing by cos(pi /
  // 8) puts the middle of each side 74 from the hub, beyond the picture's corners, so a full fan
  // covers it.
  const double cx = 28, cy = 37, r = 74 / std::cos(std::numbers::pi / 8);
  struct Case {
    double value;
    std::size_t points;     // hub included
    double lastAngleTurns;  // of the last point, from 12 o'clock, before mirroring
  } cases[] = {{0, 10, 1.0}, {25, 8, 0.75}, {60, 6, 0.4}, {87.5, 3, 0.125}, {100, 2, 0}};
  for (const auto& c : cases) {
    t->setValue(c.value);
    const auto& pts = t->fan()->points();
    ASSERT_EQ(pts.size(), c.points) << c.value;
    EXPECT_NEAR(pts[0].x, cx, 1e-9);
    EXPECT_NEAR(pts[0].y, cy, 1e-9);
    EXPECT_NEAR(pts[1].x, cx, 1e-9) << "first corner straight up";
    EXPECT_NEAR(pts[1].y, cy - r, 1e-9);
    const double a = -std::numbers::pi / 2 + c.lastAngleTurns * 2 * std::numbers::pi;
    EXPECT_NEAR(pts.back().x, cx + r * std::cos(a), 1e-6) << c.value;
    EXPECT_NEAR(pts.back().y, cy + r * std::sin(a), 1e-6) << c.value;
    EXPECT_EQ(t->fan()->scaleX(), -1) << "mirrored on screen";
  }
}

}  // namespace
}  // namespace vomp::app
