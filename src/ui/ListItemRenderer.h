#pragma once

#include <memory>
#include <string>

#include "core/Value.h"
#include "display/Image.h"
#include "display/TouchEvent.h"
#include "ui/Component.h"
#include "ui/Label.h"

namespace vomp::ui {

// One visible row (or page, or tile) of a List, bound to one item of its
// data at a time. Lists reuse renderers as they scroll: commitData() must
// redraw everything the item decides, including what an earlier item set.
class ListItemRenderer : public Component {
 public:
  // Bubbling, data: the renderer's index. A tap that did not become a drag.
  static constexpr const char* ITEM_TAP = "itemTap";

  const core::Value& data() const { return data_; }
  int index() const { return index_; }
  void setData(const core::Value& item, int index);
  bool isSelected() const { return selected_; }
  void setSelected(bool s);
  void touchCancelled(int touchId) override;

  std::vector<std::string> styleTypes() const override { return {"ListItemRenderer"}; }

 protected:
  ListItemRenderer();
  // The item changed (or was redrawn in place): show it.
  virtual void commitData() {}

 private:
  core::Value data_;
  int index_ = -1;
  bool selected_ = false;
  int touchId_ = -1;
};

// The plain renderer: the item's label field (or its text) on a skin that
// marks the selected item.
class DefaultListItemRenderer : public ListItemRenderer {
 public:
  static std::shared_ptr<DefaultListItemRenderer> create() {
    return std::shared_ptr<DefaultListItemRenderer>(new DefaultListItemRenderer());
  }
  void setLabelField(std::string f);
  const LabelPtr& label() const { return label_; }
  void setSelectedSkin(display::TexturePtr t, std::optional<display::Rect> grid = std::nullopt);
  void setPadding(double p);

  std::vector<std::string> styleTypes() const override {
    return {"DefaultListItemRenderer", "ListItemRenderer"};
  }

 protected:
  DefaultListItemRenderer();
  void commitData() override;
  void draw() override;

 private:
  std::string labelField_ = "label";
  LabelPtr label_;
  display::ImagePtr selectedSkin_;
  double padding_ = 8;
};

using ListItemRendererPtr = std::shared_ptr<ListItemRenderer>;

// The text shown for an item: its field when it is a map, else its own text.
std::string itemLabel(const core::Value& item, const std::string& field);

}  // namespace vomp::ui
