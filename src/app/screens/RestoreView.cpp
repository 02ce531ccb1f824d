/*
 * Builds the password recovery form and sends out its address once it passes the check. Header and
 * column come from the shared screen helpers. The button calls restore(), which stops at a failed
 * check or raises the event.
 */
#include "app/screens/RestoreView.h"

#include "app/game/models/L.h"
#include "app/screens/LoginChecks.h"
#include "app/screens/ScreenParts.h"
#include "core/Value.h"
#include "ui/AnchorLayout.h"
#include "ui/Label.h"
#include "ui/LinearLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

void RestoreView::build() {
  setName("restoreView");
  back_ = addBackHeader(*this, L::s("lrestorepass"));

  // The column centres itself through anchor data, which needs this layout on its parent.
  content()->setLayout(std::make_shared<ui::AnchorLayout>());
  auto column = centredColumn(10);
  content()->addChild(column);

  column->addChild(ui::Label::create(L::s("lrestorepass1")));
  logininput = ui::TextInput::create();
  logininput->setName("logininput");
  logininput->setPrompt(L::s("lemail"));
  logininput->setWidth(260);
  logininput->addEventListener(ui::events::CHANGE,
                               [this](display::Event&) { logininput->setErrorString(""); });
  column->addChild(logininput);
  restore_ = ui::Button::create(L::s("brestore"));
  restore_->setName("restoreButton");
  restore_->setStyleName("blue-button");
  restore_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { restore(); });
  column->addChild(restore_);
}

void RestoreView::setScreenProperty(const std::string& name, const core::Value& value) {
  PanelScreen::setScreenProperty(name, value);
  if (name != "login") return;
  // An undefined value counts as empty, and an empty login keeps the field's present text.
  const std::string login = core::defined(value) ? core::toText(value) : std::string();
  if (!login.empty()) logininput->setText(login);
}

void RestoreView::restore() {
  // The check returns nothing for a good address, otherwise an error whose key is looked up in the
  // current language.
  if (auto bad = LoginChecks::email(logininput->text())) {
    logininput->setErrorString(L::s(bad->key));
    logininput->setFocus();
    return;
  }
  dispatchEventWith(RESTORE_LOGIN, true, core::Value(logininput->text()));
}

}  // namespace vomp::app
