#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/game/events/GamerEvent.h"
#include "app/game/models/vo/GamerAction.h"
#include "app/game/views/components/GameAlert.h"
#include "app/game/views/components/Gamer.h"
#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "core/Json.h"
#include "display/AssetManager.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "display/TextMeasure.h"
#include "display/TextureAtlas.h"
#include "platform/ManualScheduler.h"
#include "ui/Root.h"
#include "ui/UiContext.h"

namespace vomp::app::testing {

// One move the overlay raised, with what the player controls would send for it.
struct Move {
  std::string action;
  std::optional<std::string> additional;
  std::vector<int> selection;
  std::string sent;  // the move record as JSON
};

// A landscape stage with the overlay on a Root, on the manual clock, with card pictures of the
// atlas' size, "tN" as the text of "lactiontext" + N and "$" as the currency symbol.
struct HandHarness {
  platform::ManualScheduler scheduler;
  display::Juggler juggler{scheduler};
  display::AssetManager assets{scheduler, "/nonexistent"};
  display::StagePtr stage;
  ui::RootPtr root;
  GamerPtr gamer;
  std::vector<Move> moves;

  explicit HandHarness(double width = 800, double height = 480) {
    Constants::resetForTests();
    CurrencyFormatterEx::currencySymbol = "$";
    Constants::CURRENT_GAME = "vomp";
    addPictures();
    Assets::assetsManager() = &assets;
    stage = display::Stage::create(width, height);
    ui::UiContext c;
    c.scheduler = &scheduler;
    c.juggler = &juggler;
    c.measure = std::make_shared<display::ApproximateTextMeasure>();
    root = ui::Root::create(c);
    root->attachTo(stage);
    gamer = Gamer::create(scheduler);
    for (int n = 1; n <= 37; ++n)
      gamer->actionText[static_cast<std::size_t>(n)] = "t" + std::to_string(n);
    gamer->addEventListener(GamerEvent::GAMER_EVENT, [this](display::Event& e) {
      auto* ge = dynamic_cast<GamerEvent*>(&e);
      if (!ge) return;
      Move m{ge->action(), ge->additional(), gamer->selectedCardsIndexes, {}};
      m.sent = core::toJson(GamerAction::build(m.action, m.additional, m.selection));
      moves.push_back(m);
    });
    root->addChild(gamer);
    layout();
  }
  ~HandHarness() {
    root->removeChildren();
    Assets::assetsManager() = nullptr;
    Constants::resetForTests();
  }

  // Every card of the atlas is 48 x 64; "clubs_7" is 40 x 80 here to tell a picture's
  // proportion from the default one.
  void addPictures() {
    std::string xml = "<TextureAtlas imagePath=\"a.png\">";
    int x = 0;
    for (const char* suit : {"diamonds", "spades", "clubs", "hearts"})
      for (int rank = 6; rank <= 14; ++rank) {
        const bool odd = std::string(suit) == "clubs" && rank == 7;
        xml += "<SubTexture name=\"" + std::string(suit) + "_" + std::to_string(rank) + "\" x=\"" +
               std::to_string(x) + "\" y=\"0\" width=\"" + (odd ? "40" : "48") + "\" height=\"" +
               (odd ? "80" : "64") + "\"/>";
        x += 48;
      }
    xml += "<SubTexture name=\"alert_back\" x=\"0\" y=\"80\" width=\"40\" height=\"40\"/>";
    xml += "</TextureAtlas>";
    auto source = display::TextureSource::file("a.png", x, 120);
    auto atlas = display::TextureAtlas::parse(xml, source, 1);
    if (atlas) assets.addAtlas(std::make_shared<display::TextureAtlas>(*atlas));
  }

  void layout() { root->validateNow(); }
  void advance(std::int64_t ms) {
    scheduler.advance(ms);
    layout();
  }

  static core::Value card(int rank, const char* suit) { return core::Value::list({rank, suit}); }
  // A hand of `n` hearts from 6 up.
  static core::Value hand(int n) {
    core::Value cards = core::Value::list();
    for (int i = 0; i < n; ++i) cards.push(card(6 + i % 9, i < 9 ? "hearts" : "spades"));
    return cards;
  }

  GameAlert* prompt() const {
    auto& a = gamer->alertInstance;
    return a && a->parent() == gamer.get() ? a.get() : nullptr;
  }
  // Number of answer panels on the overlay.
  int panels() const {
    int n = 0;
    for (const auto& c : gamer->children())
      if (dynamic_cast<GameAlert*>(c.get())) ++n;
    return n;
  }

  display::Point centre(const display::DisplayObject& o) const {
    const display::Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  void tapAt(display::Point p, int id = 1) {
    stage->touchBegan(id, p.x, p.y);
    stage->touchEnded(id, p.x, p.y);
    layout();
  }
  void tapCard(std::size_t i) {
    layout();
    tapAt(centre(*gamer->cardsImages.at(i)));
  }
  // Presses button `i` of the open prompt by a tap on its place.
  void press(std::size_t i) {
    layout();
    GameAlert* p = prompt();
    ASSERT_NE(p, nullptr);
    ASSERT_LT(i, p->buttons().size());
    tapAt(centre(*p->buttons()[i]));
  }
  std::vector<double> cardYs() const {
    std::vector<double> out;
    for (const auto& c : gamer->cardsImages) out.push_back(c->y());
    return out;
  }
  std::string lastSent() const { return moves.empty() ? std::string() : moves.back().sent; }
};

}  // namespace vomp::app::testing
