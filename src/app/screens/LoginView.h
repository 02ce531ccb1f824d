#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "display/RemoteImageLoader.h"
#include "platform/Scheduler.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Screen.h"
#include "ui/TextInput.h"

namespace vomp::app {

class SetGamerNickPopup;

// The log-in screen: guest, the social networks, Pellix when the configuration allows it, and
// e-mail with password. It checks its inputs and raises "auth_clicked" with the record in
// `auth_data`, "create_clicked" and "show_restore"; the shell does the rest.
class LoginView : public ui::Screen {
 public:
  static constexpr const char* AUTH_CLICKED = "auth_clicked";
  static constexpr const char* CREATE_CLICKED = "create_clicked";
  static constexpr const char* SHOW_RESTORE = "show_restore";

  struct NetworkButton {
    std::string code;
    ui::ButtonPtr button;
    ui::LabelPtr caption;
    ui::LayoutGroupPtr holder;
  };

  // `images` loads the saved guest's avatar; without one the guest picture stays.
  static std::shared_ptr<LoginView> create(display::RemoteImageLoader* images = nullptr) {
    auto v = std::shared_ptr<LoginView>(new LoginView());
    v->images_ = images;
    v->build();
    return v;
  }
  ~LoginView() override;

  // "savedGuestData" (a record with `name` and `avatar_url`, or nothing) and "use1" ({ok}).
  void setScreenProperty(const std::string& name, const core::Value& value) override;
  // Adds the Pellix button once when the flag allows it.
  void checkConf();

  // Presses a network button ("guest", "google", "fb", "od", "vk", "mailru", "pellix").
  void networkClicked(const std::string& code);
  void emailClicked();

  ui::TextInputPtr logininput;
  ui::TextInputPtr passinput;
  // The record the last log-in button built.
  core::Value auth_data;

  const std::vector<NetworkButton>& buttons() const { return buttons_; }
  const NetworkButton* button(const std::string& code) const;
  const ui::ButtonPtr& enterButton() const { return enter_; }
  const ui::ButtonPtr& createButton() const { return create_; }
  const ui::ButtonPtr& restoreButton() const { return restore_; }
  const std::shared_ptr<SetGamerNickPopup>& nickPopup() const { return popup_; }

 protected:
  LoginView() = default;
  void draw() override;

 private:
  void build();
  void addNetworkButton(const std::string& code, const std::string& label,
                        const std::string& texture);
  void updateGuestButton();
  void openNickPopup();
  void closeNickPopup();
  std::string guestName() const;

  display::RemoteImageLoader* images_ = nullptr;
  platform::CallHandle avatarLoad_;
  core::Value savedGuestData_;
  core::Value use1_ = core::Value::map();
  ui::LayoutGroupPtr column_;
  ui::LayoutGroupPtr row_;
  std::vector<NetworkButton> buttons_;
  ui::ButtonPtr enter_, create_, restore_;
  std::shared_ptr<SetGamerNickPopup> popup_;
  display::EventDispatcher::ListenerId popupListener_ = 0;
};

using LoginViewPtr = std::shared_ptr<LoginView>;

}  // namespace vomp::app
