#include "app/game/views/components/winNoteClass.h"

#include "app/utils/Assets.h"
#include "display/Image.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"

namespace vomp::app {

std::shared_ptr<winNoteClass> winNoteClass::create(double width) {
  auto n = std::shared_ptr<winNoteClass>(new winNoteClass());
  auto skin = display::Image::create(Assets::getTexture("textCloud"));
  skin->setTouchable(false);
  n->setBackgroundSkin(skin);
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->setPadding(2);
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->verticalAlign = ui::VerticalAlign::Top;
  n->setLayout(layout);
  n->setWidth(width);
  auto line = [&](std::optional<std::uint32_t> color) {
    auto l = TableLabel::create(ui::MainTheme::SIZE_12_WIN, color);
    l->setWidth(width - 4);
    l->setTextAlign(display::HAlign::Center);
    // One line each, smaller when long: the note stays as short as its lines.
    l->setWordWrap(false);
    n->addChild(l);
    return l;
  };
  n->f1 = line(std::nullopt);
  n->f2 = line(kWonColor);
  n->f3 = line(std::nullopt);
  n->f4 = line(kLostColor);
  n->setTouchable(false);
  return n;
}

void winNoteClass::draw() {
  // An empty line takes no room: a two-line note leaves the seat's name and the cards under it
  // the more space.
  for (auto* l : {&f1, &f2, &f3, &f4}) {
    const bool shown = !(*l)->text().empty();
    if ((*l)->includeInLayout() != shown) (*l)->setIncludeInLayout(shown);
  }
  ui::LayoutGroup::draw();
}

void winNoteClass::clearLines() {
  for (auto* l : {&f1, &f2, &f3, &f4}) (*l)->setText("");
}

}  // namespace vomp::app
