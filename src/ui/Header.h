#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/DisplayObject.h"
#include "ui/Component.h"
#include "ui/Label.h"

namespace vomp::ui {

// The bar across the top of a panel: items on the left and right, the title
// centred. A header height of 0 collapses it (nothing of it shows).
class Header : public Component {
 public:
  static std::shared_ptr<Header> create() { return std::shared_ptr<Header>(new Header()); }

  const std::string& title() const { return title_->text(); }
  void setTitle(std::string t) { title_->setText(std::move(t)); }
  const LabelPtr& titleLabel() const { return title_; }
  void setLeftItems(std::vector<display::DisplayObjectPtr> items);
  void setRightItems(std::vector<display::DisplayObjectPtr> items);
  const std::vector<display::DisplayObjectPtr>& leftItems() const { return left_; }
  const std::vector<display::DisplayObjectPtr>& rightItems() const { return right_; }
  void setBackgroundSkin(display::DisplayObjectPtr skin);
  void setPadding(double p);
  void setGap(double g);

  std::vector<std::string> styleTypes() const override { return {"Header"}; }

 protected:
  Header();
  void draw() override;

 private:
  LabelPtr title_;
  std::vector<display::DisplayObjectPtr> left_, right_;
  display::DisplayObjectPtr background_;
  double padding_ = 6, gap_ = 6;
};

using HeaderPtr = std::shared_ptr<Header>;

}  // namespace vomp::ui
