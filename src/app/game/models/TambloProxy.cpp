/*
 * Sends a nickname change or an avatar upload to the web host as a POST and turns the reply into a
 * notification. Each public call takes a fresh request from newRequest, gives it to track with a
 * function that judges the parsed reply, and only then sends it, so the listeners are in place
 * before an answer can come. The entry in requests_ keeps the request alive until its result or
 * fault is answered; finish then removes it on a later scheduler turn. Both calls read the shared
 * credentials in authdata_ while building their body.
 */
#include "app/game/models/TambloProxy.h"

#include <algorithm>

#include "app/game/ApplicationFacade.h"
#include "core/Json.h"
#include "net/http/UploadPostHelper.h"

namespace vomp::app {

using core::Value;
using net::http::HTTPService;

namespace {

constexpr const char* kSuccess = "success";
constexpr const char* kFail = "fail";

}  // namespace

TambloProxy::TambloProxy(mvc::Facade& facade, platform::HttpClient& http,
                         platform::Scheduler& scheduler, const platform::Settings& settings)
    : Proxy(facade, NAME), httpClient_(http), scheduler_(scheduler), settings_(settings) {}

TambloProxy::~TambloProxy() = default;

void TambloProxy::setAuthCookiesForServiceCaller(const std::string& json) {
  http_ = std::make_shared<HTTPService>(httpClient_, scheduler_);
  if (json.empty()) return;
  Value parsed;
  // The credentials are never logged: a bad text is dropped without a trace of its content.
  if (core::parseJson(json, parsed) && parsed.isMap()) authdata_ = parsed;
}

// The credentials are written into the record passed in, and that same record is returned, so
// callers pass one made for this request. A credential with the same key as a form field replaces
// the field's value. Without credentials the form goes out unchanged.
Value TambloProxy::withCredentials(const Value& form) const {
  if (authdata_.isMap()) {
    for (const auto& [key, value] : authdata_.entries()) form.set(key, value);
  }
  return form;
}

std::shared_ptr<HTTPService> TambloProxy::newRequest(const std::string& path) {
  // The empty argument leaves the credentials alone and only puts a new object in http_. An
  // earlier request still under way is from then on held by its entry in requests_.
  setAuthCookiesForServiceCaller();
  auto request = http_;
  request->setUrl(settings_.getString(WEB_HOST_SETTING) + path);
  request->addHeader("Cache-Control", "no-cache");
  request->setMethod(HTTPService::REQUEST_METHOD_POST);
  request->setResultFormat(HTTPService::RESULT_FORMAT_TEXT);
  return request;
}

void TambloProxy::answer(const char* name, const std::string& type, const Value& body) {
  sendNotification(name, body, type);
}

// A finished request object goes on the next turn, never from inside its own event.
void TambloProxy::finish(const std::shared_ptr<HTTPService>& request) {
  std::weak_ptr<HTTPService> weak = request;
  // The zero delay lets the signal that led here return before its listeners and request are
  // destroyed. Each run also drops the handles that are no longer pending, so reaps_ does not grow
  // with the number of requests.
  reaps_.push_back(scheduler_.delayedCall(0, [this, weak] {
    auto gone = weak.lock();
    requests_.erase(std::remove_if(requests_.begin(), requests_.end(),
                                   [&](const Request& r) { return r.service == gone; }),
                    requests_.end());
    reaps_.erase(std::remove_if(reaps_.begin(), reaps_.end(),
                                [](const platform::CallHandle& h) { return !h.pending(); }),
                 reaps_.end());
  }));
}

// Both requests answer the same way: a text that is not JSON or a transport fault is a "fail" of
// `name` with the reason; a parsed record is `judge`'s to answer. The request goes when done.
void TambloProxy::track(const std::shared_ptr<HTTPService>& request, const char* name,
                        std::function<void(const Value&)> judge) {
  Request r{request, {}};
  // The listeners hold the request weakly: they are connected to its own signals, and a shared
  // pointer there would make a cycle that keeps it alive.
  std::weak_ptr<HTTPService> weak = request;
  r.listeners.push_back(request->onResult.connect(
      [this, weak, name, judge = std::move(judge)](const net::http::ResultEvent& e) {
        Value parsed;
        std::string error;
        if (!core::parseJson(core::toText(e.result), parsed, &error)) {
          answer(name, kFail, Value(error));
        } else {
          judge(parsed);
        }
        if (auto self = weak.lock()) finish(self);
      }));
  r.listeners.push_back(
      request->onFault.connect([this, weak, name](const net::http::FaultEvent& e) {
        // A fault without a detail is answered with an empty text.
        answer(name, kFail, Value(e.fault.faultDetail.value_or("")));
        if (auto self = weak.lock()) finish(self);
      }));
  requests_.push_back(std::move(r));
}

namespace {

Value reasonOf(const Value& parsed) {
  // A missing or falsy error, such as an empty text, becomes the fixed reason.
  const Value why = parsed.get("error");
  return Value(core::truthy(why) ? core::toText(why) : std::string("UNKNOWN ERROR"));
}

}  // namespace

void TambloProxy::setNickName(const std::string& nick) {
  auto request = newRequest(NICK_PATH);
  request->setContentType(HTTPService::CONTENT_TYPE_URL_ENCODED);
  track(request, ApplicationFacade::USER_SET_NICK, [this](const Value& parsed) {
    // Success passes on the server's nickname, not the typed one: {"nickname":"Bob"} answers
    // success with Bob, while {"nickname":"","error":"taken"} answers fail with taken.
    if (parsed.isMap() && parsed.get("nickname").isString() &&
        !parsed.get("nickname").asString().empty()) {
      answer(ApplicationFacade::USER_SET_NICK, kSuccess, parsed.get("nickname"));
    } else {
      // A record without a new name did not change it, whatever else it says.
      answer(ApplicationFacade::USER_SET_NICK, kFail, reasonOf(parsed));
    }
  });
  request->send(withCredentials(Value::object({{"nickname", nick}})), false);
}

void TambloProxy::setAvatar(const std::string& fileName, const core::Bytes& bytes) {
  auto request = newRequest(AVATAR_PATH);
  request->setContentType(HTTPService::CONTENT_TYPE_FILE_UPLOAD);
  track(request, ApplicationFacade::USER_SET_AVATAR, [this](const Value& parsed) {
    // JSON null parses without an error, so it reaches this function and gets its own reason here.
    if (parsed.isNull()) {
      answer(ApplicationFacade::USER_SET_AVATAR, kFail, Value("UNKNOWN ERROR, DATA NULL"));
    } else if (core::looseEquals(parsed.get("status"), Value(1))) {
      answer(ApplicationFacade::USER_SET_AVATAR, kSuccess, parsed.get("avatar_url"));
    } else {
      answer(ApplicationFacade::USER_SET_AVATAR, kFail, reasonOf(parsed));
    }
  });
  // The credentials travel as form fields inside the upload body, beside the file.
  const core::Bytes body =
      net::http::UploadPostHelper::getPostData(fileName, bytes, withCredentials(Value::map()));
  request->sendData(Value::bytes(body), false);
}

}  // namespace vomp::app
