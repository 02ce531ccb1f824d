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
                         Responder responder) {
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
  Flight& f = flights_[number];
  f.responder = std::move(responder);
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
  flights_.erase(it);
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
