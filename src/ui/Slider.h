#pragma once

#include <memory>
#include <optional>

#include "display/Image.h"
#include "display/TouchEvent.h"
#include "ui/Component.h"

namespace vomp::ui {

// A horizontal slider over [minimum, maximum] in steps. Dragging the thumb
// sets the value; a tap on the track moves it one page towards the touch.
// CHANGE is raised after every real change. A change handler may set the
// value again (to refuse a value, say): the new value holds and CHANGE is
// raised for it after the handler returns, never inside it.
class Slider : public Component {
 public:
  static std::shared_ptr<Slider> create() { return std::shared_ptr<Slider>(new Slider()); }

  double minimum() const { return min_; }
  double maximum() const { return max_; }
  double step() const { return step_; }
  double page() const { return page_; }
  double value() const { return value_; }
  void setMinimum(double v);
  void setMaximum(double v);
  // 0: any value.
  void setStep(double v);
  void setPage(double v) { page_ = v; }
  void setValue(double v);

  void setTrackTextures(display::TexturePtr minTrack, display::TexturePtr maxTrack,
                        std::optional<display::Rect> grid = std::nullopt);
  void setThumbTexture(display::TexturePtr t);
  const display::ImagePtr& thumb() const { return thumb_; }
  void touchCancelled(int touchId) override;

  std::vector<std::string> styleTypes() const override { return {"Slider"}; }

 protected:
  Slider();
  void draw() override;

 private:
  double normalize(double v) const;
  double valueAt(double x) const;
  void onTouch(display::TouchEvent& e);
  double min_ = 0, max_ = 1, step_ = 0, page_ = 0, value_ = 0;
  bool dispatching_ = false, again_ = false;
  display::ImagePtr minTrack_, maxTrack_, thumb_;
  std::optional<display::Rect> grid_;
  int touchId_ = -1;
  bool draggingThumb_ = false;
  double grabOffset_ = 0;
};

using SliderPtr = std::shared_ptr<Slider>;

}  // namespace vomp::ui
