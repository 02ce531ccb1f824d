#pragma once

#include <functional>
#include <string>

#include "core/Value.h"
#include "net/http/FaultEvent.h"
#include "net/http/ResultEvent.h"
#include "platform/HttpClient.h"

namespace vomp::app {

struct AppServices;

// One request to the web host that outlives the command that sent it: it is kept in the
// services until its one outcome arrives and let go on a later turn of the loop.
struct WebHostRequest {
  std::string url;
  std::string method = "GET";
  platform::HttpHeaders headers;
  core::Value parameters;  // a map of form fields, or nothing
  bool cache = true;       // false: the "time" cache-buster is added
  double timeoutSeconds = 30;
  bool logged = true;  // false: the request and its outcome are written to no log
  std::function<void(const net::http::ResultEvent&)> onResult;
  std::function<void(const net::http::FaultEvent&)> onFault;

  void send(AppServices& services);
};

}  // namespace vomp::app
