#pragma once

#include <memory>

#include "app/game/views/components/SelectBlock.h"
#include "app/game/views/components/TableViewItem.h"
#include "core/Value.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/List.h"

namespace vomp::app {

// The body of the lobby under the top bar: the filter column on the left and, on the right, the
// tables of the current game as paged pictures, or as a list of rows laid over them on demand.
class TablesTable : public ui::Component {
 public:
  static std::shared_ptr<TablesTable> create(TableViewItem::SeatBlocks seats = {}) {
    auto t = std::shared_ptr<TablesTable>(new TablesTable());
    t->build(std::move(seats));
    return t;
  }

  // A new collection of `list` for both lists, then the page buttons.
  void updateTable(const core::Value& list);
  // Without a collection yet, a new one of `list` for the pictures; otherwise every item of the
  // shown collection is redrawn in its order and `list` is not used.
  void updateTableRefresh(const core::Value& list);
  // Takes the collections away from both lists.
  void clearCollections();
  // Rebuilds the list panel's header texts, keeping it shown when it was.
  void updateLang();
  // Previous enabled above the first page, next below the last.
  void setPageButtons();

  SelectBlockPtr selects;
  ui::ListPtr tables, tables2;
  ui::LayoutGroupPtr panelTable;
  ui::ButtonPtr leftButton, rightButton;
  bool panelShown() const { return panelTable && panelTable->parent() == this; }
  // The header captions of the list panel, left to right; empty before the panel exists.
  std::vector<ui::LabelPtr> headerLabels() const { return header_; }

 protected:
  TablesTable() = default;
  void draw() override;

 private:
  void build(TableViewItem::SeatBlocks seats);
  void makePanel();
  void showPanel(bool show);
  static core::Value newCollection(const core::Value& list);
  ui::LayoutGroupPtr pageArea_;
  std::vector<ui::LabelPtr> header_;
  bool hasCollection_ = false;
  bool firstPicturesMarked_ = false;
};

using TablesTablePtr = std::shared_ptr<TablesTable>;

}  // namespace vomp::app
