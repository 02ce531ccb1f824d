/*
 * Handles both kinds of shop note, told apart by the type. A type other than "BUY" is passed on as
 * the category to load, while a tap goes through the payment check and then leads either to a
 * video request or to a purchase in the shop proxy. A tap without an id ends silently.
 */
#include "app/game/controllers/FillBuyWindow.h"

#include "app/game/ApplicationFacade.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

void FillBuyWindow::execute(const mvc::Notification& note) {
  auto shop = facade().retrieve<ShopItemsProxy>(ShopItemsProxy::NAME);
  if (!shop) return;
  if (note.getType() != "BUY") {
    shop->getItems(note.getType());
    return;
  }
  // Asked first, so on a device that cannot pay the video tile gives the same note.
  if (!shop->canMakePurchases()) {
    sendNotification(ServiceProxy::SHOW_NOTE,
                     Value::object({{"message", Value(LangProxy::getString("lnopayments"))}}),
                     "SIMPLE_NOTE");
    return;
  }
  const std::string id = core::defined(note.getBody()) ? core::toText(note.getBody()) : "";
  if (id == "ad") {
    auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME);
    // Without a game state there is nothing to forbid the video, so the request goes out; with
    // one, its isAdAllowed decides.
    if (!gamer || gamer->isAdAllowed())
      sendNotification(ApplicationFacade::AD_COMMAND, Value::map(), "adview_request");
    return;
  }
  if (!id.empty()) shop->purchase(id);
}

}  // namespace vomp::app
