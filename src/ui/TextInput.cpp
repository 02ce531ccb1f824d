/*
 * Edits a string at its end and shows it, its prompt or a row of bullets in a text field over a
 * background, with an error text below. A touch asks the focus manager for focus; the focus events
 * then connect or drop the typing and key signals, so the field receives input only while focused.
 * Typed text is cleaned, filtered and cut to length before setText() stores it and raises CHANGE.
 * Setters only store and invalidate, and draw() does all the layout.
 */
#include "ui/TextInput.h"

#include <algorithm>

#include "core/Text.h"
#include "ui/FocusManager.h"
#include "ui/Label.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

namespace {
constexpr const char* kBullet = "\u2022";
// Height of a multiline field, in lines; its text does not change it.
constexpr double kMultilineRows = 4;
}  // namespace

TextInput::TextInput(bool multiline) : multiline_(multiline) {
  format_.hAlign = display::HAlign::Left;
  // Copied after the alignment is set, so prompt and error text start out left-aligned too.
  promptFormat_ = format_;
  promptFormat_.color = 0x888888;
  errorFormat_ = format_;
  errorFormat_.color = 0xD03030;
  errorFormat_.size = 10;
  background_ = display::Image::create(nullptr);
  field_ = display::TextField::create(0, 0);
  errorField_ = display::TextField::create(0, 0);
  // The background goes in first so that the texts are drawn over it.
  for (auto o : {display::DisplayObjectPtr(background_), display::DisplayObjectPtr(field_),
                 display::DisplayObjectPtr(errorField_)}) {
    o->setTouchable(false);
    addChild(o);
  }
  addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (te && isEnabled() && te->getTouch(this, display::TouchPhase::Began)) setFocus();
  });
  // State follows the focus events rather than setFocus(), so focus given or taken elsewhere is
  // handled the same way.
  addEventListener(events::FOCUS_IN, [this](display::Event&) { focusChanged(true); });
  addEventListener(events::FOCUS_OUT, [this](display::Event&) { focusChanged(false); });
}

TextInput::~TextInput() = default;

void TextInput::initialize() {
  if (auto* ctx = context(); ctx && ctx->measure) {
    field_->setMeasure(ctx->measure);
    errorField_->setMeasure(ctx->measure);
  }
}

void TextInput::setText(std::string t) {
  // Equal text raises nothing, which also ends the recursion when a CHANGE handler sets the same
  // text again. The character filter and length limit are applied in insert(), not here.
  if (t == text_) return;
  text_ = std::move(t);
  invalidate();
  dispatchEventWith(events::CHANGE);
}

void TextInput::setPrompt(std::string p) {
  prompt_ = std::move(p);
  invalidate();
}

void TextInput::setDisplayAsPassword(bool p) {
  password_ = p;
  invalidate();
}

void TextInput::setErrorString(std::string e) {
  if (e == error_) return;
  error_ = std::move(e);
  invalidate();
}

void TextInput::setFocus() {
  auto* ctx = context();
  if (ctx && ctx->focus)
    ctx->focus->setFocus(std::static_pointer_cast<Component>(shared_from_this()));
}

void TextInput::clearFocus() {
  auto* ctx = context();
  // Gives focus up only if this input holds it, so another component's focus is not taken away.
  if (ctx && ctx->focus && ctx->focus->focus().get() == this) ctx->focus->setFocus(nullptr);
}

void TextInput::focusChanged(bool in) {
  focused_ = in;
  // Old connections are dropped on either change, so a repeated focus-in does not deliver each key
  // twice.
  typing_.reset();
  keys_.reset();
  auto* ctx = context();
  if (in && ctx && ctx->textInput) {
    typing_ = ctx->textInput->textInput.connect([this](const std::string& s) { onTyped(s); });
    keys_ = ctx->textInput->editKey.connect([this](EditKey k) { onKey(k); });
  }
  invalidate();
}

void TextInput::insert(std::string_view typed) {
  std::string add = restrict_.filter(typed);
  // Zero means no limit. With a limit of 10 and 8 characters present, 5 typed ones are cut to the
  // first 2. The early return matters because text set from code may already be over the limit,
  // and the subtraction would wrap.
  if (maxChars_ > 0) {
    const std::size_t have = core::utf8Length(text_);
    if (have >= maxChars_) return;
    add = core::utf8Truncate(add, maxChars_ - have);
  }
  if (add.empty()) return;
  setText(text_ + add);
}

void TextInput::onTyped(const std::string& typed) {
  if (!editable_ || !isEnabled()) return;
  // Control characters never enter the text; line breaks come from the return key.
  std::u32string clean;
  for (char32_t c : utf8Decode(typed))
    if (c >= 0x20 && c != 0x7F) clean.push_back(c);
  insert(utf8Encode(clean));
}

void TextInput::onKey(EditKey k) {
  // Return adds a line break only in an editable, enabled multiline input, where it passes the
  // same filter and limit as typing. In other cases it raises ENTER.
  if (k == EditKey::Enter) {
    if (multiline_ && editable_ && isEnabled())
      insert("\n");
    else
      dispatchEventWith(events::ENTER);
    return;
  }
  if (k == EditKey::Backspace && editable_ && isEnabled() && !text_.empty()) {
    // Works on code points, so a character of several bytes is removed whole; one built from
    // several code points takes several presses.
    std::u32string cps = utf8Decode(text_);
    cps.pop_back();
    setText(utf8Encode(cps));
  }
}

std::string TextInput::displayedText() const {
  // The prompt stays readable in a password field, since only entered text is masked.
  if (text_.empty()) return prompt_;
  if (!password_) return text_;
  std::string out;
  for (std::size_t i = core::utf8Length(text_); i > 0; --i) out += kBullet;
  return out;
}

void TextInput::setTextFormat(display::TextFormat f) {
  format_ = std::move(f);
  invalidate();
}

void TextInput::setPromptFormat(display::TextFormat f) {
  promptFormat_ = std::move(f);
  invalidate();
}

void TextInput::setErrorFormat(display::TextFormat f) {
  errorFormat_ = std::move(f);
  invalidate();
}

void TextInput::setBackgroundTextures(display::TexturePtr up, display::TexturePtr focused,
                                      display::TexturePtr error,
                                      std::optional<display::Rect> grid) {
  upTex_ = std::move(up);
  focusTex_ = std::move(focused);
  errorTex_ = std::move(error);
  grid_ = grid;
  invalidate();
}

void TextInput::setPadding(double top, double right, double bottom, double left) {
  padT_ = top;
  padR_ = right;
  padB_ = bottom;
  padL_ = left;
  invalidate();
}

void TextInput::draw() {
  // Format and text are set first because the line height and the measured width below depend on
  // them.
  field_->setFormat(showsPrompt() ? promptFormat_ : format_);
  field_->setText(displayedText());
  field_->setWordWrap(multiline_);
  const double lineH = field_->lineHeight();
  const double fieldH = multiline_ ? lineH * kMultilineRows : lineH;
  errorField_->setFormat(errorFormat_);
  errorField_->setText(error_);
  errorField_->setAutoSize(display::AutoSize::Vertical);
  errorField_->setVisible(!error_.empty());
  const double measuredW = std::max(160.0, padL_ + padR_ + measureText(*field_).width);
  // The box width is needed before the component has its size: the error's height depends on this
  // width, and the total height on the error's.
  const double boxW = hasExplicitWidth() ? explicitWidth() : measuredW;
  errorField_->setWidth(boxW);
  const double errorH = error_.empty() ? 0 : measureText(*errorField_).height;
  setActualSize(measuredW, padT_ + fieldH + padB_ + errorH);
  const double w = actualWidth();
  // The error takes its height from the total: a height of 40 with an error of 12 leaves a box of
  // 28.
  const double boxH = actualHeight() - errorH;
  // An error wins over focus, but a state without its own texture falls through to the next one.
  display::TexturePtr bg = !error_.empty() && errorTex_ ? errorTex_
                           : focused_ && focusTex_      ? focusTex_
                                                        : upTex_;
  background_->setTexture(bg);
  background_->setScale9Grid(grid_);
  background_->setVisible(bg != nullptr);
  background_->setPosition(0, 0);
  background_->setWidth(w);
  background_->setHeight(boxH);
  field_->setAutoSize(display::AutoSize::None);
  // Padding larger than the box leaves an empty field rather than a negative size.
  field_->setWidth(std::max(0.0, w - padL_ - padR_));
  field_->setHeight(std::max(0.0, boxH - padT_ - padB_));
  field_->setVAlign(multiline_ ? display::VAlign::Top : display::VAlign::Center);
  field_->setPosition(padL_, padT_);
  errorField_->setPosition(0, boxH);
}

}  // namespace vomp::ui
