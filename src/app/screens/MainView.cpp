/*
 * Lays out the lobby screen with anchors and relabels its parts for the current language. build
 * must have run before updateLang, which uses the button, the bar and the table without checking
 * them.
 */
#include "app/screens/MainView.h"

#include "app/game/models/L.h"
#include "app/game/views/components/LobbySeatBlocks.h"
#include "ui/AnchorLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

void MainView::build(const std::string& platformName) {
  setLayout(std::make_shared<ui::AnchorLayout>());
  buttonHolder = ButtonBar::create(platformName);
  buttonHolder->setName("buttonHolder");
  ui::LayoutData top;
  top.left = 10;
  top.right = 10;
  top.top = 0;
  buttonHolder->setLayoutData(top);
  addChild(buttonHolder);

  table = TablesTable::create(lobbySeatBlocks());
  table->setName("table");
  ui::LayoutData below;
  below.left = 5;
  below.right = 5;
  below.bottom = 5;
  below.top = 5;
  // With an anchor set, top counts from the bar's lower edge, so the table starts 5 below it
  // whatever the bar's height. The bar must therefore exist before this line.
  below.topAnchor = buttonHolder;
  table->setLayoutData(below);
  addChild(table);

  sb = ui::Button::create(L::s("lsendreport"));
  sb->setStyleName("nobackgroundbutton_small");
  ui::LayoutData corner;
  corner.bottom = 1;
  corner.left = 1;
  sb->setLayoutData(corner);
  sb->addEventListener(ui::events::TRIGGERED,
                       [this](display::Event&) { dispatchEventWith("showProblemView", true); });

  // The application mediator decides what the lobby's back key does.
  setBackButtonHandler([this] { dispatchEventWith(MAIN_BACKCLICKED, false); });
}

void MainView::updateLang() {
  sb->setLabel(L::s("lsendreport"));
  buttonHolder->updateLang();
  table->selects->updateLang();
}

}  // namespace vomp::app
