/*
 * Keeps the local player's hand, turns touches on its cards into a selection, and lays out the
 * controls around it. A change of hand edits myCards and then runs setCardsView, which rebuilds
 * cardsImages and handlers_ so that the three lists share one index per card. That rebuild also
 * disarms the cards, so a selection mode has to be set after it, never before. A touch goes
 * through onCardTouch to toggle, which updates selectedCardsIndexes and raises or lowers the
 * picture. Size and position changes only call invalidate; draw and placeHand do the placing
 * later.
 */
#include "app/game/views/components/Gamer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "app/Constants.h"
#include "app/game/events/GamerEvent.h"
#include "app/game/models/L.h"
#include "app/game/models/vo/PlayFields.h"
#include "app/game/views/components/Card.h"
#include "app/game/views/components/GameAlert.h"
#include "app/utils/Assets.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "ui/MainTheme.h"
#include "ui/UiContext.h"
#include "ui/UiEvents.h"

namespace vomp::app {

namespace {
// The overlay's own label and check-box looks (bold, one size above the theme's texts).
constexpr const char* kStatusStyle = ui::MainTheme::GAMER_STATUS;
constexpr const char* kInfoStyle = ui::MainTheme::GAMER_INFO;
constexpr const char* kScoreStyle = ui::MainTheme::GAMER_SCORE;
constexpr const char* kCheckStyle = ui::MainTheme::GAMER_CHECK;

display::TextFormat boldFormat(double size, std::uint32_t color) {
  display::TextFormat f;
  f.size = size;
  f.color = color;
  f.bold = true;
  f.hAlign = display::HAlign::Left;
  return f;
}

// Hand indexes from a record's list: entries read as integers, the rest skipped.
std::vector<int> readIndexes(const core::Value& list) {
  std::vector<int> out;
  // A value that is not an accepted list gives no indexes, so callers see it the same way as an
  // empty list.
  if (!fields::isBoundedList(list)) return out;
  for (const auto& v : list.items()) {
    int i = 0;
    if (fields::readInt(v, i)) out.push_back(i);
  }
  return out;
}
}  // namespace

Gamer::Gamer(platform::Scheduler& scheduler) : aTimer(scheduler), scheduler_(&scheduler) {}

Gamer::~Gamer() {
  // A prompt that outlives the overlay (held by a running dispatch) must not reach back.
  if (alertInstance) alertInstance->release();
}

void Gamer::build() {
  // The overlay spans the screen over the table; only its controls take touches.
  setFillsHitArea(false);

  exitButton = GameSimpleButton::create();
  addChild(exitButton);

  cardsPanel = display::Sprite::create();
  addChild(cardsPanel);

  mystatusLabel = ui::Label::create();
  mystatusLabel->setStyleName(kStatusStyle);
  mystatusLabel->setTextFormat(boldFormat(15, 0x1E2A33));
  if (auto cloud = Assets::getTexture("textCloud")) {
    auto skin = display::Image::create(cloud);
    // The grid leaves a 5 pixel border unstretched on each side: a 48 pixel wide texture gets a
    // middle part of 38. The lower limit of 1 keeps the middle part positive for a texture of 10
    // pixels or less.
    skin->setScale9Grid(display::Rect{5, 5, std::max(1.0, cloud->width() - 10),
                                      std::max(1.0, cloud->height() - 10)});
    mystatusLabel->setBackgroundSkin(skin);
  }
  mystatusLabel->setPadding(1);
  mystatusLabel->setVisible(false);
  addChild(mystatusLabel);

  infoLabel1 = ui::Label::create();
  infoLabel2 = ui::Label::create();
  for (const auto& l : {infoLabel1, infoLabel2}) {
    l->setStyleName(kInfoStyle);
    l->setTextFormat(boldFormat(15, 0xFFFFFF));
    addChild(l);
  }
  infoLabel3 = ui::Label::create();
  infoLabel3->setStyleName(kScoreStyle);
  infoLabel3->setTextFormat(boldFormat(14, 0xFFFFFF));
  infoLabel3->setTextAlign(display::HAlign::Center);
  addChild(infoLabel3);

  muteButton = ui::ToggleButton::create();
  if (auto on = Assets::getTexture("sound-on"))
    muteButton->setDefaultIcon(display::Image::create(on));
  if (auto off = Assets::getTexture("sound-off"))
    muteButton->setSelectedIcon(display::Image::create(off));
  // Something to tap even before the theme dresses it.
  muteButton->setMinWidth(32);
  muteButton->setMinHeight(32);
  muteButton->addEventListener(ui::events::TRIGGERED, [this](display::Event&) {
    dispatchEventWith(TOGGLE_SOUND, false, muteButton->isSelected());
  });
  addChild(muteButton);

  lockTableButton = ui::Button::create();
  lockTableButton->setStyleName(ui::MainTheme::LOCK_BUTTON);
  unlockTableButton = ui::Button::create();
  unlockTableButton->setStyleName(ui::MainTheme::UNLOCK_BUTTON);
  unlockTableButton->setVisible(false);
  addChild(lockTableButton);
  addChild(unlockTableButton);

  exitTempButton = GameSimpleButton::create();
  addChild(exitTempButton);
}

// The subscription holds only a weak pointer, so the table's signal neither keeps the overlay
// alive nor calls into a dead one. The invalidate at the end asks for a layout right away instead
// of waiting for the table's next pass.
void Gamer::followTable(ui::Component& table) {
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  tableLaidOut_ = table.laidOut.connect([weak] {
    if (auto self = std::static_pointer_cast<Gamer>(weak.lock())) self->invalidate();
  });
  invalidate();
}

const std::string& Gamer::t(int n) const {
  // The function returns a reference, so the out-of-range case needs an empty string that outlives
  // the call. Index 0 is refused as well, because the texts start at 1.
  static const std::string kNone;
  if (n < 1 || n >= static_cast<int>(actionText.size())) return kNone;
  return actionText[static_cast<std::size_t>(n)];
}

// --- layout -------------------------------------------------------------------------------------

void Gamer::draw() {
  // NAN marks a side that nobody has set. Each side is resolved on its own: the explicit size
  // first, then the stage's, and 0 when the overlay is not on a stage.
  double w = hasExplicitWidth() ? explicitWidth() : NAN;
  double h = hasExplicitHeight() ? explicitHeight() : NAN;
  if (const display::Stage* s = stage()) {
    if (std::isnan(w)) w = s->stageWidth();
    if (std::isnan(h)) h = s->stageHeight();
  }
  if (std::isnan(w)) w = 0;
  if (std::isnan(h)) h = 0;
  setActualSize(w, h);
  w = actualWidth();
  h = actualHeight();

  // The positions below are computed from the children's actual sizes, so the children are
  // validated first; otherwise the controls would be placed by the sizes of an earlier pass.
  const auto snapshot = children();
  for (const auto& o : snapshot)
    if (auto* c = dynamic_cast<ui::Component*>(o.get())) c->validate();

  // A window narrower than the table's anchor (a portrait window) would put the button past its
  // left edge: it keeps 5 from that edge instead.
  exitButton->setPosition(
      std::max(5.0, w - Constants::ExitButtonLeftPos - exitButton->actualWidth()), 5);
  placeHand(w, h);

  mystatusLabel->setPosition(5, Constants::infoLabelsPosTop);
  infoLabel1->setPosition(5, mystatusLabel->y() + mystatusLabel->actualHeight());
  infoLabel2->setPosition(5, infoLabel1->y() + infoLabel1->actualHeight());

  // The right-hand column is stacked from the top, and the check box pushes it down once there is
  // one. With a box 20 high, the mute button starts at 2 + 20 + 1 = 23 instead of 2.
  double top = 2;
  if (alwaysContinueCheckBox) {
    alwaysContinueCheckBox->setPosition(w - 3 - alwaysContinueCheckBox->actualWidth(), 2);
    top = 2 + alwaysContinueCheckBox->actualHeight() + 1;
  }
  muteButton->setPosition(w - 2 - muteButton->actualWidth(), top);
  const double lockTop = muteButton->y() + muteButton->actualHeight() + 3;
  // Both lock buttons take the same place, each aligned to the right by its own width. The
  // step-away button below measures from the lock button's height whichever of the two is visible.
  lockTableButton->setPosition(w - 5 - lockTableButton->actualWidth(), lockTop);
  unlockTableButton->setPosition(w - 5 - unlockTableButton->actualWidth(), lockTop);
  exitTempButton->setPosition(w - 5 - exitTempButton->actualWidth(),
                              lockTop + lockTableButton->actualHeight() + 7);

  // The prompt hangs from the bottom edge by its own height, so it has to be placed after the
  // validation above. One that is no longer a child of the overlay is left where it is.
  if (alertInstance && alertInstance->parent() == this) {
    alertInstance->setPosition(Constants::DialogLeftPos,
                               h - GameAlert::kBottom - alertInstance->actualHeight());
  }
}

// Sizes the cards to the free width, shrinks them if they would be too tall, then sets the row
// against the bottom with its right end CardsPanelRightPos from the edge. An empty hand gives a
// row of size 0, and the guard on n keeps front() from being called on an empty list.
void Gamer::placeHand(double width, double height) {
  const double right = Constants::CardsPanelRightPos;
  const std::size_t n = cardsImages.size();
  double w = 0, h = 0;
  if (n > 0) {
    const double count = static_cast<double>(n);
    w = (width - right - count) / count;
    // A small hand does not blow its cards up: no card gets wider than about a quarter of the free
    // width. With 505 pixels free, five cards are (505 - 5) / 5 = 100 wide, while two would be
    // 251.5 and are held to (505 - 5) / 4 = 125.
    w = std::min(w, (width - right - 5) / 4);
    const double aspect = cardsImages.front()->aspect();
    h = w * aspect;
    const double stageH = stage() ? stage()->stageHeight() : height;
    // The height limit wins over the width, and the width is worked back from it to keep the
    // proportion. With an aspect of 4/3 and 150 pixels of room, a card 125 wide would be about 167
    // high, so it becomes 148 high and 111 wide.
    if (h > stageH - Constants::kolodaPosTop) {
      h = stageH - Constants::kolodaPosTop - 2;
      w = h / aspect;
    }
    // A window narrower than the right margin makes the width negative; it becomes 0 here, before
    // the row width and the x positions are derived from it.
    if (!std::isfinite(w) || w < 0) w = 0;
    for (std::size_t i = 0; i < n; ++i) {
      cardsImages[i]->setCardWidth(w);
      cardsImages[i]->setX(w * static_cast<double>(i));
    }
    // The height is read back from the card, because the width may have been set to 0 after h was
    // computed.
    h = cardsImages.front()->cardHeight();
  }
  cardW_ = w;
  cardH_ = h;
  const double rowWidth = w * static_cast<double>(n);
  cardsPanel->setPosition(width - right - rowWidth, height - h);
  // The score line is as wide as the row and stands just above it. Its height is read only after
  // validate, since the new width and text count from then on.
  infoLabel3->setWidth(rowWidth);
  infoLabel3->validate();
  infoLabel3->setPosition(cardsPanel->x(), cardsPanel->y() - 1 - infoLabel3->actualHeight());
  infoLabel3->setVisible(cardsPanel->visible());
}

void Gamer::setHandVisible(bool visible) {
  cardsPanel->setVisible(visible);
  infoLabel3->setVisible(visible);
}

// --- the hand -----------------------------------------------------------------------------------

void Gamer::setCards(const core::Value& cards) {
  myCards.clear();
  if (fields::isBoundedList(cards)) myCards.assign(cards.items().begin(), cards.items().end());
  selectedCardsIndexes.clear();
  setCardsView();
  // The hand that follows the helicopter offer may come after the play question: the question
  // still stands, so its playable cards keep their covers and their touch handlers.
  if (gameselect && playable_) markPlayable(*playable_);
  // setCardsView has just disarmed the cards. A discard or trump pick that was accepted earlier is
  // therefore opened here, on the new hand, with its handlers and its prompt.
  if (pyatokselect) checkPyatokSelect();
  if (shestokselect) checkShestokSelect();
  if (vomptuzselect) checkVomptuzSelect();
}

// Replacements are matched to the selection in the order in which the cards were chosen, not by
// their place in the hand. With selection [3, 0] and new cards [A, B], A goes to place 3 and B to
// place 0. Surplus items are ignored, and selected cards without a replacement stay.
void Gamer::replaceSelectedCards(const core::Value& cards) {
  if (!fields::isBoundedList(cards)) return;
  const auto& items = cards.items();
  for (std::size_t i = 0; i < selectedCardsIndexes.size() && i < items.size(); ++i) {
    const int at = selectedCardsIndexes[i];
    if (validIndex(at)) myCards[static_cast<std::size_t>(at)] = items[i];
  }
  selectedCardsIndexes.clear();
  setCardsView();
}

// The indexes all refer to the hand as it was before the call, so the kept cards are copied out
// rather than erased one by one. From [a, b, c, d] the list [1, 3, 3] leaves [a, c]; duplicates
// and indexes outside the hand have no effect.
void Gamer::spliceCards(const core::Value& indexes) {
  const std::vector<int> drop = readIndexes(indexes);
  const std::unordered_set<int> gone(drop.begin(), drop.end());
  std::vector<core::Value> kept;
  for (std::size_t i = 0; i < myCards.size(); ++i)
    if (!gone.count(static_cast<int>(i))) kept.push_back(myCards[i]);
  myCards = std::move(kept);
  // The indexes of the remaining cards have moved, so a selection would name other cards.
  selectedCardsIndexes.clear();
  setCardsView();
}

void Gamer::removeCards() {
  myCards.clear();
  selectedCardsIndexes.clear();
  setCardsView();
}

// Rebuilds the pictures from myCards and must follow each change to it. The new cards lie flat,
// uncovered and without a handler. selectedCards is emptied here but selectedCardsIndexes is not,
// so a caller whose indexes no longer fit clears them itself.
void Gamer::setCardsView() {
  for (const auto& c : cardsImages) {
    c->removeEventListeners();
    c->removeFromParent();
  }
  cardsImages.clear();
  handlers_.assign(myCards.size(), Select::None);
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  for (const auto& card : myCards) {
    auto image = GamerOneCard::create(Assets::getTexture(Card::textureName(card)));
    image->setCardWidth(Constants::GAMEAREA_SCALE_WIDTH * 25);
    // The listener is stored in the image, so capturing the image's shared pointer would make the
    // card own itself and never be freed. The raw pointer serves to recognise the card.
    const GamerOneCard* raw = image.get();
    image->addEventListener(display::TouchEvent::TOUCH, [weak, raw](display::Event& e) {
      auto self = std::static_pointer_cast<Gamer>(weak.lock());
      auto* te = dynamic_cast<display::TouchEvent*>(&e);
      if (self && te) self->onCardTouch(raw, *te);
    });
    cardsPanel->addChild(image);
    cardsImages.push_back(image);
  }
  selectedCards.clear();
  invalidate();
}

// Opens the play question. The list is kept in playable_ so that setCards can mark a later hand in
// the same way while gameselect holds.
void Gamer::showAvailableCards(const core::Value& indexes) {
  removeHandlers();
  clearSelection();
  playable_ = indexes;
  markPlayable(indexes);
  gameselect = true;
  checkGameSelect();
}

// The indexes are checked against myCards but used on cardsImages, so this may only run while the
// two match, as they do after setCardsView.
void Gamer::markPlayable(const core::Value& indexes) {
  std::vector<int> playable;
  for (int i : readIndexes(indexes))
    if (validIndex(i)) playable.push_back(i);
  // A missing, malformed or empty list puts no limit on the choice: every card of the hand becomes
  // playable.
  if (!fields::isBoundedList(indexes) || indexes.empty()) {
    playable.clear();
    for (std::size_t i = 0; i < myCards.size(); ++i) playable.push_back(static_cast<int>(i));
  }
  for (const auto& c : cardsImages) c->setAvailable(false);
  for (int i : playable) cardsImages[static_cast<std::size_t>(i)]->setAvailable(true);
  setHandlers(Select::Play, playable);
}

// Forgetting playable_ keeps a later setCards from arming the cards again although gameselect is
// set. Covers that are already shown stay.
void Gamer::stepsMode() {
  gameselect = true;
  playable_.reset();
  removeHandlers();
}

void Gamer::setPyatokListeners() {
  removeHandlers();
  checkPyatokSelect();
}

void Gamer::newGame() {
  // The selection is cleared through clearSelection, which also lowers the raised pictures;
  // emptying the lists alone would leave them up.
  clearSelection();
  gameselect = false;
  playable_.reset();
  pyatokselect = false;
  shestokselect = false;
  if (alertInstance) alertInstance->setVisible(true);
}

void Gamer::startStepTimer(const std::string& step, double seconds) {
  // Zero, the default argument, stands for the usual length in timerDelay.
  const double length = seconds != 0 ? seconds : timerDelay;
  if (alertInstance) alertInstance->setVisible(true);
  aTimer.step = step;
  aTimer.start(length);
}

// Only false has an effect: it stops the timer. Starting is left to startStepTimer.
void Gamer::youStep(bool flag) {
  if (!flag) aTimer.astop();
}

void Gamer::myStatus(const std::string& text) {
  mystatusLabel->setText(text);
  mystatusLabel->setVisible(!text.empty());
}

// The value -1 is stored without touching the status line; any other count is also shown there
// when stepsModeEnabled1 is set.
void Gamer::myWinCount(int n) {
  if (n == -1) {
    winscount = -1;
    return;
  }
  winscount = n;
  if (stepsModeEnabled1) myStatus(winText1 + " " + std::to_string(n));
}

// The flag is the button's visibility: true shows the exit button, false hides it.
void Gamer::noExit(bool flag) {
  exitButton->setVisible(flag);
}

// The waiting automatic continue is cancelled even when no prompt is open. The prompt is moved
// into a local first, so alertInstance is already null while it is detached and released, and the
// local keeps it alive until both calls are done.
void Gamer::removeAlertInstance() {
  autoContinue_.cancel();
  if (alertInstance && alertInstance->parent() == this) {
    auto gone = std::move(alertInstance);
    gone->removeFromParent();
    gone->release();
  }
}

void Gamer::setAlwaysContinueCheckBox(const ui::CheckPtr& box) {
  // The first box stays for good; later calls and null are ignored.
  if (alwaysContinueCheckBox || !box) return;
  alwaysContinueCheckBox = box;
  box->setStyleName(kCheckStyle);
  addChild(box);
  invalidate();
}

// Moves not named here, such as a change of cards, leave the line as it was.
void Gamer::myStatusAfterMove(const std::string& move) {
  if (Constants::CURRENT_GAME != "vomp") return;
  if (move == VOMP || move == VERTOLET || move == VOMPTUZ) {
    myStatus(L::s("lyouvomper"));
  } else if (move == HELP || move == PYATOK || move == SHESTOK) {
    myStatus(L::s("lyouhelper"));
  } else if (move == FOLD) {
    myStatus(L::s("lyoufold"));
  }
}

void Gamer::setMuted(bool muted) {
  muteButton->setSelected(muted);
}

// --- selection ----------------------------------------------------------------------------------

Gamer::Select Gamer::cardHandler(std::size_t index) const {
  return index < handlers_.size() ? handlers_[index] : Select::None;
}

// An empty list arms all cards with the mode; otherwise only the listed cards get it and the rest
// get None. Indexes outside the hand are skipped. The selection itself is not changed.
void Gamer::setHandlers(Select mode, const std::vector<int>& only) {
  handlers_.assign(cardsImages.size(), only.empty() ? mode : Select::None);
  for (int i : only)
    if (i >= 0 && static_cast<std::size_t>(i) < handlers_.size())
      handlers_[static_cast<std::size_t>(i)] = mode;
}

void Gamer::onCardTouch(const GamerOneCard* card, display::TouchEvent& e) {
  // Only the start of a touch counts, so holding or releasing a finger does not toggle the card a
  // second time.
  if (!e.getTouch(card, display::TouchPhase::Began)) return;
  for (std::size_t i = 0; i < cardsImages.size(); ++i) {
    if (cardsImages[i].get() != card) continue;
    if (cardHandler(i) != Select::None) toggle(i);
    return;
  }
}

bool Gamer::isSelected(int index) const {
  return std::find(selectedCardsIndexes.begin(), selectedCardsIndexes.end(), index) !=
         selectedCardsIndexes.end();
}

// A touch on a selected card takes it back; on another card it adds it and then drops the oldest
// choices above the mode's limit. In the Two mode, [1, 3] plus card 4 becomes [3, 4]; with a limit
// of one, [1] plus 3 becomes [3].
void Gamer::toggle(std::size_t index) {
  const Select mode = cardHandler(index);
  const int i = static_cast<int>(index);
  const auto at = std::find(selectedCardsIndexes.begin(), selectedCardsIndexes.end(), i);
  if (at != selectedCardsIndexes.end()) {
    const auto pos = static_cast<std::size_t>(at - selectedCardsIndexes.begin());
    selectedCardsIndexes.erase(at);
    // selectedCards follows the indexes position by position, but only in the Any mode. The other
    // modes leave it alone.
    if (mode == Select::Any && pos < selectedCards.size())
      selectedCards.erase(selectedCards.begin() + static_cast<std::ptrdiff_t>(pos));
    moveCard(index, false);
    return;
  }
  selectedCardsIndexes.push_back(i);
  if (mode == Select::Any && index < myCards.size()) selectedCards.push_back(myCards[index]);
  moveCard(index, true);
  const std::size_t limit = mode == Select::Two ? 2 : (mode == Select::Any ? SIZE_MAX : 1);
  while (selectedCardsIndexes.size() > limit) dropOldest();
}

// Reached only in modes with a limit, which do not fill selectedCards, so the index list is the
// only one to shorten.
void Gamer::dropOldest() {
  const int oldest = selectedCardsIndexes.front();
  selectedCardsIndexes.erase(selectedCardsIndexes.begin());
  if (oldest >= 0) moveCard(static_cast<std::size_t>(oldest), false);
}

// The cards are lowered before the list is emptied, because the list is the only record of which
// ones are raised.
void Gamer::clearSelection() {
  for (int i : selectedCardsIndexes)
    if (i >= 0) moveCard(static_cast<std::size_t>(i), false);
  selectedCardsIndexes.clear();
  selectedCards.clear();
}

void Gamer::moveCard(std::size_t index, bool raised) {
  // Selection indexes are not tied to the number of pictures, so one beyond the hand is ignored.
  if (index >= cardsImages.size()) return;
  const auto& card = cardsImages[index];
  // The y axis points down, so a raised card sits at -10 within the panel and a lowered one at 0.
  // Without a juggler the card jumps there at once.
  const double target = raised ? -kRaise : 0;
  ui::UiContext* ctx = context();
  if (ctx && ctx->juggler) {
    // A running tween of the card's height is taken over from where it is.
    ctx->juggler->tween(card, kRaiseSeconds, {{"y", target}}, "easeOut");
  } else {
    card->setY(target);
  }
}

void Gamer::raiseMove(const std::string& action, std::optional<std::string> additional) {
  GamerEvent event(action, std::move(additional));
  dispatchEvent(event);
}

// One prompt is open at a time: a new one replaces and releases the old, and null just closes it.
// Passing the current prompt again does not release it. An automatic continue that is still
// waiting is cancelled in each case, so it cannot answer after another question has opened.
void Gamer::setPrompt(const std::shared_ptr<GameAlert>& prompt) {
  autoContinue_.cancel();
  if (alertInstance && alertInstance != prompt) {
    auto old = std::move(alertInstance);
    old->removeFromParent();
    old->release();
  }
  alertInstance = prompt;
  if (prompt) addChild(prompt);
  invalidate();
}

}  // namespace vomp::app
