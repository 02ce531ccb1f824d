#pragma once

#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "platform/PollFd.h"

namespace vomp::platform {

// Runs an event source that is driven by poll(2) (a GLib main context) on the Asio loop, so its
// work is done as soon as it is ready, among the loop's own: the source names the descriptors it
// waits on and how long it may wait; the loop waits on them with everything else and hands back
// what they showed the moment one is ready or the wait runs out; then the source is asked again.
// While the source has nothing to do, it costs no wake-up beyond the waits it asks for.
class PollWatch {
 public:
  struct Source {
    // Fills the descriptors to wait on; answers the longest wait in milliseconds (-1: no limit,
    // 0: work is ready now).
    std::function<int(std::vector<PollFd>&)> prepare;
    // The same descriptors with what came on each (revents): runs whatever is ready.
    std::function<void(std::vector<PollFd>&)> dispatch;
  };

  // Asks the source at once and watches until destroyed.
  PollWatch(boost::asio::io_context& io, Source source);
  ~PollWatch();
  PollWatch(const PollWatch&) = delete;
  PollWatch& operator=(const PollWatch&) = delete;

  // Runs a round now: what the caller changed in the source outside its dispatch (a new timeout,
  // a new descriptor) is taken up without waiting for the next wake-up.
  void poke();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace vomp::platform
