/*
 * Declares a pop-up that reports the chosen avatar source through a single event. create()
 * constructs the object and then runs build(), which makes the header and buttons, so the getters
 * return filled pointers from then on.
 */
#pragma once

#include <memory>

#include "ui/Button.h"
#include "ui/Header.h"
#include "ui/LayoutGroup.h"

namespace vomp::app {

// Asks where the new avatar comes from. Answers with "set_avatar_alert": "1" photo library,
// "2" camera, "" cancel; the opener closes it.
class SetGamerAvatarPopup : public ui::LayoutGroup {
 public:
  static constexpr const char* SET_AVATAR_ALERT = "set_avatar_alert";

  static std::shared_ptr<SetGamerAvatarPopup> create() {
    auto p = std::shared_ptr<SetGamerAvatarPopup>(new SetGamerAvatarPopup());
    p->build();
    return p;
  }

  const ui::HeaderPtr& header() const { return header_; }
  const ui::ButtonPtr& libraryButton() const { return library_; }
  const ui::ButtonPtr& cameraButton() const { return camera_; }
  const ui::ButtonPtr& cancelButton() const { return cancel_; }

  std::vector<std::string> styleTypes() const override { return {"Panel", "LayoutGroup"}; }

 protected:
  // Not public, so that outside code has to go through create() and cannot hold a pop-up whose
  // controls are still null.
  SetGamerAvatarPopup() = default;

 private:
  void build();
  ui::HeaderPtr header_;
  ui::ButtonPtr library_, camera_, cancel_;
};

using SetGamerAvatarPopupPtr = std::shared_ptr<SetGamerAvatarPopup>;

}  // namespace vomp::app
