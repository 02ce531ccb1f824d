/*
 * Builds the log-in form once and turns each way of logging in into one record, `auth_data`.
 * Network buttons and the e-mail form both end the same way: the record is stored as a screen
 * property, then the event is raised, so a listener can read it from the screen. A guest without a
 * saved name goes through the nickname pop-up first, and its answer re-enters the same path.
 * Properties set from outside change the guest button and may add one more network button after
 * the form is built.
 */
#include "app/screens/LoginView.h"

#include <cmath>

#include "app/game/models/L.h"
#include "app/game/views/components/SetGamerNickPopup.h"
#include "app/screens/LoginChecks.h"
#include "app/utils/Assets.h"
#include "app/utils/D.h"
#include "display/Image.h"
#include "display/Stage.h"
#include "ui/AnchorLayout.h"
#include "ui/LinearLayout.h"
#include "ui/PopUpManager.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

// A square button whose picture is its skin in every state; the theme's own skin, applied when
// the button is styled, gives way to it.
class PictureButton : public ui::Button {
 public:
  static std::shared_ptr<PictureButton> create(display::TexturePtr picture) {
    auto b = std::shared_ptr<PictureButton>(new PictureButton());
    b->picture_ = std::move(picture);
    return b;
  }
  void setPicture(display::TexturePtr picture) {
    picture_ = std::move(picture);
    invalidate();
  }

 protected:
  // The skin is compared at each draw, so a picture set later or a skin replaced by styling is
  // corrected here, before the base class draws with it.
  void draw() override {
    if (picture_ && skin().up != picture_) setSingleSkinTexture(picture_);
    Button::draw();
  }

 private:
  display::TexturePtr picture_;
};

}  // namespace

// The pop-up is handed to the pop-up manager and is not a child of this view, so it has to be
// taken off the display separately.
LoginView::~LoginView() {
  if (popup_) popup_->removeFromParent();
}

void LoginView::build() {
  setName("loginView");
  setLayout(std::make_shared<ui::AnchorLayout>());
  // The key does nothing here: the screen is left only by logging in.
  setBackButtonHandler([] {});

  column_ = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->verticalAlign = ui::VerticalAlign::Middle;
  column_->setLayout(layout);
  ui::LayoutData centre;
  centre.horizontalCenter = 0;
  centre.verticalCenter = 0;
  column_->setLayoutData(centre);
  addChild(column_);

  column_->addChild(ui::Label::create(L::s("lenteras")));

  row_ = ui::LayoutGroup::create();
  row_->setName("networkRow");
  auto rowLayout = std::make_shared<ui::HorizontalLayout>();
  rowLayout->gap = 5;
  rowLayout->setPadding(10);
  row_->setLayout(rowLayout);
  column_->addChild(row_);
  // The inner text is the argument of the outer one: the caption is "lenterasguest" filled with
  // the general word for a guest until a saved name takes its place in updateGuestButton.
  addNetworkButton("guest", L::s("lenterasguest", L::s("lguest")), "guest");
  addNetworkButton("google", L::s("lgoogle"), "googleicon");
  addNetworkButton("fb", L::s("lfbcom"), "fbicon");
  addNetworkButton("od", L::s("lokru"), "okicon");
  addNetworkButton("vk", L::s("lvkcom"), "vkicon");
  addNetworkButton("mailru", L::s("lmailru"), "mailruicon");

  auto orLabel = ui::Label::create(L::s("lor"));
  orLabel->setPadding(0, 0, 10, 0);
  column_->addChild(orLabel);

  logininput = ui::TextInput::create();
  logininput->setName("logininput");
  logininput->setPrompt(L::s("lemail"));
  logininput->setWidth(260);
  // An error set by emailClicked stays until the user edits the field; each field clears only its
  // own.
  logininput->addEventListener(ui::events::CHANGE,
                               [this](display::Event&) { logininput->setErrorString(""); });
  column_->addChild(logininput);

  passinput = ui::TextInput::create();
  passinput->setName("passinput");
  passinput->setPrompt(L::s("lpass"));
  passinput->setDisplayAsPassword(true);
  passinput->setWidth(260);
  passinput->addEventListener(ui::events::CHANGE,
                              [this](display::Event&) { passinput->setErrorString(""); });
  // Enter in the password field takes the same path as the enter button, checks included.
  passinput->addEventListener(ui::events::ENTER, [this](display::Event&) { emailClicked(); });
  column_->addChild(passinput);

  auto actions = ui::LayoutGroup::create();
  auto actionsLayout = std::make_shared<ui::HorizontalLayout>();
  actionsLayout->gap = 10;
  actionsLayout->paddingTop = 10;
  actions->setLayout(actionsLayout);
  enter_ = ui::Button::create(L::s("ltoenter"));
  enter_->setName("enterButton");
  enter_->setStyleName("green-button");
  enter_->addEventListener(ui::events::TRIGGERED, [this](display::Event&) { emailClicked(); });
  create_ = ui::Button::create(L::s("lcreateaccount"));
  create_->setName("createButton");
  create_->setStyleName("blue-button");
  create_->addEventListener(ui::events::TRIGGERED,
                            [this](display::Event&) { dispatchEventWith(CREATE_CLICKED); });
  actions->addChild(enter_);
  actions->addChild(create_);
  column_->addChild(actions);

  auto restoreHolder = ui::LayoutGroup::create();
  auto restoreLayout = std::make_shared<ui::VerticalLayout>();
  restoreLayout->paddingTop = 10;
  restoreHolder->setLayout(restoreLayout);
  restore_ = ui::Button::create(L::s("lrestorepass"));
  restore_->setName("restoreButton");
  restore_->setStyleName("nobackgroundbutton");
  restore_->addEventListener(ui::events::TRIGGERED,
                             [this](display::Event&) { dispatchEventWith(SHOW_RESTORE); });
  restoreHolder->addChild(restore_);
  column_->addChild(restoreHolder);
}

// Can be called after the form is built, as checkConf does; the new button goes to the end of the
// row.
void LoginView::addNetworkButton(const std::string& code, const std::string& label,
                                 const std::string& texture) {
  NetworkButton b;
  b.code = code;
  b.holder = ui::LayoutGroup::create();
  b.holder->setName("network:" + code);
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  layout->gap = 2;
  b.holder->setLayout(layout);
  b.button = PictureButton::create(Assets::getTexture(texture));
  b.button->setName("networkButton:" + code);
  // The listener keeps its own copy of the code, not a pointer into buttons_, whose elements move
  // when the vector grows.
  b.button->addEventListener(ui::events::TRIGGERED,
                             [this, code](display::Event&) { networkClicked(code); });
  b.caption = ui::Label::create(label);
  b.caption->setWordWrap(true);
  b.caption->setTextAlign(display::HAlign::Center);
  b.holder->addChild(b.button);
  b.holder->addChild(b.caption);
  row_->addChild(b.holder);
  buttons_.push_back(std::move(b));
  // Sizes are given in draw, so a button added after the first draw needs another pass to get its
  // width and height.
  invalidate();
}

// Returns null for an unknown code, which checkConf uses as its test for a duplicate. The pointer
// refers into buttons_ and must not be kept across addNetworkButton.
const LoginView::NetworkButton* LoginView::button(const std::string& code) const {
  for (const auto& b : buttons_)
    if (b.code == code) return &b;
  return nullptr;
}

void LoginView::draw() {
  // Every button is an eighth of the stage wide, in whole units.
  if (const display::Stage* s = stage()) {
    // A stage 820 wide gives 102 for each side, rounded down from 102.5. The caption gets the same
    // width, so its text wraps under the picture. This happens before the base draw, which then
    // works with the new sizes.
    const double side = std::floor(s->stageWidth() / 8);
    for (auto& b : buttons_) {
      b.button->setWidth(side);
      b.button->setHeight(side);
      b.caption->setWidth(side);
    }
  }
  Screen::draw();
}

void LoginView::setScreenProperty(const std::string& name, const Value& value) {
  // The base class gets every property first; only the two names below have a further effect here.
  Screen::setScreenProperty(name, value);
  if (name == "savedGuestData") {
    savedGuestData_ = value;
    updateGuestButton();
  } else if (name == "use1") {
    use1_ = value;
    checkConf();
  }
}

// Gives an empty string when nothing is saved, when the value is not a record, or when the record
// has no name.
std::string LoginView::guestName() const {
  if (!core::truthy(savedGuestData_) || !savedGuestData_.isMap()) return {};
  const Value n = savedGuestData_.get("name");
  return core::defined(n) ? core::toText(n) : std::string();
}

void LoginView::updateGuestButton() {
  for (auto& b : buttons_) {
    if (b.code != "guest") continue;
    const bool saved = core::truthy(savedGuestData_) && savedGuestData_.isMap();
    // The line break belongs to the argument: for a guest called Ann the text is filled with
    // "\nAnn", so the name starts a line of its own under the button.
    b.caption->setText(saved ? L::s("lenterasguest", "\n" + guestName())
                             : L::s("lenterasguest", L::s("lguest")));
    auto* picture = dynamic_cast<PictureButton*>(b.button.get());
    if (!picture) continue;
    // The guest picture is put back before anything is loaded, so the button does not keep the
    // avatar of an earlier record while the new one is on its way or if there is none.
    picture->setPicture(Assets::getTexture("guest"));
    // The saved avatar replaces the guest picture once it has arrived (only over http(s), with
    // the loader's size caps); a failed load leaves the guest picture.
    avatarLoad_.cancel();
    const Value avatar = saved ? savedGuestData_.get("avatar_url") : Value();
    const std::string url = core::defined(avatar) ? core::toText(avatar) : std::string();
    if (!images_ || url.empty()) continue;
    // The callback holds the button weakly and does not touch the view, so a picture that arrives
    // after the button is gone is dropped.
    std::weak_ptr<ui::Button> weak = b.button;
    avatarLoad_ = images_->load(url, [weak](display::TexturePtr t, const std::string&) {
      auto button = weak.lock();
      if (!button || !t) return;
      if (auto* p = dynamic_cast<PictureButton*>(button.get())) p->setPicture(t);
    });
  }
}

// Safe to repeat: once the button exists, further calls return at once. A flag that is missing,
// false or not a record adds nothing, and a later false value does not take an added button away.
void LoginView::checkConf() {
  if (!use1_.isMap() || !core::truthy(use1_.get("ok")) || button("pellix")) return;
  addNetworkButton("pellix", L::s("lpellix"), "pellixicon");
}

// Only the guest button depends on a saved record; without one it opens the pop-up and raises
// nothing yet. For the other networks the saved name, if there is one, still goes along as "nick".
void LoginView::networkClicked(const std::string& code) {
  const bool saved = core::truthy(savedGuestData_) && savedGuestData_.isMap();
  if (code == "guest" && !saved) {
    openNickPopup();
    return;
  }
  // Type 0 marks a network log-in, with the code in "network" and empty e-mail fields;
  // emailClicked builds the same keys with type 1, so a reader finds the same shape in both cases.
  auth_data = Value::object({{"type", 0},
                             {"login", ""},
                             {"pass", ""},
                             {"network", code},
                             {"nick", saved ? guestName() : std::string()}});
  // The property must be set before the event is raised, because Main::loginselect reads
  // "auth_data" from the active screen while handling it.
  Screen::setScreenProperty("auth_data", auth_data);
  dispatchEventWith(AUTH_CLICKED);
}

void LoginView::emailClicked() {
  if (auto bad = LoginChecks::emailLogin(logininput->text(), passinput->text())) {
    // emailLogin reports only the e-mail or the password field, so two choices are enough. With
    // both fields empty the e-mail is reported first and gets the error text and the focus.
    const ui::TextInputPtr& field = bad->field == InputError::Field::Email ? logininput : passinput;
    field->setErrorString(L::s(bad->key));
    field->setFocus();
    return;
  }
  auth_data = Value::object({{"type", 1},
                             {"login", logininput->text()},
                             {"pass", passinput->text()},
                             {"network", ""},
                             {"nick", ""}});
  Screen::setScreenProperty("auth_data", auth_data);
  dispatchEventWith(AUTH_CLICKED);
}

// An earlier pop-up is closed first, so popup_ and popupListener_ always belong to the same,
// latest one.
void LoginView::openNickPopup() {
  closeNickPopup();
  popup_ = SetGamerNickPopup::create();
  popupListener_ =
      popup_->addEventListener(SetGamerNickPopup::SET_NICK_ALERT, [this](display::Event& e) {
        // The name is copied out before the pop-up is closed and released. An empty name counts as
        // a refusal: the pop-up closes and no log-in follows.
        const std::string name = core::toText(e.data());
        closeNickPopup();
        if (name.empty()) return;
        // The new record has no avatar_url, so updateGuestButton shows the guest picture with the
        // new name. With the record in place, networkClicked goes straight on to the log-in and
        // does not ask again.
        savedGuestData_ = Value::object({{"name", name}});
        updateGuestButton();
        networkClicked("guest");
      });
  if (ui::UiContext* ctx = context(); ctx && ctx->popUps) {
    D::infoch("NOTE", "nickname ls30");
    ctx->popUps->addPopUp(popup_);
  }
}

void LoginView::closeNickPopup() {
  if (!popup_) return;
  // Moving the pointer out leaves popup_ null at once, so a nested call returns early, while the
  // local copy keeps the pop-up alive to the end of the method.
  auto p = std::move(popup_);
  if (popupListener_) p->removeEventListener(SetGamerNickPopup::SET_NICK_ALERT, popupListener_);
  popupListener_ = 0;
  // The opener closes every open pop-up when the answer comes, whatever it is.
  if (ui::UiContext* ctx = context(); ctx && ctx->popUps) ctx->popUps->removeAllPopUps();
  // Covers the case without a context or pop-up manager, where the step above is skipped.
  p->removeFromParent();
}

}  // namespace vomp::app
