/*
 * Copies the filter into the caller's request arguments, which `set` changes through the const
 * reference.
 */
#include "app/game/models/vo/TableFilter.h"

namespace vomp::app {

void TableFilter::addTo(const core::Value& args) const {
  args.set("type", type);
  args.set("count_type", count_type);
  args.set("full", show_full);
  args.set("empty", show_empty);
  args.set("private", show_private);
}

}  // namespace vomp::app
