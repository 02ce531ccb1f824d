#pragma once

#include <memory>

#include "ui/Button.h"

namespace vomp::ui {

class ToggleGroup;

// A button that stays selected or not. A tap flips the selection (unless
// isToggle is off: then it acts as a plain button); setting the selection
// from code raises CHANGE as a tap does.
class ToggleButton : public Button {
 public:
  static std::shared_ptr<ToggleButton> create(std::string label = {}) {
    auto b = std::shared_ptr<ToggleButton>(new ToggleButton());
    b->setLabel(std::move(label));
    return b;
  }
  ~ToggleButton() override;

  bool isSelected() const { return selected_; }
  void setSelected(bool s);
  bool isToggle() const { return toggle_; }
  void setIsToggle(bool t) { toggle_ = t; }
  // Joins a group (null leaves it). The group holds its members weakly.
  void setToggleGroup(ToggleGroup* g);
  ToggleGroup* toggleGroup() const { return group_; }
  void trigger() override;

  std::vector<std::string> styleTypes() const override { return {"ToggleButton", "Button"}; }

 protected:
  ToggleButton() = default;
  bool selectedLook() const override { return selected_; }

 private:
  friend class ToggleGroup;
  bool selected_ = false;
  bool toggle_ = true;
  ToggleGroup* group_ = nullptr;
};

// A check box: a toggle with its box as the icon left of the label.
class Check : public ToggleButton {
 public:
  static std::shared_ptr<Check> create(std::string label = {}) {
    auto b = std::shared_ptr<Check>(new Check());
    b->setLabel(std::move(label));
    return b;
  }
  std::vector<std::string> styleTypes() const override {
    return {"Check", "ToggleButton", "Button"};
  }

 protected:
  Check() = default;
};

// A choice among the members of a ToggleGroup: a tap selects it, never
// deselects it.
class Radio : public ToggleButton {
 public:
  static std::shared_ptr<Radio> create(std::string label = {}) {
    auto b = std::shared_ptr<Radio>(new Radio());
    b->setLabel(std::move(label));
    return b;
  }
  void trigger() override;
  std::vector<std::string> styleTypes() const override {
    return {"Radio", "ToggleButton", "Button"};
  }

 protected:
  Radio() = default;
};

using ToggleButtonPtr = std::shared_ptr<ToggleButton>;
using CheckPtr = std::shared_ptr<Check>;
using RadioPtr = std::shared_ptr<Radio>;

}  // namespace vomp::ui
