/*
 * Stands in for a page view by keeping the request and turning it into header and back-key state,
 * without loading anything. Both public starts share one start step, which reopens the view and
 * records the address. Finished pages are passed on as events until the view is closed.
 */
#include "app/screens/BrowserPlaceholderView.h"

#include <cmath>

#include "app/game/models/L.h"
#include "ui/UiEvents.h"

namespace vomp::app {

void BrowserPlaceholderView::setRequest(BrowserDataPtr request) {
  request_ = std::move(request);
  start(false);
}

void BrowserPlaceholderView::startHidden(BrowserDataPtr request) {
  request_ = std::move(request);
  start(true);
}

void BrowserPlaceholderView::start(bool hidden) {
  hidden_ = hidden;
  closed_ = false;
  // Without a request only the two flags change; address, header and key handler stay as they
  // were.
  if (!request_) return;
  request_->fullscreen = core::Value(!hidden);
  loadedUrl_ = request_->url;
  if (hidden) return;
  // A collapsed header takes no room; otherwise it takes its own height.
  setHeaderHeight(request_->noheader == 1 ? 0 : NAN);
  close_.reset();
  if (!request_->closeBlocked) {
    close_ = ui::Button::create(L::s("lback"));
    close_->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
    close_->addEventListener(ui::events::TRIGGERED,
                             [this](display::Event&) { dispatchComplete(); });
    header()->setLeftItems({close_});
  } else {
    header()->setLeftItems({});
  }
  // The key is kept even while closing is blocked: the page stays.
  BrowserDataPtr req = request_;
  // The handler reads closeBlocked at each key press, so a later change counts for the key, while
  // the header button is decided once above.
  setBackButtonHandler([this, req] {
    if (!req->closeBlocked) dispatchComplete();
  });
}

void BrowserPlaceholderView::pageFinished(const std::string& address) {
  if (closed_) return;
  dispatchEventWith(LOCATION_CHANGE, true, core::Value(address));
}

}  // namespace vomp::app
