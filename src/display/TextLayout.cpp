/*
 * Splits text into paragraphs at line feeds, then fills each line greedily with words for as long
 * as the measured width allows. A word too wide for a line of its own goes through cutWord, whose
 * last piece becomes the start of the next line. Each paragraph gives at least one line, so blank
 * ones are kept and empty text yields one empty line.
 */
#include "display/TextLayout.h"

namespace vomp::display {

namespace {
// Byte length of the UTF-8 sequence that starts with `c` (1 for stray bytes).
std::size_t seqLen(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

// Neighbouring separators give empty pieces, so a double space inside a line survives the
// rejoining.
std::vector<std::string_view> splitOn(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t p = s.find(sep, start);
    if (p == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, p - start));
    start = p + 1;
  }
}

// Cuts a word too wide for a line into pieces that fit (at least one code point each).
void cutWord(TextMeasure& m, const FontSpec& f, std::string_view word, double maxWidth,
             std::vector<TextLine>& out, std::string& rest) {
  std::string piece;
  std::size_t i = 0;
  while (i < word.size()) {
    const std::size_t n = std::min(seqLen(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string next = piece + std::string(word.substr(i, n));
    // A first code point wider than the line is still accepted, so the loop moves on. With 5.5 per
    // code point and maxWidth 20, "abcdefgh" gives "abc" and "def" and leaves "gh" in rest.
    if (!piece.empty() && m.lineWidth(f, next) > maxWidth) {
      out.push_back({piece, m.lineWidth(f, piece)});
      piece = std::string(word.substr(i, n));
    } else {
      piece = std::move(next);
    }
    i += n;
  }
  rest = piece;
}
}  // namespace

std::vector<TextLine> layoutLines(TextMeasure& m, const FontSpec& f, std::string_view text,
                                  double maxWidth, bool wrap) {
  std::vector<TextLine> out;
  for (std::string_view para : splitOn(text, '\n')) {
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Without a usable width nothing is broken, and a line may be wider than maxWidth.
    if (!wrap || maxWidth <= 0) {
      out.push_back({std::string(para), m.lineWidth(f, para)});
      continue;
    }
    std::string line;
    for (std::string_view word : splitOn(para, ' ')) {
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (m.lineWidth(f, candidate) <= maxWidth) {
        line = std::move(candidate);
        continue;
      }
      if (!line.empty()) out.push_back({line, m.lineWidth(f, line)});
      line.clear();
      if (m.lineWidth(f, word) > maxWidth) {
        cutWord(m, f, word, maxWidth, out, line);
      } else {
        line = std::string(word);
      }
    }
    // The last line is still pending here, possibly empty or the rest of a cut word.
    out.push_back({line, m.lineWidth(f, line)});
  }
  return out;
}

}  // namespace vomp::display
