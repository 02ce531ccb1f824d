/*
 * Builds the client's model layer by creating the proxies from the platform services and
 * registering them with the facade. It has to run before the commands that retrieve these proxies,
 * since they look them up by name and many simply return when one is not found. Each proxy is
 * handed just the services it works with, such as the clock alone for the authorization and
 * notification proxies.
 */
#include "app/game/controllers/ModelPrepCommand.h"

#include <memory>

#include "app/AppServices.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/FCMProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LoginProxy.h"
#include "app/game/models/NotifyProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "app/game/models/TambloProxy.h"
#include "app/game/models/UnityAdProxy.h"
#include "app/utils/D.h"

namespace vomp::app {

void ModelPrepCommand::execute(const mvc::Notification&) {
  auto* app = ApplicationFacade::of(facade());
  AppServices* s = app ? app->services() : nullptr;
  // Without services nothing is registered, not even proxies that need only the facade, so the
  // model is never left half built.
  if (!s) {
    D::error("ModelPrepCommand: no platform services; nothing registered");
    return;
  }
  mvc::Facade& f = facade();
  f.registerProxy(std::make_shared<GamerProxy>(f, s->scheduler));
  f.registerProxy(std::make_shared<ServiceProxy>(
      f, ServiceProxy::Services{s->scheduler, s->settings, s->storage, s->sockets, s->connections,
                                s->runtime.platformName()}));
  f.registerProxy(
      std::make_shared<LoginProxy>(f, s->storage, s->runtime, s->settings, s->deviceId));
  // It binds the store purchase extension on construction.
  f.registerProxy(std::make_shared<ShopItemsProxy>(
      f, ShopItemsProxy::Services{s->scheduler, s->http, s->settings, s->store,
                                  s->runtime.platformName()}));
  f.registerProxy(std::make_shared<AuthProxy>(f, s->storage, s->scheduler.clock()));
  f.registerProxy(std::make_shared<TambloProxy>(f, s->http, s->scheduler, s->settings));
  f.registerProxy(std::make_shared<NotifyProxy>(f, s->scheduler.clock()));
  f.registerProxy(std::make_shared<FCMProxy>(f));
  // Kept in a local because init must wait until the proxy is registered and can be found through
  // the facade.
  auto ads = std::make_shared<UnityAdProxy>(f, s->ads, s->settings, s->runtime.manufacturer());
  f.registerProxy(ads);
  ads->init();
}

}  // namespace vomp::app
