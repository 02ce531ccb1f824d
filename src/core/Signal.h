#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace vomp::core {

// A listener registration that removes itself when destroyed (or on reset()).
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> undo) : undo_(std::move(undo)) {}
  Subscription(Subscription&& o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      undo_ = std::move(o.undo_);
      o.undo_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }
  void reset() {
    if (undo_) {
      auto u = std::move(undo_);
      undo_ = nullptr;
      u();
    }
  }
  explicit operator bool() const { return static_cast<bool>(undo_); }

 private:
  std::function<void()> undo_;
};

// A list of callbacks. emit() iterates a snapshot, so a listener may connect or
// disconnect others (or itself) while it runs; one removed during an emit is not
// called afterwards. The Signal may die before its Subscriptions.
template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  [[nodiscard]] Subscription connect(Slot slot) {
    auto entry = std::make_shared<Entry>(Entry{std::move(slot), true});
    state_->entries.push_back(entry);
    std::weak_ptr<State> weak = state_;
    std::weak_ptr<Entry> weakEntry = entry;
    return Subscription([weak, weakEntry] {
      auto s = weak.lock();
      auto e = weakEntry.lock();
      if (!s || !e) return;
      e->alive = false;
      s->entries.erase(std::remove(s->entries.begin(), s->entries.end(), e), s->entries.end());
    });
  }

  void emit(Args... args) const {
    auto snapshot = state_->entries;
    for (const auto& e : snapshot)
      if (e->alive) e->slot(args...);
  }

  std::size_t size() const { return state_->entries.size(); }

 private:
  struct Entry {
    Slot slot;
    bool alive;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vomp::core
