#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "mvc/Proxy.h"
#include "net/http/HTTPService.h"
#include "platform/HttpClient.h"
#include "platform/Scheduler.h"
#include "platform/Settings.h"

namespace vomp::app {

// The web host's account requests: the nickname change and the avatar upload, each carrying the
// web-service credentials of the last log-in answer that had them. Every request has its own
// request object, so a second one does not cancel the first; each ends in exactly one
// "userSetNick" or "userSetAvatar" with type "success" or "fail".
class TambloProxy : public mvc::Proxy {
 public:
  static constexpr const char* NAME = "TambloProxy";
  static constexpr const char* WEB_HOST_SETTING = "web_host";
  static constexpr const char* NICK_PATH = "/avatarupload/setnickname";
  static constexpr const char* AVATAR_PATH = "/avatarupload/setavatar";

  TambloProxy(mvc::Facade& facade, platform::HttpClient& http, platform::Scheduler& scheduler,
              const platform::Settings& settings);
  ~TambloProxy() override;

  // Makes a new request object; a non-empty `json` that parses to a record replaces the
  // credentials. Text that does not parse keeps the credentials there were.
  void setAuthCookiesForServiceCaller(const std::string& json = "");
  // Log-out: the next account must not send this one's credentials.
  void clearCredentials() { authdata_ = core::Value(); }
  void setNickName(const std::string& nick);
  void setAvatar(const std::string& fileName, const core::Bytes& bytes);

  bool hasCredentials() const { return authdata_.isMap(); }
  // The requests still under way.
  std::size_t requestsInFlight() const { return requests_.size(); }

 private:
  // The form fields followed by every credential field under its own name.
  core::Value withCredentials(const core::Value& form) const;
  std::shared_ptr<net::http::HTTPService> newRequest(const std::string& path);
  void track(const std::shared_ptr<net::http::HTTPService>& request, const char* name,
             std::function<void(const core::Value&)> judge);
  void finish(const std::shared_ptr<net::http::HTTPService>& request);
  void answer(const char* name, const std::string& type, const core::Value& body);

  platform::HttpClient& httpClient_;
  platform::Scheduler& scheduler_;
  const platform::Settings& settings_;
  core::Value authdata_;  // undefined until a log-in answer carried credentials
  std::shared_ptr<net::http::HTTPService> http_;  // the latest request object
  struct Request {
    std::shared_ptr<net::http::HTTPService> service;
    std::vector<core::Subscription> listeners;
  };
  std::vector<Request> requests_;
  std::vector<platform::CallHandle> reaps_;
};

}  // namespace vomp::app
