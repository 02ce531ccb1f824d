#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/Value.h"
#include "net/amf/NetConnection.h"
#include "net/amf/ResponderSignal.h"

namespace vomp::net::amf {

// Sends the session's calls on one connection with the credentials header
// "amfservice". Answers to calls of a client that has been destroyed (the
// session builds a new one on every network start) are dropped, and so are
// its failure reports.
class AMFPHPServiceClient {
 public:
  static constexpr const char* NETCONNECTION_FAILED = "NETCONNECTION_FAILED";
  static constexpr const char* CREDENTIALS_HEADER = "amfservice";

  AMFPHPServiceClient(const core::Value& credentials, std::shared_ptr<NetConnection> connection);
  ~AMFPHPServiceClient();
  AMFPHPServiceClient(const AMFPHPServiceClient&) = delete;
  AMFPHPServiceClient& operator=(const AMFPHPServiceClient&) = delete;

  // Keeps the record ({u, t}) and makes it the connection's "amfservice"
  // header, replacing an earlier one.
  void setCredentials(const core::Value& credentials);
  const core::Value& credentials() const { return credentials_; }

  template <class... Args>
  std::shared_ptr<IResponderSignal> callService(const std::string& service,
                                                const std::string& method, Args&&... args) {
    return callWith(service, method, std::vector<core::Value>{core::Value(args)...});
  }
  std::shared_ptr<IResponderSignal> callWith(const std::string& service, const std::string& method,
                                             const std::vector<core::Value>& arguments);

  // Forgets the failures counted so far; calls in flight are not affected.
  void ignorelastErrors() { failures_ = 0; }
  int failureCount() const { return failures_; }
  const std::shared_ptr<NetConnection>& connection() const { return connection_; }

  // "NETCONNECTION_FAILED": one per failed call of this client.
  core::Signal<> onNetConnectionFailed;

 private:
  std::shared_ptr<NetConnection> connection_;
  core::Value credentials_;
  int failures_ = 0;
  std::shared_ptr<AMFPHPServiceClient*> self_;
};

}  // namespace vomp::net::amf
