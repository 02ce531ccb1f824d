#include "app/game/views/components/LobbySeatBlocks.h"

#include "app/game/views/components/gamerInfoBlock.h"

namespace vomp::app {

TableViewItem::SeatBlocks lobbySeatBlocks() {
  TableViewItem::SeatBlocks b;
  // The table's own seat block; in a picture it only shows a player, so it needs no clock.
  b.create = [] {
    auto block = gamerInfoBlock::create(TableEnv{});
    block->setTouchable(false);
    return block;
  };
  b.show = [](ui::Component& block, const TableViewItem::Seat& seat) {
    auto* s = dynamic_cast<gamerInfoBlock*>(&block);
    if (!s) return;
    s->uid = seat.uid;
    s->setBalance(seat.balance);
    s->setUname(seat.name);
    s->setPhoto(seat.photo);
    if (seat.level) {
      s->setLevel(*seat.level);
    } else {
      // A block reused from a player with details must not keep his level.
      s->levelCircle()->setVisible(false);
      s->levelLabel()->setVisible(false);
    }
  };
  return b;
}

}  // namespace vomp::app
