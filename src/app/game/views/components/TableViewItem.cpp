/*
 * Draws one table record as a small picture with seats around it and the stake, pot and play
 * button in the middle. build() makes the fixed parts once; commitData() then fills them from the
 * record and reuses the seat marks of the record before. currentAvatars and captions_ run in
 * parallel by seat index: a free seat has an entry in both, a seat block only in the first.
 * Positions are in table design units, and draw() scales and centres the whole area to fit the
 * item.
 */
#include "app/game/views/components/TableViewItem.h"

#include <algorithm>

#include "app/Constants.h"
#include "app/game/models/L.h"
#include "app/game/views/components/FreeCloud.h"
#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "display/Quad.h"
#include "ui/LinearLayout.h"
#include "ui/MainTheme.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

using Point = std::pair<double, double>;
// Seats run from the left over the top to the right, and the last one is at the bottom middle.
const Point kFour[] = {{17, 87}, {134, 0}, {251, 87}, {134, 163}};
const Point kFive[] = {{17, 87}, {92, 0}, {188, 0}, {251, 87}, {134, 163}};
const Point kSix[] = {{17, 87}, {44, 9}, {134, 0}, {228, 9}, {251, 87}, {134, 163}};
constexpr int kMaxSeats = 6;

std::string text(const Value& v) {
  return core::defined(v) ? core::toText(v) : std::string();
}

// A record's per-uid map looked up by the uid's text, whether the server keyed it by number or
// by text.
Value byUid(const Value& map, const std::string& uid) {
  return map.isMap() ? map.get(uid) : Value();
}

}  // namespace

std::shared_ptr<TableViewItem> TableViewItem::create(SeatBlocks blocks) {
  auto item = std::shared_ptr<TableViewItem>(new TableViewItem(std::move(blocks)));
  item->build();
  return item;
}

std::pair<double, double> TableViewItem::seatPosition(int seatCount, int index) {
  const Point* table = seatCount == 4 ? kFour : seatCount == 5 ? kFive : kSix;
  const int n = seatCount == 4 ? 4 : seatCount == 5 ? 5 : 6;
  // An index outside the layout takes the nearest end: with four seats, 0 gives (17, 87) and 9
  // gives (134, 163). A count of 2 uses the six-seat layout, so its second seat is at (44, 9).
  return table[std::clamp(index, 1, n) - 1];
}

void TableViewItem::build() {
  gameArea = display::Sprite::create();
  addChild(gameArea);
  auto backing = display::Quad::create(Constants::GAMETABLE_WIDTH, Constants::GAMETABLE_HEIGHT);
  // Invisible, but it gives gameArea the full table size whatever marks it holds.
  backing->setAlpha(0);
  gameArea->addChild(backing);
  auto table = display::Image::create(Assets::getTexture("table"));
  table->setPosition(57, 40);
  table->setWidth(206);
  table->setHeight(150);
  table->setTouchable(false);
  gameArea->addChild(table);

  column_ = ui::LayoutGroup::create();
  auto layout = std::make_shared<ui::VerticalLayout>();
  layout->horizontalAlign = ui::HorizontalAlign::Center;
  column_->setLayout(layout);
  betCaption_ = ui::Label::create();
  betCaption_->setStyleName(ui::MainTheme::SIZE_9);
  stavkaText = ui::Label::create();
  stavkaText->setStyleName(ui::MainTheme::SIZE_9);
  startButton = ui::Button::create();
  startButton->setStyleName(ui::MainTheme::GREEN_BUTTON);
  bankCaption_ = ui::Label::create();
  bankCaption_->setStyleName(ui::MainTheme::SIZE_9);
  bankText = ui::Label::create();
  bankText->setStyleName(ui::MainTheme::SIZE_9);
  // The vertical layout stacks these in this order, from the stake's caption down to the pot.
  for (const ui::ComponentPtr& c :
       std::vector<ui::ComponentPtr>{betCaption_, stavkaText, startButton, bankCaption_, bankText})
    column_->addChild(c);
  gameArea->addChild(column_);

  lockIcon = display::Image::create(Assets::getTexture("button_lock_up"));
  lockIcon->setTouchable(false);
  lockIcon->setVisible(false);
  gameArea->addChild(lockIcon);

  startButton->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    // table_id is read at the press, so an item refilled with another record raises that record's
    // id.
    dispatchEventWith(TABLE_SELECT, true, table_id);
  });
  readTexts();
}

void TableViewItem::readTexts() {
  startButton->setLabel(L::s("bplay"));
  betCaption_->setText(L::s("lbet"));
  bankCaption_->setText(L::s("lbank"));
  // The list has null entries for seats with a block.
  for (const ui::LabelPtr& c : captions_)
    if (c) c->setText(L::s("lfree"));
}

ui::LabelPtr TableViewItem::captionAt(std::size_t index) const {
  return index < captions_.size() ? captions_[index] : nullptr;
}

// `index` must be inside both vectors. The slot is emptied and not erased, so the other seats keep
// their indexes.
void TableViewItem::removeMark(std::size_t index) {
  if (currentAvatars[index]) currentAvatars[index]->removeFromParent();
  if (captions_[index]) captions_[index]->removeFromParent();
  currentAvatars[index].reset();
  captions_[index].reset();
}

void TableViewItem::commitData() {
  const Value& entry = data();
  // Anything but a map leaves the previous picture as it was.
  if (!entry.isMap()) return;
  readTexts();
  table_id = entry.get("gameId");
  const std::string& symbol = CurrencyFormatterEx::currencySymbol;
  stavkaText->setText(
      CurrencyFormatterEx::formatRange(core::toNumber(entry.get("stavka")), symbol, true));
  bankText->setText(
      CurrencyFormatterEx::formatRange(core::toNumber(entry.get("bank")), symbol, true));
  _tcount = core::toInt(entry.get("tcount"));

  const Value gamers = entry.get("gamers");
  const std::size_t playersListed = gamers.isList() ? gamers.size() : 0;
  // The layouts hold six places: a larger seat count, or more players than seats, shows only
  // what fits. A record without a seat count shows its players.
  int seats = _tcount > 0 ? _tcount : static_cast<int>(playersListed);
  seats = std::min(seats, kMaxSeats);
  const std::size_t count = static_cast<std::size_t>(seats);
  // Four seats and five listed players show the first four; no seat count and three players give
  // three seats.
  const std::size_t players = std::min(playersListed, count);
  // Only grows here. Going from six seats to four, slots 4 and 5 must still be reachable for
  // removeMark further down; shrinking first would leave their marks on gameArea.
  currentAvatars.resize(std::max(currentAvatars.size(), count));
  captions_.resize(currentAvatars.size());

  const bool kesta = Constants::CURRENT_GAME == "kesta";
  const Value balances = entry.get("balances");
  for (std::size_t i = 0; i < players; ++i) {
    const std::string uid = text(gamers.at(i));
    // A seat that was free needs another kind of mark. An existing seat block stays and is only
    // filled again.
    if (currentAvatars[i] && std::dynamic_pointer_cast<FreeCloud>(currentAvatars[i])) {
      removeMark(i);
    }
    if (!currentAvatars[i] && blocks_.create) {
      currentAvatars[i] = blocks_.create();
      if (currentAvatars[i]) gameArea->addChild(currentAvatars[i]);
    }
    // Without a block factory, or when it returns null, the seat stays empty.
    if (!currentAvatars[i]) continue;
    const auto [x, y] = seatPosition(seats, static_cast<int>(i) + 1);
    currentAvatars[i]->setPosition(x, y);
    Seat seat;
    seat.uid = uid;
    const double balance = core::toNumber(byUid(balances, uid));
    // A balance of zero or one that is not a number counts as a player without details: the mark
    // gets the name "gamer", no balance, no photo and no level.
    if (balance != 0 && !std::isnan(balance)) {
      // In this game the balance is hidden, but the name, photo and level are still shown.
      seat.balance = kesta ? -1 : balance;
      seat.name = text(byUid(entry.get("names"), uid));
      seat.photo = text(byUid(entry.get("avatars"), uid));
      const Value level = byUid(entry.get("levels"), uid);
      if (core::defined(level)) seat.level = core::toInt(level);
    } else {
      seat.balance = -1;
      seat.name = "gamer";
    }
    if (blocks_.show) blocks_.show(*currentAvatars[i], seat);
  }
  for (std::size_t i = players; i < count; ++i) {
    // The reverse change: a block left by a player gives way to a cloud.
    if (currentAvatars[i] && !std::dynamic_pointer_cast<FreeCloud>(currentAvatars[i])) {
      removeMark(i);
    }
    if (!currentAvatars[i]) {
      auto cloud = FreeCloud::create();
      currentAvatars[i] = cloud;
      captions_[i] = cloud->mlabel;
      gameArea->addChild(cloud);
      // The caption is a child of gameArea beside the cloud, so it is positioned and removed on
      // its own.
      gameArea->addChild(cloud->mlabel);
    }
    const auto [x, y] = seatPosition(seats, static_cast<int>(i) + 1);
    currentAvatars[i]->setPosition(x, y);
    // Not null here: a cloud and its caption are stored together and removed together.
    captions_[i]->setPosition(x + FreeCloud::kCaptionLeft, y + 6);
    captions_[i]->setText(L::s("lfree"));
  }
  for (std::size_t i = count; i < currentAvatars.size(); ++i) removeMark(i);
  currentAvatars.resize(count);
  captions_.resize(count);

  lockIcon->setVisible(core::looseEquals(entry.get("islocked"), Value(1)));
  // New texts change the size of the middle column, so draw() has to centre it again.
  invalidate();
}

void TableViewItem::draw() {
  const double w = chooseWidth(Constants::GAMETABLE_WIDTH);
  const double h = chooseHeight(Constants::GAMETABLE_HEIGHT);
  setActualSize(w, h);
  // The design space fits 98 % of the item, keeping its aspect, centred.
  const double s =
      std::min(0.98 * w / Constants::GAMETABLE_WIDTH, 0.98 * h / Constants::GAMETABLE_HEIGHT);
  // In a 640 x 300 item the 320 x 240 design gives min(1.96, 1.225), so the scale is 1.225 and the
  // area sits at (124, 3). An item with no size yet keeps scale 1 instead of collapsing to 0.
  gameArea->setScale(s > 0 ? s : 1);
  gameArea->setPosition((w - Constants::GAMETABLE_WIDTH * gameArea->scaleX()) / 2,
                        (h - Constants::GAMETABLE_HEIGHT * gameArea->scaleY()) / 2);

  // The column's size is known only after it has been laid out, and the centring below needs it.
  column_->validate();
  const double cw = column_->actualWidth(), ch = column_->actualHeight();
  const double centreY = Constants::GAMETABLE_HEIGHT / 2.0 - 2;
  column_->setPosition((Constants::GAMETABLE_WIDTH - cw) / 2, centreY - ch / 2);
  startButton->validate();
  // The lock is a square as high as the button and stands one unit left of the column. It is not
  // part of the column, so showing it does not shift the texts.
  const double side = startButton->actualHeight();
  lockIcon->setWidth(side);
  lockIcon->setHeight(side);
  lockIcon->setPosition(column_->x() - 1 - side, centreY - side / 2);
}

}  // namespace vomp::app
