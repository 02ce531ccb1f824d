/*
 * Stores whom a gift is for and then asks the shop for the gift category; either step still runs
 * when the other's target is missing.
 */
#include "app/game/controllers/FillGiftWindow.h"

#include "app/game/models/ShopItemsProxy.h"
#include "app/game/views/ApplicationMediator.h"
#include "mvc/Facade.h"

namespace vomp::app {

void FillGiftWindow::execute(const mvc::Notification& note) {
  if (auto app = facade().retrieveMediatorAs<ApplicationMediator>(ApplicationMediator::NAME))
    app->lastToGiftUid = note.getBody();
  if (auto shop = facade().retrieve<ShopItemsProxy>(ShopItemsProxy::NAME))
    shop->getItems(note.getType());
}

}  // namespace vomp::app
