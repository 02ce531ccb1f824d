#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PanelScreen.h"
#include "ui/TextInput.h"

namespace vomp::app {

// The Pellix account offer: an e-mail address for the new account. "lc9" checks it and raises
// "create_cashadv_login" with it; "X", the back button and the back key leave.
class NotifyCashView : public ui::PanelScreen {
 public:
  static constexpr const char* CREATE_CASHADV_LOGIN = "create_cashadv_login";  // bubbles

  static std::shared_ptr<NotifyCashView> create() {
    auto v = std::shared_ptr<NotifyCashView>(new NotifyCashView());
    v->init();
    v->build();
    return v;
  }

  // "login": the address to start with, when not empty.
  void setScreenProperty(const std::string& name, const core::Value& value) override;
  // The checks of "lc9", then the event; false when a check stopped it.
  bool next();

  const ui::ButtonPtr& backButton() const { return back_; }
  const ui::ButtonPtr& closeButton() const { return close_; }
  const ui::LabelPtr& offerLabel() const { return offer_; }
  const ui::TextInputPtr& emailInput() const { return email_; }
  const ui::ButtonPtr& nextButton() const { return next_; }

 protected:
  NotifyCashView() = default;

 private:
  void build();
  ui::ButtonPtr back_, close_, next_;
  ui::LabelPtr offer_;
  ui::TextInputPtr email_;
};

// Asks the user to confirm the mailed link; "lc9" raises "check_cashadv_login" with `email`.
class NotifyCashConfirmView : public ui::PanelScreen {
 public:
  static constexpr const char* CHECK_CASHADV_LOGIN = "check_cashadv_login";  // bubbles

  static std::shared_ptr<NotifyCashConfirmView> create() {
    auto v = std::shared_ptr<NotifyCashConfirmView>(new NotifyCashConfirmView());
    v->init();
    v->build();
    return v;
  }

  // "email": the address the offer registered.
  void setScreenProperty(const std::string& name, const core::Value& value) override;
  std::string email;

  const ui::ButtonPtr& backButton() const { return back_; }
  const ui::LabelPtr& confirmLabel() const { return text_; }
  const ui::ButtonPtr& nextButton() const { return next_; }

 protected:
  NotifyCashConfirmView() = default;

 private:
  void build();
  ui::ButtonPtr back_, next_;
  ui::LabelPtr text_;
};

}  // namespace vomp::app
