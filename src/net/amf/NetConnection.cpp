/*
 * Sends each call as its own HTTP POST and keeps a Flight for it, keyed by call number, until the
 * call ends. An HTTP outcome arrives in finish, which hands the answer to the responder or passes
 * the problem to fail; the time-out goes straight to fail. Both paths go through land, which
 * removes the flight, so the first outcome wins and a later one finds nothing to report.
 */
#include "net/amf/NetConnection.h"

#include "core/Log.h"

namespace vomp::net::amf {

namespace {

constexpr const char* kChannel = "AMF";

}  // namespace

using core::Value;

// A time-out of zero, below zero or NaN doesn't pass the > 0 test and becomes the default of 30
// seconds; a budget of 0 likewise becomes the default budget.
NetConnection::NetConnection(platform::HttpClient& client, platform::Scheduler& scheduler,
                             std::string gateway, double callTimeoutSeconds,
                             std::uint64_t decodeBudget)
    : client_(client),
      scheduler_(scheduler),
      gateway_(std::move(gateway)),
      timeout_(callTimeoutSeconds > 0 ? callTimeoutSeconds : kDefaultCallTimeoutSeconds),
      decodeBudget_(decodeBudget > 0 ? decodeBudget : kDefaultDecodeBudget) {}

NetConnection::~NetConnection() = default;

void NetConnection::addHeader(const std::string& name, bool mustUnderstand, const Value& value) {
  for (auto& h : headers_) {
    if (h.name == name) {
      h.mustUnderstand = mustUnderstand;
      h.value = value.clone();
      return;
    }
  }
  headers_.push_back({name, mustUnderstand, value.clone()});
}

void NetConnection::call(const std::string& target, const std::vector<Value>& arguments,
                         Responder responder) {
  // The number ties an answer to its request: call 7 goes out with the response "/7" and is ended
  // by a body for "/7/onResult" or "/7/onStatus".
  const std::uint32_t number = nextNumber_++;
  AmfMessage m;
  m.version = 3;
  m.headers = headers_;
  // The arguments are always wrapped in a List, which the encoder writes as a strict array. A
  // single argument that is itself a list therefore goes out as an array of one element, not as
  // several arguments.
  Value args = Value::list();
  for (const auto& a : arguments) args.push(a);
  m.bodies.push_back({target, "/" + std::to_string(number), args});
  platform::HttpRequest req;
  req.method = "POST";
  req.url = gateway_;
  req.headers = {{"Content-Type", "application/x-amf"}};
  // Encoded now: the call carries the headers and argument values of this moment.
  req.body = encodeAmfMessage(m);
  Flight& f = flights_[number];
  f.responder = std::move(responder);
  f.target = target;
  f.sentMs = scheduler_.nowMs();
  // The text is built only while logging is on; a sole argument is shown without its surrounding
  // list.
  if (core::Log::enabled()) f.argument = core::Log::shortForm(args.size() == 1 ? args.at(0) : args);
  core::Log::debug(kChannel, "call", number, target, f.argument);
  f.timer = scheduler_.delayedCall(timeout_, [this, number] {
    auto it = flights_.find(number);
    if (it != flights_.end()) it->second.http.cancel();
    fail(number, "NetConnection.Call.Failed: no answer in time", "time-out");
  });
  // The client answers on a later turn of the loop, never from inside send().
  platform::HttpCall http = client_.send(
      std::move(req), [this, number](const platform::HttpResult& r) { finish(number, r); });
  // Looked up afresh rather than through f, which would dangle if the flight had been erased in
  // the meantime.
  auto it = flights_.find(number);
  if (it != flights_.end()) it->second.http = std::move(http);
}

bool NetConnection::land(std::uint32_t number, Responder& out) {
  auto it = flights_.find(number);
  if (it == flights_.end()) return false;
  // Stops the time-out of a call that was answered. The responder has to be moved out before erase
  // destroys the flight that holds it.
  it->second.timer.cancel();
  out = std::move(it->second.responder);
  flights_.erase(it);
  return true;
}

void NetConnection::logEnd(const Flight& f, std::string_view outcome, const core::Value& answer) {
  if (!core::Log::enabled()) return;
  const std::string ms = std::to_string(scheduler_.nowMs() - f.sentMs) + " ms";
  core::Log::info(kChannel, f.target, f.argument, std::string(outcome), ms);
  if (core::defined(answer))
    core::Log::debug(kChannel, f.target, "answer fields",
                     [&] { return core::Log::fieldNames(answer); });
}

void NetConnection::fail(std::uint32_t number, std::string reason, const char* outcome) {
  // Logging comes before land, which erases the target, argument and start time that the log line
  // needs. Only the plain "failed" outcome gets the reason added; others, such as "time-out",
  // stand alone.
  if (auto it = flights_.find(number); core::Log::enabled() && it != flights_.end())
    logEnd(it->second, std::string_view(outcome) == "failed" ? "failed: " + reason : outcome);
  Responder r;
  if (!land(number, r)) return;
  // The listeners run last: they may drop this connection.
  if (r.onFailure) r.onFailure(reason);
  onFailure.emit(reason);
}

void NetConnection::finish(std::uint32_t number, const platform::HttpResult& r) {
  if (r.error != platform::HttpResult::Error::None) {
    fail(number, "NetConnection.Call.Failed: " + r.errorText);
    return;
  }
  if (r.response.status != 200) {
    fail(number, "NetConnection.Call.Failed: HTTP status " + std::to_string(r.response.status));
    return;
  }
  AmfMessage answer;
  std::string error;
  const auto* data = reinterpret_cast<const std::uint8_t*>(r.response.body.data());
  if (!decodeAmfMessage(data, r.response.body.size(), answer, &error, decodeBudget_)) {
    // Depends on the wording of ByteReader's over-budget error. The match changes only the outcome
    // in the log; the reason given to listeners starts with BadVersion either way.
    const bool budget = error.find("budget") != std::string::npos;
    fail(number, "NetConnection.Call.BadVersion: " + error,
         budget ? "refused by the decode budget" : "not a remoting answer");
    return;
  }
  // The closing slash keeps call 1 from taking a body meant for "/12/onResult".
  const std::string prefix = "/" + std::to_string(number) + "/";
  for (auto& b : answer.bodies) {
    if (!b.target.starts_with(prefix)) continue;
    const std::string_view kind = std::string_view(b.target).substr(prefix.size());
    if (kind != "onResult" && kind != "onStatus") continue;
    if (auto it = flights_.find(number); core::Log::enabled() && it != flights_.end()) {
      if (kind == "onResult") {
        logEnd(it->second, "result", b.value);
      } else {
        const core::Value code = b.value.get("faultCode");
        logEnd(it->second,
               "fault " + core::Log::shortForm(core::defined(code) ? code : b.value, 40));
      }
    }
    // The flight is gone before the handler runs, so a handler that reads queuedCalls() no longer
    // counts this call. The responder lives in a local, and no member is read after the handler
    // returns. The first matching body ends the call; later ones are ignored.
    Responder resp;
    if (!land(number, resp)) return;
    const Handler& h = kind == "onResult" ? resp.onResult : resp.onStatus;
    if (h) h(b.value);
    return;
  }
  fail(number, "NetConnection.Call.Failed: no answer for call " + std::to_string(number));
}

}  // namespace vomp::net::amf
