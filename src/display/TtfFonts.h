#pragma once

#include <map>
#include <string>
#include <tuple>

#include "display/TextMeasure.h"

typedef struct _TTF_Font TTF_Font;

namespace vomp::display {

// Font files by family, opened with SDL2_ttf at each pixel size asked for and
// kept open. Measures text with the same fonts the renderer draws with.
class TtfFonts : public TextMeasure {
 public:
  // The default family; `boldPath` may be empty (bold is then synthesised).
  explicit TtfFonts(std::string regularPath, std::string boldPath = {});
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  // A system font that covers Cyrillic (DejaVu Sans), or empty.
  static std::string findSystemFont(bool bold = false);
  void addFamily(const std::string& name, std::string regularPath, std::string boldPath = {});
  // False when SDL2_ttf or the default font cannot be opened.
  bool ok() const;

  double lineWidth(const FontSpec& font, std::string_view text) override;
  double lineHeight(const FontSpec& font) override;
  // Opened at round(font.size * pixelScale) pixels; null when it cannot open.
  TTF_Font* font(const FontSpec& font, double pixelScale = 1);

 private:
  struct Family {
    std::string regular, bold;
  };
  std::map<std::string, Family> families_;
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> open_;
  bool inited_ = false;
};

}  // namespace vomp::display
