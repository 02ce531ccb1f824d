/*
 * Shows the player's profile in three equal columns and turns taps into events. A name change runs
 * from askNick through a prompt or pop-up to nickAnswered, which raises the event; an avatar
 * change runs through askAvatar, with a pop-up only when there is a source to choose. The labels
 * are not changed by these requests: the new name or picture appears only when someone outside
 * sets it. Answers may come late, so the callbacks of both pop-ups hold the view weakly.
 */
#include "app/screens/ProfileView.h"

#include "app/game/models/L.h"
#include "app/game/views/components/SetGamerAvatarPopup.h"
#include "app/game/views/components/SetGamerNickPopup.h"
#include "app/utils/Assets.h"
#include "display/AssetManager.h"
#include "display/TouchEvent.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/PopUpManager.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

// The three columns share the full width at a third each, so a percentage inside one is relative
// to that third.
ui::LayoutGroupPtr column() {
  auto group = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->setPadding(10);
  layout->gap = 5;
  layout->horizontalAlign = ui::HorizontalAlign::Left;
  layout->verticalAlign = ui::VerticalAlign::Middle;
  group->setLayout(layout);
  ui::LayoutData third;
  third.percentWidth = 100.0 / 3;
  third.percentHeight = 100;
  group->setLayoutData(third);
  return group;
}

ui::LayoutData percent(double width, double height) {
  ui::LayoutData d;
  d.percentWidth = width;
  d.percentHeight = height;
  return d;
}

}  // namespace

void ProfileView::build() {
  setName("cabinet_view");
  back_ = ui::Button::create();
  back_->setStyleName(ui::Button::ALTERNATE_STYLE_NAME_BACK_BUTTON);
  back_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { dispatchComplete(); });
  header()->setLeftItems({back_});
  setBackButtonHandler([this] { dispatchComplete(); });

  content()->setLayout(std::make_shared<ui::HorizontalLayout>());
  auto first = column();
  auto second = column();
  auto third = column();
  content()->addChild(first);
  content()->addChild(second);
  content()->addChild(third);

  userName_ = ui::Label::create();
  userName_->setStyleName(ui::MainTheme::LABEL_PROFILE_NICK);
  onTap(userName_, [this] { askNick(); });
  nick_sb_ = ui::Button::create();
  nick_sb_->setStyleName(ui::MainTheme::NO_BACKGROUND_BUTTON_SMALL);
  nick_sb_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { askNick(); });
  // A third of the screen wide: the picture's 30 % of the screen is 90 % of its column.
  userImage_ = ui::ImageLoader::create();
  userImage_->setLayoutData(percent(90, 50));
  onTap(userImage_, [this] { askAvatar(); });
  foto_sb_ = ui::Button::create();
  foto_sb_->setStyleName(ui::MainTheme::NO_BACKGROUND_BUTTON_SMALL);
  foto_sb_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { askAvatar(); });
  for (const display::DisplayObjectPtr& c :
       std::initializer_list<display::DisplayObjectPtr>{userName_, nick_sb_, userImage_, foto_sb_})
    first->addChild(c);

  level_ = ui::Label::create();
  games_ = ui::Label::create();
  balance_ = ui::Label::create();
  moneyRate_ = ui::Label::create();
  playRate_ = ui::Label::create();
  for (const auto& l : {level_, games_, balance_, moneyRate_, playRate_}) second->addChild(l);

  lbl1_ = ui::Label::create();
  lbl2_ = ui::Label::create();
  sicon_ = ui::ImageLoader::create();
  sicon_->setMaintainAspectRatio(true);
  // NAN leaves the height unset, so it can follow from the width and the picture's aspect ratio.
  sicon_->setLayoutData(percent(40, NAN));
  sicon_->setVisible(false);
  loginbutton_ = ui::Button::create();
  loginbutton_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    dispatchEventWith(PROFILE_LOGIN_CLICKED, true);
  });
  third->addChild(lbl1_);
  third->addChild(lbl2_);
  third->addChild(sicon_);
  third->addChild(loginbutton_);

  // Both calls use the widgets made above, so they come last. The change buttons stay hidden until
  // showChangeControls(true).
  showChangeControls(false);
  updateLang();
}

// Gives labels and pictures, which have no TRIGGERED event of their own here, a button-like tap.
// The listener keeps a raw pointer because it is stored on the target itself; a shared one would
// make the target own itself.
void ProfileView::onTap(const display::DisplayObjectPtr& target, std::function<void()> fn) {
  const display::DisplayObject* raw = target.get();
  target->addEventListener(display::TouchEvent::TOUCH, [raw, fn](display::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    // Acts when the finger lifts, so one press calls fn once and not at every move.
    if (te && te->getTouch(raw, display::TouchPhase::Ended)) fn();
  });
}

// Only the two buttons follow the flag; the taps on the name and the picture stay connected.
void ProfileView::showChangeControls(bool flag) {
  nick_sb_->setVisible(flag);
  foto_sb_->setVisible(flag);
  invalidate();
}

void ProfileView::setAvatar(const std::string& url) {
  avatarUrl_ = url;
  // The earlier load is dropped first, or its late reply could replace the newer picture.
  avatarLoad_.cancel();
  // Until (or unless) the player's own picture arrives the profile shows the seat's guest picture,
  // as the table does, rather than an empty frame.
  userImage_->setTexture(Assets::getTexture("guest"));
  display::AssetManager* store = Assets::assetsManager();
  if (url.empty() || !store) return;
  avatarLoad_ =
      store->loadRemoteImage(url, [this](display::TexturePtr texture, const std::string&) {
        // A failed load brings no texture, and the guest picture stays.
        if (texture) userImage_->setTexture(std::move(texture));
      });
}

// Sets just the fixed texts. The counters, lbl2_ and the log-in button depend on the account and
// are left to whoever fills the view.
void ProfileView::updateLang() {
  back_->setLabel(L::s("lback"));
  header()->setTitle(L::s("lprofile"));
  nick_sb_->setLabel(L::s("ls36"));
  foto_sb_->setLabel(L::s("ls37"));
  lbl1_->setText(L::s("ls1"));
}

void ProfileView::askNick() {
  // The prompt may answer after the profile has closed; the weak pointer then turns the answer
  // into a no-op.
  std::weak_ptr<ProfileView> weak = std::static_pointer_cast<ProfileView>(shared_from_this());
  auto answer = [weak](const std::string& name) {
    if (auto self = weak.lock()) self->nickAnswered(name);
  };
  // A prompt that has been set takes precedence and needs no UI context. Without prompt or pop-up
  // manager the tap does nothing.
  if (namePrompt_) return namePrompt_(userName_->text(), answer);
  ui::UiContext* ctx = context();
  if (!ctx || !ctx->popUps) return;
  auto popup = SetGamerNickPopup::create();
  popup->nameInput()->setText(userName_->text());
  ui::PopUpManager* popUps = ctx->popUps;
  popup->addEventListener(SetGamerNickPopup::SET_NICK_ALERT, [popUps, answer](display::Event& e) {
    // The name is copied out before the pop-ups are removed, so it no longer depends on the event
    // or its pop-up.
    const std::string name = core::toText(e.data());
    popUps->removeAllPopUps();
    answer(name);
  });
  popUps->addPopUp(popup, true, true);
}

void ProfileView::nickAnswered(const std::string& name) {
  // The same name again would only cost a request and change nothing.
  if (name.empty() || name == userName_->text()) return;
  dispatchEventWith(USER_SET_NEW_NICK, false, Value(name));
}

void ProfileView::askAvatar() {
  ui::UiContext* ctx = context();
  // With no choice to offer, or nowhere to show it, "1" is sent at once, without a pop-up.
  if (!chooseSource_ || !ctx || !ctx->popUps) {
    dispatchEventWith(USER_SET_NEW_AVATAR, false, Value("1"));
    return;
  }
  auto popup = SetGamerAvatarPopup::create();
  std::weak_ptr<ProfileView> weak = std::static_pointer_cast<ProfileView>(shared_from_this());
  ui::PopUpManager* popUps = ctx->popUps;
  popup->addEventListener(SetGamerAvatarPopup::SET_AVATAR_ALERT, [weak, popUps](display::Event& e) {
    const std::string source = core::toText(e.data());
    popUps->removeAllPopUps();
    auto self = weak.lock();
    // An empty source means nothing was picked, so no event is raised.
    if (self && !source.empty()) self->dispatchEventWith(USER_SET_NEW_AVATAR, false, Value(source));
  });
  popUps->addPopUp(popup, true, true);
}

}  // namespace vomp::app
