#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "display/Image.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"
#include "ui/Component.h"

namespace vomp::ui {

enum class ButtonState { Up, Hover, Down, Disabled };

// Skin pictures of a button by state; a missing state falls back to up (and
// a selected state to its plain one), so one picture can serve every state.
struct ButtonSkin {
  display::TexturePtr up, hover, down, disabled;
  display::TexturePtr selectedUp, selectedDown, selectedDisabled;
  std::optional<display::Rect> scale9Grid;

  static ButtonSkin single(display::TexturePtr t,
                           std::optional<display::Rect> grid = std::nullopt) {
    ButtonSkin s;
    s.up = std::move(t);
    s.scale9Grid = grid;
    return s;
  }
  display::TexturePtr pick(ButtonState state, bool selected) const;
};

// A skinned button with an optional label and icon. It raises TRIGGERED when
// a touch that began on it ends on it (unless a scroller took the touch over).
class Button : public Component {
 public:
  static constexpr const char* ALTERNATE_STYLE_NAME_BACK_BUTTON = "back-button";
  static constexpr const char* ALTERNATE_STYLE_NAME_FORWARD_BUTTON = "forward-button";
  enum class IconPosition { Left, Top, Right, Bottom };

  static std::shared_ptr<Button> create(std::string label = {}) {
    auto b = std::shared_ptr<Button>(new Button());
    b->setLabel(std::move(label));
    return b;
  }
  ~Button() override;

  const std::string& label() const { return label_; }
  void setLabel(std::string l);
  void setSkin(ButtonSkin s);
  const ButtonSkin& skin() const { return skin_; }
  // The same picture for every state.
  void setSingleSkinTexture(display::TexturePtr t,
                            std::optional<display::Rect> grid = std::nullopt);
  void setLabelFormat(display::TextFormat f);
  const display::TextFormat& labelFormat() const { return labelFormat_; }
  void setDisabledLabelColor(std::optional<std::uint32_t> c);
  void setDefaultIcon(display::DisplayObjectPtr icon);
  const display::DisplayObjectPtr& defaultIcon() const { return icon_; }
  // Shown instead of the default icon while selected (check boxes, radios).
  void setSelectedIcon(display::DisplayObjectPtr icon);
  const display::DisplayObjectPtr& selectedIcon() const { return selectedIcon_; }
  // The icon is scaled, keeping its aspect, to fit this box (NaN: its own size).
  void setIconFitBox(double w, double h);
  void setIconPosition(IconPosition p);
  void setGap(double g);
  void setPadding(double top, double right, double bottom, double left);
  void setPadding(double all) { setPadding(all, all, all, all); }

  ButtonState currentState() const { return state_; }
  void setEnabled(bool e) override;
  void touchCancelled(int touchId) override;
  // What a finished tap does; raises TRIGGERED.
  virtual void trigger();

  const display::TextFieldPtr& labelField() const { return field_; }
  std::vector<std::string> styleTypes() const override { return {"Button"}; }

 protected:
  Button();
  void initialize() override;
  void draw() override;
  virtual bool selectedLook() const { return false; }
  void setState(ButtonState s);

 private:
  void onTouch(display::TouchEvent& e);
  std::string label_;
  ButtonSkin skin_;
  display::ImagePtr skinImage_;
  display::TextFieldPtr field_;
  display::TextFormat labelFormat_;
  std::optional<std::uint32_t> disabledColor_;
  display::DisplayObjectPtr icon_, selectedIcon_;
  double iconBoxW_ = NAN, iconBoxH_ = NAN;
  IconPosition iconPosition_ = IconPosition::Left;
  double gap_ = 4;
  double padT_ = 0, padR_ = 0, padB_ = 0, padL_ = 0;
  ButtonState state_ = ButtonState::Up;
  int touchId_ = -1;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace vomp::ui
