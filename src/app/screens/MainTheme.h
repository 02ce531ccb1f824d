#pragma once

#include "ui/MainTheme.h"

namespace vomp::app {

// The client's theme: the toolkit's look with every style name the views set. Built with the
// application's "assets" folder and the texture store; "complete" follows its load.
class MainTheme : public ui::MainTheme {
 public:
  using ui::MainTheme::MainTheme;
};

}  // namespace vomp::app
