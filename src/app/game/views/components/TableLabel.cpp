/*
 * Lays a fixed colour and weight over the theme's text format just before the label draws. Unset
 * parts keep what the style gives.
 */
#include "app/game/views/components/TableLabel.h"

namespace vomp::app {

std::shared_ptr<TableLabel> TableLabel::create(const std::string& style,
                                               std::optional<std::uint32_t> color,
                                               std::optional<bool> bold) {
  auto l = std::shared_ptr<TableLabel>(new TableLabel());
  l->setStyleName(style);
  l->color_ = color;
  l->bold_ = bold;
  // Touches go to what lies beneath the label.
  l->setTouchable(false);
  return l;
}

std::shared_ptr<TableLabel> TableLabel::centred(const std::string& style, double width) {
  auto l = create(style);
  l->setWidth(width);
  l->setTextAlign(display::HAlign::Center);
  return l;
}

void TableLabel::setFixedColor(std::optional<std::uint32_t> c) {
  color_ = c;
  invalidate();
}

void TableLabel::draw() {
  // Done on each draw, because the style may have set the format again; it is written back only
  // when a fixed part differs.
  display::TextFormat f = textFormat();
  bool changed = false;
  if (color_ && f.color != *color_) {
    f.color = *color_;
    changed = true;
  }
  if (bold_ && f.bold != *bold_) {
    f.bold = *bold_;
    changed = true;
  }
  if (changed) setTextFormat(f);
  Label::draw();
}

}  // namespace vomp::app
