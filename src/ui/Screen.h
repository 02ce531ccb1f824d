#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Value.h"
#include "ui/LayoutGroup.h"

namespace vomp::ui {

class ScreenNavigator;

// A screen of a ScreenNavigator. It completes by raising COMPLETE (see
// dispatchComplete). With a back-key handler set it consumes the hardware
// back key when it is the active screen; without one the key falls through to
// the platform's default action.
class Screen : public LayoutGroup {
 public:
  static std::shared_ptr<Screen> create() { return std::shared_ptr<Screen>(new Screen()); }
  ~Screen() override;

  const std::string& screenID() const { return screenId_; }
  ScreenNavigator* owner() const { return owner_; }
  void setBackButtonHandler(std::function<void()> h) { backHandler_ = std::move(h); }
  bool hasBackButtonHandler() const { return static_cast<bool>(backHandler_); }
  // True when the key was consumed.
  bool handleBackKey();
  void dispatchComplete();

  // A named property given by the navigator before the push. The default
  // keeps it in properties(); screens override to react.
  virtual void setScreenProperty(const std::string& name, const core::Value& value);
  const core::Value& properties() const { return props_; }
  // Called when the navigator lets the screen go for good.
  virtual void dispose();
  bool isDisposed() const { return disposed_; }

  std::vector<std::string> styleTypes() const override { return {"Screen", "LayoutGroup"}; }

 protected:
  Screen();

 private:
  friend class ScreenNavigator;
  std::string screenId_;
  ScreenNavigator* owner_ = nullptr;
  std::function<void()> backHandler_;
  core::Value props_ = core::Value::map();
  bool disposed_ = false;
};

using ScreenPtr = std::shared_ptr<Screen>;

}  // namespace vomp::ui
