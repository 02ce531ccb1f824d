#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Signal.h"
#include "core/Value.h"
#include "net/http/FaultEvent.h"
#include "net/http/InvokeEvent.h"
#include "net/http/ResultEvent.h"
#include "platform/HttpClient.h"
#include "platform/Scheduler.h"

namespace vomp::net::http {

// One reusable HTTP request description that performs one request at a time
// and reports exactly one "result" or "fault" per request. Only a 2xx answer is
// a result; any other status is an "IOError" fault with the status in its
// detail, and the status travels in both events.
class HTTPService {
 public:
  static constexpr const char* REQUEST_METHOD_GET = "GET";
  static constexpr const char* REQUEST_METHOD_POST = "POST";
  static constexpr const char* RESULT_FORMAT_XML = "xml";
  static constexpr const char* RESULT_FORMAT_TEXT = "text";
  static constexpr const char* RESULT_FORMAT_BINARY = "binary";
  static constexpr const char* RESULT_FORMAT_VARIABLES = "variables";
  static constexpr int REQUEST_TIMEOUT_INTERVAL = 180;
  static constexpr int REQUEST_TIMEOUT_INTERVAL_MIN = 15;
  static constexpr int REQUEST_TIMEOUT_INTERVAL_MAX = 240;
  static constexpr const char* CONTENT_TYPE_URL_ENCODED = "application/x-www-form-urlencoded";
  static constexpr const char* CONTENT_TYPE_FILE_UPLOAD = "multipart/form-data";
  static constexpr const char* CONTENT_TYPE_OCTET_STREAM = "application/octet-stream";
  static constexpr const char* CONTENT_TYPE_XML = "text/xml";

  HTTPService(platform::HttpClient& client, platform::Scheduler& scheduler, std::string url = "",
              std::string method = REQUEST_METHOD_GET,
              std::string resultFormat = RESULT_FORMAT_TEXT);
  // A running request is dropped without an event.
  ~HTTPService();
  HTTPService(const HTTPService&) = delete;
  HTTPService& operator=(const HTTPService&) = delete;

  const std::string& url() const { return url_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& method() const { return method_; }
  // "GET" or "POST"; anything else is refused ("Error: unsupported format: X")
  // and the method stays.
  bool setMethod(const std::string& method, std::string* error = nullptr);
  const std::string& resultFormat() const { return resultFormat_; }
  bool setResultFormat(const std::string& format, std::string* error = nullptr);
  double requestTimeout() const { return timeout_; }
  void setRequestTimeout(double seconds);  // clamped to 15..240
  // False: this object's requests are written to no log, neither when they leave nor how they
  // end (a request whose address, status or size tells something of a person: whether an
  // address has an account).
  void setLogged(bool logged) { logged_ = logged; }
  const std::string& contentType() const { return contentType_; }
  void setContentType(const std::string& type);
  bool executing() const { return executing_; }

  void addHeader(const std::string& name, const std::string& value);
  void removeHeader(const std::string& name);
  void clearHeaders() { headers_.clear(); }
  const platform::HttpHeaders& headers() const { return headers_; }

  // Name-value parameters from a map (its order); no cache-buster unless cache is false.
  void send(const core::Value& parameters = core::Value(), bool cache = true);
  // A raw body of Bytes or text.
  void sendData(const core::Value& body, bool cache = true);
  void cancel();

  core::Signal<const ResultEvent&> onResult;
  core::Signal<const FaultEvent&> onFault;
  core::Signal<const InvokeEvent&> onInvoke;
  core::Signal<std::uint64_t, std::uint64_t> onProgress;  // loaded, total bytes
  core::Signal<int> onHttpStatus;

 private:
  void start(platform::HttpRequest request);
  void complete(const platform::HttpResult& result, const std::string& format);
  void raiseFault(std::string code, std::string text, std::string detail, int status);
  std::string cacheBuster() const;

  platform::HttpClient& client_;
  platform::Scheduler& scheduler_;
  std::string url_;
  std::string method_;
  std::string resultFormat_;
  std::string contentType_;
  platform::HttpHeaders headers_;
  double timeout_ = REQUEST_TIMEOUT_INTERVAL;
  bool executing_ = false;
  bool timedOut_ = false;
  double timeoutInForce_ = 0;
  std::uint64_t generation_ = 0;
  platform::HttpCall call_;
  platform::CallHandle timer_;
  platform::CallHandle invokePost_;
  // For the log: the request without its query (which may carry a password), and when it left.
  std::string logTarget_;
  std::int64_t sentMs_ = 0;
  bool logged_ = true;
};

}  // namespace vomp::net::http
