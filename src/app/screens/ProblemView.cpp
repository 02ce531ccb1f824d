/*
 * Takes a typed report, checks it and hands it on as a bubbling event, over a picture that fills
 * the stage. The send button goes through send(), which either marks the text area with an error
 * or raises the event, never both. The picture is not part of build: it needs the stage and the
 * theme, so draw() places it once they are there.
 */
#include "app/screens/ProblemView.h"

#include <algorithm>

#include "app/game/models/L.h"
#include "core/Text.h"
#include "display/Stage.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

void ProblemView::build() {
  back_ = ui::Button::create();
  back_->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  back_->setLabel(L::s("lback"));
  back_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { dispatchComplete(); });
  header()->setLeftItems({back_});
  header()->setTitle(L::s("lsendreport"));
  setBackButtonHandler([this] { dispatchComplete(); });

  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->gap = 10;
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->verticalAlign = ui::VerticalAlign::Middle;
  content()->setLayout(layout);

  prompt_ = ui::Label::create(L::s("lerrorsendtext"));
  content()->addChild(prompt_);

  text_ = ui::TextArea::create();
  text_->setMaxChars(kMaxChars);
  ui::LayoutData wide;
  wide.percentWidth = 80;
  text_->setLayoutData(wide);
  text_->addEventListener(ui::events::CHANGE,
                          [this](display::Event&) { text_->setErrorString(""); });
  content()->addChild(text_);

  send_ = ui::Button::create();
  send_->setStyleName(ui::MainTheme::BLUE_BUTTON);
  send_->setLabel(L::s("bsend"));
  send_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { send(); });
  content()->addChild(send_);
}

bool ProblemView::send() {
  const std::string& text = text_->text();
  // Characters are counted, not bytes: 500 two-byte letters take 1000 bytes and still pass, while
  // 501 are refused with "501" put into the message.
  const std::size_t length = core::utf8Length(text);
  std::string error;
  if (text.empty()) {
    error = L::s("lerrorsendprompt");
  } else if (length > kMaxChars) {
    error = L::s("lerrorsendprompt1", std::to_string(length));
  }
  if (!error.empty()) {
    text_->setErrorString(error);
    text_->setFocus();
    return false;
  }
  dispatchEventWith(SEND_PROBLEM, true, Value(text));
  return true;
}

void ProblemView::draw() {
  PanelScreen::draw();
  placeBackground();
}

// The theme's picture covers the whole stage behind the screen, centred, never shrunk.
void ProblemView::placeBackground() {
  const display::Stage* s = stage();
  ui::UiContext* ctx = context();
  if (!s || !ctx || !ctx->theme) return;
  // Created once and reused by later draws. While the theme has no texture nothing is stored, so
  // the next draw tries again.
  if (!background_) {
    auto texture = ctx->theme->backgroundSkinTexture();
    if (!texture) return;
    background_ = display::Image::create(texture);
    background_->setName("problem-background");
    background_->setTouchable(false);
    // Index 0 puts it behind the screen's other children.
    addChildAt(background_, 0);
  }
  const double W = s->stageWidth(), H = s->stageHeight();
  const auto& t = background_->texture();
  // Each axis is stretched on its own: on a 1024 x 768 stage an 800 x 900 picture becomes 1024 x
  // 900, and its origin is (0, -66).
  const double w = std::max(W, t ? t->width() : 0.0), h = std::max(H, t ? t->height() : 0.0);
  background_->setWidth(w);
  background_->setHeight(h);
  // The origin is worked out in stage coordinates and converted, so the picture stays put on the
  // stage even when the screen itself is shifted.
  const display::Point origin = globalToLocal({(W - w) / 2, (H - h) / 2});
  background_->setX(origin.x);
  background_->setY(origin.y);
}

}  // namespace vomp::app
