#pragma once

#include <memory>

#include "ui/Header.h"
#include "ui/LayoutGroup.h"
#include "ui/Screen.h"

namespace vomp::ui {

// A screen with a header on top and a body below it that takes the rest.
// Put the screen's controls into content(); give it a layout there.
class PanelScreen : public Screen {
 public:
  static std::shared_ptr<PanelScreen> create() {
    auto s = std::shared_ptr<PanelScreen>(new PanelScreen());
    s->init();
    return s;
  }

  const HeaderPtr& header() const { return header_; }
  const LayoutGroupPtr& content() const { return content_; }
  // 0 hides the header; NaN lets it take its own height.
  void setHeaderHeight(double h);

  std::vector<std::string> styleTypes() const override {
    return {"PanelScreen", "Screen", "LayoutGroup"};
  }

 protected:
  PanelScreen() = default;
  void init();
  void draw() override;

 private:
  HeaderPtr header_;
  LayoutGroupPtr content_;
};

using PanelScreenPtr = std::shared_ptr<PanelScreen>;

}  // namespace vomp::ui
