#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/views/components/GameSimpleButton.h"
#include "app/game/views/components/GamerOneCard.h"
#include "app/game/views/components/HiddenStepTimer.h"
#include "core/Signal.h"
#include "core/Value.h"
#include "display/TouchEvent.h"
#include "platform/Scheduler.h"
#include "ui/Component.h"
#include "ui/Label.h"
#include "ui/ToggleButton.h"

namespace vomp::app {

class GameAlert;
class TableVisit;

// The local player's overlay over the table area: the hand along the bottom edge with its
// selection modes, the status, bank, bet and score lines, the exit, step-away, lock and unlock
// buttons, the mute toggle, the always-continue box, the hidden step timer, and the answer
// prompts (GameAlert) that it opens. Moves leave it as the bubbling "gamerevent" (GamerEvent).
// Its controls line up with the table area under it through the anchors that the area publishes
// after each of its layout passes (Constants), so the overlay lays out after the area.
class Gamer : public ui::Component {
 public:
  // Move codes, the strings the server knows.
  static constexpr const char* VOMP = "vomp";
  static constexpr const char* VOMP_AD = "vomp_ad";
  static constexpr const char* VOMPAD_END = "vompad_end";
  static constexpr const char* HELP = "help";
  static constexpr const char* HELP_AD = "help_ad";
  static constexpr const char* HELPAD_END = "helpad_end";
  static constexpr const char* FOLD = "fold";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* PYATOK = "pyatok";
  static constexpr const char* PYATOK_END = "pyatok_end";
  static constexpr const char* SHESTOK = "shestok";
  static constexpr const char* SHESTOK_END = "shestok_end";
  static constexpr const char* VOMPTUZ = "vomptuz";
  static constexpr const char* VOMPTUZ_END = "vomptuz_end";
  static constexpr const char* VERTOLET = "vertolet";
  static constexpr const char* VERTOLET_END = "vertolet_end";
  static constexpr const char* GAMER_STEP = "gamer_step";
  static constexpr const char* CONTINUE_STEP = "continue_step";

  // Not bubbling; data: the mute toggle's new state, true meaning muted.
  static constexpr const char* TOGGLE_SOUND = "toggle_sound";
  // Height a selected card rises above its place, and how long it takes (seconds).
  static constexpr double kRaise = 10;
  static constexpr double kRaiseSeconds = 0.3;

  // Which touch handler a hand card carries.
  enum class Select {
    None,
    Any,   // any number of cards (Vomp change)
    Play,  // one card, playable cards only (trick play)
    One,   // one card (discard one, trump pick)
    Two,   // two cards (discard two)
  };

  static std::shared_ptr<Gamer> create(platform::Scheduler& scheduler) {
    auto g = std::shared_ptr<Gamer>(new Gamer(scheduler));
    g->build();
    return g;
  }
  ~Gamer() override;

  // Lays the overlay out again after every layout pass of the table area under it, whose
  // anchors have changed by then.
  void followTable(ui::Component& table);
  // Delayed answers belong to one table visit: one that comes due in another does nothing.
  void setTableVisit(TableVisit* visit) { visit_ = visit; }

  // --- the hand -------------------------------------------------------------------------------
  void setCards(const core::Value& cards);
  void replaceSelectedCards(const core::Value& cards);
  void spliceCards(const core::Value& indexes);
  void removeCards();
  void setCardsView();
  void showAvailableCards(const core::Value& indexes);
  void stepsMode();
  void setPyatokListeners();
  void newGame();
  void startStepTimer(const std::string& step = "", double seconds = 0);
  void youStep(bool flag);
  void myStatus(const std::string& text);
  void myWinCount(int n);
  void noExit(bool flag);
  void removeAlertInstance();
  void setAlwaysContinueCheckBox(const ui::CheckPtr& box);
  // The status line after one of the local player's own moves (Vomp only; Kesta keeps it).
  void myStatusAfterMove(const std::string& move);
  // Shows or hides the hand row with the score line above it.
  void setHandVisible(bool visible);
  // The mute toggle's state from outside; raises nothing.
  void setMuted(bool muted);

  // --- the prompts ----------------------------------------------------------------------------
  void enableFIRSTANSWER();
  void enableFIRSTANSWER2();
  void enableFIRSTANSWER_AD();
  void enableVOMPANSWER();
  void enableVOMPANSWER2(const core::Value& tableInfo);
  void enableVOMPANSWER_AD();
  void enableVOMPANSWER_AD2();
  void enableCHANGEANSWER();
  void enableCHANGEANSWER2(const core::Value& tableInfo);
  void enablePYATOKANSWER();
  void enableSHESTOKANSWER();
  void enableVOMPTUZANSWER();
  void enableVERTOLETANSWER();
  void enableCONTINUEANSWER();
  void checkGameSelect();
  void checkChangeSelect();
  void checkPyatokSelect();
  void checkShestokSelect();
  void checkVomptuzSelect();

  // The text of "lactiontext" + n (1 to 37); empty outside that range.
  const std::string& t(int n) const;

  // --- state ----------------------------------------------------------------------------------
  std::vector<core::Value> myCards;
  std::vector<GamerOneCardPtr> cardsImages;
  std::vector<int> selectedCardsIndexes;
  std::vector<core::Value> selectedCards;
  bool gameselect = false;
  bool pyatokselect = false;
  bool shestokselect = false;
  bool vomptuzselect = false;
  core::Value star;
  int snoscardscount = 0;
  bool stepsModeEnabled1 = false;
  int winscount = -1;
  int timerDelay = 30;
  bool autoOption = false;
  bool autoOptionFold = false;
  double delayForContinue = 1;
  // Index 1 to 37: the texts of "lactiontext" + N.
  std::array<std::string, 38> actionText;
  std::string winText1;
  std::shared_ptr<GameAlert> alertInstance;
  HiddenStepTimer aTimer;

  // --- controls -------------------------------------------------------------------------------
  GameSimpleButtonPtr exitButton;
  std::shared_ptr<display::Sprite> cardsPanel;
  ui::LabelPtr mystatusLabel;
  ui::LabelPtr infoLabel1;
  ui::LabelPtr infoLabel2;
  ui::LabelPtr infoLabel3;
  ui::ToggleButtonPtr muteButton;
  ui::ButtonPtr lockTableButton;
  ui::ButtonPtr unlockTableButton;
  GameSimpleButtonPtr exitTempButton;
  ui::CheckPtr alwaysContinueCheckBox;

  Select cardHandler(std::size_t index) const;
  // Whether the automatic continue answer is waiting.
  bool autoContinuePending() const { return autoContinue_.pending(); }
  // Card size of the last layout pass.
  double cardWidth() const { return cardW_; }
  double cardHeight() const { return cardH_; }

  // Called by GameAlert: the prompt to show from now on (null: none).
  void setPrompt(const std::shared_ptr<GameAlert>& prompt);
  // Raises the move as "gamerevent".
  void raiseMove(const std::string& action, std::optional<std::string> additional = std::nullopt);

 protected:
  explicit Gamer(platform::Scheduler& scheduler);
  void draw() override;

 private:
  void build();
  void placeHand(double width, double height);
  void setHandlers(Select mode, const std::vector<int>& only = {});
  void removeHandlers() { setHandlers(Select::None); }
  void onCardTouch(const GamerOneCard* card, display::TouchEvent& e);
  void toggle(std::size_t index);
  void dropOldest();
  void moveCard(std::size_t index, bool raised);
  bool isSelected(int index) const;
  void clearSelection();
  // Play mode on the hand as it is now: covers, then the play handler on the listed cards.
  void markPlayable(const core::Value& indexes);
  bool validIndex(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < myCards.size();
  }
  // Prompt building blocks.
  using Listener = std::function<void()>;
  void openPrompt(const std::string& message, const std::vector<std::string>& labels,
                  std::vector<Listener> listeners, const std::string& help = {},
                  bool slider = false);
  void openAmountPrompt(const std::string& message, const std::string& help,
                        const std::vector<std::string>& labels, std::vector<Listener> listeners,
                        const core::Value& tableInfo, bool half);
  template <class F>
  Listener guard(F f);
  std::string sliderAmount() const;
  std::string discardPileLine(int fallbackKey) const;
  void confirmGameSelect();
  void confirmPyatokSelect();
  void confirmShestokSelect();
  void confirmVomptuzSelect();
  void continueAnswer(int answer);

  platform::Scheduler* scheduler_;
  TableVisit* visit_ = nullptr;
  std::vector<Select> handlers_;
  // The playable cards of the open play question, as the server listed them.
  std::optional<core::Value> playable_;
  platform::CallHandle autoContinue_;
  core::Subscription tableLaidOut_;
  double cardW_ = 0, cardH_ = 0;
};

using GamerPtr = std::shared_ptr<Gamer>;

}  // namespace vomp::app
