/*
 * Builds the registration form and handles its sending. The button's handler has the three texts
 * checked, then either marks the field the check names or raises one bubbling event with the
 * values. The screen itself sends nothing.
 */
#include "app/screens/CreateView.h"

#include "app/game/models/L.h"
#include "app/screens/LoginChecks.h"
#include "app/screens/ScreenParts.h"
#include "core/Value.h"
#include "ui/AnchorLayout.h"
#include "ui/Label.h"
#include "ui/LinearLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

namespace {

// Each input clears its own error as soon as its text changes. The listener takes a raw pointer
// because a shared one, held by the input's own listener, would keep the input alive forever.
ui::TextInputPtr field(const char* name, const std::string& prompt, bool password) {
  auto input = ui::TextInput::create();
  input->setName(name);
  input->setPrompt(prompt);
  input->setDisplayAsPassword(password);
  input->setWidth(260);
  ui::TextInput* raw = input.get();
  input->addEventListener(ui::events::CHANGE, [raw](display::Event&) { raw->setErrorString(""); });
  return input;
}

}  // namespace

void CreateView::build() {
  setName("createView");
  back_ = addBackHeader(*this, L::s("lregistration"));

  content()->setLayout(std::make_shared<ui::AnchorLayout>());
  auto column = centredColumn(10);
  content()->addChild(column);

  column->addChild(ui::Label::create(L::s("lfillregdata")));
  logininput = field("logininput", L::s("lemail"), false);
  passinput = field("passinput", L::s("lpass"), true);
  pass2input = field("pass2input", L::s("lpasspass"), true);
  column->addChild(logininput);
  column->addChild(passinput);
  column->addChild(pass2input);
  registrate_ = ui::Button::create(L::s("ltoregistrate"));
  registrate_->setName("registrateButton");
  registrate_->setStyleName("blue-button");
  registrate_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { registrate(); });
  column->addChild(registrate_);
}

void CreateView::registrate() {
  // The check can strip spaces from these two copies, so they are kept in variables and compared
  // with the fields afterwards.
  std::string password = passinput->text();
  std::string confirmation = pass2input->text();
  auto bad = LoginChecks::registration(logininput->text(), password, confirmation);
  // The spaces go from the fields themselves, so the user sees what is sent.
  if (password != passinput->text()) passinput->setText(password);
  if (confirmation != pass2input->text()) pass2input->setText(confirmation);
  if (bad) {
    // A field that is neither the e-mail nor the password is taken as the confirmation.
    const ui::TextInputPtr& f = bad->field == InputError::Field::Email      ? logininput
                                : bad->field == InputError::Field::Password ? passinput
                                                                            : pass2input;
    // The error comes after the texts were written back: a change event clears a field's error, so
    // the other order could wipe it at once.
    f->setErrorString(L::s(bad->key));
    f->setFocus();
    return;
  }
  // The passwords go out as the check left them, the login as its field holds it.
  dispatchEventWith(
      CREATE_LOGIN, true,
      core::Value::object(
          {{"login", logininput->text()}, {"password", password}, {"password2", confirmation}}));
}

}  // namespace vomp::app
