#pragma once

#include <memory>

#include "core/Signal.h"
#include "display/Stage.h"
#include "platform/Scheduler.h"
#include "ui/Component.h"
#include "ui/UiContext.h"

namespace vomp::ui {

class PopUpManager;
class FocusManager;

// The top of the toolkit's tree: fills the stage (and stretches each control
// added to it directly, normally the one root view), gives every control below
// it the shared context, keeps a pop-up layer above its other children, and runs
// the layout pass on every frame (before the renderer draws it) and at once on
// a stage resize.
class Root : public Component {
 public:
  static std::shared_ptr<Root> create(UiContext ctx);
  ~Root() override;

  const UiContext& uiContext() const { return ctx_; }
  UiContext& uiContext() { return ctx_; }
  // Adds the root to the stage and follows its size from now on.
  void attachTo(const display::StagePtr& stage);
  // Validates until nothing is invalid (a few rounds at most), then fires afterLayout.
  void validateNow();
  PopUpManager& popUps() { return *popUps_; }
  FocusManager& focus() { return *focus_; }
  const display::SpritePtr& popUpLayer() const { return popUpLayer_; }

  // After every layout pass that changed something.
  core::Signal<> afterLayout;

  std::vector<std::string> styleTypes() const override { return {"Root"}; }

 protected:
  explicit Root(UiContext ctx);
  void draw() override;

 private:
  UiContext ctx_;
  display::SpritePtr popUpLayer_;
  std::unique_ptr<PopUpManager> popUps_;
  std::unique_ptr<FocusManager> focus_;
  platform::CallHandle frame_;
  core::Subscription resize_;
  display::EventDispatcher::ListenerId resizeId_ = 0;
  std::weak_ptr<display::Stage> stage_;
  display::EventDispatcher::ListenerId addedId_ = 0;
};

using RootPtr = std::shared_ptr<Root>;

}  // namespace vomp::ui
