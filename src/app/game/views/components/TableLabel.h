#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/Label.h"

namespace vomp::app {

// A label of the table in a theme style whose colour or weight the view fixes itself (the bank's
// black bold text, the won and lost amounts): the fixed parts win over what the style sets.
class TableLabel : public ui::Label {
 public:
  static std::shared_ptr<TableLabel> create(const std::string& style,
                                            std::optional<std::uint32_t> color = std::nullopt,
                                            std::optional<bool> bold = std::nullopt);
  // Centred text in a fixed width.
  static std::shared_ptr<TableLabel> centred(const std::string& style, double width);

  void setFixedColor(std::optional<std::uint32_t> c);

 protected:
  TableLabel() = default;
  void draw() override;

 private:
  std::optional<std::uint32_t> color_;
  std::optional<bool> bold_;
};

using TableLabelPtr = std::shared_ptr<TableLabel>;

}  // namespace vomp::app
