#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "core/Signal.h"
#include "display/Sprite.h"
#include "ui/LayoutData.h"

namespace vomp::ui {

struct UiContext;

// The base of every control: a container with a size of its own, a style name
// the theme reads, and deferred drawing. Setters only mark the control as
// invalid; the layout pass (see LayoutPass.h) calls validate() before the
// frame is drawn, parents before children, so a control draws once per change.
class Component : public display::Sprite {
 public:
  ~Component() override;

  // Width and height set from outside ("explicit") win over the measured size.
  void setWidth(double w) override;
  void setHeight(double h) override;
  void setSize(double w, double h);
  void clearExplicitWidth();
  void clearExplicitHeight();
  bool hasExplicitWidth() const { return !std::isnan(explicitW_); }
  bool hasExplicitHeight() const { return !std::isnan(explicitH_); }
  double explicitWidth() const { return explicitW_; }
  double explicitHeight() const { return explicitH_; }
  // The size the control takes in its own coordinates (before scaling).
  double actualWidth() const { return actualW_; }
  double actualHeight() const { return actualH_; }
  double minWidth() const { return minW_; }
  double minHeight() const { return minH_; }
  void setMinWidth(double v);
  void setMinHeight(double v);
  // The widest the control measures itself (an explicit width still wins); texts inside it
  // shrink or end in "…" rather than pass it. Unbounded by default.
  double maxWidth() const { return maxW_; }
  void setMaxWidth(double v);

  // The theme's style for this control; changing it (a reused list row, say)
  // applies the new style at the next validation.
  const std::string& styleName() const { return styleName_; }
  void setStyleName(std::string name);

  // A part that its parent's style dresses (a header's title, a picker's
  // button): the theme leaves it alone.
  void setStyledByParent(bool v) { styledByParent_ = v; }
  bool styledByParent() const { return styledByParent_; }

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool e);

  // Whether layouts place this control; hidden controls still take part unless
  // this is off.
  bool includeInLayout() const { return includeInLayout_; }
  void setIncludeInLayout(bool v);
  LayoutData& layoutData() { return layoutData_; }
  const LayoutData& layoutData() const { return layoutData_; }
  void setLayoutData(const LayoutData& d);

  // Hits on the control's own rectangle count even where no child is drawn.
  void setFillsHitArea(bool v) { fillsHitArea_ = v; }

  void invalidate();
  bool isInvalid() const { return invalid_ || styleDirty_; }
  // Initialises on first call with a context, applies the style when it
  // changed, then draws when invalid. Returns whether it drew.
  bool validate();
  bool isInitialized() const { return initialized_; }

  // The root's shared services, or null while the control is not under a Root.
  UiContext* context() const;

  // Fired after each draw, so another view can lay itself out after this one.
  core::Signal<> laidOut;

  // A scroller took over a touch that began inside this control: forget it.
  virtual void touchCancelled(int touchId) { (void)touchId; }

  // The style families the theme looks up, most specific first.
  virtual std::vector<std::string> styleTypes() const { return {"Component"}; }

  display::Rect localBounds() const override;
  display::Rect getBounds(const display::DisplayObject* targetSpace) const override;
  display::DisplayObjectPtr hitTest(display::Point local) override;
  bool getProperty(std::string_view name, double& out) const override;
  bool setProperty(std::string_view name, double value) override;

 protected:
  Component();
  virtual void initialize() {}
  virtual void draw() {}
  // Sets the actual size (explicit sides win, minimums hold); tells the parent
  // control when it changed so it lays out again.
  bool setActualSize(double w, double h);
  // The size to draw at: explicit, else `measuredW`/`measuredH`.
  double chooseWidth(double measured) const;
  double chooseHeight(double measured) const;

 private:
  void applyStyle();
  void invalidateParent();
  double explicitW_ = NAN, explicitH_ = NAN;
  double actualW_ = 0, actualH_ = 0;
  double minW_ = 0, minH_ = 0;
  double maxW_ = INFINITY;
  std::string styleName_;
  bool enabled_ = true;
  bool styledByParent_ = false;
  bool includeInLayout_ = true;
  bool fillsHitArea_ = true;
  bool invalid_ = true;
  bool styleDirty_ = true;
  bool initialized_ = false;
  bool validating_ = false;
  LayoutData layoutData_;
};

using ComponentPtr = std::shared_ptr<Component>;

// Validates `o` and everything under it, parents first.
void validateTree(display::DisplayObject& o);
// Walks up from `o` to the nearest Component ancestor (itself excluded).
Component* parentComponent(const display::DisplayObject& o);

}  // namespace vomp::ui
