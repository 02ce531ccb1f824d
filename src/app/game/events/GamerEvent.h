#pragma once

#include <optional>
#include <string>

#include "display/Event.h"

namespace vomp::app {

// The local player's move, raised by the overlay and its prompts and bubbling up to the
// player controls' mediator, which turns it into the move it sends.
class GamerEvent : public display::Event {
 public:
  static constexpr const char* GAMER_EVENT = "gamerevent";

  explicit GamerEvent(std::string action, std::optional<std::string> additional = std::nullopt)
      : display::Event(GAMER_EVENT, true),
        action_(std::move(action)),
        additional_(std::move(additional)) {}

  // A move code of the overlay (Gamer::VOMP, Gamer::HELP, ...).
  const std::string& action() const { return action_; }
  // The Kesta amount as text; none when the move carries no amount.
  const std::optional<std::string>& additional() const { return additional_; }

 private:
  std::string action_;
  std::optional<std::string> additional_;
};

}  // namespace vomp::app
