/*
 * Holds the control tree together: create() wires the pop-up layer, the focus manager and the
 * frame callback, and attachTo() ties the size to a stage. Each frame and each resize ends in
 * validateNow(), which walks the tree from the top until nothing changes. draw() hands the root's
 * size to its direct children. Pop-ups are laid out after them, since their manager reads the
 * root's actual size.
 */
#include "ui/Root.h"

#include "display/TouchEvent.h"
#include "ui/FocusManager.h"
#include "ui/PopUpManager.h"

namespace vomp::ui {

namespace {
// Bounds the loop when controls keep invalidating each other; what is still invalid then waits for
// the next call.
constexpr int kMaxPasses = 8;
}

Root::Root(UiContext ctx) : ctx_(std::move(ctx)) {}

Root::~Root() {
  if (auto s = stage_.lock(); s && resizeId_)
    s->removeEventListener(display::Stage::RESIZE, resizeId_);
}

std::shared_ptr<Root> Root::create(UiContext ctx) {
  auto r = std::shared_ptr<Root>(new Root(std::move(ctx)));
  r->setFillsHitArea(false);
  r->popUpLayer_ = display::Sprite::create();
  r->popUpLayer_->setName("popUpLayer");
  r->addChild(r->popUpLayer_);
  Root* raw = r.get();
  r->popUps_ = std::make_unique<PopUpManager>(r->popUpLayer_, [raw] {
    return std::pair{raw->actualWidth(), raw->actualHeight()};
  });
  r->focus_ = std::make_unique<FocusManager>(r->ctx_);
  r->ctx_.popUps = r->popUps_.get();
  r->ctx_.focus = r->focus_.get();
  // Whatever is added later goes below the pop-ups.
  r->addedId_ = r->addEventListener(display::DisplayObject::ADDED, [raw](display::Event& e) {
    auto* t = dynamic_cast<display::DisplayObject*>(e.target());
    // Additions deeper in the tree do not affect the layer order. The invalidation lets draw()
    // size the new child.
    if (t && t->parent() == raw && t != raw->popUpLayer_.get()) {
      raw->raiseToTop(raw->popUpLayer_);
      raw->invalidate();
    }
  });
  // A touch that begins outside the focused control takes the focus away
  // (and with it the keyboard).
  r->addEventListener(display::TouchEvent::TOUCH, [raw](display::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    auto focused = raw->focus_->focus();
    if (!te || !focused) return;
    const display::Touch* began = te->getTouch(raw, display::TouchPhase::Began);
    if (began && !began->isOn(focused.get())) raw->focus_->setFocus(nullptr);
  });
  if (r->ctx_.scheduler) {
    // The frame callback must not keep the root alive. Without a scheduler, layout runs only on
    // attaching, on a resize or by a direct call.
    std::weak_ptr<Root> weak = r;
    r->frame_ = r->ctx_.scheduler->onFrame([weak](double) {
      if (auto self = weak.lock()) self->validateNow();
    });
  }
  return r;
}

void Root::attachTo(const display::StagePtr& stage) {
  if (!stage) return;
  // Attaching again must stop the old stage from resizing this root.
  if (auto old = stage_.lock(); old && resizeId_)
    old->removeEventListener(display::Stage::RESIZE, resizeId_);
  stage_ = stage;
  stage->addChild(shared_from_this());
  setSize(stage->stageWidth(), stage->stageHeight());
  std::weak_ptr<display::Stage> weakStage = stage;
  resizeId_ = stage->addEventListener(display::Stage::RESIZE, [this, weakStage](display::Event&) {
    if (auto s = weakStage.lock()) {
      setSize(s->stageWidth(), s->stageHeight());
      validateNow();
    }
  });
  validateNow();
}

void Root::validateNow() {
  bool changed = false;
  for (int i = 0; i < kMaxPasses; ++i) {
    bool any = false;
    std::function<void(display::DisplayObject&)> walk = [&](display::DisplayObject& o) {
      // validate() comes first in the expression, so an earlier true cannot skip it for later
      // controls.
      if (auto* c = dynamic_cast<Component*>(&o)) any = c->validate() || any;
      if (auto* s = dynamic_cast<display::Sprite*>(&o)) {
        // Validating a child may change the list; the copy keeps the loop valid and the children
        // alive.
        auto snapshot = s->children();
        for (auto& child : snapshot) walk(*child);
      }
    };
    walk(*this);
    if (!any) break;
    changed = true;
  }
  // However many rounds ran, listeners hear once: if rounds one and two change something and three
  // does not, afterLayout fires after the third.
  if (changed) {
    popUps_->layout();
    afterLayout.emit();
  }
}

void Root::draw() {
  setActualSize(explicitWidth(), explicitHeight());
  for (auto& child : children()) {
    if (child == popUpLayer_) continue;
    if (auto* c = dynamic_cast<Component*>(child.get())) c->setSize(actualWidth(), actualHeight());
  }
  popUps_->layout();
}

}  // namespace vomp::ui
