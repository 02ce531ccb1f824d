#include "net/amf/NetConnection.h"

namespace vomp::net::amf {

using core::Value;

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
                         Responder responder, const std::string& lane) {
  const std::uint32_t number = nextNumber_++;
  AmfMessage m;
  m.version = 3;
  m.headers = headers_;
  Value args = Value::list();
  for (const auto& a : arguments) args.push(a);
  m.bodies.push_back({target, "/" + std::to_string(number), args});
  platform::HttpRequest req;
  req.method = "POST";
  req.url = gateway_;
  req.headers = {{"Content-Type", "application/x-amf"}};
  // Encoded now: the call carries the headers and argument values of this moment.
  req.body = encodeAmfMessage(m);
  if (!lane.empty()) {
    auto it = lanes_.find(lane);
    if (it != lanes_.end()) {
      it->second.push_back({number, std::move(req), std::move(responder)});
      return;
    }
    lanes_[lane];  // busy from now on
  }
  launch(number, std::move(req), std::move(responder), lane);
}

std::size_t NetConnection::queuedCalls() const {
  std::size_t n = flights_.size();
  for (const auto& [name, waiting] : lanes_) n += waiting.size();
  return n;
}

void NetConnection::launch(std::uint32_t number, platform::HttpRequest req, Responder responder,
                           const std::string& lane) {
  Flight& f = flights_[number];
  f.responder = std::move(responder);
  f.lane = lane;
  f.timer = scheduler_.delayedCall(timeout_, [this, number] {
    auto it = flights_.find(number);
    if (it != flights_.end()) it->second.http.cancel();
    fail(number, "NetConnection.Call.Failed: no answer in time");
  });
  // The client answers on a later turn of the loop, never from inside send().
  platform::HttpCall http = client_.send(
      std::move(req), [this, number](const platform::HttpResult& r) { finish(number, r); });
  auto it = flights_.find(number);
  if (it != flights_.end()) it->second.http = std::move(http);
}

bool NetConnection::land(std::uint32_t number, Responder& out) {
  auto it = flights_.find(number);
  if (it == flights_.end()) return false;
  it->second.timer.cancel();
  out = std::move(it->second.responder);
  const std::string lane = std::move(it->second.lane);
  flights_.erase(it);
  if (lane.empty()) return true;
  // The next call of the lane goes out before this one's handlers run, so a handler that makes
  // a call of the same lane queues behind it.
  auto l = lanes_.find(lane);
  if (l == lanes_.end()) return true;
  if (l->second.empty()) {
    lanes_.erase(l);
    return true;
  }
  Waiting next = std::move(l->second.front());
  l->second.pop_front();
  launch(next.number, std::move(next.request), std::move(next.responder), lane);
  return true;
}

void NetConnection::fail(std::uint32_t number, std::string reason) {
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
    fail(number, "NetConnection.Call.BadVersion: " + error);
    return;
  }
  const std::string prefix = "/" + std::to_string(number) + "/";
  for (auto& b : answer.bodies) {
    if (!b.target.starts_with(prefix)) continue;
    const std::string_view kind = std::string_view(b.target).substr(prefix.size());
    if (kind != "onResult" && kind != "onStatus") continue;
    Responder resp;
    if (!land(number, resp)) return;
    const Handler& h = kind == "onResult" ? resp.onResult : resp.onStatus;
    if (h) h(b.value);
    return;
  }
  fail(number, "NetConnection.Call.Failed: no answer for call " + std::to_string(number));
}

}  // namespace vomp::net::amf
