/*
 * Keeps listeners in a shared state keyed by event type and carries an event from its target up
 * the chain of bubble parents. dispatchEvent fixes the path first, then invoke runs one object's
 * listeners from a copied list. Removal clears an entry's alive flag as well as dropping it from
 * the map, because a running invoke may still hold the entry in its copy.
 */
#include "display/Event.h"

#include <algorithm>

namespace vomp::display {

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type,
                                                              Listener fn) {
  const ListenerId id = state_->nextId++;
  state_->byType[type].push_back(std::make_shared<Entry>(Entry{id, std::move(fn), true}));
  return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
  auto it = state_->byType.find(type);
  if (it == state_->byType.end()) return;
  auto& list = it->second;
  for (auto& e : list)
    if (e->id == id) e->alive = false;
  std::erase_if(list, [](const auto& e) { return !e->alive; });
  if (list.empty()) state_->byType.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  for (auto it = state_->byType.begin(); it != state_->byType.end();) {
    if (type.empty() || it->first == type) {
      for (auto& e : it->second) e->alive = false;
      it = state_->byType.erase(it);
    } else {
      ++it;
    }
  }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = state_->byType.find(type);
  // A dying subscription can leave an empty list under its type, so finding the key is not enough.
  return it != state_->byType.end() && !it->second.empty();
}

core::Subscription EventDispatcher::listen(const std::string& type, Listener fn) {
  const ListenerId id = addEventListener(type, std::move(fn));
  // Held weakly, so the handle may outlive the dispatcher; the lock then fails and there is
  // nothing to remove.
  std::weak_ptr<State> weak = state_;
  return core::Subscription([weak, type, id] {
    auto s = weak.lock();
    if (!s) return;
    auto it = s->byType.find(type);
    if (it == s->byType.end()) return;
    for (auto& e : it->second)
      if (e->id == id) e->alive = false;
    std::erase_if(it->second, [](const auto& e) { return !e->alive; });
  });
}

void EventDispatcher::invoke(Event& event) {
  auto it = state_->byType.find(event.type());
  if (it == state_->byType.end()) return;
  // Copies the shared pointers, not the entries: alive flags stay shared, and a listener that
  // removes itself keeps its function until it returns.
  auto snapshot = it->second;
  event.currentTarget_ = this;
  for (auto& e : snapshot) {
    if (!e->alive) continue;
    e->fn(event);
    if (event.stoppedNow_) break;
  }
}

void EventDispatcher::dispatchEvent(Event& event) {
  // Hold the whole path before any listener runs: a listener may detach or drop
  // any object on it, and the walk must still finish on live objects.
  std::vector<std::shared_ptr<const void>> keep;
  std::vector<EventDispatcher*> path;
  for (EventDispatcher* d = this; d; d = event.bubbles() ? d->bubbleParent() : nullptr) {
    keep.push_back(d->keepAlive());
    path.push_back(d);
  }
  event.target_ = this;
  // Cleared here so that an event stopped in an earlier dispatch can be sent again.
  event.stopped_ = false;
  event.stoppedNow_ = false;
  for (EventDispatcher* d : path) {
    d->invoke(event);
    if (event.stopped_) break;
  }
  event.currentTarget_ = nullptr;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, core::Value data) {
  Event e(type, bubbles, std::move(data));
  dispatchEvent(e);
}

}  // namespace vomp::display
