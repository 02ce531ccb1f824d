#pragma once

// The table's views on a manual clock under a Root, with an in-memory atlas that holds every
// texture name the table uses (at the generated atlas' logical sizes) and a recording notifier.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/Constants.h"
#include "app/game/views/components/TableEnv.h"
#include "app/utils/Assets.h"
#include "display/AssetManager.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "display/TextMeasure.h"
#include "display/TextureAtlas.h"
#include "platform/ManualScheduler.h"
#include "ui/Root.h"
#include "unit/display/support/FakeRemoteImageLoader.h"

namespace vomp::app::testing {

inline std::shared_ptr<const display::TextureAtlas> tableAtlas() {
  std::vector<std::tuple<std::string, int, int>> items{
      {"rubashka", 64, 48},      {"table", 340, 246},    {"textCloud", 38, 15},
      {"kolodainfobox", 40, 18}, {"ginfoblock", 54, 72}, {"blackcircle", 36, 36},
      {"backgreen", 56, 74},     {"guest", 64, 64},      {"button_lock_up", 64, 64},
      {"stat_vomp", 46, 46},     {"stat_fold", 46, 46},  {"heartsIcon", 15, 15},
      {"clubsIcon", 15, 15},     {"spadesIcon", 15, 15}, {"diamondsIcon", 15, 15}};
  for (const char* suit : {"diamonds", "spades", "clubs", "hearts"})
    for (int rank = 2; rank <= 14; ++rank)
      items.emplace_back(std::string(suit) + "_" + std::to_string(rank), 48, 64);
  for (const char* d : {"1000000", "100000", "10000", "1000", "500", "100", "50", "20", "1"})
    items.emplace_back(std::string("f") + d, 32, 32);
  std::string xml = "<TextureAtlas imagePath=\"table.png\">";
  // The regions all sit at 0, 0 since only names and sizes matter here; the image path leads
  // nowhere.
  for (const auto& [name, w, h] : items)
    xml += "<SubTexture name=\"" + name + "\" x=\"0\" y=\"0\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\"/>";
  xml += "</TextureAtlas>";
  auto atlas = display::TextureAtlas::parse(
      xml, display::TextureSource::file("/nonexistent/table.png", 1024, 1024), 1);
  return atlas ? std::make_shared<const display::TextureAtlas>(*atlas) : nullptr;
}

struct TableHarness {
  // The scheduler must stay the first member: the juggler, the asset manager and the image loader
  // are constructed from it, and it has to outlive them.
  platform::ManualScheduler scheduler;
  display::Juggler juggler{scheduler};
  display::AssetManager assets{scheduler, "/nonexistent"};
  std::shared_ptr<vomp::testing::FakeRemoteImageLoader> images =
      std::make_shared<vomp::testing::FakeRemoteImageLoader>(scheduler);
  struct Sent {
    std::string name;
    core::Value body;
    std::string type;
  };
  std::vector<Sent> sent;
  bool active = true;
  TableEnv env;
  display::StagePtr stage = display::Stage::create(800, 480);
  ui::RootPtr root;

  TableHarness() {
    Constants::resetForTests();
    assets.addAtlas(tableAtlas());
    assets.setRemoteImageLoader(images);
    Assets::assetsManager() = &assets;
    env.juggler = &juggler;
    env.notify = [this](const std::string& n, const core::Value& b, const std::string& t) {
      sent.push_back({n, b, t});
    };
    // Reads the flag at the time of each call, so a test can switch between foreground and
    // background midway. This lambda and notify capture this, so the harness must not be copied or
    // moved.
    env.appActive = [this] { return active; };
    ui::UiContext c;
    c.scheduler = &scheduler;
    c.juggler = &juggler;
    c.measure = std::make_shared<display::ApproximateTextMeasure>();
    root = ui::Root::create(c);
    root->attachTo(stage);
  }
  // Runs before the members are destroyed, so the global pointer never refers to a dead asset
  // manager.
  ~TableHarness() { Assets::assetsManager() = nullptr; }

  void advance(std::int64_t ms) { scheduler.advance(ms); }
  void layout() { root->validateNow(); }
  // Finds the name by texture identity, and returns an empty string when no atlas texture matches.
  std::string texName(const display::Image& img) const {
    for (const auto& n : assets.getTextureNames())
      if (assets.getTexture(n) == img.texture()) return n;
    return {};
  }
};

}  // namespace vomp::app::testing
