#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/Value.h"

namespace vomp::display {

class EventDispatcher;

// An event with a type, optional data and a bubbling flag. Target and current
// target are valid only while the event is being dispatched.
class Event {
 public:
  explicit Event(std::string type, bool bubbles = false, core::Value data = {})
      : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  const core::Value& data() const { return data_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  // The remaining listeners of the current object still run; no parent does.
  void stopPropagation() { stopped_ = true; }
  // No further listener runs, not even on the current object.
  void stopImmediatePropagation() {
    stopped_ = true;
    stoppedNow_ = true;
  }
  bool propagationStopped() const { return stopped_; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  core::Value data_;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool stopped_ = false;
  bool stoppedNow_ = false;
};

// Listeners by event type. Dispatch iterates a snapshot: a listener added during
// a dispatch waits for the next one, a removed one is not called again. While it
// dispatches, the dispatcher and every object on the bubbling path are held by a
// strong reference, so a listener may remove (and drop) its own object safely.
class EventDispatcher {
 public:
  using Listener = std::function<void(Event&)>;
  using ListenerId = std::uint64_t;

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher() = default;

  ListenerId addEventListener(const std::string& type, Listener fn);
  void removeEventListener(const std::string& type, ListenerId id);
  // Every listener of `type`, or of every type when `type` is empty.
  void removeEventListeners(const std::string& type = {});
  bool hasEventListener(const std::string& type) const;
  // A listener that removes itself when the returned handle dies.
  [[nodiscard]] core::Subscription listen(const std::string& type, Listener fn);

  void dispatchEvent(Event& event);
  void dispatchEventWith(const std::string& type, bool bubbles = false, core::Value data = {});

 protected:
  // The next object on the bubbling path (a display object's parent).
  virtual EventDispatcher* bubbleParent() const { return nullptr; }
  // A strong reference that keeps this object alive during a dispatch.
  virtual std::shared_ptr<const void> keepAlive() const { return nullptr; }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    bool alive = true;
  };
  struct State {
    std::map<std::string, std::vector<std::shared_ptr<Entry>>> byType;
    ListenerId nextId = 1;
  };
  void invoke(Event& event);
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vomp::display
