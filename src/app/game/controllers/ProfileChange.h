#pragma once

#include <string>

#include "core/Value.h"
#include "mvc/Facade.h"

namespace vomp::app {

class LoginProxy;
struct GuestData;

// What the nickname and avatar changes share: their notes and the guest record they update.
namespace profile {

inline void showNote(mvc::Facade& facade, const std::string& message) {
  facade.sendNotification("show_note_window", core::Value::object({{"message", message}}),
                          "SIMPLE_NOTE");
}

// The device's guest data with `change` applied, stored; an empty record is made when the
// device has none yet.
void updateGuest(mvc::Facade& facade, void (*change)(GuestData&, const std::string&),
                 const std::string& value);

}  // namespace profile
}  // namespace vomp::app
