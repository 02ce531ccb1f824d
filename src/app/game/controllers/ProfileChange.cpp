/*
 * Edits a copy of the guest record through the given function, then writes it both to the login
 * proxy's field and to its store, so the two agree.
 */
#include "app/game/controllers/ProfileChange.h"

#include "app/game/models/LoginProxy.h"
#include "app/game/models/vo/GuestData.h"

namespace vomp::app::profile {

void updateGuest(mvc::Facade& facade, void (*change)(GuestData&, const std::string&),
                 const std::string& value) {
  auto login = facade.retrieve<LoginProxy>(LoginProxy::NAME);
  if (!login) return;
  GuestData guest = login->savedGuestData.value_or(GuestData{});
  change(guest, value);
  login->savedGuestData = guest;
  login->setSavedGuestData(guest);
}

}  // namespace vomp::app::profile
