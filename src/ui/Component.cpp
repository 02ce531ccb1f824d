/*
 * Runs the cycle of marking, measuring and drawing that controls share. A setter that changes
 * something calls invalidate(), which marks the control and passes the mark to the nearest
 * Component above it; validateTree() walks down from an object, and validate() initialises, styles
 * and draws what is due. A draw reports its size through setActualSize(), where limits are applied
 * and a change marks the parent again.
 */
#include "ui/Component.h"

#include <algorithm>

#include "ui/Root.h"
#include "ui/Theme.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

Component::Component() = default;
Component::~Component() = default;

void Component::setWidth(double w) {
  // Infinity is ignored, while NaN is accepted as "no explicit width"; clearExplicitWidth() relies
  // on that.
  if (!std::isfinite(w) && !std::isnan(w)) return;
  if (display::sameValue(explicitW_, w)) return;
  explicitW_ = w;
  invalidate();
}

void Component::setHeight(double h) {
  if (!std::isfinite(h) && !std::isnan(h)) return;
  if (display::sameValue(explicitH_, h)) return;
  explicitH_ = h;
  invalidate();
}

void Component::setSize(double w, double h) {
  setWidth(w);
  setHeight(h);
}

void Component::clearExplicitWidth() {
  setWidth(NAN);
}
void Component::clearExplicitHeight() {
  setHeight(NAN);
}

void Component::setMinWidth(double v) {
  if (display::sameValue(minW_, v)) return;
  minW_ = v;
  invalidate();
}

void Component::setMaxWidth(double v) {
  if (v == maxW_ || (std::isnan(v) && std::isnan(maxW_))) return;
  // NaN lifts the limit and a negative one becomes 0.
  maxW_ = std::isnan(v) ? INFINITY : std::max(0.0, v);
  invalidate();
}

void Component::setMinHeight(double v) {
  if (display::sameValue(minH_, v)) return;
  minH_ = v;
  invalidate();
}

void Component::setStyleName(std::string name) {
  if (name == styleName_) return;
  styleName_ = std::move(name);
  styleDirty_ = true;
  invalidate();
}

void Component::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  invalidate();
}

void Component::setIncludeInLayout(bool v) {
  if (includeInLayout_ == v) return;
  includeInLayout_ = v;
  // Only the parent's arrangement depends on this, so the control itself is not redrawn.
  invalidateParent();
}

void Component::setLayoutData(const LayoutData& d) {
  if (sameLayout(layoutData_, d)) return;
  layoutData_ = d;
  invalidateParent();
}

void Component::invalidate() {
  // A marked control has already passed its mark on, so several setters in a row cost one walk up.
  if (invalid_) return;
  invalid_ = true;
  invalidateParent();
}

void Component::invalidateParent() {
  // A parent that sizes itself to its children has to look again, unless it is
  // drawing right now: then it measures this child after the change anyway.
  if (auto* p = parentComponent(*this); p && !p->validating_) p->invalidate();
}

UiContext* Component::context() const {
  for (const display::DisplayObject* o = this; o; o = o->parent())
    if (auto* r = dynamic_cast<const Root*>(o)) return const_cast<UiContext*>(&r->uiContext());
  return nullptr;
}

void Component::applyStyle() {
  // Cleared before the theme runs, so a style name changed by the theme marks the control again
  // instead of being lost.
  styleDirty_ = false;
  if (styledByParent_) return;
  if (auto* ctx = context(); ctx && ctx->theme) ctx->theme->apply(*this);
}

bool Component::validate() {
  // A draw that leads back to its own control ends here instead of recursing.
  if (validating_) return false;
  validating_ = true;
  // Waits for a context, so a control outside a Root can draw but keeps its style pending. The
  // order matters: the theme sets values that draw() then reads.
  if (!initialized_ && context()) {
    initialized_ = true;
    initialize();
  }
  if (styleDirty_ && initialized_) applyStyle();
  bool drew = false;
  if (invalid_) {
    // Cleared first: a draw that changes something it depends on marks the
    // control again and the pass comes back to it.
    invalid_ = false;
    draw();
    drew = true;
  }
  // Lowered before the signal, so a laidOut listener may validate this control again.
  validating_ = false;
  if (drew) laidOut.emit();
  return drew;
}

double Component::chooseWidth(double measured) const {
  // The maximum limits only a measured width, and the minimum beats both: with a maximum of 200, a
  // measured 300 becomes 200, an explicit 300 stays, and a minimum of 350 gives 350. A NaN minimum
  // has no effect in this argument order.
  return std::max(hasExplicitWidth() ? explicitW_ : std::min(measured, maxW_), minW_);
}

double Component::chooseHeight(double measured) const {
  return std::max(hasExplicitHeight() ? explicitH_ : measured, minH_);
}

bool Component::setActualSize(double w, double h) {
  w = chooseWidth(w);
  h = chooseHeight(h);
  if (!std::isfinite(w) || w < 0) w = 0;
  if (!std::isfinite(h) || h < 0) h = 0;
  // Stopping at an unchanged size keeps parent and child from marking each other without end.
  if (w == actualW_ && h == actualH_) return false;
  actualW_ = w;
  actualH_ = h;
  invalidateParent();
  dispatchEventWith(events::RESIZE);
  return true;
}

display::Rect Component::localBounds() const {
  return display::Rect{0, 0, actualW_, actualH_};
}

display::Rect Component::getBounds(const display::DisplayObject* targetSpace) const {
  if (targetSpace == this) return localBounds();
  // Built from the reported size, so children that stick out do not widen the bounds.
  return transformTo(targetSpace).transform(localBounds());
}

display::DisplayObjectPtr Component::hitTest(display::Point local) {
  if (!visible() || !touchable()) return nullptr;
  // Children come first; the control's own area counts only where none of them was hit.
  if (auto hit = Sprite::hitTest(local)) return hit;
  if (fillsHitArea_ && localBounds().contains(local)) return shared_from_this();
  return nullptr;
}

bool Component::getProperty(std::string_view name, double& out) const {
  if (name == "width") {
    out = actualW_ * scaleX();
    return true;
  }
  if (name == "height") {
    out = actualH_ * scaleY();
    return true;
  }
  return Sprite::getProperty(name, out);
}

bool Component::setProperty(std::string_view name, double value) {
  if (name == "width") {
    setWidth(value);
    return true;
  }
  if (name == "height") {
    setHeight(value);
    return true;
  }
  return Sprite::setProperty(name, value);
}

void validateTree(display::DisplayObject& o) {
  if (auto* c = dynamic_cast<Component*>(&o)) c->validate();
  if (auto* s = dynamic_cast<display::Sprite*>(&o)) {
    // A copy, because validating a child may add or remove siblings while the loop runs.
    auto snapshot = s->children();
    for (auto& child : snapshot) validateTree(*child);
  }
}

Component* parentComponent(const display::DisplayObject& o) {
  // Plain sprites in between are skipped, so a control nested in one still reaches the component
  // that lays it out.
  for (display::Sprite* p = o.parent(); p; p = p->parent())
    if (auto* c = dynamic_cast<Component*>(p)) return c;
  return nullptr;
}

}  // namespace vomp::ui
