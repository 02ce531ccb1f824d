#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Scheduler.h"
#include "ui/Button.h"
#include "ui/ImageLoader.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/PanelScreen.h"

namespace vomp::app {

// The profile: name and avatar with their change buttons, the account's counters, and how the
// account is logged in with a log-in or log-out button. It only raises its events; the cabinet
// mediator fills it and acts on them.
class ProfileView : public ui::PanelScreen {
 public:
  // Bubbles.
  static constexpr const char* PROFILE_LOGIN_CLICKED = "profile_login_clicked";
  // Data: the new name.
  static constexpr const char* USER_SET_NEW_NICK = "user_set_new_nick";
  // Data: "1" photo library, "2" camera.
  static constexpr const char* USER_SET_NEW_AVATAR = "user_set_new_avatar";

  // Asks the user for a name, the shown one filled in; calls `answer` with the name or "".
  // Without one set, the name pop-up asks.
  using NamePrompt =
      std::function<void(const std::string& shown, std::function<void(const std::string&)>)>;

  static std::shared_ptr<ProfileView> create() {
    auto v = std::shared_ptr<ProfileView>(new ProfileView());
    v->init();
    v->build();
    return v;
  }

  void showChangeControls(bool flag);
  // Whether the device offers both its photo library and its camera, so that the user chooses.
  void setChooseSource(bool both) { chooseSource_ = both; }
  void setNamePrompt(NamePrompt prompt) { namePrompt_ = std::move(prompt); }
  // The avatar picture's address; "" shows none.
  void setAvatar(const std::string& url);
  const std::string& avatar() const { return avatarUrl_; }
  void updateLang();

  // The name change as the user starts it (a tap on the name or its button).
  void askNick();
  // The name prompt's answer: sent on only when it is a new, non-empty name.
  void nickAnswered(const std::string& name);
  // The avatar change as the user starts it (a tap on the picture or its button).
  void askAvatar();

  const ui::LabelPtr& userName() const { return userName_; }
  const ui::ButtonPtr& nickButton() const { return nick_sb_; }
  const ui::ImageLoaderPtr& userImage() const { return userImage_; }
  const ui::ButtonPtr& fotoButton() const { return foto_sb_; }
  const ui::LabelPtr& levelLine() const { return level_; }
  const ui::LabelPtr& gamesLine() const { return games_; }
  const ui::LabelPtr& balanceLine() const { return balance_; }
  const ui::LabelPtr& moneyRateLine() const { return moneyRate_; }
  const ui::LabelPtr& playRateLine() const { return playRate_; }
  const ui::LabelPtr& lbl1() const { return lbl1_; }
  const ui::LabelPtr& lbl2() const { return lbl2_; }
  const ui::ImageLoaderPtr& sicon() const { return sicon_; }
  const ui::ButtonPtr& loginButton() const { return loginbutton_; }
  const ui::ButtonPtr& backButton() const { return back_; }

 protected:
  ProfileView() = default;

 private:
  void build();
  void onTap(const display::DisplayObjectPtr& target, std::function<void()> fn);

  bool chooseSource_ = false;
  NamePrompt namePrompt_;
  std::string avatarUrl_;
  platform::CallHandle avatarLoad_;
  ui::ButtonPtr back_;
  ui::LabelPtr userName_;
  ui::ButtonPtr nick_sb_, foto_sb_, loginbutton_;
  ui::ImageLoaderPtr userImage_, sicon_;
  ui::LabelPtr level_, games_, balance_, moneyRate_, playRate_, lbl1_, lbl2_;
};

using ProfileViewPtr = std::shared_ptr<ProfileView>;

}  // namespace vomp::app
