#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Value.h"
#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/List.h"

namespace vomp::ui {

// A button showing the selected item's label (or the prompt while nothing is
// selected) that opens a pop-up list of the items. The items are a list of
// maps ({label, data} or any fields, labelField names the text). CHANGE is
// raised only when the selected index really changes. Replacing the items
// selects the first one. The own button can be hidden and the list opened
// from any other control with openList(). The open list closes without a
// choice on the back key or a tap beside it.
class PickerList : public Component {
 public:
  static std::shared_ptr<PickerList> create() {
    auto p = std::shared_ptr<PickerList>(new PickerList());
    p->init();
    return p;
  }
  ~PickerList() override;

  void setDataProvider(core::Value items);
  const core::Value& dataProvider() const { return items_; }
  // Labels changed in place: redraw without touching the selection.
  void itemsUpdated();
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int i);
  core::Value selectedItem() const;
  void setSelectedItem(const core::Value& item);
  const std::string& prompt() const { return prompt_; }
  void setPrompt(std::string p);
  const std::string& labelField() const { return labelField_; }
  void setLabelField(std::string f);
  // The caption the button shows.
  std::string caption() const;

  const ButtonPtr& button() const { return button_; }
  void setButtonVisible(bool v);
  bool buttonVisible() const { return buttonVisible_; }
  const ListPtr& list() const { return list_; }
  void openList();
  void closeList();
  bool isOpen() const { return open_; }

  std::vector<std::string> styleTypes() const override { return {"PickerList"}; }

 protected:
  PickerList() = default;
  // Builds the button and the list; subclasses' factories call it first.
  void init();
  void draw() override;
  // The part of draw() that dresses the button, for a subclass that takes another size.
  void drawButton();

 private:
  core::Value items_ = core::Value::list();
  int selected_ = -1;
  std::string prompt_, labelField_ = "label";
  ButtonPtr button_;
  ListPtr list_;
  bool buttonVisible_ = true, open_ = false, syncing_ = false;
};

using PickerListPtr = std::shared_ptr<PickerList>;

}  // namespace vomp::ui
