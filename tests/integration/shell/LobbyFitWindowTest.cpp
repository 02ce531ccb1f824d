// The lobby in an SDL window under an X server of its own, in English and in Russian, at the
// phone's landscape and portrait sizes and at the tablet sizes: every caption of the top bar, the
// filter column and the table picture shows whole inside its box, the filter column's controls
// stand inside the column, and the list view ("Grid") replaces the pictures, keeps its rows
// inside its area and scrolls its last row fully into view by the mouse wheel. Each check reads a
// screenshot at the places the display tree gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/VompMobile.h"
#include "app/game/views/components/FreeCloud.h"
#include "app/game/views/components/TablesListItemRenderer.h"
#include "app/game/views/components/gamerInfoBlock.h"
#include "app/screens/Main.h"
#include "integration/http_amf/FakeServer.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/Pixels.h"
#include "support/ScreenProbes.h"
#include "support/TextFit.h"

namespace {

using namespace vomp;
using namespace vomp::testing;

std::shared_ptr<app::TableViewItem> shownPicture(app::VompMobile& c) {
  app::TablesTable* t = tables(c);
  if (!t || t->tables->itemCount() == 0) return nullptr;
  auto item = std::dynamic_pointer_cast<app::TableViewItem>(
      t->tables->rendererFor(t->tables->horizontalPageIndex()));
  return item && item->visible() && core::defined(item->table_id) ? item : nullptr;
}

display::Rect stageArea(app::ClientFrame& f) {
  return {0, 0, static_cast<double>(f.stage.stageWidth()),
          static_cast<double>(f.stage.stageHeight())};
}

// The top bar, the filter column and the shown table picture.
void checkLobby(app::ClientFrame& f, const Picture& shot, const std::string& at) {
  app::VompMobile& c = f.client;
  const PixelScale scale = windowScale(f);
  auto& bar = *c.main()->lobby->buttonHolder;
  std::vector<app::ButtonWithLabelPtr> captions = {
      bar.gamepicker->buttonWithLabel(), bar.share, bar.shop, bar.rules, bar.settings, bar.exit};
  for (const auto& b : captions) {
    if (!b->visible()) continue;
    expectWholeText(shot, at + " top bar \"" + b->label() + "\"", *b->captionLabel()->textField(),
                    scale);
  }
  expectWholeText(shot, at + " own name", *bar.avatar_holder->nameLabel()->textField(), scale);

  auto& selects = *tables(c)->selects;
  const display::Rect column = selects.getBounds(nullptr);
  expectInside(at + " filter column", selects, stageArea(f));
  for (const auto& control : selects.captionControls()) {
    expectInside(at + " filter control", *control, column);
    if (auto button = std::dynamic_pointer_cast<ui::Button>(control)) {
      expectWholeText(shot, at + " filter \"" + button->label() + "\"", *button->labelField(),
                      scale);
    } else if (auto label = std::dynamic_pointer_cast<ui::Label>(control)) {
      expectWholeText(shot, at + " filter \"" + label->text() + "\"", *label->textField(), scale);
    }
  }

  auto item = shownPicture(c);
  ASSERT_TRUE(item) << at;
  int seats = 0, free = 0;
  for (const auto& mark : item->currentAvatars) {
    if (auto seat = std::dynamic_pointer_cast<app::gamerInfoBlock>(mark)) {
      ++seats;
      expectWholeText(shot, at + " seat name \"" + seat->nameLabel()->text() + "\"",
                      *seat->nameLabel()->textField(), scale);
      expectWholeText(shot, at + " seat balance \"" + seat->balanceLabel()->text() + "\"",
                      *seat->balanceLabel()->textField(), scale);
    } else if (auto cloud = std::dynamic_pointer_cast<app::FreeCloud>(mark)) {
      ++free;
      expectInside(at + " free-seat caption", *cloud->mlabel, cloud->getBounds(nullptr));
      expectWholeText(shot, at + " free-seat caption", *cloud->mlabel->textField(), scale);
    }
  }
  EXPECT_GT(seats, 0) << at;
  EXPECT_GT(free, 0) << at;
}

// What the list view shows: a row's play button, for comparing the first and last rows.
struct RowButton {
  display::Rect area;
  bool ok = false;
};

RowButton rowButton(app::VompMobile& c, std::size_t index) {
  auto row = std::dynamic_pointer_cast<app::TablesListItemRenderer>(
      tables(c)->tables2->rendererFor(index));
  if (!row || !row->visible() || !row->button->visible()) return {};
  const display::Rect b = row->button->getBounds(nullptr);
  // The skin left of the caption, across the middle of the button.
  return {{b.x + b.width * 0.04, b.y + b.height * 0.35, b.width * 0.1, b.height * 0.3}, true};
}

void run(const std::string& lang) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  test::FakeServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("lobby-fit-" + lang, server.url(""), lang), "");
  // The client starts in Vomp, as a new process does, whatever game an earlier run ended in.
  app::Constants::CURRENT_GAME = "vomp";

  display::Rect tableArea, barArea, listArea, rightArrow;
  RowButton firstRow;
  std::string lobbyShot, gridTop;
  int checked = 0;
  std::vector<ClientStep> steps = pellixLogInSteps();
  for (const WindowSize size : kFitSizes) {
    const std::string at = lang + " " + size.name();
    auto file = [at](const std::string& what) {
      std::string name = "lobby-fit-" + at + "-" + what + ".png";
      std::replace(name.begin(), name.end(), ' ', '-');
      return ClientWindow::picture(name);
    };
    auto settled = std::make_shared<int>(0);
    steps.push_back(
        {"resizing to " + at, [](app::VompMobile&) { return true; },
         [size](app::ClientFrame& f) { SDL_SetWindowSize(f.runtime.window(), size.w, size.h); }});
    steps.push_back({"the lobby at " + at,
                     [size, settled](app::VompMobile& c) {
                       const bool sized = c.main()->stage()->stageWidth() == size.w &&
                                          c.main()->stage()->stageHeight() == size.h &&
                                          lobbyShown(c) && shownPicture(c);
                       *settled = sized ? *settled + 1 : 0;
                       return *settled > 20;
                     },
                     [&, at, file](app::ClientFrame& f) {
                       lobbyShot = file("lobby");
                       ASSERT_TRUE(f.saveScreenshot(lobbyShot));
                       Picture p(lobbyShot);
                       ASSERT_TRUE(p);
                       checkLobby(f, p, at);
                       ++checked;
                       // The table picture of the page, in the design space of its drawing.
                       const auto& area = *shownPicture(f.client)->gameArea;
                       const display::Point a = area.localToGlobal({57, 40}),
                                            b = area.localToGlobal({263, 190});
                       tableArea = {a.x * windowScale(f).x, a.y * windowScale(f).y,
                                    (b.x - a.x) * windowScale(f).x, (b.y - a.y) * windowScale(f).y};
                       rightArrow = tables(f.client)->rightButton->getBounds(nullptr);
                       barArea = f.client.main()->lobby->buttonHolder->getBounds(nullptr);
                       tap(*tables(f.client)->selects->radio2, windowScale(f));
                     }});
    steps.push_back({"the list view at " + at,
                     [settled](app::VompMobile& c) {
                       const bool shown = tables(c)->panelShown() && rowButton(c, 0).ok;
                       *settled = shown ? *settled + 1 : 0;
                       return *settled > 10;
                     },
                     [&, at, file](app::ClientFrame& f) {
                       gridTop = file("grid");
                       ASSERT_TRUE(f.saveScreenshot(gridTop));
                       Picture p(gridTop);
                       ASSERT_TRUE(p);
                       const PixelScale scale = windowScale(f);
                       // The rows replace the picture: where its table was drawn, between the rows,
                       // the picture is gone.
                       Picture lobby(lobbyShot);
                       EXPECT_GT(p.countChanged(lobby, tableArea), share(tableArea, 0.5))
                           << at << " the picture still shows";
                       EXPECT_LT(p.share(rightArrow, buttonBlue, scale, 0.2), 0.2)
                           << at << " the page button still shows";
                       listArea = tables(f.client)->tables2->getBounds(nullptr);
                       firstRow = rowButton(f.client, 0);
                       // The wheel over the rows, as far down as it goes.
                       const display::Point mid{listArea.x + listArea.width / 2,
                                                listArea.y + listArea.height / 2};
                       SDL_WarpMouseInWindow(f.runtime.window(), static_cast<int>(mid.x * scale.x),
                                             static_cast<int>(mid.y * scale.y));
                     }});
    steps.push_back({"the wheel at " + at, [](app::VompMobile&) { return true; },
                     [](app::ClientFrame&) {
                       for (int i = 0; i < 60; ++i) {
                         SDL_Event e{};
                         e.type = SDL_MOUSEWHEEL;
                         e.wheel.y = -1;
                         e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
                         SDL_PushEvent(&e);
                       }
                     }});
    steps.push_back({"the end of the list at " + at,
                     [settled](app::VompMobile& c) {
                       auto& list = *tables(c)->tables2;
                       const bool still =
                           !list.scroller().isScrolling() && rowButton(c, list.itemCount() - 1).ok;
                       *settled = still ? *settled + 1 : 0;
                       return *settled > 30;
                     },
                     [&, at, file](app::ClientFrame& f) {
                       const std::string shot = file("grid-end");
                       ASSERT_TRUE(f.saveScreenshot(shot));
                       Picture end(shot), top(gridTop);
                       ASSERT_TRUE(end && top);
                       const PixelScale scale = windowScale(f);
                       auto& list = *tables(f.client)->tables2;
                       // The rows scrolled under nothing: the top bar is drawn as before.
                       EXPECT_LT(end.countChanged(top, barArea), share(barArea, 0.01))
                           << at << " top bar";
                       // The last row stands whole in the list's area and in the window, and its
                       // button is drawn as the first row's was.
                       auto last = list.rendererFor(list.itemCount() - 1);
                       ASSERT_TRUE(last);
                       expectInside(at + " the last row", *last, listArea);
                       expectInside(at + " the last row", *last, stageArea(f));
                       const RowButton lastRow = rowButton(f.client, list.itemCount() - 1);
                       int same = 0, all = 0;
                       for (double fy = 0; fy <= 1; fy += 0.25) {
                         for (double fx = 0; fx <= 1; fx += 0.25) {
                           const display::Point a{firstRow.area.x + firstRow.area.width * fx,
                                                  firstRow.area.y + firstRow.area.height * fy};
                           const display::Point b{lastRow.area.x + lastRow.area.width * fx,
                                                  lastRow.area.y + lastRow.area.height * fy};
                           same += near(top.sample(a, scale), end.sample(b, scale), 40);
                           ++all;
                         }
                       }
                       EXPECT_GT(same, all * 7 / 10)
                           << at << " the last row's button: " << same << " of " << all;
                       tap(*tables(f.client)->selects->radio1, scale);
                     }});
    steps.push_back({"the pictures again at " + at,
                     [](app::VompMobile& c) { return !tables(c)->panelShown(); },
                     [](app::ClientFrame&) {}});
  }
  steps.push_back({"the end", [](app::VompMobile&) { return true; },
                   [](app::ClientFrame& f) { f.runtime.quit(); }});
  ClientSteps steps_(std::move(steps), 60 * 90);
  EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { steps_(f); }), 0);
  EXPECT_TRUE(steps_.finished()) << steps_.waitingFor();
  EXPECT_EQ(checked, static_cast<int>(std::size(kFitSizes)));
}

TEST(LobbyFitWindow, EveryTextWholeAndTheListViewInItsAreaInEnglish) {
  run("en");
}

TEST(LobbyFitWindow, EveryTextWholeAndTheListViewInItsAreaInRussian) {
  run("ru");
}

}  // namespace
