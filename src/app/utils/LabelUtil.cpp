/*
 * Picks the setter by the target's runtime type; a null target fails both casts, so nothing
 * happens.
 */
#include "app/utils/LabelUtil.h"

#include "ui/Button.h"
#include "ui/Label.h"

namespace vomp::app {

void LabelUtil::setLabelOrText(display::DisplayObject* target, const std::string& text) {
  if (auto* label = dynamic_cast<ui::Label*>(target)) {
    label->setText(text);
  } else if (auto* button = dynamic_cast<ui::Button*>(target)) {
    button->setLabel(text);
  }
}

}  // namespace vomp::app
