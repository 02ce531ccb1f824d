#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/Label.h"

namespace vomp::app {

// A square icon button with a caption under it, as wide as the row gives it.
class ButtonWithLabel : public ui::Component {
 public:
  // A toggle button inside when `toggle` is true, else a plain one.
  static std::shared_ptr<ButtonWithLabel> create(bool toggle = false) {
    auto b = std::shared_ptr<ButtonWithLabel>(new ButtonWithLabel());
    b->build(toggle);
    return b;
  }

  const ui::ButtonPtr& button() const { return button_; }
  const ui::LabelPtr& captionLabel() const { return label_; }
  void setLabel(const std::string& text);
  const std::string& label() const { return label_->text(); }
  // The icon picture by texture name; looked up when drawn, so it may be set before the atlas
  // has loaded.
  void setIcon(const std::string& textureName);
  const std::string& iconName() const { return iconName_; }

  bool smallerButton = false;
  double widthIconFitDivider = 2;
  double heightIconFitDivider = 2;

  // The theme can style every such button through this family.
  std::vector<std::string> styleTypes() const override { return {"ButtonWithLabel"}; }

 protected:
  ButtonWithLabel() = default;
  void draw() override;

 private:
  void build(bool toggle);
  ui::ButtonPtr button_;
  ui::LabelPtr label_;
  std::string iconName_;
  bool iconShown_ = false;
};

using ButtonWithLabelPtr = std::shared_ptr<ButtonWithLabel>;

}  // namespace vomp::app
