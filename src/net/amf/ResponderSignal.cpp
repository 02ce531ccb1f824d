/*
 * Keeps the outcome of a call so that a handler gets it whether it was set before or after the
 * outcome came. The handle methods store first and then call the handler; the setters replay what
 * is stored.
 */
#include "net/amf/ResponderSignal.h"

namespace vomp::net::amf {

IResponderSignal& ResponderSignal::setResultHandler(Handler handler) {
  result_ = std::move(handler);
  if (received_ && !isError_ && result_) result_(data_);
  return *this;
}

IResponderSignal& ResponderSignal::setErrorHandler(Handler handler) {
  error_ = std::move(handler);
  if (received_ && isError_ && error_) error_(data_);
  return *this;
}

void ResponderSignal::handleResult(const core::Value& data) {
  data_ = data;
  isError_ = false;
  received_ = true;
  if (result_) result_(data_);
}

void ResponderSignal::handleError(const core::Value& data) {
  data_ = data;
  isError_ = true;
  received_ = true;
  if (error_) error_(data_);
}

IResponderSignal& ResponderSignal::setFailureHandler(FailureHandler handler) {
  failure_ = std::move(handler);
  if (failed_ && failure_) failure_(reason_);
  return *this;
}

void ResponderSignal::handleFailure(const std::string& reason) {
  // Only the first failure counts, and one that follows an answer is dropped. An answer after a
  // failure is still stored and delivered.
  if (failed_ || received_) return;
  failed_ = true;
  reason_ = reason;
  if (failure_) failure_(reason_);
}

}  // namespace vomp::net::amf
