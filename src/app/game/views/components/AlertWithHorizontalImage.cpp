/*
 * Builds the rate prompt as one centred column and takes it down again, leaving the opening of the
 * store page to whoever listens for RATE_THIS.
 */
#include "app/game/views/components/AlertWithHorizontalImage.h"

#include "app/game/models/L.h"
#include "app/utils/Assets.h"
#include "display/Quad.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/PopUpManager.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::app {

void AlertWithHorizontalImage::build(double stageWidth) {
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->setPadding(12);
  layout->gap = 10;
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->verticalAlign = ui::VerticalAlign::Middle;
  setLayout(layout);
  setBackgroundSkin(display::Quad::create(1, 1, 0x1E2A38));

  title = ui::Label::create(L::s("ls39"));
  addChild(title);
  auto stars = Assets::getTexture("stars5");
  picture = ui::ImageLoader::create(stars);
  const double w = stageWidth / 2;
  // The height keeps the texture's proportions: on a 480 stage the width is 240, and a 500 by 100
  // texture gives 48. Without a usable texture the height is a fifth of the width, also 48, and
  // nothing is divided by zero.
  const double h = stars && stars->width() > 0 ? w * stars->height() / stars->width() : w / 5;
  picture->setSize(w, h);
  addChild(picture);
  heading = ui::Label::create(L::s("ls40"));
  addChild(heading);

  auto row = ui::LayoutGroup::create();
  auto rowLayout = std::make_shared<ui::HorizontalLayout>();
  rowLayout->gap = 10;
  row->setLayout(rowLayout);
  rateButton = ui::Button::create(L::s("ls41"));
  rateButton->setStyleName(ui::MainTheme::GREEN_BUTTON);
  laterButton = ui::Button::create(L::s("ls42"));
  row->addChild(rateButton);
  row->addChild(laterButton);
  addChild(row);

  rateButton->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    // Kept alive by the dispatcher while its own event runs.
    dispatchEventWith(RATE_THIS);
    close();
  });
  laterButton->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { close(); });
}

void AlertWithHorizontalImage::close() {
  // Removal may drop the last outside reference; self keeps the object alive until the picture has
  // been cleared.
  auto self = std::static_pointer_cast<AlertWithHorizontalImage>(shared_from_this());
  if (ui::UiContext* ctx = context(); ctx && ctx->popUps && ctx->popUps->isPopUp(this)) {
    ctx->popUps->removePopUp(self);
  } else {
    removeFromParent();
  }
  picture->setTexture(nullptr);
}

}  // namespace vomp::app
