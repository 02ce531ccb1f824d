#pragma once

#include <functional>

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
};

class ResponderSignal : public IResponderSignal {
 public:
  IResponderSignal& setResultHandler(Handler handler) override;
  IResponderSignal& setErrorHandler(Handler handler) override;
  void handleResult(const core::Value& data) override;
  void handleError(const core::Value& data) override;

  bool received() const { return received_; }
  bool isError() const { return isError_; }
  const core::Value& data() const { return data_; }

 private:
  Handler result_;
  Handler error_;
  bool received_ = false;
  bool isError_ = false;
  core::Value data_;
};

}  // namespace vomp::net::amf
