/*
 * Creates every control up front, so the members are set once create() returns, but adds only c1
 * to the group.
 */
#include "app/game/views/components/gameOptions.h"

#include "app/game/models/L.h"

namespace vomp::app {

void gameOptions::build() {
  c1 = ui::Check::create(L::s("lalwayscontinue"));
  // Ticked from the start, so isAlwaysContinue() is true until the box is unticked.
  c1->setSelected(true);
  c2 = ui::Check::create();
  c3 = ui::Check::create();
  c4 = ui::Check::create();
  c5 = ui::Check::create();
  titleLabel = ui::Label::create();
  s1Label = ui::Label::create();
  s2Label = ui::Label::create();
  s3Label = ui::Label::create();
  exitTemp = GameSimpleButton::create();
  resumeTemp = GameSimpleButton::create();
  resumeTemp->setVisible(false);
  addChild(c1);
}

}  // namespace vomp::app
