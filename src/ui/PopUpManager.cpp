/*
 * Keeps a stack of entries in the order they were shown, the last on top. addPopUp() puts the
 * backdrop and the pop-up on the layer, listens for the pop-up's removal and lays everything out.
 * An entry leaves through forget(), whether the pop-up was removed by a call here or detached
 * elsewhere. The back key and a backdrop tap only run the entry's dismiss callback, which has to
 * take the pop-up away itself.
 */
#include "ui/PopUpManager.h"

#include <algorithm>

#include "display/Quad.h"
#include "display/TouchEvent.h"
#include "ui/Button.h"
#include "ui/Component.h"

namespace vomp::ui {

PopUpManager::PopUpManager(display::SpritePtr layer, SizeFn size)
    : layer_(std::move(layer)), size_(std::move(size)) {}

PopUpManager::~PopUpManager() {
  // The listeners capture this, and a pop-up may outlive the manager.
  for (auto& e : entries_)
    e.popUp->removeEventListener(display::DisplayObject::REMOVED, e.removedListener);
}

void PopUpManager::addPopUp(const display::DisplayObjectPtr& popUp, bool isModal, bool isCentered) {
  if (!popUp) return;
  // Showing a pop-up again moves it to the top with a fresh entry, so setDismiss() has to follow
  // each addPopUp().
  removePopUp(popUp);
  Entry e;
  e.popUp = popUp;
  e.centered = isCentered;
  if (isModal) {
    e.backdrop = backdropFactory_ ? backdropFactory_() : nullptr;
    if (!e.backdrop) {
      auto q = display::Quad::create(1, 1, 0x000000);
      q->setAlpha(0.5);
      e.backdrop = q;
    }
    // Added just before its own pop-up, the backdrop covers the earlier pop-ups and stays below
    // this one.
    layer_->addChild(e.backdrop);
    display::DisplayObject* backdrop = e.backdrop.get();
    e.backdrop->addEventListener(display::TouchEvent::TOUCH, [this, backdrop](display::Event& ev) {
      auto* touch = dynamic_cast<display::TouchEvent*>(&ev);
      if (touch && touch->getTouch(backdrop, display::TouchPhase::Ended)) backdropTapped(backdrop);
    });
  }
  layer_->addChild(popUp);
  // A pop-up taken off by other means (an alert closing itself) leaves the stack too.
  display::DisplayObject* raw = popUp.get();
  e.removedListener =
      popUp->addEventListener(display::DisplayObject::REMOVED, [this, raw](display::Event& ev) {
        // The removal of something inside the pop-up does not count.
        if (ev.target() != raw) return;
        for (std::size_t i = 0; i < entries_.size(); ++i)
          if (entries_[i].popUp.get() == raw) {
            // The pop-up is already being detached, so forget() must not do it again.
            forget(i, false);
            return;
          }
      });
  entries_.push_back(std::move(e));
  layout();
}

// The entry and its REMOVED listener go before the pop-up is detached; otherwise that removal
// would lead back here for the same pop-up. With `detach` set, a pop-up since moved to another
// parent is left there.
void PopUpManager::forget(std::size_t index, bool detach) {
  Entry e = std::move(entries_[index]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  e.popUp->removeEventListener(display::DisplayObject::REMOVED, e.removedListener);
  if (e.backdrop) e.backdrop->removeFromParent();
  if (detach && e.popUp->parent() == layer_.get()) e.popUp->removeFromParent();
}

bool PopUpManager::removePopUp(const display::DisplayObjectPtr& popUp) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].popUp == popUp) {
      forget(i, true);
      return true;
    }
  return false;
}

void PopUpManager::removeAllPopUps() {
  while (!entries_.empty()) forget(entries_.size() - 1, true);
}

void PopUpManager::setDismiss(const display::DisplayObjectPtr& popUp, std::function<void()> dismiss,
                              bool onBackdropTap) {
  for (auto& e : entries_)
    if (e.popUp == popUp) {
      e.dismiss = std::move(dismiss);
      e.dismissOnBackdropTap = onBackdropTap;
      return;
    }
}

void PopUpManager::setDismissButton(const display::DisplayObjectPtr& popUp,
                                    const std::shared_ptr<Button>& button) {
  // Held weakly, so the stored callback does not keep the button alive; once the button is gone
  // the callback does nothing.
  std::weak_ptr<Button> weak = button;
  setDismiss(popUp, [weak] {
    if (auto b = weak.lock()) b->trigger();
  });
}

bool PopUpManager::handleBackKey() {
  if (entries_.empty() || !entries_.back().dismiss) return false;
  // A copy: dismissing takes the pop-up, and its entry, away.
  auto dismiss = entries_.back().dismiss;
  // Keeps the pop-up alive until its callback has returned, even if the stack held the last
  // reference.
  auto keep = entries_.back().popUp;
  dismiss();
  return true;
}

void PopUpManager::backdropTapped(const display::DisplayObject* backdrop) {
  for (const auto& e : entries_)
    if (e.backdrop.get() == backdrop) {
      if (!e.dismissOnBackdropTap || !e.dismiss) return;
      auto dismiss = e.dismiss;
      auto keep = e.popUp;
      dismiss();
      return;
    }
}

bool PopUpManager::isPopUp(const display::DisplayObject* popUp) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [popUp](const Entry& e) { return e.popUp.get() == popUp; });
}

bool PopUpManager::isTopLevelPopUp(const display::DisplayObject* popUp) const {
  return !entries_.empty() && entries_.back().popUp.get() == popUp;
}

void PopUpManager::centerPopUp(const display::DisplayObjectPtr& popUp) {
  if (!popUp) return;
  validateTree(*popUp);
  auto [w, h] = size_();
  // Bounds need not start at the pop-up's x. On a screen 400 wide, bounds at 10 with width 200
  // give (400 - 200) / 2 - 10 = 90, and moving by 90 puts the left edge at 100.
  const display::Rect b = popUp->getBounds(popUp->parent());
  popUp->setX(popUp->x() + ((w - b.width) / 2 - b.x));
  popUp->setY(popUp->y() + ((h - b.height) / 2 - b.y));
}

void PopUpManager::layout() {
  auto [w, h] = size_();
  // Centring validates the pop-ups, which may show or remove others; the copy keeps the loop
  // valid.
  auto snapshot = entries_;
  for (auto& e : snapshot) {
    if (e.backdrop) {
      e.backdrop->setPosition(0, 0);
      e.backdrop->setScale(1);
      if (auto* q = dynamic_cast<display::Quad*>(e.backdrop.get())) {
        q->setWidth(w);
        q->setHeight(h);
      } else {
        e.backdrop->setWidth(w);
        e.backdrop->setHeight(h);
      }
    }
    if (e.centered) centerPopUp(e.popUp);
  }
}

}  // namespace vomp::ui
