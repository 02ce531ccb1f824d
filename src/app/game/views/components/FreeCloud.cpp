#include "app/game/views/components/FreeCloud.h"

#include "app/game/models/L.h"
#include "app/utils/Assets.h"
#include "ui/MainTheme.h"

namespace vomp::app {

std::shared_ptr<FreeCloud> FreeCloud::create() {
  auto c = std::shared_ptr<FreeCloud>(new FreeCloud());
  auto texture = Assets::getTexture("freecloud");
  c->setTexture(texture);
  const double h =
      texture && texture->width() > 0 ? kWidth * texture->height() / texture->width() : kWidth / 2;
  c->setSize(kWidth, h);
  c->setTouchable(false);
  c->mlabel = ui::Label::create(L::s("lfree"));
  c->mlabel->setStyleName(ui::MainTheme::SIZE_9);
  c->mlabel->setTouchable(false);
  // The caption starts 20 into the picture: it keeps clear of the picture's rounded right end.
  c->mlabel->setMaxWidth(kWidth - kCaptionLeft - kCaptionRightInset);
  return c;
}

}  // namespace vomp::app
