/*
 * Stacks the header above the content, validating the header first because its height decides how
 * much is left for the content.
 */
#include "ui/PanelScreen.h"

#include <algorithm>

namespace vomp::ui {

void PanelScreen::init() {
  header_ = Header::create();
  content_ = LayoutGroup::create();
  addChild(content_);
  addChild(header_);
}

void PanelScreen::setHeaderHeight(double h) {
  header_->setHeight(h);
  invalidate();
}

void PanelScreen::draw() {
  if (auto bg = backgroundSkin()) bg->setPosition(0, 0);
  if (hasExplicitWidth()) header_->setWidth(explicitWidth());
  header_->validate();
  const double hh = header_->actualHeight();
  if (hasExplicitWidth()) content_->setWidth(explicitWidth());
  // Never negative: a height of 600 with a header of 50 leaves 550, with a header of 700 it leaves
  // 0.
  if (hasExplicitHeight()) content_->setHeight(std::max(0.0, explicitHeight() - hh));
  content_->validate();
  setActualSize(std::max(header_->actualWidth(), content_->actualWidth()),
                hh + content_->actualHeight());
  // The common width is known only now, so a header narrower than the content is stretched to it.
  if (!hasExplicitWidth()) {
    header_->setWidth(actualWidth());
    header_->validate();
  }
  header_->setPosition(0, 0);
  content_->setPosition(0, hh);
  if (auto bg = backgroundSkin()) {
    bg->setWidth(actualWidth());
    bg->setHeight(actualHeight());
  }
}

}  // namespace vomp::ui
