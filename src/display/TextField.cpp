#include "display/TextField.h"

#include <algorithm>
#include <cmath>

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

void TextField::setShrinkFloor(double minSize) {
  assign(shrinkFloor_, std::max(0.0, minSize));
  dirty_ = true;
}

FontSpec TextField::fontSpec() const {
  relayout();
  return {format_.font, fittedSize_ > 0 ? fittedSize_ : format_.size, format_.bold};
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

namespace {

constexpr const char* kEllipsis = "\u2026";

// Byte length of the UTF-8 sequence that ends at `end` (its last code point).
std::size_t lastCodePoint(const std::string& s, std::size_t end) {
  std::size_t i = end;
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return end - i;
  }
  return end;
}

// The longest start of `text` that fits `maxWidth` with "…" after it (at least the "…").
std::string ellipsized(TextMeasure& m, const FontSpec& f, const std::string& text,
                       double maxWidth) {
  std::string head = text;
  while (!head.empty()) {
    head.resize(head.size() - lastCodePoint(head, head.size()));
    while (!head.empty() && head.back() == ' ') head.pop_back();
    if (m.lineWidth(f, head + kEllipsis) <= maxWidth) break;
  }
  return head + kEllipsis;
}

double widest(const std::vector<TextLine>& lines) {
  double w = 0;
  for (const auto& l : lines) w = std::max(w, l.width);
  return w;
}

}  // namespace

void TextField::relayout() const {
  if (!dirty_) return;
  dirty_ = false;
  const FontSpec given{format_.font, format_.size, format_.bold};
  FontSpec font = given;
  // A box that grows sideways never wraps: it would only ever hold one line each.
  const bool growsWide = autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both;
  const bool wrap = wrap_ && !growsWide;
  auto raw = layoutLines(*measure_, font, text_, w_, wrap);
  if (text_.empty()) raw.clear();
  // Too wide for its box: smaller, in steps of half a point (text widths do not scale exactly
  // with the size), then cut with "…" at the floor.
  const bool fits = shrinkFloor_ <= 0 || growsWide || wrap || w_ <= 0 || widest(raw) <= w_;
  if (!fits) {
    const double floor = std::min(shrinkFloor_, given.size);
    font.size = std::max(floor, std::floor(given.size * w_ / widest(raw) * 2) / 2);
    raw = layoutLines(*measure_, font, text_, w_, false);
    while (widest(raw) > w_ && font.size > floor) {
      font.size = std::max(floor, font.size - 0.5);
      raw = layoutLines(*measure_, font, text_, w_, false);
    }
    for (auto& l : raw) {
      if (l.width <= w_) continue;
      l.text = ellipsized(*measure_, font, l.text, w_);
      l.width = measure_->lineWidth(font, l.text);
    }
  }
  // Wrapped text breaks at spaces; a single word wider than the box shrinks it the same way
  // before it would be cut between its letters.
  if (shrinkFloor_ > 0 && wrap && w_ > 0 && !text_.empty()) {
    auto longestWord = [&](const FontSpec& f) {
      double widestWord = 0;
      std::size_t start = 0;
      while (start <= text_.size()) {
        std::size_t end = text_.find_first_of(" \n", start);
        if (end == std::string::npos) end = text_.size();
        widestWord = std::max(widestWord, measure_->lineWidth(f, text_.substr(start, end - start)));
        start = end + 1;
      }
      return widestWord;
    };
    const double floor = std::min(shrinkFloor_, given.size);
    while (longestWord(font) > w_ && font.size > floor)
      font.size = std::max(floor, font.size - 0.5);
    if (font.size != given.size) raw = layoutLines(*measure_, font, text_, w_, true);
  }
  fittedSize_ = font.size;
  const double lh = measure_->lineHeight(font);
  const double textW = widest(raw);
  const double textH = lh * static_cast<double>(raw.size());
  boxW_ = growsWide ? textW : w_;
  // A smaller font keeps the box as high as the given size makes it, so nothing around moves.
  const double givenH = measure_->lineHeight(given) * static_cast<double>(raw.size());
  boxH_ = (autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both) ? givenH : h_;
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
