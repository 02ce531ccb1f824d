/*
 * Turns a stored description (address, method, headers, content type, timeout, result format) into
 * one HTTP request at a time and reports how it ended. send() and sendData() first cancel()
 * whatever still runs, build a request and pass it to start(), which arms the timeout, queues the
 * invoke event and opens the transfer. The end comes through complete() or cancel(). Both clear
 * executing_ and raise generation_ before they emit, and the callbacks made in start() test these
 * two, so anything arriving late for an ended request is dropped.
 */
#include "net/http/HTTPService.h"

#include <pugixml.hpp>

#include "core/Log.h"
#include "core/Text.h"
#include "net/http/UploadPostHelper.h"

namespace vomp::net::http {

using core::Value;

namespace {

bool knownFormat(const std::string& f) {
  return f == HTTPService::RESULT_FORMAT_XML || f == HTTPService::RESULT_FORMAT_TEXT ||
         f == HTTPService::RESULT_FORMAT_BINARY || f == HTTPService::RESULT_FORMAT_VARIABLES;
}

std::string secondsText(double s) {
  return core::numberToText(s);
}

// Keeps the order of the map's entries, which becomes the order of the pairs in the query or body.
core::FormFields toFields(const Value& parameters) {
  core::FormFields fields;
  for (const auto& [k, v] : parameters.entries()) fields.emplace_back(k, core::toText(v));
  return fields;
}

// Bytes are copied unchanged, zeros included; an undefined value gives an empty body instead of
// being turned into text.
std::string bodyText(const Value& body) {
  if (body.isBytes()) return std::string(body.asBytes().begin(), body.asBytes().end());
  if (!core::defined(body)) return {};
  return core::toText(body);
}

}  // namespace

// Both references are kept for the object's whole life, so the client and the scheduler must
// outlive it. Nothing is sent until send() or sendData().
HTTPService::HTTPService(platform::HttpClient& client, platform::Scheduler& scheduler,
                         std::string url, std::string method, std::string resultFormat)
    : client_(client),
      scheduler_(scheduler),
      url_(std::move(url)),
      method_(std::move(method)),
      resultFormat_(std::move(resultFormat)) {}

HTTPService::~HTTPService() = default;

// The comparison is exact, so "post" is refused. A running request has its own copy of the method;
// a change counts from the next one.
bool HTTPService::setMethod(const std::string& method, std::string* error) {
  if (method != REQUEST_METHOD_GET && method != REQUEST_METHOD_POST) {
    if (error) *error = "Error: unsupported format: " + method;
    return false;
  }
  method_ = method;
  return true;
}

bool HTTPService::setResultFormat(const std::string& format, std::string* error) {
  if (!knownFormat(format)) {
    if (error) *error = "Error: unsupported result format: " + format;
    return false;
  }
  resultFormat_ = format;
  return true;
}

void HTTPService::setRequestTimeout(double seconds) {
  // Written as a negated >= so that NaN, which fails every comparison, also ends up at the
  // minimum. 5 becomes 15, 300 becomes 240. A request already running keeps the timeout it started
  // with.
  if (!(seconds >= REQUEST_TIMEOUT_INTERVAL_MIN)) seconds = REQUEST_TIMEOUT_INTERVAL_MIN;
  if (seconds > REQUEST_TIMEOUT_INTERVAL_MAX) seconds = REQUEST_TIMEOUT_INTERVAL_MAX;
  timeout_ = seconds;
}

void HTTPService::setContentType(const std::string& type) {
  // The receiver needs the boundary to split the body, and it must be the one getPostData()
  // writes, so both take it from getBoundary(). Afterwards contentType() returns the extended
  // string, not the bare type.
  if (type == CONTENT_TYPE_FILE_UPLOAD)
    contentType_ = type + "; boundary=" + UploadPostHelper::getBoundary();
  else
    contentType_ = type;
}

void HTTPService::addHeader(const std::string& name, const std::string& value) {
  // Setting a name again replaces its value in place, so the list holds no name twice. Names are
  // compared exactly here, while start() ignores case when it looks for a content type.
  for (auto& h : headers_) {
    if (h.first == name) {
      h.second = value;
      return;
    }
  }
  headers_.emplace_back(name, value);
}

void HTTPService::removeHeader(const std::string& name) {
  std::erase_if(headers_, [&](const auto& h) { return h.first == name; });
}

std::string HTTPService::cacheBuster() const {
  return std::to_string(scheduler_.clock().epochMs());
}

void HTTPService::send(const Value& parameters, bool cache) {
  // Comes before anything is read from this object, because the "CancelError" listener runs inside
  // it and may change the address, method or headers.
  cancel();
  core::FormFields vars = toFields(parameters);
  platform::HttpRequest req;
  req.method = method_;
  req.url = url_;
  // The time parameter makes the address differ from earlier ones, so a cache finds no stored
  // answer. A GET carries it among the encoded parameters; a POST carries it in the address,
  // leaving the body to the caller's parameters: "/a" becomes "/a?time=..." and "/a?x=1" becomes
  // "/a?x=1&time=...".
  if (!cache) {
    if (method_ == REQUEST_METHOD_GET)
      vars.emplace_back("time", cacheBuster());
    else
      req.url += (url_.find('?') != std::string::npos ? "&" : "?") + ("time=" + cacheBuster());
  }
  if (method_ == REQUEST_METHOD_GET) {
    if (!vars.empty()) req.url = core::queryJoin(req.url, core::formEncode(vars));
  } else {
    req.body = core::formEncode(vars);
  }
  start(std::move(req));
}

void HTTPService::sendData(const Value& body, bool cache) {
  cancel();
  platform::HttpRequest req;
  // An XML body always travels as a POST; the stored method is not changed.
  req.method = (contentType_ == CONTENT_TYPE_XML) ? std::string(REQUEST_METHOD_POST) : method_;
  req.url = url_;
  std::string data = bodyText(body);
  // A GET has no body here, so the data becomes the query. It is not form-encoded on the way,
  // unlike the parameters of send(); the caller passes it ready for an address.
  if (req.method == REQUEST_METHOD_GET) {
    std::string query = std::move(data);
    if (!cache) query += (query.empty() ? "" : "&") + ("time=" + cacheBuster());
    if (!query.empty()) req.url = core::queryJoin(req.url, query);
  } else {
    if (!cache)
      req.url += (url_.find('?') != std::string::npos ? "&" : "?") + ("time=" + cacheBuster());
    req.body = std::move(data);
  }
  start(std::move(req));
}

void HTTPService::start(platform::HttpRequest req) {
  // A fault listener of the cancel above may have started a request of its own;
  // it ends with its own "CancelError" rather than vanishing without an event.
  while (executing_) cancel();
  req.headers = headers_;
  if (req.method == REQUEST_METHOD_POST) {
    bool hasType = false;
    // A content type given through addHeader() wins over contentType_, in whatever case it was
    // written; adding ours as well would send the header twice.
    for (const auto& h : headers_) hasType |= core::toLower(h.first) == "content-type";
    if (!hasType)
      req.headers.emplace_back("Content-Type",
                               contentType_.empty() ? CONTENT_TYPE_URL_ENCODED : contentType_);
  }
  // State is set up before client_.send(), because the callbacks test executing_ and generation_
  // from the moment they exist.
  executing_ = true;
  timedOut_ = false;
  // Copied so that the fault text names the limit this request ran under, even if
  // setRequestTimeout() is called meanwhile.
  timeoutInForce_ = timeout_;
  logTarget_.clear();
  if (logged_ && core::Log::enabled())
    logTarget_ = req.method + " " + req.url.substr(0, req.url.find_first_of("?#"));
  sentMs_ = scheduler_.nowMs();
  // Each callback holds the number of its own request. Once cancel() or complete() has raised
  // generation_, the numbers differ and the callback does nothing, even when another request is
  // already running.
  const std::uint64_t gen = ++generation_;
  // Held by value, so a setResultFormat() during the transfer affects the next request, not this
  // answer.
  const std::string format = resultFormat_;
  timer_ = scheduler_.delayedCall(timeout_, [this, gen] {
    if (gen != generation_ || !executing_) return;
    // Tells cancel() to report "TimeoutError" instead of "CancelError"; start() clears it for the
    // next request.
    timedOut_ = true;
    cancel();
  });
  // Goes through the scheduler instead of being emitted inside send(). If the request ends first,
  // its end cancels this call and no invoke event is raised.
  invokePost_ = scheduler_.delayedCall(0, [this, gen] {
    if (gen == generation_ && executing_) onInvoke.emit(InvokeEvent{});
  });
  call_ = client_.send(
      std::move(req),
      [this, gen, format](const platform::HttpResult& r) {
        if (gen == generation_ && executing_) complete(r, format);
      },
      [this, gen](std::uint64_t loaded, std::uint64_t total) {
        if (gen == generation_ && executing_) onProgress.emit(loaded, total);
      });
}

void HTTPService::cancel() {
  if (!executing_) return;
  // Cleared before the fault is raised: a listener calling cancel() again returns at the first
  // line, and one calling send() finds the object free.
  executing_ = false;
  ++generation_;
  call_.cancel();
  timer_.cancel();
  invokePost_.cancel();
  if (timedOut_) {
    raiseFault("TimeoutError", "Timeout",
               "Request timed out after " + secondsText(timeoutInForce_) + " seconds", 0);
  } else {
    raiseFault("CancelError", "Cancel", "User cancelled the current request", 0);
  }
}

// Logs before it emits, since a listener may start another request, which overwrites logTarget_
// and sentMs_.
void HTTPService::raiseFault(std::string code, std::string text, std::string detail, int status) {
  if (logged_)
    core::Log::info("HTTP", logTarget_, code, detail, scheduler_.nowMs() - sentMs_, "ms");
  FaultEvent e;
  e.fault.faultCode = std::move(code);
  e.fault.faultString = std::move(text);
  e.fault.faultDetail = std::move(detail);
  e.status = status;
  onFault.emit(e);
}

void HTTPService::complete(const platform::HttpResult& r, const std::string& format) {
  // From here the request counts as ended, so a cancel() from one of the listeners below raises no
  // second fault.
  executing_ = false;
  ++generation_;
  timer_.cancel();
  invokePost_.cancel();
  const int status = r.response.status;
  // Listeners may reuse or destroy this object: nothing below touches members
  // after the last event.
  if (status > 0) onHttpStatus.emit(status);
  using Error = platform::HttpResult::Error;
  // Transfer errors are tested before the status, so an answer that broke off after a 200 is still
  // a fault, with 200 in its status field.
  if (r.error == Error::Security) {
    raiseFault("SecurityError", "securityError", r.errorText, status);
    return;
  }
  if (r.error != Error::None) {
    raiseFault("IOError", "ioError", r.errorText, status);
    return;
  }
  // Redirect answers that reach this point are faults too: 304 gives an "IOError" with the detail
  // "HTTP status 304".
  if (status < 200 || status > 299) {
    raiseFault("IOError", "ioError", "HTTP status " + std::to_string(status), status);
    return;
  }
  ResultEvent e;
  e.status = status;
  const std::string& body = r.response.body;
  if (logged_)
    core::Log::info("HTTP", logTarget_, status, body.size(), "B", scheduler_.nowMs() - sentMs_,
                    "ms");
  if (format == RESULT_FORMAT_BINARY) {
    e.result = Value::bytes(core::Bytes(body.begin(), body.end()));
  } else if (format == RESULT_FORMAT_VARIABLES) {
    e.result = Value::map();
    for (auto& [k, v] : core::formDecode(body)) e.result.set(k, std::move(v));
  } else if (format == RESULT_FORMAT_XML) {
    // No component reads XML answers; a well-formed document is handed on as
    // its text, a malformed one is a failed transfer.
    pugi::xml_document doc;
    // An empty body has no root element and fails here as well, so a 2xx answer without content is
    // a fault when the format is "xml".
    if (!doc.load_buffer(body.data(), body.size())) {
      raiseFault("IOError", "ioError", "malformed XML answer", status);
      return;
    }
    e.result = Value(body);
  } else {
    e.result = Value(body);
  }
  onResult.emit(e);
}

}  // namespace vomp::net::http
