#include "app/game/views/components/gamerInfoBlock.h"

#include <cmath>

#include "app/Constants.h"
#include "app/game/models/L.h"
#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "core/Text.h"
#include "display/Tween.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"

namespace vomp::app {

namespace {
// The status icon (fold, ready, a count) on the block's top right corner.
constexpr double kStatusIconWidth = 23;

// A number of an entry as text: absent or not a number counts as 0.
std::string countText(const core::Value& v) {
  const double n = core::toNumber(v);
  return core::numberToText(std::isfinite(n) ? n : 0);
}
bool nonZero(const core::Value& v) {
  const double n = core::toNumber(v);
  return std::isfinite(n) && n != 0;
}
double amountOf(const core::Value& v) {
  const double n = core::toNumber(v);
  return std::isfinite(n) ? n : 0;
}
}  // namespace

std::shared_ptr<gamerInfoBlock> gamerInfoBlock::create(const TableEnv& env) {
  auto b = std::shared_ptr<gamerInfoBlock>(new gamerInfoBlock(env));
  b->build();
  return b;
}

gamerInfoBlock::gamerInfoBlock(const TableEnv& env) : env_(env) {}

// Only handles are cancelled here: the juggler may already be gone, and moves of a dead block end
// by themselves.
gamerInfoBlock::~gamerInfoBlock() = default;

void gamerInfoBlock::build() {
  setSize(_w, _h);
  background_ = display::Image::create(Assets::getTexture("ginfoblock"));
  background_->setWidth(_w);
  background_->setHeight(_h);
  addChild(background_);

  stack_ = ui::LayoutGroup::create();
  auto column = std::make_shared<ui::VerticalLayout>();
  column->gap = 1;
  column->horizontalAlign = ui::HorizontalAlign::Center;
  stack_->setLayout(column);
  stack_->setWidth(_w);
  stack_->setTouchable(false);
  name_ = TableLabel::centred(ui::MainTheme::SIZE_12, _w - 2);
  avatar_ = ui::ImageLoader::create(Assets::getTexture("guest"));
  avatar_->setSize(_w, 36);
  balance_ = TableLabel::centred(ui::MainTheme::SIZE_12, _w - 2);
  stack_->addChild(name_);
  stack_->addChild(avatar_);
  stack_->addChild(balance_);
  addChild(stack_);

  aTimer_ = animatedTimer::create(env_);
  aTimer_->setSizes(_w, _h);
  addChild(aTimer_);

  winsLabel_ = TableLabel::create(ui::MainTheme::SIZE_11, 0x000000, true);
  winsLabel_->setBackgroundSkin(display::Image::create(Assets::getTexture("textCloud")));
  winsLabel_->setPadding(1, 3, 1, 3);
  winsLabel_->setVisible(false);
  addChild(winsLabel_);
  winsLaidOut_ = winsLabel_->laidOut.connect([this] { placeWins(); });

  levelCircle_ = display::Image::create(Assets::getTexture("blackcircle"));
  levelCircle_->setWidth(18);
  levelCircle_->setHeight(18);
  levelCircle_->setPosition(-14, 54);
  levelCircle_->setVisible(false);
  addChild(levelCircle_);
  levelLabel_ = TableLabel::centred(ui::MainTheme::SIZE_10, 26);
  levelLabel_->setPosition(-19, 56);
  levelLabel_->setVisible(false);
  addChild(levelLabel_);

  sayCloud_ = SayCloud::create(_w + 6);
  sayCloud_->setPosition(-3, 0);
  sayCloud_->setVisible(false);
  addChild(sayCloud_);

  winNote_ = winNoteClass::create(_w + 4);
  winNote_->setPosition(-2, 0);
  winNote_->setVisible(false);
  addChild(winNote_);
  noteLaidOut_ = winNote_->laidOut.connect([this] { placeCards(); });
  nameLaidOut_ = name_->laidOut.connect([this] { placeUnderName(); });
  setBalance(0);
}

std::string gamerInfoBlock::money(double amount) const {
  return CurrencyFormatterEx::formatRange(amount, CurrencyFormatterEx::currencySymbol, true);
}

void gamerInfoBlock::setBalance(double amount) {
  if (amount == -1) {
    balance_->setText("");
    return;
  }
  const double shown = std::isfinite(amount) && amount != 0 ? std::floor(amount) : 0;
  balance_->setText(money(shown));
}

void gamerInfoBlock::setUname(const std::string& name) {
  name_->setText(name);
}

void gamerInfoBlock::setPhoto(const std::string& url) {
  if (photoSet_ && url == photo_) return;
  photoSet_ = true;
  photo_ = url;
  photoLoad_.cancel();
  avatar_->setTexture(Assets::getTexture("guest"));
  if (url.empty()) return;
  display::AssetManager* store = Assets::assetsManager();
  if (!store) return;
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  // The store fetches http(s) addresses only and caps their size; a failure keeps "guest".
  photoLoad_ = store->loadRemoteImage(
      url, [this, weak, url](display::TexturePtr texture, const std::string& error) {
        if (!weak.lock() || released_ || url != photo_) return;
        if (texture && error.empty()) avatar_->setTexture(std::move(texture));
      });
}

void gamerInfoBlock::setLevel(int level) {
  levelCircle_->setVisible(true);
  levelLabel_->setVisible(true);
  levelLabel_->setText(std::to_string(level));
}

int gamerInfoBlock::winsCount() const {
  return static_cast<int>(core::toInt(core::Value(winsLabel_->text())));
}

void gamerInfoBlock::setWinsCount(int n) {
  winsLabel_->setText(std::to_string(n));
}

void gamerInfoBlock::placeWins() {
  winsLabel_->setPosition(-winsLabel_->actualWidth(), 0);
}

void gamerInfoBlock::placeUnderName() {
  // The speech cloud and the result note cover the picture and the balance, never the name: who
  // said what and who won must both show.
  const double top = name_->actualHeight() + 1;
  sayCloud_->setY(top);
  winNote_->setY(top);
  placeCards();
}

void gamerInfoBlock::placeCards() {
  if (!cardsPanel_) return;
  // Under the note, above the block, or beside the note, as the table has room; smaller when
  // none of them is free at full size, so that no name, note or other card is covered.
  cardsPanel_->setScale(1);
  const display::Rect row = cardsPanel_->getBounds(cardsPanel_.get());
  const double noteBottom = winNote_->y() + winNote_->actualHeight();
  struct Place {
    double x, y;
  };
  for (const double scale : {1.0, 0.75, 0.6}) {
    const double w = row.right() * scale, h = row.bottom() * scale;
    const Place places[] = {{(_w - w) / 2, noteBottom + 1},
                            {(_w - w) / 2, -1 - h},
                            {winNote_->x() - 1 - w, winNote_->y()},
                            {winNote_->x() + winNote_->actualWidth() + 1, winNote_->y()}};
    for (const Place& p : places) {
      if (cardsPlaceFree && !cardsPlaceFree({x() + p.x, y() + p.y, w, h})) continue;
      cardsPanel_->setScale(scale);
      cardsPanel_->setPosition(p.x, p.y);
      return;
    }
  }
  cardsPanel_->setScale(0.6);
  cardsPanel_->setPosition((_w - row.right() * 0.6) / 2, noteBottom + 1);
}

void gamerInfoBlock::showCloud(const std::string& text, double seconds) {
  cloudFade_.cancel();
  if (env_.juggler) env_.juggler->removeTweens(sayCloud_.get());
  sayCloud_->setText(text);
  sayCloud_->setVisible(true);
  sayCloud_->setAlpha(1);
  if (status_) status_->setAlpha(0);
  if (!env_.juggler) return;
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  cloudFade_ = env_.juggler->delayedCall(seconds, [this, weak] {
    if (weak.lock() && !released_) fadeCloud();
  });
}

void gamerInfoBlock::fadeCloud() {
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  auto t = env_.juggler->tween(sayCloud_, kFadeSeconds, {{"alpha", 0}}, "easeIn");
  t->onComplete([this, weak] {
    if (!weak.lock() || released_) return;
    sayCloud_->setVisible(false);
    if (status_) status_->setAlpha(1);
  });
}

void gamerInfoBlock::say(const std::string& text) {
  showCloud(text, kSaySeconds);
}

void gamerInfoBlock::sayChat(const std::string& text) {
  std::string shown = text;
  if (core::utf8Length(text) > kChatLimit) shown = core::utf8Truncate(text, kChatLimit) + "...";
  raiseToTop(sayCloud_);
  showCloud(shown, kChatSeconds);
}

void gamerInfoBlock::setStatusImage(const std::string& name, bool keepVisible) {
  if (status_) removeChild(status_);
  status_.reset();
  // The icon stands on the block's top right corner, over the name's line: while it is there
  // the name keeps clear of it on both sides, so it stays centred and whole (shrunk if need be).
  name_->setWidth(_w - 2);
  if (name.empty()) return;
  // Texture names come from the server's records: they are looked up in the atlas only.
  display::TexturePtr t = Assets::getTexture(name);
  if (!t) return;
  name_->setWidth(_w - 2 * (kStatusIconWidth - std::floor(kStatusIconWidth / 2.0)));
  status_ = display::Image::create(t);
  status_->setWidthKeepAspect(kStatusIconWidth);
  status_->setPosition(_w - std::floor(kStatusIconWidth / 2.0) + 1, 0);
  status_->setTouchable(false);
  // Held back only while a cloud is actually on show; its fade's end shows the icon.
  if (!keepVisible && sayCloud_->visible() && sayCloud_->alpha() > 0) status_->setAlpha(0);
  addChild(status_);
}

void gamerInfoBlock::setNext(bool on, int seconds) {
  if (on) {
    aTimer_->start(seconds, nullptr, true, 10);
  } else {
    aTimer_->astop();
  }
}

void gamerInfoBlock::showWinResult(const core::Value& entry) {
  // A new result never shows lines left from an earlier one.
  winNote_->clearLines();
  if (nonZero(entry["score"])) {
    winNote_->f1->setText(L::s("lwintext1") + " " + countText(entry["score"]));
  } else if (Constants::CURRENT_GAME == "vomp") {
    winNote_->f1->setText(L::s("lwintext1") + " " + countText(entry["winscount"]));
  }
  if (nonZero(entry["winscount"]) || nonZero(entry["plus"]))
    winNote_->f2->setText("+" + money(amountOf(entry["plus"])));
  if (nonZero(entry["minus"])) {
    winNote_->f3->setText(L::s("lwintext2"));
    winNote_->f4->setText(money(amountOf(entry["minus"])));
  }
  // Its lines changed, not its size: the note lays out again for the lines it now shows.
  winNote_->invalidate();
  winNote_->setVisible(true);
  winNote_->setAlpha(1);
}

void gamerInfoBlock::showFullWinResult(const core::Value& entry) {
  winsLabel_->setVisible(false);
  winNote_->f1->setText(L::s(kFullWinKey));
  winNote_->f2->setText(money(amountOf(entry["plus"])));
  winNote_->invalidate();
  winNote_->setVisible(true);
  winNote_->setAlpha(1);
}

void gamerInfoBlock::showCards(display::SpritePtr row) {
  cardsFade_.cancel();
  if (cardsPanel_) {
    if (env_.juggler) env_.juggler->removeTweens(cardsPanel_.get());
    removeChild(cardsPanel_);
  }
  cardsPanel_ = std::move(row);
  if (!cardsPanel_) return;
  cardsPanel_->setTouchable(false);
  addChild(cardsPanel_);
  placeCards();
  if (!env_.juggler) return;
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  cardsFade_ = env_.juggler->delayedCall(kCardsSeconds, [this, weak] {
    if (!weak.lock() || released_ || !cardsPanel_) return;
    auto panel = cardsPanel_;
    auto t = env_.juggler->tween(panel, 1, {{"alpha", 0}});
    std::weak_ptr<display::DisplayObject> weakPanel = panel;
    t->onComplete([weakPanel] {
      if (auto p = weakPanel.lock()) p->setVisible(false);
    });
  });
}

void gamerInfoBlock::blink2() {
  if (blinkStep_ >= 0) return;  // a running blink keeps its count
  blinkStep_ = 0;
  runBlink();
}

void gamerInfoBlock::runBlink() {
  // Six states, starting with the note hidden; only visibility changes.
  const bool noteHidden = blinkStep_ % 2 == 0;
  winNote_->setVisible(!noteHidden);
  sayCloud_->setVisible(noteHidden);
  if (!env_.juggler) {
    winNote_->setVisible(true);
    sayCloud_->setVisible(false);
    blinkStep_ = -1;
    return;
  }
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  blinkCall_ = env_.juggler->delayedCall(noteHidden ? 0.5 : 0.3, [this, weak] {
    if (!weak.lock() || released_) return;
    if (++blinkStep_ >= 6) {
      winNote_->setVisible(true);
      sayCloud_->setVisible(false);
      blinkStep_ = -1;
      return;
    }
    runBlink();
  });
}

void gamerInfoBlock::hideAvatar() {
  setNext(false);
  name_->setVisible(false);
  balance_->setVisible(false);
  avatar_->setVisible(false);
  setStatusImage("");
}

void gamerInfoBlock::release() {
  if (released_) return;
  released_ = true;
  cloudFade_.cancel();
  cardsFade_.cancel();
  blinkCall_.cancel();
  photoLoad_.cancel();
  blinkStep_ = -1;
  if (env_.juggler) {
    env_.juggler->removeTweens(sayCloud_.get());
    if (cardsPanel_) env_.juggler->removeTweens(cardsPanel_.get());
  }
  if (aTimer_) {
    aTimer_->astop();
    aTimer_->removeFromParent();
  }
  // In the background the drawing resources stay as they are and go with the block.
  if (env_.active()) avatar_->setTexture(nullptr);
}

}  // namespace vomp::app
