#pragma once

#include <string>

#include "display/DisplayObject.h"

namespace vomp::app {

class LabelUtil {
 public:
  // A label gets the text as its text, a button as its label; anything else is left alone.
  static void setLabelOrText(display::DisplayObject* target, const std::string& text);
};

}  // namespace vomp::app
