#pragma once

#include <memory>
#include <vector>

#include "ui/Component.h"
#include "ui/Layout.h"

namespace vomp::ui {

// A control that lays its children out with a Layout (none: they keep their
// positions) and takes the size of its content unless told otherwise. An
// optional background skin sits under the children at the group's size.
class LayoutGroup : public Component {
 public:
  static std::shared_ptr<LayoutGroup> create() {
    return std::shared_ptr<LayoutGroup>(new LayoutGroup());
  }

  void setLayout(LayoutPtr layout);
  const LayoutPtr& layout() const { return layout_; }
  void setBackgroundSkin(display::DisplayObjectPtr skin);
  const display::DisplayObjectPtr& backgroundSkin() const { return background_; }
  // The children that take part in the layout.
  std::vector<display::DisplayObjectPtr> layoutItems() const;
  const LayoutResult& contentSize() const { return content_; }

  std::vector<std::string> styleTypes() const override { return {"LayoutGroup"}; }

 protected:
  LayoutGroup();
  void draw() override;

 private:
  LayoutPtr layout_;
  display::DisplayObjectPtr background_;
  LayoutResult content_;
};

using LayoutGroupPtr = std::shared_ptr<LayoutGroup>;

}  // namespace vomp::ui
