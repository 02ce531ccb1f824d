/*
 * Draws one card table and plays its animations in a fixed table space that is scaled and centred
 * into the view. Records arrive as loosely typed values; they are checked here and turned into
 * seat blocks, card images, labels and timed effects. Seats live in gamersArray, while gamers
 * lists only the seated uids, so a waiting player is in the first and not in the second. The trick
 * row has two states: normally setStepCards draws at once, but while a gather runs it only stores
 * the cards, and endGather draws them later. A generation number ties each delayed gather step to
 * the gather that started it. Without a juggler the pictures are still placed, but nothing moves
 * and messages stay up.
 */
#include "app/game/views/components/GameTable.h"

#include <algorithm>
#include <cmath>

#include "app/Constants.h"
#include "app/game/models/L.h"
#include "app/game/models/vo/PlayFields.h"
#include "app/utils/Assets.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "display/Tween.h"
#include "ui/MainTheme.h"

namespace vomp::app {

namespace {
using display::Point;

// Corners are in table units and in seat order. Seat numbers start at 1, so seat 3 of the
// five-seat layout is the third entry, (187, 0).
const std::vector<Point> kFourKoordsCommon{{16, 87}, {133, 0}, {250, 87}, {133, 163}};
const std::vector<Point> kFiveKoordsCommon{{16, 87}, {91, 0}, {187, 0}, {250, 87}, {133, 163}};
const std::vector<Point> kSixKoordsCommon{{16, 87}, {43, 9},   {133, 0},
                                          {227, 9}, {250, 87}, {133, 163}};

std::string text(const core::Value& v) {
  return core::truthy(v) ? core::toText(v) : std::string();
}
// Text that is no number, NaN and infinity all become 0, so only finite amounts reach the labels.
double number(const core::Value& v) {
  const double n = core::toNumber(v);
  return std::isfinite(n) ? n : 0;
}
// A card is a list with the rank at 0 and the suit at 1. Anything else gives an empty suit, which
// gatherCandidate takes as "no trump".
std::string suitOf(const core::Value& card) {
  return fields::isCard(card) ? core::toText(card.at(1)) : std::string();
}
// Unlike suitOf this does not check the shape, so call it only on a value that has passed isCard.
// A rank that is not a finite number counts as 0, the lowest of the usual ranks.
double rankOf(const core::Value& card) {
  const double r = core::toNumber(card.at(0));
  return std::isfinite(r) ? r : 0;
}
}  // namespace

// Building is kept out of the constructor so that a shared_ptr already owns the table when its
// children are attached.
std::shared_ptr<GameTable> GameTable::create(const TableEnv& env) {
  auto t = std::shared_ptr<GameTable>(new GameTable(env));
  t->build();
  return t;
}

GameTable::GameTable(const TableEnv& env) : env_(env) {}

GameTable::~GameTable() = default;

const std::vector<Point>& GameTable::layoutFor(int seatCount) {
  if (seatCount == 4) return kFourKoordsCommon;
  if (seatCount == 5) return kFiveKoordsCommon;
  return kSixKoordsCommon;
}

// Children added later lie above earlier ones, so the order here is the stacking order. Seat
// blocks and the trump are added later still, which is why some methods raise the pot label or the
// info box again. The closing drawRow has no cards yet and only sets the row's position.
void GameTable::build() {
  gameArea_ = display::Sprite::create();
  backing_ = display::Quad::create(Constants::GAMETABLE_WIDTH, Constants::GAMETABLE_HEIGHT);
  backing_->setAlpha(0);
  gameArea_->addChild(backing_);

  table_ = display::Image::create(Assets::getTexture("table"));
  table_->setPosition(47, 32);
  table_->setWidth(226);
  table_->setHeight(164);
  table_->setTouchable(false);
  gameArea_->addChild(table_);

  starRepeatCloud_ = TableLabel::centred(ui::MainTheme::SIZE_10, 136);
  starRepeatCloud_->setPosition(92, 108);
  starRepeatCloud_->setVisible(false);
  gameArea_->addChild(starRepeatCloud_);

  bankLabel_ = TableLabel::create(ui::MainTheme::SIZE_12, 0x000000, true);
  bankLabel_->setWidth(100);
  bankLabel_->setTextAlign(display::HAlign::Center);
  bankLabel_->setPosition(109, 74);
  gameArea_->addChild(bankLabel_);

  stm = StackManager::create(env_);
  stm->centerX = 105;
  stm->centerY = 73;
  gameArea_->addChild(stm);

  kinfobox = KinfoBox::create();
  kinfobox->setPosition(80, 172);
  kinfobox->setVisible(false);
  gameArea_->addChild(kinfobox);

  cpanel_ = display::Sprite::create();
  cpanel_->setY(kRowTop);
  cpanel_->setTouchable(false);
  gameArea_->addChild(cpanel_);

  lockIcon = display::Image::create(Assets::getTexture("button_lock_up"));
  lockIcon->setScale(0.25);
  lockIcon->setPosition(215, 73);
  lockIcon->setVisible(false);
  gameArea_->addChild(lockIcon);

  addChild(gameArea_);
  drawRow();
}

void GameTable::setIosTablet(bool tablet) {
  iosTablet_ = tablet;
  invalidate();
}

void GameTable::draw() {
  setActualSize(chooseWidth(0), chooseHeight(0));
  fitInto(actualWidth(), actualHeight());
}

// The smaller of the two ratios wins, so the whole table space fits. A 640 x 480 view gives 0.93 *
// 640 / 320 = 1.86 both ways, and the area starts at ((640 - 595.2) / 2, (480 - 446.4) / 2) =
// (22.4, 16.8). The tablet divisor shrinks only the scale, to about 1.51; centring still uses the
// full view.
void GameTable::fitInto(double width, double height) {
  double fitW = width, fitH = height;
  if (iosTablet_) {
    fitW /= kTabletDivisor;
    fitH /= kTabletDivisor;
  }
  double s = std::min(kFitShare * fitW / Constants::GAMETABLE_WIDTH,
                      kFitShare * fitH / Constants::GAMETABLE_HEIGHT);
  // Written as a negated test so that NaN is caught along with zero and negative sizes.
  if (!(s > 0) || !std::isfinite(s)) s = 0;
  gameArea_->setScale(s);
  gameArea_->setPosition((width - Constants::GAMETABLE_WIDTH * s) / 2,
                         (height - Constants::GAMETABLE_HEIGHT * s) / 2);
  // Must follow the new scale and position, because the anchors are read through them.
  setConstantPos();
}

// Converts points of the table space to screen coordinates with the area's present transform. The
// results are static values shared by the whole program, so the table laid out last determines
// them.
void GameTable::setConstantPos() {
  auto G = [this](double x, double y) { return gameArea_->localToGlobal({x, y}); };
  const double W = actualWidth();
  Constants::CardsPanelRightPos = static_cast<int>(Constants::paddingLeft + W - G(133, 0).x + 5);
  Constants::DialogLeftPos = static_cast<int>(G(187, 0).x - Constants::paddingLeft + 5);
  Constants::ExitButtonLeftPos = G(304, 0).x + 5;
  Constants::gamerStatusPosLeft = Constants::DialogLeftPos;
  Constants::gamerStatusPosTop = static_cast<int>(G(0, 163).y);
  Constants::infoLabelsPosTop = G(0, 160).y;
  Constants::kolodaPosTop = G(0, 196).y;
}

// Seat numbers outside 1 to the layout's size, including the 0 of a block without an index, fall
// back to the first corner instead of reading past the list.
Point GameTable::getKoordsByIndex(int index) const {
  const auto& layout = seatLayout();
  if (index < 1 || index > static_cast<int>(layout.size())) return layout.front();
  return layout[static_cast<std::size_t>(index - 1)];
}

// Null has two sources: a uid never entered, and a removed player whose entry was kept but
// emptied. Callers have to test the result in both cases.
gamerInfoBlockPtr GameTable::block(const std::string& uid) const {
  auto it = gamersArray.find(uid);
  return it == gamersArray.end() ? nullptr : it->second;
}

// An unknown player gets the corner numbered _tcount, which with 4, 5 or 6 seats is the last one,
// (133, 163).
Point GameTable::seatCorner(const std::string& uid) const {
  if (auto b = block(uid)) return getKoordsByIndex(b->index);
  return getKoordsByIndex(_tcount);
}

// The key is suit, underscore, rank: rank 9 with suit "s" gives "s_9". A value that is no card
// gives an empty key.
std::string GameTable::cardTexture(const core::Value& card) const {
  if (!fields::isCard(card)) return {};
  return core::toText(card.at(1)) + "_" + core::toText(card.at(0));
}

gamerInfoBlockPtr GameTable::makeBlock(const std::string& uid, int index, double balance,
                                       const std::string& name, const std::string& photo) {
  auto b = gamerInfoBlock::create(env_);
  b->uid = uid;
  b->index = index;
  // The callback is stored in the block itself, so a shared pointer here would make the block own
  // itself and never be freed.
  std::weak_ptr<gamerInfoBlock> weak = b;
  b->cardsPlaceFree = [this, weak](const display::Rect& r) {
    auto self = weak.lock();
    return self && revealedCardsFit(*self, r);
  };
  b->setBalance(balance);
  b->setUname(name);
  b->setPhoto(photo);
  return b;
}

void GameTable::place(const gamerInfoBlockPtr& b) {
  const Point p = getKoordsByIndex(b->index);
  b->setPosition(p.x, p.y);
}

// Rebuilds all seats from scratch, waiting players included. The old blocks go before the new list
// is checked, so a record with a missing or malformed list leaves the table empty.
void GameTable::addGamers(const core::Value& record) {
  for (auto& [uid, b] : gamersArray) {
    if (!b) continue;
    if (b->parent() == gameArea_.get()) gameArea_->removeChild(b);
    b->release();
  }
  gamersArray.clear();
  gamers.clear();
  nextGamer.reset();
  const core::Value list = record["gamers"];
  if (!core::truthy(list) || !fields::isUidList(list)) return;
  const core::Value data = record["gamers_data"];
  for (const auto& item : list.items()) {
    const std::string uid = fields::uidText(item);
    gamers.push_back(uid);
    // A uid listed twice keeps its one block, which is just placed again.
    if (auto existing = block(uid)) {
      place(existing);
      continue;
    }
    const core::Value d = data[uid];
    // A seat without its data has nothing to show; the uid still counts as seated.
    if (!d.isMap()) continue;
    int index = 0;
    fields::readInt(d["index"], index);
    auto b = makeBlock(uid, index, number(d["balance"]), text(d["name"]), text(d["photo"]));
    gamersArray[uid] = b;
    if (core::truthy(d["newuser"])) b->setAlpha(0.5);
    gameArea_->addChild(b);
    place(b);
    if (core::truthy(d["addMoney"]))
      b->say(L::s("ladded", core::toText(d["addMoney"]) + CurrencyFormatterEx::currencySymbol));
    if (core::looseEquals(record["nextStepper"], core::Value(uid))) b->setNext(true, 60);
    // Zero wins is shown as a count. A negative number leaves the label as it was, and so does
    // NaN, since it fails the comparison.
    if (core::defined(d["wins"]) && core::toNumber(d["wins"]) >= 0) {
      b->winsLabel()->setVisible(true);
      b->setWinsCount(static_cast<int>(core::toInt(d["wins"])));
    }
    if (core::truthy(d["status"])) b->setStatusImage(core::toText(d["status"]), true);
  }
}

// The player is entered in gamersArray but not in gamers, so newGame and setNextGamer pass the
// block by, while setBalances and the calls by uid still reach it. A block already held for the
// uid is taken off the table first, so the two are never shown together.
void GameTable::addWaitUser(const core::Value& record) {
  if (!fields::isUid(record["uid"])) return;
  const std::string uid = fields::uidText(record["uid"]);
  int index = 0;
  fields::readInt(record["index"], index);
  auto b = makeBlock(uid, index, number(record["balance"]), text(record["first_name"]),
                     text(record["avatar_url"]));
  if (auto old = block(uid); old && old->parent() == gameArea_.get()) gameArea_->removeChild(old);
  gamersArray[uid] = b;
  place(b);
  b->setAlpha(0.5);
  gameArea_->addChild(b);
}

// A player whose win note is showing loses only the avatar, so the result stays on the table and
// the block stays in gamersArray. Otherwise the block is released and its entry set to null.
// Either way the uid leaves gamers.
void GameTable::removeGamer(const std::string& uid) {
  if (auto b = block(uid); b && b->parent() == gameArea_.get()) {
    if (b->winNote()->visible()) {
      b->hideAvatar();
    } else {
      gameArea_->removeChild(b);
      b->release();
      gamersArray[uid] = nullptr;
    }
  }
  std::erase(gamers, uid);
}

// Takes the blocks off the stage but leaves them in gamersArray until addGamers rebuilds it. Code
// that walks the map must therefore check the parent to know whether a block is on show, as
// revealedCardsFit does.
void GameTable::removeAllGamers() {
  for (auto& [uid, b] : gamersArray) {
    if (!b) continue;
    b->setNext(false);
    if (b->parent() == gameArea_.get()) gameArea_->removeChild(b);
  }
  gamers.clear();
}

void GameTable::resetGather() {
  gatherCall_.cancel();
  // Cancelling stops only the delayed start. An animation already moving still reports its end,
  // and the new number makes endGather ignore that report.
  ++gatherGen_;
  gathering_ = false;
  // A row held back during the gather is dropped, not drawn; both callers empty the row right
  // after.
  rowChanged_ = false;
}

void GameTable::clearRow() {
  cpanel_->removeChildren();
  lastStepCards_ = core::Value::list();
}

// Removes only the pictures. star_ keeps the card, so addWinsCount still knows the trump suit.
void GameTable::removeTrump() {
  if (trump_) trump_->removeFromParent();
  if (deckBack_) deckBack_->removeFromParent();
  trump_.reset();
  deckBack_.reset();
}

void GameTable::clearTable() {
  removeAllGamers();
  resetGather();
  clearRow();
  removeTrump();
  kinfobox->setVisible(false);
}

// Resets the seated players for another deal without rebuilding their blocks. Balances, names and
// places stay.
void GameTable::newGame() {
  kinfobox->setVisible(false);
  resetGather();
  clearRow();
  removeTrump();
  for (const auto& uid : gamers) {
    auto b = block(uid);
    if (!b) continue;
    b->setStatusImage("");
    b->setWinsCount(0);
    b->winsLabel()->setVisible(false);
    b->winNote()->setVisible(false);
    b->setNext(false);
  }
}

// At most one seated player is marked: all marks are cleared first. An unknown uid therefore
// leaves nobody marked and nextGamer null.
void GameTable::setNextGamer(const std::string& uid) {
  for (const auto& u : gamers)
    if (auto b = block(u)) b->setNext(false);
  nextGamer = block(uid);
  if (nextGamer) nextGamer->setNext(true, timerDelay);
}

void GameTable::userSay(const std::string& uid, const std::string& t) {
  if (auto b = block(uid)) b->say(t);
}

void GameTable::userSayChat(const std::string& uid, const std::string& t) {
  if (auto b = block(uid)) b->sayChat(t);
}

void GameTable::userStatus(const std::string& uid, const std::string& texture) {
  if (auto b = block(uid)) b->setStatusImage(texture);
}

void GameTable::hideUserStatuses() {
  for (auto& [uid, b] : gamersArray)
    if (b) b->setStatusImage("");
}

// Takes a map from uid to amount. Players it does not name keep their balance, and uids without a
// block are skipped.
void GameTable::setBalances(const core::Value& balances) {
  if (!balances.isMap()) return;
  for (const auto& key : balances.keys()) {
    auto b = block(key);
    if (!b) continue;
    const double n = core::toNumber(balances[key]);
    b->setBalance(std::isfinite(n) ? n : 0);
  }
}

void GameTable::bank(double amount) {
  bankLabel_->setText(
      L::s("lpot") + " " +
      CurrencyFormatterEx::formatRange(amount, CurrencyFormatterEx::currencySymbol, true));
}

void GameTable::setCardsCount(int n) {
  kinfobox->setCount(n);
}

// An invalid card changes nothing, so the previous trump stays. The old pictures are removed
// before new ones are made, or they would pile up with each call. The deck back is added after the
// trump and so covers part of it, and the info box is raised last because both new images would
// otherwise lie above it.
void GameTable::setStar(const core::Value& card) {
  if (!fields::isCard(card)) return;
  star_ = card;
  setStarIcon(suitOf(card));
  removeTrump();
  trump_ = display::Image::create(Assets::getTexture(cardTexture(card)));
  trump_->setHeightKeepAspect(42);
  trump_->setPosition(86, 143);
  trump_->setTouchable(false);
  gameArea_->addChild(trump_);
  deckBack_ = display::Image::create(Assets::getTexture("rubashka"));
  deckBack_->setHeightKeepAspect(29);
  deckBack_->setPosition(79, 167);
  deckBack_->setTouchable(false);
  gameArea_->addChild(deckBack_);
  gameArea_->raiseToTop(kinfobox);
}

// The box is hidden again when it reports that it cannot show the suit.
void GameTable::setStarIcon(const std::string& suit) {
  kinfobox->setVisible(true);
  if (!kinfobox->showSuit(suit)) kinfobox->setVisible(false);
}

// Runs only while a trump picture is on the table. The card ends up invisible but still held in
// trump_ until removeTrump.
void GameTable::aceAnimationTo(const std::string& uid) {
  if (!trump_ || trump_->parent() != gameArea_.get() || !env_.juggler) return;
  const Point to = seatCorner(uid);
  auto t = env_.juggler->tween(trump_, 0.3, {{"x", to.x}, {"y", to.y}, {"alpha", 0}}, "easeIn");
  // A weak pointer, because the trump may be replaced or removed during the 0.3 seconds of flight.
  std::weak_ptr<display::DisplayObject> card = trump_;
  t->onComplete([card] {
    if (auto c = card.lock()) c->setVisible(false);
  });
}

void GameTable::showMessage(const std::string& t) {
  starRepeatCloud_->setText(t);
  starRepeatCloud_->setVisible(true);
}

void GameTable::repeatStar() {
  for (auto& [uid, b] : gamersArray)
    if (b) b->setNext(false);
  showMessage(sayText1);
  if (!env_.juggler) return;
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  starTimer_ = env_.juggler->delayedCall(4, [this, weak] {
    // The table is touched only once the lock shows that it still exists. The text is compared so
    // that another message shown within the four seconds, such as renewGame's, is not hidden early
    // by this timer.
    if (weak.lock() && starRepeatCloud_->text() == sayText1) starRepeatCloud_->setVisible(false);
  });
}

void GameTable::renewGame() {
  showMessage(sayText2);
  if (!env_.juggler) return;
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  renewTimer_ = env_.juggler->delayedCall(2, [this, weak] {
    if (weak.lock()) starRepeatCloud_->setVisible(false);
  });
}

// The count, capped at kMaxListItems, sets the width for which the row is centred. It takes effect
// at the next drawRow; cards already lying there do not move.
void GameTable::setStepGamers(const core::Value& uids) {
  if (!uids.isList()) return;
  stepGamersCount_ = static_cast<int>(std::min(uids.size(), fields::kMaxListItems));
  for (const auto& u : uids.items()) {
    if (!fields::isUid(u)) continue;
    if (auto b = block(fields::uidText(u))) b->winsLabel()->setVisible(true);
  }
}

void GameTable::setStepCards(const core::Value& cards) {
  // A malformed list counts as an empty row.
  lastStepCards_ = fields::isCardList(cards) ? cards : core::Value::list();
  // Drawing now would remove the images that the gather is about to move or is moving. The cards
  // are only remembered, and endGather draws them; if several rows arrive meanwhile, the last one
  // counts.
  if (gathering_) {
    rowChanged_ = true;
    return;
  }
  drawRow();
}

void GameTable::clearStepCards() {
  setStepCards(core::Value::list());
}

// Rebuilds the row from lastStepCards_.
void GameTable::drawRow() {
  cpanel_->removeChildren();
  const double n = stepGamersCount_;
  // Centres on 160, the middle of the table space, for the expected number of cards rather than
  // those already played, so cards do not shift as the trick fills. With four players the width is
  // 30 * 4 + 3 = 123 and the row starts at 98.5.
  cpanel_->setX(160 - (kCardWidth * n + (n - 1)) / 2);
  cpanel_->setY(kRowTop);
  const auto& cards = lastStepCards_.items();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    auto img = display::Image::create(Assets::getTexture(cardTexture(cards[i])));
    img->setWidthKeepAspect(kCardWidth);
    img->setTouchable(false);
    const double x = (kCardWidth + 1) * static_cast<double>(i);
    cpanel_->addChild(img);
    if (i + 1 == cards.size() && env_.juggler) {
      // The newest card comes from the seat of the player who played it.
      const Point from = seatCorner(nextStepper);
      // The seat corner is in table units while the image lives in the row panel, so the panel's
      // position is subtracted. nextStepper has to name the player before the row is drawn.
      img->setPosition(from.x - cpanel_->x(), from.y - cpanel_->y());
      env_.juggler->tween(img, 0.3, {{"x", x}, {"y", 0}}, "easeOut");
    } else {
      img->setPosition(x, 0);
    }
  }
}

std::vector<display::DisplayObjectPtr> GameTable::rowImages() const {
  return cpanel_->children();
}

// Walks the trick once, keeping the best card so far. With trump "c", the cards 9 d, 12 d, 6 c, 14
// d move the choice from 0 to 1 to 2, and the last card cannot beat a trump. Equal ranks keep the
// earlier card. Entries that are no cards are skipped but still counted, so the result stays a
// position in the given list; with no card at all it is -1.
int GameTable::gatherCandidate(const core::Value& cards, const std::string& trumpSuit) {
  if (!cards.isList() || cards.empty()) return -1;
  int g = -1;
  core::Value cand;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const core::Value c = cards.at(i);
    if (!fields::isCard(c)) continue;
    if (g < 0) {
      g = static_cast<int>(i);
      cand = c;
      continue;
    }
    const std::string suit = suitOf(c), candSuit = suitOf(cand);
    const bool higher = suit == candSuit && rankOf(c) > rankOf(cand);
    const bool trumps = !trumpSuit.empty() && suit == trumpSuit && candSuit != trumpSuit;
    if (higher || trumps) {
      g = static_cast<int>(i);
      cand = c;
    }
  }
  return g;
}

// Counts the trick for the player and starts the gather: after kGatherDelay the row's cards move
// towards the winning card and the player's seat. A uid without a block still gathers the row,
// only without a count.
void GameTable::addWinsCount(const std::string& uid) {
  auto b = block(uid);
  if (b) {
    b->winsLabel()->setVisible(true);
    b->setWinsCount(b->winsCount() + 1);
  }
  gameArea_->raiseToTop(bankLabel_);
  // A gather still under way when the next trick is complete gives way: its row shows the
  // cards that came meanwhile at once, and the new gather takes those. Otherwise, when tricks
  // come faster than the gather moves, each new gather would put off the last one's end and
  // the cards played meanwhile would never be shown.
  if (gathering_) endGather(gatherGen_);
  const int g = gatherCandidate(lastStepCards_, suitOf(star_));
  gatherCall_.cancel();
  gathering_ = true;
  const std::uint64_t gen = ++gatherGen_;
  const auto images = rowImages();
  const bool hasImage = g >= 0 && g < static_cast<int>(images.size());
  // With nothing to animate the gather ends at once. Otherwise gathering_ would stay set and later
  // rows would be held back.
  if (!hasImage || !env_.juggler) {
    endGather(gen);
    return;
  }
  // Used when the player has no block. Like the seat target below, it is in the row panel's
  // coordinates.
  Point target{218, 166};
  double phase = 0.3;
  if (b) {
    const Point seat = getKoordsByIndex(b->index);
    target = {seat.x - cpanel_->x(), seat.y - cpanel_->y()};
    phase = 0.5;
  }
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  gatherCall_ = env_.juggler->delayedCall(kGatherDelay, [this, weak, gen, g, target, phase] {
    // The generation is compared as well as the table's life, since a later trick or a reset may
    // have overtaken this call.
    if (!weak.lock() || gen != gatherGen_) return;
    // The images are read afresh after the delay, and the index is checked against them before
    // use.
    const auto cards = rowImages();
    if (g >= static_cast<int>(cards.size())) {
      endGather(gen);
      return;
    }
    CardsToWinUserAnimation::create(
        env_, &cards, target.x, target.y,
        [this, weak, gen] {
          if (weak.lock()) endGather(gen);
        },
        g, phase);
  });
}

// Closes only the gather it was started for: once gather 2 has begun, a late report from gather 1
// returns here and cannot clear gathering_ under it. If no new row came meanwhile, the gathered
// images stay until the next row is set or cleared.
void GameTable::endGather(std::uint64_t generation) {
  if (generation != gatherGen_) return;
  gathering_ = false;
  if (rowChanged_) {
    rowChanged_ = false;
    drawRow();
  }
}

void GameTable::showWiners(const core::Value& winnerBalances) {
  if (!winnerBalances.isMap()) return;
  const bool vomp = Constants::CURRENT_GAME == "vomp";
  for (const auto& uid : winnerBalances.keys()) {
    auto b = block(uid);
    if (!b) continue;
    const core::Value e = winnerBalances[uid];
    b->showWinResult(e);
    b->setStatusImage("");
    if (core::truthy(e["show"])) b->showCards(getCardsView(e["cards"]));
    const bool plus = core::truthy(e["plus"]), full = core::truthy(e["full"]);
    // In the "vomp" game a seat blinks only when plus, full and show are all set; in other games
    // plus or full is enough. A player with plus alone thus blinks elsewhere but not there.
    if (vomp ? (plus && full && core::truthy(e["show"])) : (plus || full)) b->blink2();
  }
}

void GameTable::showFullWiner(const core::Value& winners) {
  if (!winners.isMap()) return;
  for (const auto& uid : winners.keys()) {
    auto b = block(uid);
    if (!b) continue;
    b->showFullWinResult(winners[uid]);
    b->setStatusImage("");
  }
}

// Answers a seat block through its cardsPlaceFree callback. It compares rectangles in table units
// and changes nothing.
bool GameTable::revealedCardsFit(const gamerInfoBlock& owner, const display::Rect& r) const {
  // Inside the drawing's own space, which always lies inside the window, and clear of the pot,
  // the deck and every seat with its note and cards; of its own seat the name and the note.
  if (r.x < 0 || r.y < 0 || r.right() > Constants::GAMETABLE_WIDTH ||
      r.bottom() > Constants::GAMETABLE_HEIGHT)
    return false;
  // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x =
  // 100 fits beside one starting there. Empty rectangles never block a place.
  auto overlaps = [&r](const display::Rect& o) {
    return o.width > 0 && o.height > 0 && r.x < o.right() && o.x < r.right() && r.y < o.bottom() &&
           o.y < r.bottom();
  };
  auto inArea = [this](const display::DisplayObject& o) { return o.getBounds(gameArea_.get()); };
  if (bankLabel_->visible() && !bankLabel_->text().empty() && overlaps(inArea(*bankLabel_)))
    return false;
  if (kinfobox->visible() && overlaps(inArea(*kinfobox))) return false;
  for (const auto& [uid, b] : gamersArray) {
    // Removed players are null here, and blocks taken off the stage have no parent; neither
    // occupies space.
    if (!b || !b->parent()) continue;
    if (b.get() == &owner) {
      if (b->nameLabel()->visible() && overlaps(inArea(*b->nameLabel()))) return false;
      if (b->winNote()->visible() && overlaps(inArea(*b->winNote()))) return false;
      continue;
    }
    // Blocks are placed directly in the table area, so their position is already in table units,
    // and a fixed seat size is used instead of measured bounds.
    if (overlaps({b->x(), b->y(), gamerInfoBlock::_w, gamerInfoBlock::_h})) return false;
    if (b->winNote()->visible() && overlaps(inArea(*b->winNote()))) return false;
    if (b->cardsPanel() && b->cardsPanel()->visible() && overlaps(inArea(*b->cardsPanel())))
      return false;
  }
  return true;
}

// Builds a new row of small cards, 24 wide at steps of 25, so five cards span 124. An invalid list
// gives an empty sprite, never null.
display::SpritePtr GameTable::getCardsView(const core::Value& cards) const {
  auto row = display::Sprite::create();
  if (!fields::isCardList(cards)) return row;
  const auto& items = cards.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto img = display::Image::create(Assets::getTexture(cardTexture(items[i])));
    img->setWidth(24);
    img->setHeight(32);
    img->setPosition(25.0 * static_cast<double>(i), 0);
    row->addChild(img);
  }
  return row;
}

// Only one such animation exists at a time: a running one is stopped and taken off before the next
// is made.
void GameTable::startRAnimation(int dealer, const std::vector<int>& receivers,
                                rAnimation::Done onEnd) {
  if (ranimation) {
    ranimation->rstop();
    ranimation->removeFromParent();
    ranimation.reset();
  }
  // Without a juggler the end is reported immediately, so a caller waiting for onEnd still goes
  // on.
  if (!env_.juggler) {
    if (onEnd) onEnd();
    return;
  }
  ranimation = rAnimation::create(seatLayout(), *env_.juggler);
  gameArea_->addChild(ranimation);
  ranimation->start(dealer, receivers, std::move(onEnd));
}

}  // namespace vomp::app
