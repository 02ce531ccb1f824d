/*
 * Keeps a stack of screens of which only the top one is a child and has its events wired.
 * pushScreen() makes or takes a screen from its registered item, hands it the properties, hides
 * the previous top and shows the new one. Popping releases the top and shows the one below. show()
 * and hide() are the matching pair for listeners and parenting, while release() also ends the
 * navigator's ownership. CHANGE is raised after the stack has settled.
 */
#include "ui/ScreenNavigator.h"

#include "core/Log.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

ScreenNavigatorItem ScreenNavigatorItem::fromFactory(Factory f, core::Value properties) {
  ScreenNavigatorItem i;
  i.factory = std::move(f);
  // pushScreen() walks these entries without checking, so anything but a map becomes an empty one.
  i.properties = properties.isMap() ? std::move(properties) : core::Value::map();
  return i;
}

ScreenNavigatorItem ScreenNavigatorItem::fromInstance(ScreenPtr s, core::Value properties) {
  ScreenNavigatorItem i;
  i.instance = std::move(s);
  i.properties = properties.isMap() ? std::move(properties) : core::Value::map();
  return i;
}

ScreenNavigator::~ScreenNavigator() {
  for (auto& e : stack_) {
    // The stack may not hold the last reference to a screen, so its listeners are taken off here.
    for (auto& [type, id] : e.listeners) e.screen->removeEventListener(type, id);
    if (auto it = items_.find(e.id); it != items_.end() && it->second.perPush())
      e.screen->dispose();
  }
}

void ScreenNavigator::addScreen(const std::string& id, ScreenNavigatorItem item) {
  items_[id] = std::move(item);
}

void ScreenNavigator::removeScreen(const std::string& id) {
  items_.erase(id);
}

ScreenNavigatorItem* ScreenNavigator::getScreen(const std::string& id) {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : &it->second;
}

void ScreenNavigator::setRootScreenID(const std::string& id) {
  rootId_ = id;
  // With screens already on the stack only the id is remembered; nothing is shown or replaced.
  if (stack_.empty()) pushScreen(id);
}

ScreenPtr ScreenNavigator::activeScreen() const {
  return stack_.empty() ? nullptr : stack_.back().screen;
}

std::string ScreenNavigator::activeScreenID() const {
  return stack_.empty() ? std::string() : stack_.back().id;
}

std::vector<std::string> ScreenNavigator::stackIDs() const {
  std::vector<std::string> ids;
  for (auto& e : stack_) ids.push_back(e.id);
  return ids;
}

void ScreenNavigator::show(Entry& e) {
  auto it = items_.find(e.id);
  if (it == items_.end()) return;
  const ScreenNavigatorItem& item = it->second;
  Screen* raw = e.screen.get();
  std::weak_ptr<ScreenNavigator> weak =
      std::static_pointer_cast<ScreenNavigator>(shared_from_this());
  // Only the screen that is on top acts on its events.
  auto onTop = [weak, raw]() -> ScreenNavigator* {
    // The screen holds these listeners, so a strong pointer here would let a screen keep its
    // navigator alive.
    auto self = weak.lock();
    return self && self->activeScreen().get() == raw ? self.get() : nullptr;
  };
  // Copies by init-capture: clang before 16 cannot capture structured bindings.
  for (const auto& [type, target] : item.pushEvents)
    e.listeners.emplace_back(type,
                             raw->addEventListener(type, [onTop, to = target](display::Event&) {
                               if (auto* nav = onTop()) nav->pushScreen(to);
                             }));
  for (const auto& [type, fn] : item.functionEvents)
    e.listeners.emplace_back(type,
                             raw->addEventListener(type, [onTop, call = fn](display::Event& ev) {
                               if (onTop()) call(ev);
                             }));
  for (const auto& type : item.popEvents)
    e.listeners.emplace_back(type, raw->addEventListener(type, [onTop](display::Event&) {
      if (auto* nav = onTop()) nav->popScreen();
    }));
  for (const auto& type : item.popToRootEvents)
    e.listeners.emplace_back(type, raw->addEventListener(type, [onTop](display::Event&) {
      if (auto* nav = onTop()) nav->popToRootScreen();
    }));
  addChild(e.screen);
  // A screen that was hidden while the navigator changed size gets the present size in the next
  // draw().
  invalidate();
}

void ScreenNavigator::hide(Entry& e) {
  for (auto& [type, id] : e.listeners) e.screen->removeEventListener(type, id);
  // show() registers afresh when the screen returns to the top; without the removal above each
  // return would add a second set and one event would act twice.
  e.listeners.clear();
  if (e.screen->parent() == this) removeChild(e.screen);
}

void ScreenNavigator::release(Entry& e) {
  hide(e);
  auto it = items_.find(e.id);
  // A screen whose id is no longer registered is disposed too. One whose item is not perPush() is
  // left undisposed and can be pushed again.
  const bool perPush = it == items_.end() || it->second.perPush();
  e.screen->owner_ = nullptr;
  if (perPush) e.screen->dispose();
}

ScreenPtr ScreenNavigator::pushScreen(const std::string& id, const core::Value& properties) {
  auto it = items_.find(id);
  if (it == items_.end()) return nullptr;
  ScreenNavigatorItem& item = it->second;
  ScreenPtr screen = item.instance ? item.instance : (item.factory ? item.factory() : nullptr);
  // Nothing has been touched yet, so an unknown id or a factory without a result leaves the stack
  // as it was.
  if (!screen) return nullptr;
  screen->screenId_ = id;
  screen->owner_ = this;
  for (const auto& [key, value] : item.properties.entries()) screen->setScreenProperty(key, value);
  // Set after the item's own, so the caller's values win by default: an item with a = 1 pushed
  // with a = 2 ends with a = 2. The initializer then runs with both sets in place.
  if (properties.isMap())
    for (const auto& [key, value] : properties.entries()) screen->setScreenProperty(key, value);
  if (item.initializer) item.initializer(*screen);
  if (!stack_.empty()) hide(stack_.back());
  core::Log::info("NAV", "push", id);
  stack_.push_back(Entry{id, screen, {}});
  show(stack_.back());
  dispatchEventWith(events::CHANGE);
  return screen;
}

ScreenPtr ScreenNavigator::popScreen() {
  // The last screen is never popped; null tells the caller that nothing happened.
  if (stack_.size() <= 1) return nullptr;
  Entry top = std::move(stack_.back());
  // Off the stack before release(), so activeScreen() already names the screen below while the old
  // one is disposed. The screen returned to the caller may therefore be disposed.
  stack_.pop_back();
  core::Log::info("NAV", "pop", top.id, "back to", stack_.back().id);
  release(top);
  show(stack_.back());
  dispatchEventWith(events::CHANGE);
  return top.screen;
}

void ScreenNavigator::popToRootScreen() {
  if (stack_.size() <= 1) return;
  core::Log::info("NAV", "pop to", stack_.front().id, "from", stack_.back().id);
  // Screens in between are released without being shown: from A, B, C, first C and then B goes, A
  // is shown, and CHANGE is raised once.
  while (stack_.size() > 1) {
    Entry top = std::move(stack_.back());
    stack_.pop_back();
    release(top);
  }
  show(stack_.back());
  dispatchEventWith(events::CHANGE);
}

// Takes the root screen away too and raises CHANGE even if the stack was empty. setRootScreenID()
// can then push a screen again.
void ScreenNavigator::clearStack() {
  while (!stack_.empty()) {
    Entry top = std::move(stack_.back());
    stack_.pop_back();
    release(top);
  }
  dispatchEventWith(events::CHANGE);
}

bool ScreenNavigator::handleBackKey() {
  auto s = activeScreen();
  return s && s->handleBackKey();
}

core::Subscription ScreenNavigator::bindBackKey(platform::Runtime& runtime) {
  std::weak_ptr<ScreenNavigator> weak =
      std::static_pointer_cast<ScreenNavigator>(shared_from_this());
  return runtime.backKey.connect([weak](bool& consumed) {
    // A key already consumed by an earlier listener must not also move the screens.
    if (consumed) return;
    if (auto self = weak.lock()) consumed = self->handleBackKey();
  });
}

void ScreenNavigator::draw() {
  setActualSize(0, 0);
  if (auto s = activeScreen()) {
    // A dimension is passed on only when it was set on the navigator; otherwise the screen is left
    // to its own measure.
    if (hasExplicitWidth()) s->setWidth(actualWidth());
    if (hasExplicitHeight()) s->setHeight(actualHeight());
    s->setPosition(0, 0);
  }
}

}  // namespace vomp::ui
