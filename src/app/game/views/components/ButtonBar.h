#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/game/views/components/AvatarHolder.h"
#include "app/game/views/components/ButtonWithLabel.h"
#include "app/game/views/components/PickerListForGameselect.h"
#include "ui/Component.h"
#include "ui/ScrollContainer.h"

namespace vomp::app {

// The row of controls across the top of the lobby: game picker, share, shop, the account button,
// rules, settings and exit. It decides nothing: every control raises a bubbling view event.
class ButtonBar : public ui::Component {
 public:
  static constexpr const char* CHANGE_GAME = "change_game";
  static constexpr const char* SHARE_CLICKED = "SHARE_CLICKED";
  static constexpr const char* SHOW_SHOP = "show_shop";
  static constexpr const char* AVATAR_HOLDER_CLICK = "avatar_holder_click";
  static constexpr const char* SHOW_HELP = "showHelp";
  static constexpr const char* SHOW_SETTINGS = "show_settings";
  static constexpr const char* APPLICATION_EXIT = "applicationExit";

  // On iOS ("IOS") the exit button is built but not shown.
  static std::shared_ptr<ButtonBar> create(const std::string& platformName = "") {
    auto b = std::shared_ptr<ButtonBar>(new ButtonBar());
    b->build(platformName);
    return b;
  }

  // Captions, the profile caption, both game labels and the picker's caption, in the language
  // of the moment.
  void updateLang();

  PickerListForGameselectPtr gamepicker;
  AvatarHolderPtr avatar_holder;
  ButtonWithLabelPtr share, shop, rules, settings, exit;
  // The text-bearing controls in order: game picker, share, shop, rules, settings, exit.
  std::vector<ui::ComponentPtr> labels() const;
  // The controls shown, left to right.
  std::vector<ui::ComponentPtr> shownControls() const;
  const ui::ScrollContainerPtr& row() const { return row_; }

 protected:
  ButtonBar() = default;
  void draw() override;

 private:
  void build(const std::string& platformName);
  ButtonWithLabelPtr addButton(const char* icon, const char* event, bool toggle = false);
  ui::ScrollContainerPtr row_;
};

using ButtonBarPtr = std::shared_ptr<ButtonBar>;

}  // namespace vomp::app
