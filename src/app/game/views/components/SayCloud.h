#pragma once

#include <memory>
#include <string>

#include "app/game/views/components/TableLabel.h"
#include "ui/LayoutGroup.h"

namespace vomp::app {

// A seat's speech cloud: the text centred both ways on a stretched cloud picture.
class SayCloud : public ui::LayoutGroup {
 public:
  static std::shared_ptr<SayCloud> create(double width);

  void setText(const std::string& text);
  const std::string& text() const;
  const TableLabelPtr& sayText() const { return sayText_; }

 protected:
  SayCloud() = default;

 private:
  TableLabelPtr sayText_;
};

using SayCloudPtr = std::shared_ptr<SayCloud>;

}  // namespace vomp::app
