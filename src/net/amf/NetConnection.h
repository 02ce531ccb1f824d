#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/Value.h"
#include "net/amf/AmfMessage.h"
#include "platform/HttpClient.h"
#include "platform/Scheduler.h"

namespace vomp::net::amf {

// One remoting connection to a gateway: AMF3-encoded calls as HTTP POSTs,
// persistent headers, answers matched by response number ("/N/onResult",
// "/N/onStatus"). Every call is its own request and goes out at once, so a
// slow call never holds back a later one (a move behind a slow lobby call);
// each answer reaches its own responder, and each call has its own time-out.
// A call that fails (unreachable gateway, a status other than 200, an answer
// that is not a remoting answer for it, the time-out) is reported once to its
// responder's onFailure and to onFailure here, and is never sent again.
class NetConnection {
 public:
  static constexpr double kDefaultCallTimeoutSeconds = 30;
  using Handler = std::function<void(const core::Value&)>;
  struct Responder {
    Handler onResult;
    Handler onStatus;
    std::function<void(const std::string& reason)> onFailure;
  };

  // decodeBudget: the most bytes one answer may decode to; a bigger one counts as an answer
  // that is not a remoting answer.
  NetConnection(platform::HttpClient& client, platform::Scheduler& scheduler, std::string gateway,
                double callTimeoutSeconds = kDefaultCallTimeoutSeconds,
                std::uint64_t decodeBudget = kDefaultDecodeBudget);
  ~NetConnection();
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  const std::string& uri() const { return gateway_; }
  // A header sent with every later call; one of the same name is replaced.
  void addHeader(const std::string& name, bool mustUnderstand, const core::Value& value);
  // target is "Service/method"; arguments go out in order.
  void call(const std::string& target, const std::vector<core::Value>& arguments,
            Responder responder);
  // Calls sent and not yet answered.
  std::size_t queuedCalls() const { return flights_.size(); }

  // Failure reports (the reason text), one per failed call.
  core::Signal<const std::string&> onFailure;

 private:
  struct Flight {
    Responder responder;
    platform::HttpCall http;
    platform::CallHandle timer;
    // For the log: what was called, with what, and when.
    std::string target;
    std::string argument;
    std::int64_t sentMs = 0;
  };
  void finish(std::uint32_t number, const platform::HttpResult& result);
  // outcome: how the log names the failure ("failed", "time-out", ...).
  void fail(std::uint32_t number, std::string reason, const char* outcome = "failed");
  // The log line of a call that ended: target, argument, outcome, duration.
  void logEnd(const Flight& f, std::string_view outcome, const core::Value& answer = {});
  // Takes the call out of the flights; false when it already ended.
  bool land(std::uint32_t number, Responder& out);

  platform::HttpClient& client_;
  platform::Scheduler& scheduler_;
  std::string gateway_;
  double timeout_;
  std::uint64_t decodeBudget_;
  std::vector<AmfHeader> headers_;
  std::map<std::uint32_t, Flight> flights_;
  std::uint32_t nextNumber_ = 1;
};

}  // namespace vomp::net::amf
