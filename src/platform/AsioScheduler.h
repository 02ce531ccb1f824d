#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>

#include "platform/Scheduler.h"

namespace vomp::platform {

// The real loop: steady timers on the one io_context, and a 60 Hz frame timer
// that runs only while someone listens for frames.
class AsioScheduler : public Scheduler {
 public:
  explicit AsioScheduler(boost::asio::io_context& io);
  ~AsioScheduler() override;
  CallHandle delayedCall(double seconds, Fn fn) override;
  CallHandle onFrame(FrameFn fn) override;
  const Clock& clock() const override { return clock_; }
  boost::asio::io_context& io() { return io_; }

 private:
  struct FrameState;
  boost::asio::io_context& io_;
  SystemClock clock_;
  std::shared_ptr<FrameState> frames_;
};

}  // namespace vomp::platform
