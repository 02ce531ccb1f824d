#pragma once

#include <functional>
#include <string>

#include "core/Value.h"

namespace vomp::net::amf {

// The answer of one remoting call, for handlers attached now or later.
class IResponderSignal {
 public:
  using Handler = std::function<void(const core::Value&)>;
  virtual ~IResponderSignal() = default;
  // Stores the handler; an answer of that kind that already came is handed to
  // it before the setter returns. Returns the signal for chaining.
  virtual IResponderSignal& setResultHandler(Handler handler) = 0;
  virtual IResponderSignal& setErrorHandler(Handler handler) = 0;
  virtual void handleResult(const core::Value& data) = 0;
  virtual void handleError(const core::Value& data) = 0;
  // The call never got an answer (transport failure or time-out); told once, before the
  // client's "NETCONNECTION_FAILED". A caller that keeps work for the answer learns here that
  // none will come.
  using FailureHandler = std::function<void(const std::string& reason)>;
  virtual IResponderSignal& setFailureHandler(FailureHandler handler) = 0;
  virtual void handleFailure(const std::string& reason) = 0;
};

class ResponderSignal : public IResponderSignal {
 public:
  IResponderSignal& setResultHandler(Handler handler) override;
  IResponderSignal& setErrorHandler(Handler handler) override;
  void handleResult(const core::Value& data) override;
  void handleError(const core::Value& data) override;
  IResponderSignal& setFailureHandler(FailureHandler handler) override;
  void handleFailure(const std::string& reason) override;

  bool failed() const { return failed_; }
  bool received() const { return received_; }
  bool isError() const { return isError_; }
  const core::Value& data() const { return data_; }

 private:
  Handler result_;
  Handler error_;
  FailureHandler failure_;
  bool failed_ = false;
  std::string reason_;
  bool received_ = false;
  bool isError_ = false;
  core::Value data_;
};

}  // namespace vomp::net::amf
