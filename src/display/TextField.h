#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayObject.h"
#include "display/TextLayout.h"
#include "display/TextMeasure.h"

namespace vomp::display {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
// Which sides follow the text instead of staying as set.
enum class AutoSize { None, Horizontal, Vertical, Both };

struct TextFormat {
  std::string font;
  double size = 12;
  std::uint32_t color = 0x000000;
  bool bold = false;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Center;
};

// Plain text in a box. Lines are laid out with the measure that the fonts give,
// so the text's size is known without drawing it.
class TextField : public DisplayObject {
 public:
  // A null measure falls back to ApproximateTextMeasure.
  static std::shared_ptr<TextField> create(double w, double h, std::string text = {},
                                           TextFormat format = {},
                                           std::shared_ptr<TextMeasure> measure = nullptr) {
    return std::shared_ptr<TextField>(
        new TextField(w, h, std::move(text), std::move(format), std::move(measure)));
  }

  const std::string& text() const { return text_; }
  void setText(std::string t);
  const TextFormat& format() const { return format_; }
  void setFormat(TextFormat f);
  void setFont(std::string name);
  void setFontSize(double size);
  void setColor(std::uint32_t rgb) { assign(format_.color, rgb); }
  void setBold(bool b);
  void setHAlign(HAlign a) { assign(format_.hAlign, a); }
  void setVAlign(VAlign a) { assign(format_.vAlign, a); }
  bool wordWrap() const { return wrap_; }
  // Off: one line per line feed, nothing broken.
  void setWordWrap(bool w);
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize a);
  void setMeasure(std::shared_ptr<TextMeasure> m);
  // A one-line text wider than its box is drawn smaller, down to `minSize`, and what still does
  // not fit ends in "…" instead of running past the box; wrapped text shrinks so that its longest
  // word fits a line. 0 (the default) keeps the format's size and lets the box cut the text.
  void setShrinkFloor(double minSize);
  double shrinkFloor() const { return shrinkFloor_; }
  // The font the lines are drawn in: the format's, or a smaller size that makes them fit.
  FontSpec fontSpec() const;

  void setWidth(double w) override;
  void setHeight(double h) override;
  Rect localBounds() const override;

  struct PlacedLine {
    std::string text;
    double x = 0, y = 0, width = 0;
  };
  // Lines with their top-left corners in local coordinates.
  const std::vector<PlacedLine>& lines() const;
  double lineHeight() const;
  // The rectangle the lines take, in local coordinates.
  Rect textBounds() const;

 protected:
  TextField(double w, double h, std::string text, TextFormat f, std::shared_ptr<TextMeasure> m);

 private:
  void invalidate() {
    dirty_ = true;
    markDirty();
  }
  void relayout() const;
  std::string text_;
  TextFormat format_;
  std::shared_ptr<TextMeasure> measure_;
  double w_, h_;
  bool wrap_ = true;
  AutoSize autoSize_ = AutoSize::None;
  double shrinkFloor_ = 0;
  mutable double fittedSize_ = 0;
  mutable bool dirty_ = true;
  mutable std::vector<PlacedLine> lines_;
  mutable double boxW_ = 0, boxH_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace vomp::display
