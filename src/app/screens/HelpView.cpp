/*
 * Shows one help page in a native web view under the header. The address is fixed when the screen
 * is built; the page opens at the first draw that gets a web view, and later draws only move it.
 * The header button and the screen's back key close at once, while the web view's own back key
 * goes through the page history first.
 */
#include "app/screens/HelpView.h"

#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/screens/HeadlessPageView.h"
#include "core/Text.h"
#include "display/Stage.h"
#include "ui/AnchorLayout.h"
#include "ui/UiEvents.h"

namespace vomp::app {

HelpView::HelpView(BrowserView::Env env)
    : env_(std::move(env)),
      host_(env_.webViews,
            WebViewHost::Handlers{[this](const std::string&) {
                                    // The controls exist only after a headless view was opened,
                                    // and a page may finish before that, hence the test.
                                    if (pageView_) pageView_->refresh();
                                  },
                                  [this] {
                                    if (host_.view() && host_.view()->canGoBack())
                                      host_.view()->goBack();
                                    else
                                      close();
                                  },
                                  [this] { invalidate(); }},
            env_.nativeResized) {}

HelpView::~HelpView() {
  host_.destroy();
}

std::string HelpView::helpUrl(const std::string& webHost, const std::string& lang,
                              const std::string& game) {
  // Both values are percent-encoded so they cannot break the query: language "en" and game "a&b"
  // give "?l=en&g=a%26b".
  return webHost + PATH + "?l=" + core::encodeURIComponent(lang) +
         "&g=" + core::encodeURIComponent(game);
}

void HelpView::build(const std::string& webHost) {
  header()->setTitle(L::s("lhelpmenu"));
  back_ = ui::Button::create(L::s("lback"));
  back_->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  back_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { close(); });
  header()->setLeftItems({back_});
  setBackButtonHandler([this] { close(); });
  content()->setLayout(std::make_shared<ui::AnchorLayout>());
  auto lang = LangProxy::getInstance();
  // Without a language proxy both parameters are sent empty.
  url_ = helpUrl(webHost, lang ? lang->curlang : "", lang ? lang->curgame : "");
}

void HelpView::close() {
  // The native view goes first, so it no longer covers the window when listeners react to the
  // completion.
  host_.destroy();
  dispatchComplete();
}

void HelpView::draw() {
  PanelScreen::draw();
  // If no web view can be had, nothing is marked as started and the next draw tries again. Once
  // started, ensure is not asked any more, so a draw after closing does not create a second view.
  if (!started_ && !host_.ensure()) return;
  const display::Stage* s = stage();
  const double gpuHeight = s ? s->stageHeight() : actualHeight();
  platform::StageSize native{static_cast<int>(s ? s->stageWidth() : actualWidth()),
                             static_cast<int>(gpuHeight)};
  if (env_.nativeStage) native = env_.nativeStage();
  const auto rect = WebViewHost::placement(header()->actualHeight(), gpuHeight, native.width,
                                           native.height, env_.deviceStage);
  if (started_) {
    // The window was resized or turned since: the view follows it without loading again.
    host_.place(rect);
    return;
  }
  started_ = true;
  host_.open(url_, rect);
  if (auto* headless = dynamic_cast<platform::HeadlessWebView*>(host_.view())) {
    pageView_ = HeadlessPageView::create(*headless);
    ui::LayoutData fill;
    fill.top = fill.bottom = fill.left = fill.right = 0;
    pageView_->setLayoutData(fill);
    content()->addChild(pageView_);
  }
}

void HelpView::dispose() {
  // The controls keep a plain pointer to the view that is destroyed next, so they must let go of
  // it first.
  if (pageView_) pageView_->detach();
  host_.destroy();
  PanelScreen::dispose();
}

}  // namespace vomp::app
