#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vomp::platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  HttpHeaders headers;
  std::string body;  // sent with POST
  bool followRedirects = false;
  double timeoutSeconds = 0;  // 0: no limit of the client's own
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers;  // of the last answer when redirects were followed
  std::string body;
  std::string finalUrl;
};

struct HttpResult {
  enum class Error { None, Transfer, Security, Timeout };
  Error error = Error::None;
  std::string errorText;  // the transport's own words when error != None
  HttpResponse response;  // status and body whenever an answer arrived
};

// A request in flight. cancel() or destruction stops it; after that its
// completion callback is never called.
class HttpCall {
 public:
  struct State {
    bool cancelled = false;
    bool done = false;
    std::function<void()> abort;  // set by the client while the transfer runs
  };
  HttpCall() = default;
  explicit HttpCall(std::shared_ptr<State> s) : state_(std::move(s)) {}
  HttpCall(HttpCall&&) noexcept = default;
  HttpCall& operator=(HttpCall&& o) noexcept {
    if (this != &o) {
      cancel();
      state_ = std::move(o.state_);
    }
    return *this;
  }
  HttpCall(const HttpCall&) = delete;
  HttpCall& operator=(const HttpCall&) = delete;
  ~HttpCall() { cancel(); }
  void cancel() {
    if (!state_) return;
    auto s = std::move(state_);
    if (s->done || s->cancelled) return;
    s->cancelled = true;
    if (s->abort) std::exchange(s->abort, nullptr)();
  }
  bool running() const { return state_ && !state_->cancelled && !state_->done; }

 private:
  std::shared_ptr<State> state_;
};

// HTTP transfers on the application loop. Completion and progress callbacks
// always run on a later turn of the loop, never inside send(). Cookies are kept
// for the life of the client (one jar per run); TLS is always verified. A POST
// goes on the wire at most once: when its connection dies before the answer it
// fails, since the server may have acted on it; a GET may be sent again.
class HttpClient {
 public:
  using Done = std::function<void(const HttpResult&)>;
  using Progress = std::function<void(std::uint64_t loaded, std::uint64_t total)>;
  virtual ~HttpClient() = default;
  [[nodiscard]] virtual HttpCall send(HttpRequest request, Done done,
                                      Progress progress = nullptr) = 0;
};

}  // namespace vomp::platform
