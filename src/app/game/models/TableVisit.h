#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Scheduler.h"

namespace vomp::app {

// One stay at one table. Work deferred at the table (a trick's follow-up cards, a hand that comes
// after an offer, a deal callback) is tied to the visit it was scheduled in: when the visit ends,
// every pending call is cancelled, and a call that fires anyway under another visit does nothing.
class TableVisit {
 public:
  explicit TableVisit(platform::Scheduler& scheduler) : scheduler_(&scheduler) {}
  TableVisit(const TableVisit&) = delete;
  TableVisit& operator=(const TableVisit&) = delete;

  std::uint64_t token() const { return token_; }
  // Ends the current visit and starts the next one.
  void next();
  // Runs `fn` after `seconds`, unless the visit has changed by then.
  void defer(double seconds, std::function<void()> fn);
  // Deferred calls still waiting in this visit.
  std::size_t pending() const;
  platform::Scheduler& scheduler() const { return *scheduler_; }

 private:
  platform::Scheduler* scheduler_;
  std::uint64_t token_ = 1;
  // Owned here, so destroying the visit cancels its calls and no callback outlives `this`.
  std::vector<platform::CallHandle> calls_;
};

}  // namespace vomp::app
