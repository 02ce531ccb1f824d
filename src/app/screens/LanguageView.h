#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/PanelScreen.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleGroup.h"

namespace vomp::app {

// The language choice: one radio per language (the pre-selected one first), an OK button, and a
// back button only when the screen was opened with a way back.
class LanguageView : public ui::PanelScreen {
 public:
  static constexpr const char* LANG_CHANGE_BY_USER = "LANG_CHANGE_BY_USER";
  static constexpr const char* CHANGE_LANG_COMPLETE = "change_lang_complete";

  static std::shared_ptr<LanguageView> create() {
    auto v = std::shared_ptr<LanguageView>(new LanguageView());
    v->init();
    return v;
  }

  // ldata = {data: [{value, label}...], selected: code, back: truth value}; builds the screen.
  void setScreenProperty(const std::string& name, const core::Value& value) override;
  const core::Value& ldata() const { return ldata_; }

  // Reads every text of the screen again.
  void updateLangStrings();

  // The radios in display order, and the language code of each.
  const std::vector<ui::RadioPtr>& radios() const { return radios_; }
  const std::vector<std::string>& codes() const { return codes_; }
  const ui::ButtonPtr& okButton() const { return ok_; }
  const ui::ButtonPtr& backButton() const { return backButton_; }
  const ui::LabelPtr& chooseLabel() const { return choose_; }
  const ui::LabelPtr& noteLabel() const { return note_; }

 protected:
  LanguageView() = default;

 private:
  void build();
  std::string selectedCode() const;

  core::Value ldata_ = core::Value::map();
  bool back_ = false;
  ui::LabelPtr choose_;
  ui::LabelPtr note_;
  ui::ButtonPtr ok_;
  ui::ButtonPtr backButton_;
  ui::LayoutGroupPtr column_;
  std::vector<ui::RadioPtr> radios_;
  std::vector<std::string> codes_;
  std::shared_ptr<ui::ToggleGroup> group_;
};

}  // namespace vomp::app
