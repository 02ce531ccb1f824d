#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/PanelScreen.h"
#include "ui/PickerList.h"
#include "ui/ToggleSwitch.h"

namespace vomp::app {

// The settings screen: sound and vibration switches and the language picker, labelled in two
// columns. It only raises its events; the settings mediator acts on them.
class SettingsView : public ui::PanelScreen {
 public:
  // Not bubbling; data: the switch's new state, or the picked language code.
  static constexpr const char* SET_SOUND = "set_sound";
  static constexpr const char* SET_VIBRO = "set_vibro";
  static constexpr const char* SET_LANG = "set_lang";

  static std::shared_ptr<SettingsView> create() {
    auto v = std::shared_ptr<SettingsView>(new SettingsView());
    v->init();
    v->build();
    return v;
  }

  // "langDataProvider": the offered languages, [{value, label}...], shown in that order.
  void setScreenProperty(const std::string& name, const core::Value& value) override;
  const core::Value& langDataProvider() const { return langs_; }

  // Reads every text of the screen again (the language labels are not texts of the files).
  void updateLang();

  const ui::ToggleSwitchPtr& soundToogle() const { return sound_; }
  const ui::ToggleSwitchPtr& vibroToogle() const { return vibro_; }
  const ui::PickerListPtr& langSelector() const { return lang_; }
  const ui::ButtonPtr& backButton() const { return back_; }
  const ui::LabelPtr& soundLabel() const { return soundLabel_; }
  const ui::LabelPtr& vibroLabel() const { return vibroLabel_; }
  const ui::LabelPtr& langLabel() const { return langLabel_; }

 protected:
  SettingsView() = default;
  void draw() override;

 private:
  void build();
  void selectCurrentLang();
  // Pads each label to its control's height; true when a padding changed.
  bool levelLabels();

  core::Value langs_ = core::Value::list();
  // Set while the screen itself moves the picker, so that no "set_lang" goes out for it.
  bool placing_ = false;
  // The labels' top and bottom padding, so that each stands level with its control.
  double labelPads_[3][2] = {};
  ui::ButtonPtr back_;
  ui::LayoutGroupPtr left_, right_;
  ui::LabelPtr soundLabel_, vibroLabel_, langLabel_;
  ui::ToggleSwitchPtr sound_, vibro_;
  ui::PickerListPtr lang_;
};

}  // namespace vomp::app
