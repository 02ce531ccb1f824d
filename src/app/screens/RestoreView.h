#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/PanelScreen.h"
#include "ui/TextInput.h"

namespace vomp::app {

// The password recovery screen: one e-mail field, prefilled from the log-in screen's. A checked
// address raises the bubbling "restore_login" with it; back completes the screen.
class RestoreView : public ui::PanelScreen {
 public:
  static constexpr const char* RESTORE_LOGIN = "restore_login";

  static std::shared_ptr<RestoreView> create() {
    auto v = std::shared_ptr<RestoreView>(new RestoreView());
    v->init();
    v->build();
    return v;
  }

  // "login": the text that prefills the e-mail field.
  void setScreenProperty(const std::string& name, const core::Value& value) override;
  void restore();

  ui::TextInputPtr logininput;
  const ui::ButtonPtr& restoreButton() const { return restore_; }

 protected:
  RestoreView() = default;

 private:
  void build();
  ui::ButtonPtr restore_, back_;
};

}  // namespace vomp::app
