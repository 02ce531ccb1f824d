#pragma once

#include <memory>
#include <string>

#include "app/game/views/components/ButtonWithLabel.h"
#include "ui/PickerList.h"

namespace vomp::app {

// The game picker of the top bar: its own button stays hidden and a square icon button with a
// caption opens the list of games instead.
class PickerListForGameselect : public ui::PickerList {
 public:
  static std::shared_ptr<PickerListForGameselect> create() {
    auto p = std::shared_ptr<PickerListForGameselect>(new PickerListForGameselect());
    p->build();
    return p;
  }

  const ButtonWithLabelPtr& buttonWithLabel() const { return buttonWithLabel_; }
  // The caption of the square button.
  void setLabel(const std::string& text);

 protected:
  PickerListForGameselect() = default;
  void draw() override;

 private:
  void build();
  ButtonWithLabelPtr buttonWithLabel_;
};

using PickerListForGameselectPtr = std::shared_ptr<PickerListForGameselect>;

}  // namespace vomp::app
