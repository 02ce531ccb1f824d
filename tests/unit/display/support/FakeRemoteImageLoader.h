#pragma once

#include <string>
#include <vector>

#include "display/RemoteImageLoader.h"
#include "platform/Scheduler.h"

namespace vomp::testing {

// Remembers each request; the test answers it with respond() or fail(), and the
// answer arrives on a later turn of the scheduler, as a real fetch's would.
class FakeRemoteImageLoader : public display::RemoteImageLoader {
 public:
  explicit FakeRemoteImageLoader(platform::Scheduler& s) : scheduler_(s) {}

  platform::CallHandle load(const std::string& url, Callback cb) override {
    auto state = std::make_shared<platform::CallHandle::State>();
    requests.push_back({url, std::move(cb), state});
    return platform::CallHandle(state);
  }

  void respond(std::size_t i, display::TexturePtr t) { answer(i, std::move(t), {}); }
  void fail(std::size_t i, std::string error) { answer(i, nullptr, std::move(error)); }

  struct Request {
    std::string url;
    Callback cb;
    std::shared_ptr<platform::CallHandle::State> state;
  };
  std::vector<Request> requests;

 private:
  void answer(std::size_t i, display::TexturePtr t, std::string error) {
    auto& r = requests.at(i);
    auto state = r.state;
    auto cb = r.cb;
    scheduler_.post([state, cb, t, error] {
      if (state->cancelled || state->fired) return;
      state->fired = true;
      if (cb) cb(t, error);
    });
  }
  platform::Scheduler& scheduler_;
};

}  // namespace vomp::testing
