#pragma once

#include <vector>

#include "core/Value.h"

namespace vomp::app {

// One kind of table the server offers: the lobby builds its stake and seat-count pickers from
// these. Numbers stay as the server sent them (number or text) so the pickers show them unchanged.
struct TableType {
  core::Value stavka;   // stake
  core::Value gcount;   // seat count
  core::Value type;     // type id, carried by the picker items
  bool enabled = true;  // falsy hides the kind; absent or null counts as enabled

  static TableType fromValue(const core::Value& record);
  // The elements of a "tableTypes" list; anything but a list gives none.
  static std::vector<TableType> listFrom(const core::Value& list);
};

}  // namespace vomp::app
