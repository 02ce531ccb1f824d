#include "app/game/controllers/StartNetworkCommand.h"

#include "app/game/models/AuthProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "mvc/Facade.h"

namespace vomp::app {

void StartNetworkCommand::execute(const mvc::Notification& note) {
  const core::Value& entry = note.getBody();
  auto auth = facade().retrieve<AuthProxy>(AuthProxy::NAME);
  auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME);
  if (!auth || !service || !entry.isMap()) return;
  std::shared_ptr<AuthData> data = auth->getData();
  // The entry carries the record without its secrets; the session gets the record itself.
  entry.set("authdata", ServiceProxy::authDataRecord(*data));
  // Purchase verifications and video rewards name the user.
  if (auto shop = facade().retrieve<ShopItemsProxy>(ShopItemsProxy::NAME)) {
    shop->uid = data->uid;
    // A purchase paid in an earlier run is verified now, not only when the shop is next opened.
    shop->resumePurchases();
  }
  service->set_user_data(entry, data);
}

}  // namespace vomp::app
