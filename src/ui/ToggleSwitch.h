#pragma once

#include <memory>
#include <optional>
#include <string>

#include "display/Image.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"
#include "display/Tween.h"
#include "ui/Component.h"

namespace vomp::ui {

// An on/off switch: a track with the on or off text beside a thumb that
// slides to the right when on. A tap flips it; setting it from code raises
// CHANGE too.
class ToggleSwitch : public Component {
 public:
  static std::shared_ptr<ToggleSwitch> create() {
    return std::shared_ptr<ToggleSwitch>(new ToggleSwitch());
  }
  ~ToggleSwitch() override;

  bool isSelected() const { return selected_; }
  // animate: slide the thumb on the juggler instead of jumping.
  void setSelected(bool s, bool animate = false);
  const std::string& onText() const { return onText_; }
  const std::string& offText() const { return offText_; }
  void setOnText(std::string t);
  void setOffText(std::string t);
  void setTextFormat(display::TextFormat f);
  void setTrackTextures(display::TexturePtr on, display::TexturePtr off,
                        std::optional<display::Rect> grid = std::nullopt);
  void setThumbTexture(display::TexturePtr t);
  double thumbPosition() const { return thumbX_; }
  void touchCancelled(int touchId) override;

  std::vector<std::string> styleTypes() const override { return {"ToggleSwitch"}; }

 protected:
  ToggleSwitch();
  void initialize() override;
  void draw() override;

 private:
  double thumbTarget() const;
  void onTouch(display::TouchEvent& e);
  bool selected_ = false;
  std::string onText_ = "ON", offText_ = "OFF";
  display::TexturePtr trackOn_, trackOff_, thumbTex_;
  std::optional<display::Rect> grid_;
  display::ImagePtr track_, thumb_;
  display::TextFieldPtr onField_, offField_;
  display::TextFormat format_;
  double thumbX_ = 0;
  bool thumbPlaced_ = false;
  int touchId_ = -1;
  std::shared_ptr<display::Tween> tween_;
};

using ToggleSwitchPtr = std::shared_ptr<ToggleSwitch>;

}  // namespace vomp::ui
