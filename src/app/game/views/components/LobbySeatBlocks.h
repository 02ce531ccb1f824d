#pragma once

#include "app/game/views/components/TableViewItem.h"

namespace vomp::app {

// The seat blocks the lobby's table pictures use for seated players.
TableViewItem::SeatBlocks lobbySeatBlocks();

}  // namespace vomp::app
