/*
 * Handles a nickname change in two steps: an untyped note passes the name to TambloProxy and shows
 * the loading state, and a later success or fail note hides it again. On success the name is
 * written to the guest and gamer records before the views are told to refresh.
 */
#include "app/game/controllers/UserSetNick.h"

#include "app/game/controllers/ProfileChange.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/TambloProxy.h"
#include "app/game/models/vo/GuestData.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

void UserSetNick::execute(const mvc::Notification& note) {
  const std::string type = note.getType();
  const std::string text = core::toText(note.getBody());
  auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME);
  if (type.empty()) {
    auto tamblo = facade().retrieve<TambloProxy>(TambloProxy::NAME);
    // Leaves before the loading state is shown, since without the proxy no answer would come to
    // hide it.
    if (!tamblo) return;
    tamblo->setNickName(text);
    sendNotification(ServiceProxy::SHOW_LOADING_STATE, Value(LangProxy::getString("lloading")));
    return;
  }
  if (type == "success") {
    profile::updateGuest(
        facade(), [](GuestData& g, const std::string& v) { g.name = v; }, text);
    if (auto gamer = facade().retrieve<GamerProxy>(GamerProxy::NAME)) {
      // The name needs a map to be written into; other user data is replaced by an empty one.
      if (!gamer->userData.isMap()) gamer->userData = Value::map();
      gamer->userData.set("first_name", text);
    }
    sendNotification(ServiceProxy::UPDATE_CABINET, service ? service->cabinet_data : Value());
    sendNotification(GamerProxy::SET_GAMER_DATA);
    sendNotification(ServiceProxy::HIDE_LOADING_STATE);
    profile::showNote(facade(), LangProxy::getString("ls31"));
    if (service) service->setNickname(text);
    return;
  }
  if (type == "fail") {
    sendNotification(ServiceProxy::HIDE_LOADING_STATE);
    profile::showNote(facade(), text);
  }
}

}  // namespace vomp::app
