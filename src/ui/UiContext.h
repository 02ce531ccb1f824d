#pragma once

#include <memory>

#include "display/Juggler.h"
#include "display/TextMeasure.h"
#include "platform/Scheduler.h"

namespace vomp::ui {

class Theme;
class TextInputSource;
class PopUpManager;
class FocusManager;

// What controls share, found through the Root they live under. Any member may
// be null: without a juggler animations jump to their end, without a theme
// controls keep the looks set on them, without a text source inputs get no
// typing.
struct UiContext {
  platform::Scheduler* scheduler = nullptr;
  display::Juggler* juggler = nullptr;
  Theme* theme = nullptr;
  std::shared_ptr<display::TextMeasure> measure;
  TextInputSource* textInput = nullptr;
  // Owned by the Root; filled in by it.
  PopUpManager* popUps = nullptr;
  FocusManager* focus = nullptr;
};

}  // namespace vomp::ui
