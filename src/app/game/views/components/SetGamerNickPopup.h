#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Header.h"
#include "ui/LayoutGroup.h"
#include "ui/TextInput.h"

namespace vomp::app {

// The name pop-up: asks a new guest for a name (and serves a nickname change). It answers with
// "set_nick_alert" carrying the accepted name as typed, or "" for cancel; the opener closes it.
class SetGamerNickPopup : public ui::LayoutGroup {
 public:
  static constexpr const char* SET_NICK_ALERT = "set_nick_alert";

  static std::shared_ptr<SetGamerNickPopup> create() {
    auto p = std::shared_ptr<SetGamerNickPopup>(new SetGamerNickPopup());
    p->build();
    return p;
  }

  const ui::TextInputPtr& nameInput() const { return input_; }
  const ui::ButtonPtr& okButton() const { return ok_; }
  const ui::ButtonPtr& cancelButton() const { return cancel_; }
  const ui::HeaderPtr& header() const { return header_; }

  void accept();
  void cancel();

  std::vector<std::string> styleTypes() const override { return {"Panel", "LayoutGroup"}; }

 protected:
  SetGamerNickPopup() = default;
  void initialize() override;

 private:
  void build();
  ui::HeaderPtr header_;
  ui::TextInputPtr input_;
  ui::ButtonPtr ok_, cancel_;
};

using SetGamerNickPopupPtr = std::shared_ptr<SetGamerNickPopup>;

}  // namespace vomp::app
