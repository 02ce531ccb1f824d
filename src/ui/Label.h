#pragma once

#include <memory>
#include <optional>
#include <string>

#include "display/TextField.h"
#include "ui/Component.h"

namespace vomp::ui {

// A text in the theme's look for its style name: one line by default, wrapped
// at its width with setWordWrap(true); an optional background skin with
// padding around the text. A line wider than the label's explicit or maximum
// width is drawn smaller, then cut with "…", and never runs past the label.
class Label : public Component {
 public:
  static std::shared_ptr<Label> create(std::string text = {}) {
    auto l = std::shared_ptr<Label>(new Label());
    l->setText(std::move(text));
    return l;
  }

  const std::string& text() const { return text_; }
  void setText(std::string t);
  bool wordWrap() const { return wrap_; }
  void setWordWrap(bool w);
  const display::TextFormat& textFormat() const { return format_; }
  void setTextFormat(display::TextFormat f);
  // Wins over the alignment of the style's format.
  void setTextAlign(display::HAlign a);
  void setBackgroundSkin(display::DisplayObjectPtr skin);
  void setPadding(double top, double right, double bottom, double left);
  void setPadding(double all) { setPadding(all, all, all, all); }
  const display::TextFieldPtr& textField() const { return field_; }

  std::vector<std::string> styleTypes() const override { return {"Label"}; }

 protected:
  Label();
  void initialize() override;
  void draw() override;

 private:
  std::string text_;
  bool wrap_ = false;
  display::TextFormat format_;
  std::optional<display::HAlign> align_;
  display::DisplayObjectPtr background_;
  display::TextFieldPtr field_;
  double padT_ = 0, padR_ = 0, padB_ = 0, padL_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

// Width and height of text in a field's format, one line or wrapped at maxWidth.
display::Rect measureText(display::TextField& field);

// The smallest size a one-line text of `size` shrinks to before it is cut with "…": still
// readable, and never below 7 points unless the text is smaller to begin with.
double textShrinkFloor(double size);

}  // namespace vomp::ui
