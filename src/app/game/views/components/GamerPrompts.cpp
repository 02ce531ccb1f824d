// The answer prompts of the overlay: one opener per question of both games, and the
// confirmations that follow a choice of cards in the hand.

#include <algorithm>
#include <cmath>

#include "app/game/models/L.h"
#include "app/game/models/TableVisit.h"
#include "app/game/models/vo/PlayFields.h"
#include "app/game/views/components/Card.h"
#include "app/game/views/components/GameAlert.h"
#include "app/game/views/components/Gamer.h"

namespace vomp::app {

namespace {
// A whole, non-negative amount of a table record; 0 when absent or malformed.
int amountOf(const core::Value& tableInfo, const char* key) {
  double v = 0;
  if (!tableInfo.isMap() || !fields::readNumber(tableInfo.get(key), v)) return 0;
  // The negated test turns NaN, zero and negative amounts into 0.
  if (!(v > 0)) return 0;
  // Large values are capped before the cast, since converting a double outside the range of int is
  // undefined. A fraction is cut off: 12.9 becomes 12.
  return v >= 2e9 ? 2000000000 : static_cast<int>(v);
}
}  // namespace

// Drops the event argument that the prompt passes, so the openers can give plain callbacks. Labels
// and callbacks must come in the same order, and an empty callback does nothing.
void Gamer::openPrompt(const std::string& message, const std::vector<std::string>& labels,
                       std::vector<Listener> listeners, const std::string& help, bool slider) {
  std::vector<GameAlert::Listener> wrapped;
  for (auto& fn : listeners) {
    wrapped.push_back([fn = std::move(fn)](display::Event&) {
      if (fn) fn();
    });
  }
  GameAlert::create(*this, message, labels, std::move(wrapped), help, slider);
}

// Opens the prompt first, because the amounts are set on the alertInstance that this leaves
// behind. With half set, each amount is divided by two as an integer: 50, 15 and 201 become 25, 7
// and 100. Missing amounts count as 0.
void Gamer::openAmountPrompt(const std::string& message, const std::string& help,
                             const std::vector<std::string>& labels,
                             std::vector<Listener> listeners, const core::Value& tableInfo,
                             bool half) {
  openPrompt(message, labels, std::move(listeners), help, true);
  if (!alertInstance) return;
  const int divisor = half ? 2 : 1;
  const int stavka = amountOf(tableInfo, "stavka") / divisor;
  const int start = amountOf(tableInfo, "startstavka") / divisor;
  const int maxbet = amountOf(tableInfo, "maxbet") / divisor;
  alertInstance->setAmounts(stavka, start, maxbet, start);
}

// The template is defined in this source file, so it can be used only here. The locked pointer
// also keeps the overlay alive for the whole callback, even if the move it raises lets go of it
// elsewhere.
template <class F>
Gamer::Listener Gamer::guard(F f) {
  // A prompt's listener reaches the overlay only while it exists.
  return [weak = weak_from_this(), f] {
    if (auto self = std::static_pointer_cast<Gamer>(weak.lock())) f(*self);
  };
}

// The slider's value is rounded to the nearest whole number, halves upward for positive values:
// 12.5 is sent as "13". A prompt without a slider gives "0".
std::string Gamer::sliderAmount() const {
  if (!alertInstance || !alertInstance->addSlider) return "0";
  return std::to_string(std::llround(alertInstance->addSlider->value()));
}

std::string Gamer::discardPileLine(int fallbackKey) const {
  // A discard count other than 0 takes the place of the help text named by the caller.
  if (snoscardscount != 0) return L::s("lsnoscards", std::to_string(snoscardscount));
  return t(fallbackKey);
}

void Gamer::enableFIRSTANSWER() {
  // An automatic answer raises the move without opening a prompt. Accepting is tested before
  // folding, so it wins if both options are set.
  if (autoOption) return raiseMove(VOMP);
  if (autoOptionFold) return raiseMove(FOLD);
  openPrompt(
      t(22), {t(18), t(21)},
      {guard([](Gamer& g) { g.raiseMove(VOMP); }), guard([](Gamer& g) { g.raiseMove(FOLD); })},
      t(23));
}

void Gamer::enableFIRSTANSWER2() {
  // The automatic accept answers as the accept button does: help without an amount.
  if (autoOption) return raiseMove(HELP);
  if (autoOptionFold) return raiseMove(FOLD);
  openPrompt(
      t(22), {t(18), t(21)},
      {guard([](Gamer& g) { g.raiseMove(HELP); }), guard([](Gamer& g) { g.raiseMove(FOLD); })},
      t(23));
}

void Gamer::enableFIRSTANSWER_AD() {
  // Automatic accepting does not apply to this variant: with autoOption alone the player is still
  // asked.
  if (autoOptionFold) return raiseMove(FOLD);
  // Declining raises a fold, which the player controls take for "no AD": they drop the variant
  // and ask the ordinary question.
  openPrompt(
      t(24), {t(18), t(21)},
      {guard([](Gamer& g) { g.raiseMove(VOMP_AD); }), guard([](Gamer& g) { g.raiseMove(FOLD); })},
      t(25));
}

void Gamer::enableVOMPANSWER() {
  // Card choice ends before the question, also on the automatic paths, so no card can be toggled
  // while the answer is open.
  removeHandlers();
  if (autoOption) return raiseMove(HELP);
  if (autoOptionFold) return raiseMove(FOLD);
  openPrompt(
      t(28), {t(18), t(21)},
      {guard([](Gamer& g) { g.raiseMove(HELP); }), guard([](Gamer& g) { g.raiseMove(FOLD); })},
      discardPileLine(29));
}

void Gamer::enableVOMPANSWER2(const core::Value& tableInfo) {
  removeHandlers();
  if (autoOption) return raiseMove(HELP);
  if (autoOptionFold) return raiseMove(FOLD);
  // The amount is read from the slider when the button is pressed, not when the prompt opens. The
  // slider works with half of the table's amounts here, and a fold carries no amount.
  openAmountPrompt(t(26), t(27), {t(18), t(21)},
                   {guard([](Gamer& g) { g.raiseMove(HELP, g.sliderAmount()); }),
                    guard([](Gamer& g) { g.raiseMove(FOLD); })},
                   tableInfo, true);
}

void Gamer::enableVOMPANSWER_AD() {
  removeHandlers();
  if (autoOptionFold) return raiseMove(FOLD);
  openPrompt(
      t(26), {t(18), t(21)},
      {guard([](Gamer& g) { g.raiseMove(HELP_AD); }), guard([](Gamer& g) { g.raiseMove(FOLD); })},
      t(27));
}

void Gamer::enableVOMPANSWER_AD2() {
  // Built without a slider, so the Kesta AD help carries no amount.
  enableVOMPANSWER_AD();
}

// The old selection is lowered and emptied before the cards are armed, so the change starts from
// none chosen and any number may be picked.
void Gamer::enableCHANGEANSWER() {
  clearSelection();
  setHandlers(Select::Any);
  checkChangeSelect();
}

void Gamer::checkChangeSelect() {
  openPrompt(t(4), {t(5), t(6)},
             {guard([](Gamer& g) {
                // Accepting with nothing chosen asks again. The handlers stay in place, so the
                // player can still pick cards.
                if (g.selectedCardsIndexes.empty()) return g.checkChangeSelect();
                // The cards sent stay chosen until their replacements arrive.
                g.removeHandlers();
                g.raiseMove(CHANGE);
              }),
              guard([](Gamer& g) {
                // Declining raises the same move code as accepting; the empty selection is what
                // tells the two apart.
                g.clearSelection();
                g.removeHandlers();
                g.raiseMove(CHANGE);
              })},
             t(7));
}

// The question has two or three buttons. Each label is added together with its callback, which
// keeps the pairs matched when the middle one is left out. The amounts are the full ones, not
// halved.
void Gamer::enableCHANGEANSWER2(const core::Value& tableInfo) {
  std::vector<std::string> labels{t(30)};
  std::vector<Listener> listeners{guard([](Gamer& g) { g.raiseMove(HELP, g.sliderAmount()); })};
  if (tableInfo.isMap() && core::truthy(tableInfo.get("mayopen"))) {
    labels.push_back(t(32));
    listeners.push_back(guard([](Gamer& g) {
      g.clearSelection();
      g.raiseMove(CHANGE);
    }));
  }
  labels.push_back(t(31));
  listeners.push_back(guard([](Gamer& g) { g.raiseMove(FOLD); }));
  openAmountPrompt(t(28), t(29), labels, std::move(listeners), tableInfo, false);
}

void Gamer::enablePYATOKANSWER() {
  clearSelection();
  if (autoOption) {
    // The flag is set before the move is raised, so a setCards that comes in response, even during
    // the event, already finds it and opens the discard question.
    pyatokselect = true;
    return raiseMove(PYATOK);
  }
  if (autoOptionFold) return raiseMove(PYATOK_END);
  openPrompt(t(34), {t(18), t(21)},
             {guard([](Gamer& g) {
                g.pyatokselect = true;
                g.raiseMove(PYATOK);
              }),
              guard([](Gamer& g) {
                g.clearSelection();
                g.raiseMove(PYATOK_END);
              })},
             discardPileLine(35));
}

void Gamer::enableSHESTOKANSWER() {
  clearSelection();
  // Works like the one-card question above, but the flag leads setCards to ask for two cards.
  if (autoOption) {
    shestokselect = true;
    return raiseMove(SHESTOK);
  }
  if (autoOptionFold) return raiseMove(SHESTOK_END);
  openPrompt(t(36), {t(18), t(21)},
             {guard([](Gamer& g) {
                g.shestokselect = true;
                g.raiseMove(SHESTOK);
              }),
              guard([](Gamer& g) {
                g.clearSelection();
                g.raiseMove(SHESTOK_END);
              })},
             discardPileLine(37));
}

// Runs when the new hand arrives and again when the confirmation finds no card chosen. It does not
// clear the selection, so the repeated question keeps what was picked.
void Gamer::checkPyatokSelect() {
  setHandlers(Select::One);
  openPrompt(t(14), {t(15)}, {guard([](Gamer& g) { g.confirmPyatokSelect(); })}, t(16));
}

void Gamer::confirmPyatokSelect() {
  if (selectedCardsIndexes.size() != 1) return checkPyatokSelect();
  const int i = selectedCardsIndexes.front();
  pyatokselect = false;
  // The card leaves myCards before the move is raised, while its old index stays in
  // selectedCardsIndexes. Listeners of the event thus see the shortened hand together with an
  // index that counts in the hand before the discard.
  if (validIndex(i)) myCards.erase(myCards.begin() + i);
  raiseMove(PYATOK_END);
  setCardsView();
}

void Gamer::checkShestokSelect() {
  setHandlers(Select::Two);
  openPrompt(t(11), {t(12)}, {guard([](Gamer& g) { g.confirmShestokSelect(); })}, t(13));
}

void Gamer::confirmShestokSelect() {
  // One chosen card is not enough: the question is asked again and that card stays selected.
  if (selectedCardsIndexes.size() != 2) return checkShestokSelect();
  const int i = selectedCardsIndexes[0];
  const int j = selectedCardsIndexes[1];
  shestokselect = false;
  // Both indexes are checked before anything is erased. In a hand of six, index 5 is valid now but
  // would fail the check once the first card is gone.
  const bool iValid = validIndex(i), jValid = validIndex(j);
  if (iValid) myCards.erase(myCards.begin() + i);
  if (jValid) {
    // Erasing the first card moves those behind it down by one. From [a, b, c, d, e] with 1 and 3
    // chosen, b goes first and d is then at 2; with 3 and 1, the second index stays 1.
    const int at = iValid && j > i ? j - 1 : j;
    if (validIndex(at)) myCards.erase(myCards.begin() + at);
  }
  raiseMove(SHESTOK_END);
  setCardsView();
}

void Gamer::enableVOMPTUZANSWER() {
  // Once the offer has been accepted, a repeated question is ignored, so the handlers and the
  // selection of the running trump pick survive.
  if (vomptuzselect) return;
  removeHandlers();
  clearSelection();
  if (autoOptionFold) return raiseMove(VOMPTUZ_END);
  openPrompt(t(32), {t(18), t(21)},
             {guard([](Gamer& g) {
                g.vomptuzselect = true;
                g.raiseMove(VOMPTUZ);
              }),
              guard([](Gamer& g) {
                g.clearSelection();
                g.raiseMove(VOMPTUZ_END);
              })},
             t(33));
}

void Gamer::checkVomptuzSelect() {
  setHandlers(Select::One);
  openPrompt(t(8), {t(9)}, {guard([](Gamer& g) { g.confirmVomptuzSelect(); })}, t(10));
}

void Gamer::confirmVomptuzSelect() {
  if (selectedCardsIndexes.size() != 1) return checkVomptuzSelect();
  const int i = selectedCardsIndexes.front();
  // Without a known trump the hand card stays; the server's next hand shows the truth.
  if (validIndex(i) && Card::isCard(star)) myCards[static_cast<std::size_t>(i)] = star;
  vomptuzselect = false;
  raiseMove(VOMPTUZ_END);
  setCardsView();
}

void Gamer::enableVERTOLETANSWER() {
  // Neither automatic option is looked at: this offer is always put to the player.
  removeHandlers();
  openPrompt(t(30), {t(18), t(21)},
             {guard([](Gamer& g) { g.raiseMove(VERTOLET); }),
              guard([](Gamer& g) { g.raiseMove(VERTOLET_END); })},
             t(31));
}

void Gamer::enableCONTINUEANSWER() {
  if (autoOption) {
    // The token of the current visit is remembered now and compared when the call comes due.
    // Without a visit object the comparison is skipped and the answer goes out.
    const std::uint64_t token = visit_ ? visit_->token() : 0;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // Cancelled by the next prompt and by removing the prompt; ignored at another table.
    autoContinue_ = scheduler_->delayedCall(std::max(0.0, delayForContinue), [weak, token] {
      auto self = std::static_pointer_cast<Gamer>(weak.lock());
      if (!self) return;
      if (self->visit_ && self->visit_->token() != token) return;
      self->continueAnswer(1);
    });
    return;
  }
  openPrompt(
      t(17), {t(18), t(19)},
      {guard([](Gamer& g) { g.continueAnswer(1); }), guard([](Gamer& g) { g.continueAnswer(0); })},
      t(20));
}

void Gamer::continueAnswer(int answer) {
  // The answer travels as the first selection index.
  selectedCardsIndexes.assign(1, answer);
  raiseMove(CONTINUE_STEP);
}

// Opens only the prompt. The play handlers come from markPlayable, so asking again after a wrong
// count keeps the covers and the playable cards as they are.
void Gamer::checkGameSelect() {
  openPrompt(t(1), {t(2)}, {guard([](Gamer& g) { g.confirmGameSelect(); })}, t(3));
}

void Gamer::confirmGameSelect() {
  if (selectedCardsIndexes.size() != 1) return checkGameSelect();
  const int i = selectedCardsIndexes.front();
  // The move is raised while the card is still in myCards and its index still in the selection, so
  // listeners can look the card up by that index. Erasing first would make the index name the next
  // card.
  raiseMove(GAMER_STEP);
  if (validIndex(i)) myCards.erase(myCards.begin() + i);
  // The question is closed before the hand is rebuilt: with gameselect off and playable_ empty,
  // the next setCards neither covers cards nor arms them.
  gameselect = false;
  playable_.reset();
  selectedCardsIndexes.clear();
  selectedCards.clear();
  setCardsView();
}

}  // namespace vomp::app
