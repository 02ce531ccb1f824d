#include "app/game/models/TableVisit.h"

#include <algorithm>

namespace vomp::app {

void TableVisit::next() {
  ++token_;
  // Moving the handles out first keeps this safe when a deferred call itself ends the visit.
  auto ended = std::move(calls_);
  calls_.clear();
  for (auto& c : ended) c.cancel();
}

void TableVisit::defer(double seconds, std::function<void()> fn) {
  std::erase_if(calls_, [](const platform::CallHandle& c) { return !c.pending(); });
  const std::uint64_t visit = token_;
  calls_.push_back(scheduler_->delayedCall(seconds, [this, visit, fn = std::move(fn)] {
    if (visit == token_) fn();
  }));
}

std::size_t TableVisit::pending() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const auto& c) { return c.pending(); }));
}

}  // namespace vomp::app
