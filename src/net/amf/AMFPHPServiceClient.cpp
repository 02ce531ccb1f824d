/*
 * Sends each call as "service/method" on the connection and relays its reply to the signal
 * returned to the caller; the callbacks own the signal but hold only a weak token for the client,
 * self_, which expires with it.
 */
#include "net/amf/AMFPHPServiceClient.h"

namespace vomp::net::amf {

AMFPHPServiceClient::AMFPHPServiceClient(const core::Value& credentials,
                                         std::shared_ptr<NetConnection> connection)
    : connection_(std::move(connection)), self_(std::make_shared<AMFPHPServiceClient*>(this)) {
  setCredentials(credentials);
}

AMFPHPServiceClient::~AMFPHPServiceClient() = default;

void AMFPHPServiceClient::setCredentials(const core::Value& credentials) {
  credentials_ = credentials;
  if (connection_) connection_->addHeader(CREDENTIALS_HEADER, false, credentials);
}

std::shared_ptr<IResponderSignal> AMFPHPServiceClient::callWith(
    const std::string& service, const std::string& method,
    const std::vector<core::Value>& arguments) {
  auto signal = std::make_shared<ResponderSignal>();
  // Without a connection the caller still gets a signal, but nothing is sent and no failure is
  // counted.
  if (!connection_) return signal;
  std::weak_ptr<AMFPHPServiceClient*> weak = self_;
  NetConnection::Responder r;
  r.onResult = [weak, signal](const core::Value& v) {
    if (weak.lock()) signal->handleResult(v);
  };
  r.onStatus = [weak, signal](const core::Value& v) {
    if (weak.lock()) signal->handleError(v);
  };
  r.onFailure = [weak, signal](const std::string& reason) {
    auto self = weak.lock();
    if (!self) return;
    signal->handleFailure(reason);
    // Counted before the emit, so a listener reading failureCount() sees this failure included;
    // status answers are not counted.
    ++(*self)->failures_;
    (*self)->onNetConnectionFailed.emit();
  };
  connection_->call(service + "/" + method, arguments, std::move(r));
  return signal;
}

}  // namespace vomp::net::amf
