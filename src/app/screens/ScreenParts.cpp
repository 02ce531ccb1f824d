/*
 * Supplies building blocks that screens share: a header whose button and back key both complete
 * the screen, and a centred column.
 */
#include "app/screens/ScreenParts.h"

#include <memory>

#include "app/game/models/L.h"
#include "ui/AnchorLayout.h"
#include "ui/Header.h"
#include "ui/LinearLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

ui::ButtonPtr addBackHeader(ui::PanelScreen& screen, const std::string& title) {
  auto back = ui::Button::create(L::s("lback"));
  back->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  // A plain pointer, since the screen holds these handlers and a shared one would form a cycle.
  ui::PanelScreen* s = &screen;
  back->addEventListener(ui::events::TRIGGERED, [s](display::Event&) { s->dispatchComplete(); });
  screen.header()->setLeftItems({back});
  screen.header()->setTitle(title);
  screen.setBackButtonHandler([s] { s->dispatchComplete(); });
  return back;
}

ui::LayoutGroupPtr centredColumn(double gap, double padding) {
  auto column = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::VerticalLayout>();
  // Zero padding leaves the layout's own default untouched.
  if (padding > 0) layout->setPadding(padding);
  layout->gap = gap;
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  column->setLayout(layout);
  ui::LayoutData centre;
  // Zero is the offset from the parent's centre; it takes effect under an AnchorLayout.
  centre.horizontalCenter = 0;
  centre.verticalCenter = 0;
  column->setLayoutData(centre);
  return column;
}

}  // namespace vomp::app
