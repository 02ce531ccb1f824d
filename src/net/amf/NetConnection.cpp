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
  Pending p;
  p.number = nextNumber_++;
  AmfMessage m;
  m.version = 3;
  m.headers = headers_;
  Value args = Value::list();
  for (const auto& a : arguments) args.push(a);
  m.bodies.push_back({target, "/" + std::to_string(p.number), args});
  // Encoded now: the call carries the headers and argument values of this moment.
  p.body = encodeAmfMessage(m);
  p.responder = std::move(responder);
  queue_.push_back(std::move(p));
  pump();
}

void NetConnection::pump() {
  if (inFlight_ || queue_.empty()) return;
  current_ = std::move(queue_.front());
  queue_.pop_front();
  inFlight_ = true;
  platform::HttpRequest req;
  req.method = "POST";
  req.url = gateway_;
  req.headers = {{"Content-Type", "application/x-amf"}};
  req.body = current_.body;
  timer_ = scheduler_.delayedCall(timeout_, [this] {
    call_.cancel();
    fail("NetConnection.Call.Failed: no answer in time");
  });
  call_ = client_.send(std::move(req), [this](const platform::HttpResult& r) { finish(r); });
}

void NetConnection::fail(std::string reason) {
  timer_.cancel();
  Responder r = std::move(current_.responder);
  inFlight_ = false;
  pump();
  // The listeners run last: they may drop this connection.
  if (r.onFailure) r.onFailure(reason);
  onFailure.emit(reason);
}

void NetConnection::finish(const platform::HttpResult& r) {
  if (r.error != platform::HttpResult::Error::None) {
    fail("NetConnection.Call.Failed: " + r.errorText);
    return;
  }
  if (r.response.status != 200) {
    fail("NetConnection.Call.Failed: HTTP status " + std::to_string(r.response.status));
    return;
  }
  AmfMessage answer;
  std::string error;
  const auto* data = reinterpret_cast<const std::uint8_t*>(r.response.body.data());
  if (!decodeAmfMessage(data, r.response.body.size(), answer, &error, decodeBudget_)) {
    fail("NetConnection.Call.BadVersion: " + error);
    return;
  }
  const std::string prefix = "/" + std::to_string(current_.number) + "/";
  for (auto& b : answer.bodies) {
    if (!b.target.starts_with(prefix)) continue;
    const std::string_view kind = std::string_view(b.target).substr(prefix.size());
    if (kind != "onResult" && kind != "onStatus") continue;
    timer_.cancel();
    Responder resp = std::move(current_.responder);
    inFlight_ = false;
    pump();
    const Handler& h = kind == "onResult" ? resp.onResult : resp.onStatus;
    if (h) h(b.value);
    return;
  }
  fail("NetConnection.Call.Failed: no answer for call " + std::to_string(current_.number));
}

}  // namespace vomp::net::amf
