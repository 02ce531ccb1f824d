/*
 * A button that shows a player's picture, name and balance, with a profile label and two small
 * icons laid over them. build() creates the children once and the setters fill them. Textures from
 * the atlas may arrive late, so draw() looks up those still missing, while the player's picture is
 * loaded from its address in the background. The network icon is tied to an account, so that one
 * player's icon does not stay on for the next.
 */
#include "app/game/views/components/AvatarHolder.h"

#include <utility>

#include "app/utils/Assets.h"
#include "ui/AnchorLayout.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"

namespace vomp::app {

namespace {

ui::LayoutData share(double percentWidth, double percentHeight) {
  ui::LayoutData d;
  d.percentWidth = percentWidth;
  d.percentHeight = percentHeight;
  return d;
}

}  // namespace

AvatarHolder::~AvatarHolder() {
  // Ends a download that nobody will show.
  loading_.cancel();
}

std::string AvatarHolder::netIconTexture(const std::string& network) {
  static const std::pair<const char*, const char*> kIcons[] = {
      {"guest", "guest"},       {"vk", "vkicon"},         {"od", "okicon"},
      {"fb", "fbicon"},         {"google", "googleicon"}, {"mailru", "mailruicon"},
      {"pellix", "pellixicon"},
  };
  for (const auto& [code, texture] : kIcons)
    if (network == code) return texture;
  // Empty means the code is unknown; setNetIcon then leaves the current icon alone.
  return {};
}

void AvatarHolder::build() {
  setStyleName(ui::MainTheme::TOP_BAR_SKIN);

  row_ = ui::LayoutGroup::create();
  auto rowLayout = std::make_shared<ui::HorizontalLayout>();
  rowLayout->paddingLeft = 10;
  rowLayout->paddingRight = 10;
  rowLayout->verticalAlign = ui::VerticalAlign::Middle;
  row_->setLayout(rowLayout);
  // Neither this row nor the overlay takes touches, so taps reach the button itself.
  row_->setTouchable(false);
  addChild(row_);

  pictureColumn_ = ui::LayoutGroup::create();
  auto pictureLayout = std::make_shared<ui::VerticalLayout>();
  pictureLayout->verticalAlign = ui::VerticalAlign::Middle;
  pictureColumn_->setLayout(pictureLayout);
  pictureColumn_->setLayoutData(share(30, 100));
  row_->addChild(pictureColumn_);
  picture_ = ui::ImageLoader::create();
  picture_->setLayoutData(share(100, 80));
  pictureColumn_->addChild(picture_);

  textColumn_ = ui::LayoutGroup::create();
  auto textLayout = std::make_shared<ui::VerticalLayout>();
  textLayout->setPadding(5);
  textLayout->gap = 5;
  textLayout->horizontalAlign = ui::HorizontalAlign::Center;
  textLayout->verticalAlign = ui::VerticalAlign::Middle;
  textColumn_->setLayout(textLayout);
  textColumn_->setLayoutData(share(70, 100));
  row_->addChild(textColumn_);
  name_ = ui::Label::create();
  balance_ = ui::Label::create();
  textColumn_->addChild(name_);
  textColumn_->addChild(balance_);

  overlay_ = ui::LayoutGroup::create();
  overlay_->setLayout(std::make_shared<ui::AnchorLayout>());
  overlay_->setTouchable(false);
  addChild(overlay_);
  profile_ = ui::Label::create();
  profile_->setStyleName(ui::MainTheme::SIZE_FOR_PROFILE_LABEL);
  ui::LayoutData topRight;
  topRight.top = 0;
  topRight.right = 6;
  profile_->setLayoutData(topRight);
  overlay_->addChild(profile_);
  netIcon_ = ui::ImageLoader::create();
  ui::LayoutData bottomRight;
  bottomRight.right = 2;
  bottomRight.bottom = 2;
  netIcon_->setLayoutData(bottomRight);
  overlay_->addChild(netIcon_);
  alertIcon_ = ui::ImageLoader::create();
  ui::LayoutData bottomLeft;
  bottomLeft.left = 0;
  bottomLeft.bottom = 0;
  alertIcon_->setLayoutData(bottomLeft);
  alertIcon_->setVisible(false);
  overlay_->addChild(alertIcon_);
}

void AvatarHolder::draw() {
  Button::draw();
  // Pictures are looked up when drawn: the holder may be built before the atlas has loaded.
  if (!alertIcon_->texture()) alertIcon_->setTexture(Assets::getTexture("alert_icon"));
  if (!netIconName_.empty() && !netIcon_->texture())
    netIcon_->setTexture(Assets::getTexture(netIconName_));
  const double w = actualWidth(), h = actualHeight();
  // Both layers are given the button's full size here, so the overlay's corner anchors follow it.
  row_->setSize(w, h);
  overlay_->setSize(w, h);
  // Both icons follow the button's height at every redraw.
  const double side = h / 4;
  netIcon_->setSize(side, side);
  alertIcon_->setSize(side, side);
}

// This and the other setters write to children made in build(), which must have run before.
void AvatarHolder::setUname(const std::string& name) {
  name_->setText(name);
}

void AvatarHolder::setBalance(const std::string& text) {
  balance_->setText(text);
}

void AvatarHolder::setProfileLabel(const std::string& text) {
  profile_->setText(text);
}

void AvatarHolder::setAvatar(const std::string& url) {
  // Repeating an address does nothing, even if its load failed; only a different address starts a
  // new load.
  if (url == avatarUrl_) return;
  avatarUrl_ = url;
  // The former load is cancelled first, or its picture could arrive late and replace the new one.
  loading_.cancel();
  picture_->setTexture(nullptr);
  display::AssetManager* store = Assets::assetsManager();
  if (url.empty() || !store) return;
  // The store fetches http(s) addresses only and caps their size; a failure shows nothing.
  std::weak_ptr<ui::ImageLoader> target = picture_;
  loading_ = store->loadRemoteImage(url, [target](display::TexturePtr texture, const std::string&) {
    if (auto p = target.lock(); p && texture) p->setTexture(std::move(texture));
  });
}

void AvatarHolder::setNetIcon(const std::string& network) {
  const std::string texture = netIconTexture(network);
  if (texture.empty()) return;
  // The name is remembered so that draw() can try again if the atlas has no texture yet.
  netIconName_ = texture;
  netIcon_->setTexture(Assets::getTexture(texture));
  invalidate();
}

// For the same account an unknown network keeps the icon. For a new account the old icon goes
// first: "vk" for one account, then an unknown code for another, leaves none.
void AvatarHolder::setAccountNetIcon(const std::string& account, const std::string& network) {
  if (account != netIconAccount_) {
    clearNetIcon();
    // Set after clearNetIcon, which empties this field.
    netIconAccount_ = account;
  }
  setNetIcon(network);
}

void AvatarHolder::clearNetIcon() {
  netIconAccount_.clear();
  if (netIconName_.empty()) return;
  // With the name gone, draw() does not bring the icon back.
  netIconName_.clear();
  netIcon_->setTexture(nullptr);
  invalidate();
}

void AvatarHolder::SetAlertIconVisible(bool flag) {
  // Changes visibility only; draw() supplies the texture, and build() starts the icon hidden.
  alertIcon_->setVisible(flag);
}

}  // namespace vomp::app
