#pragma once

#include <memory>

#include "ui/Button.h"
#include "ui/PanelScreen.h"
#include "ui/TextInput.h"

namespace vomp::app {

// The registration screen: e-mail, password and its confirmation. A checked form raises the
// bubbling "create_login" with {login, password, password2}; the header button and the back key
// complete the screen.
class CreateView : public ui::PanelScreen {
 public:
  static constexpr const char* CREATE_LOGIN = "create_login";

  static std::shared_ptr<CreateView> create() {
    auto v = std::shared_ptr<CreateView>(new CreateView());
    v->init();
    v->build();
    return v;
  }

  void registrate();

  ui::TextInputPtr logininput, passinput, pass2input;
  const ui::ButtonPtr& registrateButton() const { return registrate_; }
  const ui::ButtonPtr& backButton() const { return back_; }

 protected:
  CreateView() = default;

 private:
  void build();
  ui::ButtonPtr registrate_, back_;
};

}  // namespace vomp::app
