#pragma once
// Pieces the simple screens build alike: the back button in the header, and a column of
// controls centred on its parent.
#include <string>

#include "ui/Button.h"
#include "ui/LayoutGroup.h"
#include "ui/PanelScreen.h"

namespace vomp::app {

// A back button on the left of the header, with the title beside it; the button and the back key
// both complete the screen.
ui::ButtonPtr addBackHeader(ui::PanelScreen& screen, const std::string& title);

// A vertical group, its children centred across it, itself centred on its parent.
ui::LayoutGroupPtr centredColumn(double gap, double padding = 0);

}  // namespace vomp::app
