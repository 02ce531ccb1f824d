#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "display/Sprite.h"

namespace vomp::ui {

// Shows pop-ups above everything else, on a layer the Root keeps on top. A
// modal pop-up gets a backdrop under it that swallows touches; later pop-ups
// stack above earlier ones. Centred pop-ups stay centred when they or the
// screen change size.
class Button;

class PopUpManager {
 public:
  using SizeFn = std::function<std::pair<double, double>()>;
  using BackdropFactory = std::function<display::DisplayObjectPtr()>;

  PopUpManager(display::SpritePtr layer, SizeFn size);
  ~PopUpManager();
  PopUpManager(const PopUpManager&) = delete;
  PopUpManager& operator=(const PopUpManager&) = delete;

  void addPopUp(const display::DisplayObjectPtr& popUp, bool isModal = true,
                bool isCentered = true);
  // False when it was not shown.
  bool removePopUp(const display::DisplayObjectPtr& popUp);
  void removeAllPopUps();
  bool isPopUp(const display::DisplayObject* popUp) const;
  bool isTopLevelPopUp(const display::DisplayObject* popUp) const;
  std::size_t popUpCount() const { return entries_.size(); }
  void centerPopUp(const display::DisplayObjectPtr& popUp);
  // How a shown pop-up leaves without an answer: the back key runs `dismiss` while the pop-up is
  // on top, and so does a tap on its backdrop when `onBackdropTap` is set (an open picker). A
  // pop-up without one stays until it is answered, and the back key goes past it.
  void setDismiss(const display::DisplayObjectPtr& popUp, std::function<void()> dismiss,
                  bool onBackdropTap = false);
  // The same with a button of the pop-up (its cancel or close) pressed as a tap would.
  void setDismissButton(const display::DisplayObjectPtr& popUp,
                        const std::shared_ptr<Button>& button);
  // The back key: dismisses the top pop-up when it can be dismissed; true when it did.
  bool handleBackKey();
  // The backdrop under modal pop-ups; the theme sets its look.
  void setBackdropFactory(BackdropFactory f) { backdropFactory_ = std::move(f); }
  // Re-centres and resizes backdrops (the Root calls it after each pass).
  void layout();

 private:
  struct Entry {
    display::DisplayObjectPtr popUp;
    display::DisplayObjectPtr backdrop;
    bool centered = true;
    std::uint64_t removedListener = 0;
    std::function<void()> dismiss;
    bool dismissOnBackdropTap = false;
  };
  void backdropTapped(const display::DisplayObject* backdrop);
  void forget(std::size_t index, bool detach);
  display::SpritePtr layer_;
  SizeFn size_;
  BackdropFactory backdropFactory_;
  std::vector<Entry> entries_;
};

}  // namespace vomp::ui
