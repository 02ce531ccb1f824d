/*
 * Gives the table screen the anchor layout its children are placed by.
 */
#include "app/screens/GameView.h"

#include "ui/AnchorLayout.h"

namespace vomp::app {

void GameView::build() {
  setLayout(std::make_shared<ui::AnchorLayout>());
}

}  // namespace vomp::app
