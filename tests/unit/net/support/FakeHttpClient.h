#pragma once

#include <memory>
#include <vector>

#include "platform/HttpClient.h"

namespace vomp::test {

// Records every request; the test decides how and when each one ends.
class FakeHttpClient : public platform::HttpClient {
 public:
  struct Sent {
    platform::HttpRequest request;
    Done done;
    Progress progress;
    std::shared_ptr<platform::HttpCall::State> state;
    bool cancelled() const { return state->cancelled; }
  };

  platform::HttpCall send(platform::HttpRequest request, Done done, Progress progress) override {
    auto state = std::make_shared<platform::HttpCall::State>();
    sent.push_back({std::move(request), std::move(done), std::move(progress), state});
    return platform::HttpCall(state);
  }

  // Ends request i as the real client would: nothing when it was cancelled.
  void finish(std::size_t i, platform::HttpResult result) {
    auto& s = sent.at(i);
    if (s.state->cancelled || s.state->done) return;
    s.state->done = true;
    s.done(result);
  }
  void reply(std::size_t i, int status, std::string body) {
    platform::HttpResult r;
    r.response.status = status;
    r.response.body = std::move(body);
    finish(i, std::move(r));
  }
  void failWith(std::size_t i, platform::HttpResult::Error error, std::string text) {
    platform::HttpResult r;
    r.error = error;
    r.errorText = std::move(text);
    finish(i, std::move(r));
  }

  std::vector<Sent> sent;
};

}  // namespace vomp::test
