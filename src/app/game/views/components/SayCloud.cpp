/*
 * Builds a touch-transparent group with a picture as its background skin and one word-wrapped
 * label, which setText() and text() both go through. A layout centres the label, and the width is
 * fixed at creation.
 */
#include "app/game/views/components/SayCloud.h"

#include "app/utils/Assets.h"
#include "display/Image.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"

namespace vomp::app {

std::shared_ptr<SayCloud> SayCloud::create(double width) {
  auto c = std::shared_ptr<SayCloud>(new SayCloud());
  auto skin = display::Image::create(Assets::getTexture("textCloud"));
  skin->setTouchable(false);
  c->setBackgroundSkin(skin);
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->setPadding(1);
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->verticalAlign = ui::VerticalAlign::Middle;
  c->setLayout(layout);
  c->setWidth(width);
  // The padding of 1 on each side is taken off: a cloud 100 wide gets a label 98 wide.
  c->sayText_ = TableLabel::centred(ui::MainTheme::SIZE_SAYCLOUD, width - 2);
  c->sayText_->setWordWrap(true);
  c->addChild(c->sayText_);
  c->setTouchable(false);
  return c;
}

void SayCloud::setText(const std::string& text) {
  sayText_->setText(text);
}

const std::string& SayCloud::text() const {
  return sayText_->text();
}

}  // namespace vomp::app
