#pragma once

#include <memory>

#include "ui/LayoutGroup.h"
#include "ui/Scroller.h"

namespace vomp::ui {

// A view of a larger group that the user drags, flings or wheels (the lobby's
// top bar scrolls sideways when its buttons do not fit). Children go into
// viewPort(); the container's own size is the view.
class ScrollContainer : public Component {
 public:
  static std::shared_ptr<ScrollContainer> create() {
    auto s = std::shared_ptr<ScrollContainer>(new ScrollContainer());
    s->init();
    return s;
  }

  const LayoutGroupPtr& viewPort() const { return viewPort_; }
  void setLayout(LayoutPtr layout) { viewPort_->setLayout(std::move(layout)); }
  Scroller& scroller() { return scroller_; }
  // Clip the content to the view.
  void setClipContent(bool clip);

  std::vector<std::string> styleTypes() const override { return {"ScrollContainer"}; }

 protected:
  ScrollContainer() : scroller_(*this) {}
  void draw() override;

 private:
  void init();
  LayoutGroupPtr viewPort_;
  Scroller scroller_;
  bool clip_ = false;
};

using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

}  // namespace vomp::ui
