#pragma once

#include <memory>
#include <string>

#include "app/game/views/components/TableLabel.h"
#include "ui/LayoutGroup.h"

namespace vomp::app {

// The result note of a seat: score line, amount won (blue), loss caption and amount lost (red).
class winNoteClass : public ui::LayoutGroup {
 public:
  static constexpr std::uint32_t kWonColor = 0x006699;
  static constexpr std::uint32_t kLostColor = 0xFF0000;
  static std::shared_ptr<winNoteClass> create(double width);

  TableLabelPtr f1, f2, f3, f4;
  // Every line empty.
  void clearLines();

 protected:
  winNoteClass() = default;
  void draw() override;
};

using winNoteClassPtr = std::shared_ptr<winNoteClass>;

}  // namespace vomp::app
