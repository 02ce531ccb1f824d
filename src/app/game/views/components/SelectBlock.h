#pragma once

#include <memory>
#include <vector>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/PickerList.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleGroup.h"

namespace vomp::app {

// The lobby's filter column: quick play, the picture or list view, the seat-count and stake
// pickers, the empty, full and private checks, and refresh.
class SelectBlock : public ui::LayoutGroup {
 public:
  static constexpr const char* QUICK_CONNECT = "QUICK_CONNECT";
  static constexpr const char* UPDATE_TABLES_REQUEST = "UPDATE_TABLES_REQUEST";
  static constexpr const char* SHOW_LOBBYORTABLE = "SHOW_LOBBYORTABLE";

  static std::shared_ptr<SelectBlock> create() {
    auto s = std::shared_ptr<SelectBlock>(new SelectBlock());
    s->build();
    return s;
  }

  // Re-reads the nine captions.
  void updateLang();
  // The nine caption-bearing controls, top to bottom.
  std::vector<ui::ComponentPtr> captionControls() const;

  ui::ButtonPtr qc;
  ui::RadioPtr radio1, radio2;
  std::shared_ptr<ui::ToggleGroup> viewGroup;
  ui::LabelPtr gcountCaption, betCaption;
  ui::PickerListPtr typeSelector, betSelector;
  ui::CheckPtr zeroCheckbox, fullCheckbox, privateCheckbox;
  ui::ButtonPtr fb;

 protected:
  SelectBlock() = default;
  void draw() override;

 private:
  void build();
};

using SelectBlockPtr = std::shared_ptr<SelectBlock>;

}  // namespace vomp::app
