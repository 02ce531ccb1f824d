#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/Value.h"
#include "platform/Runtime.h"
#include "ui/Component.h"
#include "ui/Screen.h"

namespace vomp::ui {

// How the navigator gets one screen and what its events do. A factory item
// builds a new screen for every push and disposes it when it leaves the
// stack; an instance item shows the same screen each time and keeps it.
struct ScreenNavigatorItem {
  using Factory = std::function<ScreenPtr()>;
  using EventFn = std::function<void(display::Event&)>;

  static ScreenNavigatorItem fromFactory(Factory f, core::Value properties = core::Value::map());
  static ScreenNavigatorItem fromInstance(ScreenPtr s, core::Value properties = core::Value::map());

  Factory factory;
  ScreenPtr instance;
  // Given to the screen (setScreenProperty) before every push, in order.
  core::Value properties = core::Value::map();
  // Runs after the properties, before the screen is shown.
  std::function<void(Screen&)> initializer;
  // Events of the active screen that push another screen id...
  std::map<std::string, std::string> pushEvents;
  // ...that run a function...
  std::map<std::string, EventFn> functionEvents;
  // ...that pop it (COMPLETE unless changed; empty: never popped by an event).
  std::vector<std::string> popEvents{"complete"};
  std::vector<std::string> popToRootEvents;

  bool perPush() const { return !instance && static_cast<bool>(factory); }
};

// A stack of screens addressed by id. Screens under the top stay alive but
// off the display; a per-push screen is disposed when it is popped. Events a
// screen raises bubble on through the navigator to its parents.
class ScreenNavigator : public Component {
 public:
  static std::shared_ptr<ScreenNavigator> create() {
    return std::shared_ptr<ScreenNavigator>(new ScreenNavigator());
  }
  ~ScreenNavigator() override;

  void addScreen(const std::string& id, ScreenNavigatorItem item);
  void removeScreen(const std::string& id);
  bool hasScreen(const std::string& id) const { return items_.count(id) > 0; }
  ScreenNavigatorItem* getScreen(const std::string& id);

  // Shows the root at once when the stack is empty.
  void setRootScreenID(const std::string& id);
  const std::string& rootScreenID() const { return rootId_; }

  // Null for an unknown id. `properties` are given after the item's own.
  ScreenPtr pushScreen(const std::string& id, const core::Value& properties = core::Value());
  // The root is never popped; returns the screen that left, or null.
  ScreenPtr popScreen();
  void popToRootScreen();
  void clearStack();

  ScreenPtr activeScreen() const;
  std::string activeScreenID() const;
  std::size_t stackSize() const { return stack_.size(); }
  std::vector<std::string> stackIDs() const;

  // The active screen's back-key handler; true when the key was consumed.
  bool handleBackKey();
  [[nodiscard]] core::Subscription bindBackKey(platform::Runtime& runtime);

  std::vector<std::string> styleTypes() const override { return {"ScreenNavigator"}; }

 protected:
  ScreenNavigator() { setFillsHitArea(false); }
  void draw() override;

 private:
  struct Entry {
    std::string id;
    ScreenPtr screen;
    std::vector<std::pair<std::string, display::EventDispatcher::ListenerId>> listeners;
  };
  void show(Entry& e);
  void hide(Entry& e);
  void release(Entry& e);
  std::map<std::string, ScreenNavigatorItem> items_;
  std::vector<Entry> stack_;
  std::string rootId_;
};

using ScreenNavigatorPtr = std::shared_ptr<ScreenNavigator>;

}  // namespace vomp::ui
