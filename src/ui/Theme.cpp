/*
 * Keeps style functions in a map keyed by family and style name, and runs up to two of them on a
 * control.
 */
#include "ui/Theme.h"

namespace vomp::ui {

void Theme::setStyle(const std::string& family, const std::string& styleName, StyleFn fn) {
  styles_[{family, styleName}] = std::move(fn);
}

bool Theme::hasStyle(const std::string& family, const std::string& styleName) const {
  return styles_.count({family, styleName}) > 0;
}

void Theme::apply(Component& c) const {
  const auto families = c.styleTypes();
  for (const auto& f : families) {
    auto it = styles_.find({f, ""});
    if (it != styles_.end()) {
      it->second(c);
      break;
    }
  }
  // The default has already run, so a named style need only set what differs. A Check may take its
  // default from "Check" and its named style from "Button".
  if (c.styleName().empty()) return;
  for (const auto& f : families) {
    auto it = styles_.find({f, c.styleName()});
    if (it != styles_.end()) {
      it->second(c);
      return;
    }
  }
}

}  // namespace vomp::ui
