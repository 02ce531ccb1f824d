// The client's own table controls at the fake server's bot tables: the player's panel and the
// table area with their mediators, on the real loop and a real channel, answer every prompt by
// taps on the display tree (first the cards a question asks for, then the prompt's first enabled
// button), until a whole hand has been played and the next one has begun. The server's log must
// show every move it received as legal, each once, in the order the controls sent them.
#include <gtest/gtest.h>

#include "app/game/views/GameOptionsMediator.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/TableMediator.h"
#include "app/game/views/components/GameAlert.h"
#include "app/game/views/components/GameTable.h"
#include "app/game/views/components/Gamer.h"
#include "app/game/views/components/gameOptions.h"
#include "app/utils/Assets.h"
#include "display/AssetManager.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "display/TextMeasure.h"
#include "display/TextureAtlas.h"
#include "integration/tablesession/TableHarness.h"
#include "ui/Root.h"
#include "ui/UiContext.h"

namespace {

using namespace vomp;
using app::GamerCommand;
using core::Value;

class PlayThroughControls : public test::TableHarness {
 protected:
  void mount(Game game) {
    app::Constants::CURRENT_GAME = game == Game::Kesta ? "kesta" : "vomp";
    player->stopped = true;  // the controls answer, not the session-level player
    addPictures();
    app::Assets::assetsManager() = &assets;
    stage = display::Stage::create(800, 480);
    ui::UiContext c;
    c.scheduler = &scheduler;
    c.juggler = &juggler;
    c.measure = std::make_shared<display::ApproximateTextMeasure>();
    root = ui::Root::create(c);
    root->attachTo(stage);
    app::TableEnv env;
    env.juggler = &juggler;
    table = app::GameTable::create(env);
    gamer = app::Gamer::create(scheduler);
    root->addChild(table);
    root->addChild(gamer);
    gamer->followTable(*table);
    auto gm = std::make_shared<app::GamerMediator>(facade, gamer);
    auto send = gm->calls.sendGamerAction;
    gm->calls.sendGamerAction = [this, send](const Value& move) {
      Value shown = Value::object({{"action", move.get("action")}});
      if (core::defined(move.get("selected")) && !move.get("selected").isNull())
        shown.set("selected", move.get("selected"));
      sent.push_back(core::toJson(shown));
      send(move);
    };
    facade.registerMediator(gm);
    facade.registerMediator(std::make_shared<app::TableMediator>(facade, table));
    facade.registerMediator(
        std::make_shared<app::GameOptionsMediator>(facade, app::gameOptions::create()));
    facade.sendNotification(app::ServiceProxy::UPDATE_LANG);
    tick();
  }
  void TearDown() override {
    tapper_.cancel();
    test::TableHarness::TearDown();
    facade.removeMediator(app::GameOptionsMediator::NAME);
    facade.removeMediator(app::TableMediator::NAME);
    facade.removeMediator(app::GamerMediator::NAME);
    if (root) root->removeChildren();
    app::Assets::assetsManager() = nullptr;
  }

  // Every card picture is 48 x 64, so the hand can be tapped.
  void addPictures() {
    std::string xml = "<TextureAtlas imagePath=\"a.png\">";
    int x = 0;
    for (const char* suit : {"diamonds", "spades", "clubs", "hearts"})
      for (int rank = 6; rank <= 14; ++rank) {
        xml += "<SubTexture name=\"" + std::string(suit) + "_" + std::to_string(rank) + "\" x=\"" +
               std::to_string(x) + "\" y=\"0\" width=\"48\" height=\"64\"/>";
        x += 48;
      }
    xml += "</TextureAtlas>";
    auto atlas = display::TextureAtlas::parse(xml, display::TextureSource::file("a.png", x, 64), 1);
    if (atlas) assets.addAtlas(std::make_shared<display::TextureAtlas>(*atlas));
  }

  void tapAt(const display::DisplayObject& o) {
    const display::Rect b = o.getBounds(nullptr);
    stage->touchBegan(1, b.x + b.width / 2, b.y + b.height / 2);
    stage->touchEnded(1, b.x + b.width / 2, b.y + b.height / 2);
    root->validateNow();
  }

  // One look at the panel as a player would: answer an open prompt, or pick a card.
  void tick() {
    tapper_ = scheduler.delayedCall(0.15, [this] {
      root->validateNow();
      answer();
      tick();
    });
  }
  // A player picks the cards a question asks for first (one to play, to discard or to swap for
  // the trump, two to discard after the six, one to change) and then presses the prompt's first
  // button: pressing a confirmation with nothing picked only asks again.
  void answer() {
    std::size_t wanted = 0;
    for (std::size_t i = 0; i < gamer->cardsImages.size(); ++i) {
      const auto mode = gamer->cardHandler(i);
      if (mode != app::Gamer::Select::None) wanted = mode == app::Gamer::Select::Two ? 2 : 1;
    }
    if (gamer->selectedCardsIndexes.size() < wanted) {
      for (std::size_t i = 0; i < gamer->cardsImages.size(); ++i) {
        if (gamer->cardHandler(i) == app::Gamer::Select::None) continue;
        if (std::find(gamer->selectedCardsIndexes.begin(), gamer->selectedCardsIndexes.end(),
                      static_cast<int>(i)) != gamer->selectedCardsIndexes.end())
          continue;
        ++taps;
        tapAt(*gamer->cardsImages[i]);
        return;
      }
    }
    auto& prompt = gamer->alertInstance;
    const bool open = prompt && prompt->parent() == gamer.get() && prompt->visible();
    if (!open) return;
    for (const auto& b : prompt->buttons()) {
      if (b->isEnabled() && b->visible()) {
        ++taps;
        tapAt(*b);
        return;
      }
    }
  }

  int count(const std::string& key) const { return facade.count(key); }

  void playAWholeHand() {
    sitDown();
    ASSERT_TRUE(run(
        [&] {
          return count("game_action:show_winers") >= 1 && count("game_action:new_game") >= 2 &&
                 !sent.empty();
        },
        120000))
        << "hands " << count("game_action:new_game") << " results "
        << count("game_action:show_winers") << " moves " << sent.size();
    tapper_.cancel();
    run([&] { return serverMoves().size() >= sent.size(); }, 5000);
    EXPECT_EQ(serverMoves(), sent);
    for (const auto& m : logOf("move")) {
      EXPECT_TRUE(core::truthy(m.get("legal"))) << core::toJson(m);
    }
    EXPECT_GT(taps, 0);
    EXPECT_GE(count(app::TableMediator::CARDS_ANIMATION_STOP), 1);
  }

  display::Juggler juggler{scheduler};
  display::AssetManager assets{scheduler, "/nonexistent"};
  display::StagePtr stage;
  ui::RootPtr root;
  app::GameTablePtr table;
  app::GamerPtr gamer;
  std::vector<std::string> sent;
  int taps = 0;
  platform::CallHandle tapper_;
};

TEST_F(PlayThroughControls, AWholeVompHandByTaps) {
  start("pace=fast", "7301");
  mount(Game::Vomp);
  playAWholeHand();
}

TEST_F(PlayThroughControls, AWholeKestaHandByTaps) {
  start("pace=fast", "7302", Game::Kesta);
  mount(Game::Kesta);
  playAWholeHand();
}

// With the AD offers on, a hand whose first question is the player's asks it by a private record
// that comes before the hand's own record, while the last hand's deal gate is still open; the
// deal end signals the same turn again. The player hears and sees the question once, after the
// deal, and answers it once.
TEST_F(PlayThroughControls, TheAdFirstAnswerBeforeTheHandsRecordIsAskedOnceAfterTheDeal) {
  start("pace=fast,ad", "7303");
  mount(Game::Vomp);
  sitDown();
  const auto& log = facade.log;
  const std::string privateKey = std::string(app::ApplicationFacade::GAMER_COMAND) + ":private";
  const std::string publicKey = std::string(app::ApplicationFacade::GAMER_COMAND) + ":public";
  const std::string soundKey =
      std::string(app::ApplicationFacade::PLAY_ACTION_SOUND) + ":youStepSound";
  // Where the early question's record was taken in, the end of its hand's deal, and the next
  // record after that.
  std::size_t early = 0, dealEnd = 0, next = 0;
  auto found = [&] {
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i].key() != privateKey ||
          core::toText(log[i].body.get("additional_step")) != "FIRST_ANSWER_AD")
        continue;
      std::size_t j = i + 1;
      while (j < log.size() && log[j].key() != publicKey) ++j;
      if (j == log.size() || !core::truthy(log[j].body.get("new_game"))) continue;
      std::size_t k = j;
      while (k < log.size() && log[k].key() != app::TableMediator::CARDS_ANIMATION_STOP) ++k;
      std::size_t m = k + 1;
      while (m < log.size() && log[m].name != app::ApplicationFacade::GAMER_COMAND) ++m;
      if (m >= log.size()) return false;
      // The record's own signals are delivered before the record is handed on.
      early = i;
      while (early > 0 && log[early - 1].name != app::ApplicationFacade::GAMER_COMAND) --early;
      dealEnd = k;
      next = m;
      return true;
    }
    return false;
  };
  ASSERT_TRUE(run(found, 120000)) << "no hand began with the player's AD question";
  int before = 0, after = 0;
  for (std::size_t i = early; i < dealEnd; ++i) before += log[i].key() == soundKey;
  for (std::size_t i = dealEnd; i < next; ++i) after += log[i].key() == soundKey;
  EXPECT_EQ(before, 0) << "asked over the last hand's results";
  EXPECT_EQ(after, 1);
  tapper_.cancel();
  run([&] { return serverMoves().size() >= sent.size(); }, 5000);
  EXPECT_EQ(serverMoves(), sent);
  EXPECT_NE(std::find(sent.begin(), sent.end(), R"({"action":"vomp_ad"})"), sent.end());
  for (const auto& m : logOf("move")) {
    EXPECT_TRUE(core::truthy(m.get("legal"))) << core::toJson(m);
  }
}

}  // namespace
