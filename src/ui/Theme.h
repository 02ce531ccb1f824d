#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "display/Event.h"
#include "display/Texture.h"
#include "ui/Component.h"

namespace vomp::ui {

// Gives controls their look. A style is a function registered for a control
// family ("Button", "Label", ...) and a style name ("" for the family's
// default). Applying a control's style runs the default of its most specific
// family that has one, then the named style of its most specific family that
// has that name, so a control whose style name changes back gets the full
// default look again.
class Theme : public display::EventDispatcher {
 public:
  using StyleFn = std::function<void(Component&)>;
  static constexpr const char* COMPLETE = "complete";

  ~Theme() override = default;

  void setStyle(const std::string& family, const std::string& styleName, StyleFn fn);
  bool hasStyle(const std::string& family, const std::string& styleName) const;
  void apply(Component& c) const;

  // The picture for the screen background; null when there is none.
  virtual display::TexturePtr backgroundSkinTexture() const { return nullptr; }
  // Size factor of the look: paddings, font sizes and minimum sizes.
  double scale() const { return scale_; }
  void setScale(double s) { scale_ = s > 0 ? s : 1; }

 private:
  std::map<std::pair<std::string, std::string>, StyleFn> styles_;
  double scale_ = 1;
};

}  // namespace vomp::ui
