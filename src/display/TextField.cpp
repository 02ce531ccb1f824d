#include "display/TextField.h"

#include <algorithm>

#include "display/Quad.h"

namespace vomp::display {

TextField::TextField(double w, double h, std::string text, TextFormat f,
                     std::shared_ptr<TextMeasure> m)
    : text_(std::move(text)),
      format_(std::move(f)),
      measure_(m ? std::move(m) : std::make_shared<ApproximateTextMeasure>()),
      w_(std::max(w, 0.0)),
      h_(std::max(h, 0.0)) {}

void TextField::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  invalidate();
}

void TextField::setFormat(TextFormat f) {
  format_ = std::move(f);
  invalidate();
}

void TextField::setFont(std::string name) {
  format_.font = std::move(name);
  invalidate();
}

void TextField::setFontSize(double size) {
  format_.size = size > 0 ? size : format_.size;
  invalidate();
}

void TextField::setBold(bool b) {
  format_.bold = b;
  invalidate();
}

void TextField::setWordWrap(bool w) {
  wrap_ = w;
  invalidate();
}

void TextField::setAutoSize(AutoSize a) {
  autoSize_ = a;
  invalidate();
}

void TextField::setMeasure(std::shared_ptr<TextMeasure> m) {
  if (m) measure_ = std::move(m);
  invalidate();
}

void TextField::setWidth(double w) {
  w_ = unscaledSize(w, scaleX());
  invalidate();
}

void TextField::setHeight(double h) {
  h_ = unscaledSize(h, scaleY());
  invalidate();
}

double TextField::lineHeight() const {
  return measure_->lineHeight(fontSpec());
}

void TextField::relayout() const {
  if (!dirty_) return;
  dirty_ = false;
  const FontSpec font = fontSpec();
  // A box that grows sideways never wraps: it would only ever hold one line each.
  const bool growsWide = autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both;
  const bool wrap = wrap_ && !growsWide;
  auto raw = layoutLines(*measure_, font, text_, w_, wrap);
  if (text_.empty()) raw.clear();
  const double lh = measure_->lineHeight(font);
  double textW = 0;
  for (const auto& l : raw) textW = std::max(textW, l.width);
  const double textH = lh * static_cast<double>(raw.size());
  boxW_ = growsWide ? textW : w_;
  boxH_ = (autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both) ? textH : h_;
  double top = 0;
  if (format_.vAlign == VAlign::Center) top = (boxH_ - textH) / 2;
  if (format_.vAlign == VAlign::Bottom) top = boxH_ - textH;
  lines_.clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    double left = 0;
    if (format_.hAlign == HAlign::Center) left = (boxW_ - raw[i].width) / 2;
    if (format_.hAlign == HAlign::Right) left = boxW_ - raw[i].width;
    lines_.push_back({raw[i].text, left, top + lh * static_cast<double>(i), raw[i].width});
  }
}

const std::vector<TextField::PlacedLine>& TextField::lines() const {
  relayout();
  return lines_;
}

Rect TextField::localBounds() const {
  relayout();
  return Rect{0, 0, boxW_, boxH_};
}

Rect TextField::textBounds() const {
  relayout();
  Rect r;
  bool any = false;
  for (const auto& l : lines_) {
    const Rect lr{l.x, l.y, l.width, lineHeight()};
    r = any ? r.united(lr) : lr;
    any = true;
  }
  return r;
}

}  // namespace vomp::display
