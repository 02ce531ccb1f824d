#include "app/game/controllers/AdCommand.h"

#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "app/game/models/UnityAdProxy.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

void AdCommand::execute(const mvc::Notification& note) {
  const std::string& type = note.getType();
  if (type == "adview_request") {
    auto ads = facade().retrieve<UnityAdProxy>(UnityAdProxy::NAME);
    if (ads && ads->isReceived) {
      sendNotification(ServiceProxy::SHOW_LOADING_STATE, Value(L::s("lloading")));
      ads->showAd();
    } else {
      sendNotification(ServiceProxy::SHOW_NOTE, Value::object({{"message", Value(L::s("lc12"))}}),
                       "SIMPLE_NOTE");
    }
  } else if (type == "ad_delivered") {
    if (auto shop = facade().retrieve<ShopItemsProxy>(ShopItemsProxy::NAME)) shop->sendAdAdd();
  } else if (type == "adview_rewarded") {
    auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
    if (gamer) gamer->adAdView();
    if (!gamer || gamer->isAdAllowed())
      sendNotification(ServiceProxy::SHOW_NOTE, {}, "SHOW_AD_REVIEW");
  }
}

}  // namespace vomp::app
