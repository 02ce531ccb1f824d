/*
 * Builds a fixed-size box whose back picture, four suit icons and count label are all made in
 * create(). After that, showSuit() only switches icon visibility and setCount() only rewrites the
 * label. The icons share one spot, so at most one may be visible at a time.
 */
#include "app/game/views/components/KinfoBox.h"

#include "app/utils/Assets.h"
#include "ui/MainTheme.h"

namespace vomp::app {

std::shared_ptr<KinfoBox> KinfoBox::create() {
  auto k = std::shared_ptr<KinfoBox>(new KinfoBox());
  auto back = display::Image::create(Assets::getTexture("kolodainfobox"));
  back->setWidth(kWidth);
  back->setHeight(kHeight);
  k->addChild(back);
  // Icons start hidden, so a new box shows no suit until showSuit() is called.
  auto icon = [&](const char* name) {
    auto i = display::Image::create(Assets::getTexture(name));
    i->setWidth(15);
    i->setHeight(15);
    i->setPosition(22, 2);
    i->setVisible(false);
    k->addChild(i);
    return i;
  };
  k->heartsIcon = icon("heartsIcon");
  k->clubsIcon = icon("clubsIcon");
  k->spadesIcon = icon("spadesIcon");
  k->diamondsIcon = icon("diamondsIcon");
  k->cardsCountStr = TableLabel::create(ui::MainTheme::SIZE_11);
  k->cardsCountStr->setPosition(3, 2);
  k->addChild(k->cardsCountStr);
  k->setTouchable(false);
  return k;
}

bool KinfoBox::showSuit(const std::string& suit) {
  // Going from "spades" to "hearts" hides spades here first; both sit at (22, 2) and would
  // otherwise overlap.
  for (auto* i : {&heartsIcon, &clubsIcon, &spadesIcon, &diamondsIcon}) (*i)->setVisible(false);
  if (suit == "diamonds")
    diamondsIcon->setVisible(true);
  else if (suit == "spades")
    spadesIcon->setVisible(true);
  else if (suit == "clubs")
    clubsIcon->setVisible(true);
  else if (suit == "hearts")
    heartsIcon->setVisible(true);
  else
    return false;
  return true;
}

void KinfoBox::setCount(int n) {
  cardsCountStr->setText(std::to_string(n));
}

}  // namespace vomp::app
