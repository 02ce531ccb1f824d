/*
 * Builds the move record, choosing the form of its selected field by the action's name.
 */
#include "app/game/models/vo/GamerAction.h"

#include <string_view>

namespace vomp::app {

namespace {
// An action missing from this list is sent without its hand indexes, so a new move that names
// cards must be added here.
bool namesCards(std::string_view a) {
  return a == "gamer_step" || a == "change" || a == "pyatok_end" || a == "shestok_end" ||
         a == "vomptuz_end" || a == "vompad_end" || a == "helpad_end";
}
}  // namespace

core::Value GamerAction::build(const std::string& action,
                               const std::optional<std::string>& additional,
                               const std::vector<int>& selection) {
  core::Value move = core::Value::map();
  move.set("action", action);
  if (namesCards(action)) {
    // An empty selection still sends an empty list. For "change" with cards 2 and 5 the record is
    // {action: "change", selected: [2, 5]}.
    core::Value list = core::Value::list();
    for (int i : selection) list.push(i);
    move.set("selected", list);
  } else if (action == "help" || action == "help_ad") {
    move.set("selected", additional ? core::Value(*additional) : core::Value::null());
  } else if (action == "continue_step" && !selection.empty()) {
    // The continue buttons put their answer into the selection; without one no answer is made up.
    move.set("selected", selection.front());
  }
  return move;
}

}  // namespace vomp::app
