/*
 * Builds the join request from plain data, then places it by measuring its parts from top to
 * bottom. The guest picture shows first and a remote one may replace it later through a weak
 * callback. A tap or a direct pressButton call takes the same path: the dialog closes, then the
 * action at the button's index runs. The actions and the buttons are matched by position alone, so
 * both keep the order yes, no.
 */
#include "app/game/views/components/EnterGameRequestDialog.h"

#include <algorithm>

#include "app/game/views/components/TableLabel.h"
#include "app/utils/Assets.h"
#include "display/AssetManager.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/PopUpManager.h"
#include "ui/ThemeTextures.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::app {

namespace {
constexpr double kCardInset = 2;  // the card's content starts this far inside its frame
}  // namespace

std::shared_ptr<EnterGameRequestDialog> EnterGameRequestDialog::create(const Data& data,
                                                                       std::function<void()> yes,
                                                                       std::function<void()> no) {
  auto d = std::shared_ptr<EnterGameRequestDialog>(new EnterGameRequestDialog());
  // Index 0 is yes and 1 is no, the same order as the label loop in build.
  d->actions_ = {std::move(yes), std::move(no)};
  d->build(data);
  return d;
}

EnterGameRequestDialog::~EnterGameRequestDialog() = default;

void EnterGameRequestDialog::build(const Data& data) {
  const ui::ThemeTexture& back = ui::themetex::kPanelBackground;
  background_ = display::Image::create(Assets::getTexture(back.name));
  background_->setScale9Grid(back.grid);
  addChild(background_);

  titleLabel = ui::Label::create(data.title);
  display::TextFormat titleFormat;
  titleFormat.size = 16;
  titleFormat.bold = true;
  titleFormat.color = 0xF2C14E;
  titleLabel->setTextFormat(titleFormat);
  titleLabel->setTextAlign(display::HAlign::Center);
  addChild(titleLabel);

  card = display::Sprite::create();
  cardBackground = display::Image::create(Assets::getTexture("ginfoblock"));
  card->addChild(cardBackground);
  gamerName = TableLabel::centred(ui::MainTheme::SIZE_12, kCardWidth - 4);
  gamerName->setText(data.name);
  card->addChild(gamerName);
  avatarLoader = ui::ImageLoader::create(Assets::getTexture("guest"));
  avatarLoader->setSize(kCardWidth - 2, kAvatarHeight);
  card->addChild(avatarLoader);
  gamerBalance = TableLabel::centred(ui::MainTheme::SIZE_12, kCardWidth - 15);
  gamerBalance->setText(data.balance);
  card->addChild(gamerBalance);
  addChild(card);

  levelCircle = display::Image::create(Assets::getTexture("blackcircle"));
  levelCircle->setWidth(kBadgeSize);
  levelCircle->setHeight(kBadgeSize);
  addChild(levelCircle);
  gamerLevel = TableLabel::centred(ui::MainTheme::SIZE_12, kBadgeSize - 4);
  gamerLevel->setText(data.level);
  addChild(gamerLevel);

  buttonGroup = ui::LayoutGroup::create();
  auto row = std::make_shared<ui::HorizontalLayout>();
  row->gap = 8;
  row->horizontalAlign = ui::HorizontalAlign::Center;
  buttonGroup->setLayout(row);
  // This works only because create already holds the dialog in a shared_ptr. Called from the
  // constructor, build would get an empty weak pointer and the buttons would do nothing.
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  for (const std::string* label : {&data.yesLabel, &data.noLabel}) {
    // The size before the push is this button's index: 0 for yes, then 1 for no.
    const std::size_t index = buttons.size();
    auto b = ui::Button::create(*label);
    b->addEventListener(ui::events::TRIGGERED, [weak, index](display::Event&) {
      if (auto self = std::static_pointer_cast<EnterGameRequestDialog>(weak.lock()))
        self->pressButton(index);
    });
    buttonGroup->addChild(b);
    buttons.push_back(b);
  }
  addChild(buttonGroup);

  loadAvatar(data.avatarUrl);
}

void EnterGameRequestDialog::loadAvatar(const std::string& url) {
  display::AssetManager* store = Assets::assetsManager();
  // Without an address or an asset manager the guest picture simply stays.
  if (url.empty() || !store) return;
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  // The handle is kept so that close can cancel a load still under way.
  avatarLoad_ =
      store->loadRemoteImage(url, [weak](display::TexturePtr texture, const std::string& error) {
        auto self = std::static_pointer_cast<EnterGameRequestDialog>(weak.lock());
        // The dialog may be gone when the answer comes, and a failed load leaves the guest picture
        // in place.
        if (self && texture && error.empty()) self->avatarLoader->setTexture(std::move(texture));
      });
}

void EnterGameRequestDialog::pressButton(std::size_t index) {
  if (index >= actions_.size()) return;
  // Closing may drop the last outside reference, so this one keeps the dialog alive until the
  // action has returned.
  auto keep = shared_from_this();
  auto action = actions_[index];
  // An action that opens another dialog finds this one already off the screen.
  close();
  if (action) action();
}

void EnterGameRequestDialog::close() {
  auto self = shared_from_this();
  avatarLoad_.cancel();
  // A pop-up has to leave through its manager, which keeps track of it. A dialog added as an
  // ordinary child just leaves its parent.
  if (ui::UiContext* ctx = context(); ctx && ctx->popUps && ctx->popUps->isPopUp(this)) {
    ctx->popUps->removePopUp(self);
  } else {
    removeFromParent();
  }
}

void EnterGameRequestDialog::draw() {
  // The card: its content in a column, each line centred on the card.
  gamerName->validate();
  // Both lines are validated before their sizes are read, or the positions would come from stale
  // measurements.
  gamerBalance->validate();
  double y = kCardInset;
  gamerName->setPosition((kCardWidth - gamerName->actualWidth()) / 2, y);
  y += gamerName->actualHeight() + 1;
  avatarLoader->setPosition((kCardWidth - avatarLoader->width()) / 2, y);
  y += kAvatarHeight + 1;
  gamerBalance->setPosition((kCardWidth - gamerBalance->actualWidth()) / 2, y);
  y += gamerBalance->actualHeight() + kCardInset;
  const double cardHeight = y;
  cardBackground->setWidth(kCardWidth);
  cardBackground->setHeight(cardHeight);

  titleLabel->validate();
  buttonGroup->validate();
  // The badge reaches 22 left of the card and 20 under it; the content is centred around the
  // card, so it keeps that much room on either side.
  const double reach = 22;
  // The card with its reach needs 130 + 44 = 174, so the dialog is never narrower than 174 + 28 =
  // 202, and a longer title or button row widens it.
  const double inner =
      std::max({titleLabel->actualWidth(), kCardWidth + 2 * reach, buttonGroup->actualWidth()});
  const double width = inner + 2 * kPadding;
  double top = kPadding;
  titleLabel->setPosition((width - titleLabel->actualWidth()) / 2, top);
  top += titleLabel->actualHeight() + kFirstGap;
  const double cardX = (width - kCardWidth) / 2;
  card->setPosition(cardX, top);
  const double cardBottom = top + cardHeight;
  // Anchored to the card's lower-left corner: the circle's left and bottom edges 20 outside the
  // card's, the label's left edge 22 and its bottom edge 15 outside.
  levelCircle->setPosition(cardX - 20, cardBottom + 20 - kBadgeSize);
  gamerLevel->validate();
  gamerLevel->setPosition(cardX - 22, cardBottom + 15 - gamerLevel->actualHeight());
  // The circle hangs 20 under the card, so the gap to the buttons is counted from its bottom edge.
  top = cardBottom + 20 + kGap;
  buttonGroup->setPosition((width - buttonGroup->actualWidth()) / 2, top);
  top += buttonGroup->actualHeight() + kPadding;
  setActualSize(width, top);
  // The background comes last because the height is known only after every row has been placed.
  background_->setPosition(0, 0);
  background_->setWidth(width);
  background_->setHeight(top);
}

}  // namespace vomp::app
