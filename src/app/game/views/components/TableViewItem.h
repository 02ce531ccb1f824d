#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "display/Image.h"
#include "display/Sprite.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ListItemRenderer.h"

namespace vomp::app {

// One page of the lobby's picture list: a small drawing of a table with its seats, the stake, the
// pot, the lock and a play button, in the 320 x 240 table design space fitted into the item.
class TableViewItem : public ui::ListItemRenderer {
 public:
  static constexpr const char* TABLE_SELECT = "table_select";

  // What a seated player's mark shows; the level only for players with details.
  struct Seat {
    std::string uid;
    double balance = -1;  // -1: no balance shown
    std::string name;
    std::string photo;  // "": the guest picture
    std::optional<int> level;
  };
  // How seat blocks are made and filled, so the table's own seat block serves here too.
  struct SeatBlocks {
    std::function<ui::ComponentPtr()> create;
    std::function<void(ui::Component& block, const Seat& seat)> show;
  };

  static std::shared_ptr<TableViewItem> create(SeatBlocks blocks);

  // (x, y) of seat `index` (from 1) in the layout that `seatCount` selects: 4, 5, or 6 for any
  // other count.
  static std::pair<double, double> seatPosition(int seatCount, int index);

  core::Value table_id;
  int _tcount = 4;
  // The seat marks by seat index: a seat block or a FreeCloud.
  std::vector<ui::ComponentPtr> currentAvatars;
  display::ImagePtr lockIcon;
  ui::LabelPtr stavkaText, bankText;
  ui::ButtonPtr startButton;
  display::SpritePtr gameArea;

  // The caption of each mark that has one (free seats), by index; null for seat blocks.
  ui::LabelPtr captionAt(std::size_t index) const;

 protected:
  explicit TableViewItem(SeatBlocks blocks) : blocks_(std::move(blocks)) {}
  void commitData() override;
  void draw() override;

 private:
  void build();
  void readTexts();
  void removeMark(std::size_t index);
  SeatBlocks blocks_;
  ui::LayoutGroupPtr column_;
  ui::LabelPtr betCaption_, bankCaption_;
  std::vector<ui::LabelPtr> captions_;
};

using TableViewItemPtr = std::shared_ptr<TableViewItem>;

}  // namespace vomp::app
