#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/Scheduler.h"

namespace vomp::app {

// Requests that outlive the command that started them stay here until their one outcome arrives.
// A request is let go on a later turn of the loop, never inside its own event.
class PendingRequests {
 public:
  explicit PendingRequests(platform::Scheduler& scheduler) : scheduler_(scheduler) {}

  std::uint64_t keep(std::shared_ptr<void> request) {
    const std::uint64_t id = ++last_;
    (*held_)[id] = std::move(request);
    return id;
  }
  void release(std::uint64_t id) {
    std::weak_ptr<Held> held = held_;
    scheduler_.post([held, id] {
      if (auto h = held.lock()) h->erase(id);
    });
  }
  std::size_t size() const { return held_->size(); }

 private:
  using Held = std::map<std::uint64_t, std::shared_ptr<void>>;
  platform::Scheduler& scheduler_;
  std::shared_ptr<Held> held_ = std::make_shared<Held>();
  std::uint64_t last_ = 0;
};

}  // namespace vomp::app
