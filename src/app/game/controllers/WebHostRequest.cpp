/*
 * Sends one HTTP request and keeps it, with its two subscriptions, in the services' pending store
 * until a result or fault arrives. The callbacks are copied, so the WebHostRequest itself may be
 * gone by then.
 */
#include "app/game/controllers/WebHostRequest.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "app/AppServices.h"
#include "net/http/HTTPService.h"

namespace vomp::app {

void WebHostRequest::send(AppServices& services) {
  auto request =
      std::make_shared<net::http::HTTPService>(services.http, services.scheduler, url, method);
  request->setRequestTimeout(timeoutSeconds);
  request->setLogged(logged);
  for (const auto& [k, v] : headers) request->addHeader(k, v);
  // Kept until its outcome; let go on a later turn, never inside its own event.
  auto held = std::make_shared<std::uint64_t>(0);
  AppServices* s = &services;
  // Reads the id when the outcome arrives, not now, so keep must have filled it before send is
  // called.
  auto finish = [s, held] { s->pending.release(*held); };
  auto subs = std::make_shared<std::vector<core::Subscription>>();
  subs->push_back(
      request->onResult.connect([result = onResult, finish](const net::http::ResultEvent& e) {
        finish();
        if (result) result(e);
      }));
  subs->push_back(
      request->onFault.connect([fault = onFault, finish](const net::http::FaultEvent& e) {
        // Released before the callback runs, so a callback that throws cannot leave the request
        // held.
        finish();
        if (fault) fault(e);
      }));
  *held = services.pending.keep(std::shared_ptr<void>(request.get(), [request, subs](void*) {}));
  request->send(parameters, cache);
}

}  // namespace vomp::app
