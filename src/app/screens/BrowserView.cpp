/*
 * Drives a native web view that lies over the screen. The start step creates it; a hidden start
 * opens the page at once, a visible one leaves that to the next draw, and later draws only move
 * the view. Finished pages refresh the drawn controls, if there are some, and go out as events.
 * The close rule tears the native view down before the screen completes.
 */
#include "app/screens/BrowserView.h"

#include <cmath>

#include "app/game/models/L.h"
#include "app/screens/HeadlessPageView.h"
#include "core/Value.h"
#include "display/Stage.h"
#include "platform/HeadlessWebView.h"
#include "ui/AnchorLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

// host_ is built from env_, so env_ must stay declared before it in the class.
BrowserView::BrowserView(Env env)
    : env_(std::move(env)),
      host_(env_.webViews,
            // The view lies in the window's pixels: drawn again, the screen places it anew.
            WebViewHost::Handlers{[this](const std::string& url) { onFinished(url); },
                                  [this] { nativeBack(); }, [this] { invalidate(); }},
            env_.nativeResized) {}

BrowserView::~BrowserView() {
  host_.destroy();
}

void BrowserView::initialize() {
  PanelScreen::initialize();
  close_ = ui::Button::create(L::s("ltolobby"));
  close_->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  close_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { closeRule(); });
  header()->setLeftItems({close_});
  if (urltonavigate_ && urltonavigate_->noheader != 0) setHeaderHeight(0);
  // The native view has the focus while it is shown, so the key goes back in its pages first.
  setBackButtonHandler([this] {
    if (host_.exists())
      nativeBack();
    else
      closeRule();
  });
  content()->setLayout(std::make_shared<ui::AnchorLayout>());
  startBrowse(false);
}

// A visible page cannot open here, because its place depends on the header's measured height; the
// redraw asked for at the end does it. Clearing started_ makes that draw load the page even after
// an earlier start.
void BrowserView::startBrowse(bool hidden) {
  started_ = false;
  if (!urltonavigate_) return;
  host_.ensure();
  urltonavigate_->fullscreen = core::Value(!hidden);
  if (hidden) {
    host_.open(urltonavigate_->url, {0, 0, 1, 1});
    return;
  }
  invalidate();
}

platform::WebViewRect BrowserView::visiblePlacement() const {
  const display::Stage* s = stage();
  const double gpuHeight = s ? s->stageHeight() : actualHeight();
  platform::StageSize native{static_cast<int>(s ? s->stageWidth() : actualWidth()),
                             static_cast<int>(gpuHeight)};
  // The stage size is only a fallback for the window's own pixels. The header is measured in stage
  // units, so placement gets the stage height along with the native size.
  if (env_.nativeStage) native = env_.nativeStage();
  const double headerUnits = header()->visible() ? header()->actualHeight() : 0;
  return WebViewHost::placement(headerUnits, gpuHeight, native.width, native.height,
                                env_.deviceStage);
}

void BrowserView::draw() {
  PanelScreen::draw();
  // A false fullscreen marks the silent check: its view must stay at 1 x 1, so drawing does not
  // touch it.
  if (!host_.exists() || !urltonavigate_ || !core::truthy(urltonavigate_->fullscreen)) return;
  if (started_) {
    // The window was resized or turned since: the view follows it without loading again.
    host_.place(visiblePlacement());
    return;
  }
  // Set before opening, so a draw that came during the open would place the view and not load the
  // page twice.
  started_ = true;
  host_.open(urltonavigate_->url, visiblePlacement());
  // Without an engine of its own the page's forms and links are drawn here as controls.
  if (auto* headless = dynamic_cast<platform::HeadlessWebView*>(host_.view())) {
    if (!pageView_) {
      pageView_ = HeadlessPageView::create(*headless);
      ui::LayoutData fill;
      fill.top = fill.bottom = fill.left = fill.right = 0;
      pageView_->setLayoutData(fill);
      content()->addChild(pageView_);
    }
  }
}

void BrowserView::onFinished(const std::string& url) {
  // The controls are rebuilt first, so listeners of the event find those of the new page.
  if (pageView_) pageView_->refresh();
  dispatchEventWith(LOCATION_CHANGE, true, core::Value(url));
}

void BrowserView::closeRule() {
  if (urltonavigate_ && urltonavigate_->closeBlocked) return;
  destroyWebView();
  dispatchComplete();
}

void BrowserView::nativeBack() {
  if (!host_.exists()) {
    dispatchComplete();
    return;
  }
  if (host_.view()->canGoBack()) {
    host_.view()->goBack();
    return;
  }
  closeRule();
}

void BrowserView::destroyWebView() {
  // The controls hold a plain pointer to the web view, so they are detached and dropped before the
  // host destroys it.
  if (pageView_) {
    pageView_->detach();
    pageView_->removeFromParent();
    pageView_.reset();
  }
  host_.destroy();
}

void BrowserView::dispose() {
  destroyWebView();
  PanelScreen::dispose();
}

}  // namespace vomp::app
