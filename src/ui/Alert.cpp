/*
 * Builds a dialog from an optional header, a wrapped message and a centred button row, and stacks
 * them from top to bottom within a share of the stage. Setters store what they are given and
 * invalidate; draw() later sizes the parts and lets fitMessage() shorten the text on show. The
 * full text stays in message_, so a later draw can put it back before wrapping again. A press goes
 * from a button's TRIGGERED to pressButton(), which closes the alert, runs the action and then
 * raises CLOSE.
 */
#include "ui/Alert.h"

#include <algorithm>

#include "core/Text.h"
#include "display/Stage.h"
#include "ui/LinearLayout.h"
#include "ui/PopUpManager.h"
#include "ui/UiEvents.h"

namespace vomp::ui {

std::shared_ptr<Alert> Alert::create(std::string title, std::string message,
                                     std::vector<ButtonItem> buttons,
                                     std::string firstButtonStyle) {
  auto a = std::shared_ptr<Alert>(new Alert());
  a->title_ = std::move(title);
  if (!a->title_.empty()) {
    a->header_ = Header::create();
    a->header_->setStyledByParent(true);
    a->header_->setTitle(a->title_);
    a->addChild(a->header_);
  }
  a->message_ = std::move(message);
  a->messageLabel_ = Label::create(a->message_);
  a->messageLabel_->setWordWrap(true);
  a->messageLabel_->setTextAlign(display::HAlign::Center);
  a->addChild(a->messageLabel_);
  if (!buttons.empty()) {
    a->buttonGroup_ = LayoutGroup::create();
    auto row = std::make_shared<HorizontalLayout>();
    row->gap = 8;
    row->horizontalAlign = HorizontalAlign::Center;
    a->buttonGroup_->setLayout(row);
    a->addChild(a->buttonGroup_);
    // Weak, because the alert owns the button and the button owns this listener: a shared pointer
    // captured here would close a cycle and the dialog would never be freed.
    std::weak_ptr<Alert> weak = a;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      auto b = Button::create(buttons[i].label);
      if (i == 0 && !firstButtonStyle.empty()) b->setStyleName(firstButtonStyle);
      b->addEventListener(events::TRIGGERED, [weak, i](display::Event&) {
        if (auto self = weak.lock()) self->pressButton(i);
      });
      a->buttonGroup_->addChild(b);
      a->buttons_.push_back(b);
      // Pushed even when empty, so index i means the same button in buttons_ and actions_;
      // pressButton() tests the action before calling it.
      a->actions_.push_back(std::move(buttons[i].action));
    }
  }
  return a;
}

std::shared_ptr<Alert> Alert::show(PopUpManager& popUps, std::string title, std::string message,
                                   std::vector<ButtonItem> buttons, std::string firstButtonStyle,
                                   bool modal) {
  auto a =
      create(std::move(title), std::move(message), std::move(buttons), std::move(firstButtonStyle));
  popUps.addPopUp(a, modal, true);
  return a;
}

std::shared_ptr<Alert> Alert::createLoading(std::string message) {
  auto a = create({}, std::move(message));
  a->setStyleName(LOADING_STYLE);
  a->setMessageStyleName(LOADING_BODY_STYLE);
  return a;
}

void Alert::setMessage(std::string m) {
  message_ = std::move(m);
  messageLabel_->setText(message_);
  invalidate();
}

// A message taller than the room the screen leaves keeps the lines that fit, the last one ending
// in an ellipsis, so the buttons below it stay on screen whatever the text.
void Alert::fitMessage(double room) {
  const display::TextField& field = *messageLabel_->textField();
  const double lineHeight = field.lineHeight();
  if (lineHeight <= 0 || messageLabel_->actualHeight() <= room) return;
  std::vector<std::string> lines;
  // Copied out, since setText() below changes the field these lines are read from.
  for (const auto& l : field.lines()) lines.push_back(l.text);
  // With room 100 and a line height of 30 this keeps 3 lines; a room of one line or less still
  // keeps 1.
  std::size_t keep = room > lineHeight ? static_cast<std::size_t>(room / lineHeight) : 1;
  keep = std::min(keep, lines.size());
  while (keep > 0) {
    std::string text;
    for (std::size_t i = 0; i + 1 < keep; ++i) text += lines[i] + "\n";
    const std::string& last = lines[keep - 1];
    // The last kept line gives up one character for the ellipsis, unless it has only one.
    const std::size_t n = core::utf8Length(last);
    text += core::utf8Truncate(last, n > 1 ? n - 1 : n) + "…";
    messageLabel_->setText(std::move(text));
    messageLabel_->validate();
    // The count above is an estimate, so the result is measured and a line dropped until it fits.
    // A single line is accepted even if it is too tall.
    if (messageLabel_->actualHeight() <= room || keep == 1) return;
    --keep;
  }
}

void Alert::setBackgroundSkin(display::DisplayObjectPtr skin) {
  if (background_) removeChild(background_);
  background_ = std::move(skin);
  if (background_) addChildAt(background_, 0);
  invalidate();
}

void Alert::setPadding(double p) {
  padding_ = p;
  invalidate();
}

void Alert::setGap(double g) {
  gap_ = g;
  invalidate();
}

void Alert::close() {
  // Leaving the parent may release the last outside reference, so this one keeps the object alive
  // until the method returns.
  auto keep = shared_from_this();
  removeFromParent();
}

void Alert::pressButton(std::size_t index) {
  if (index >= actions_.size()) return;
  auto keep = shared_from_this();
  auto action = actions_[index];
  // The alert has left its parent before the action runs, so the action can open another dialog in
  // its place.
  close();
  if (action) action();
  dispatchEventWith(events::CLOSE, false, static_cast<int>(index));
}

void Alert::draw() {
  const display::Stage* st = stage();
  const double maxW = st ? st->stageWidth() * maxWidthShare_ : 400;
  // The message wraps at the widest of its own line, the buttons and the
  // title, within a share of the screen.
  messageLabel_->clearExplicitWidth();
  messageLabel_->validate();
  double inner = messageLabel_->actualWidth();
  if (buttonGroup_) {
    buttonGroup_->validate();
    inner = std::max(inner, buttonGroup_->actualWidth());
  }
  if (header_) {
    header_->clearExplicitWidth();
    header_->validate();
    inner = std::max(inner, header_->titleLabel()->actualWidth() + 2 * padding_);
  }
  // An explicit width replaces the measured one, but the cap below still holds: with padding 12, a
  // width of 500 gives 476, which a 400 wide stage cuts to 340 - 24 = 316.
  if (hasExplicitWidth()) inner = explicitWidth() - 2 * padding_;
  inner = std::min(inner, maxW - 2 * padding_);
  // The label may still hold text shortened by an earlier draw.
  messageLabel_->setText(message_);
  messageLabel_->setWidth(inner);
  messageLabel_->validate();
  if (st) {
    double frame = 2 * padding_;
    if (header_) frame += header_->actualHeight();
    if (buttonGroup_) frame += gap_ + buttonGroup_->actualHeight();
    // On a 600 high stage with a 50 high header, 40 high buttons and the default padding and gap,
    // the frame is 24 + 50 + 10 + 40 = 124, leaving 540 - 124 = 416.
    fitMessage(st->stageHeight() * maxHeightShare_ - frame);
  }
  double y = 0;
  if (header_) {
    header_->setWidth(inner + 2 * padding_);
    header_->validate();
    header_->setPosition(0, 0);
    y = header_->actualHeight();
  }
  y += padding_;
  messageLabel_->setPosition(padding_, y);
  y += messageLabel_->actualHeight();
  if (buttonGroup_) {
    y += gap_;
    buttonGroup_->setWidth(inner);
    buttonGroup_->validate();
    buttonGroup_->setPosition(padding_, y);
    y += buttonGroup_->actualHeight();
  }
  y += padding_;
  setActualSize(inner + 2 * padding_, y);
  if (background_) {
    background_->setPosition(0, 0);
    // Taken from the actual size, which limits or an explicit size may have made different from
    // the measured one.
    background_->setWidth(actualWidth());
    background_->setHeight(actualHeight());
  }
}

}  // namespace vomp::ui
