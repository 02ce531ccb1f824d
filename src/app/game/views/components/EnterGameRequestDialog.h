#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Image.h"
#include "display/Sprite.h"
#include "platform/Scheduler.h"
#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

namespace vomp::app {

// An outsider asks to join the locked table. Top to bottom and centred: the title, then (20 under
// it) a card on the seat-block picture with the outsider's name, picture and balance, the level
// badge on the card's lower-left corner reaching past it, and under the card the yes and no
// buttons. A button closes the dialog, then runs its action.
class EnterGameRequestDialog : public ui::Component {
 public:
  struct Data {
    std::string title;
    std::string avatarUrl;
    std::string name;
    std::string level;
    std::string balance;  // empty where the game hides balances
    std::string yesLabel;
    std::string noLabel;
  };

  static constexpr double kCardWidth = 130;
  static constexpr double kAvatarHeight = 100;
  static constexpr double kFirstGap = 20;
  static constexpr double kPadding = 14;
  static constexpr double kGap = 10;
  static constexpr double kBadgeSize = 30;

  // The picture is fetched through the asset manager's remote loader (http and https only, with
  // its size cap); until it comes, and when it fails, the guest picture shows.
  static std::shared_ptr<EnterGameRequestDialog> create(const Data& data, std::function<void()> yes,
                                                        std::function<void()> no);
  ~EnterGameRequestDialog() override;

  // Presses button `index` (0 yes, 1 no) as a tap would.
  void pressButton(std::size_t index);
  // Takes the dialog off the screen (off the pop-ups when it is one) and drops a pending picture.
  void close();

  ui::LabelPtr titleLabel;
  display::SpritePtr card;
  display::ImagePtr cardBackground;
  ui::LabelPtr gamerName;
  ui::ImageLoaderPtr avatarLoader;
  ui::LabelPtr gamerBalance;
  display::ImagePtr levelCircle;
  ui::LabelPtr gamerLevel;
  ui::LayoutGroupPtr buttonGroup;
  std::vector<ui::ButtonPtr> buttons;

 protected:
  EnterGameRequestDialog() = default;
  void draw() override;

 private:
  void build(const Data& data);
  void loadAvatar(const std::string& url);

  display::ImagePtr background_;
  std::vector<std::function<void()>> actions_;
  platform::CallHandle avatarLoad_;
};

using EnterGameRequestDialogPtr = std::shared_ptr<EnterGameRequestDialog>;

}  // namespace vomp::app
