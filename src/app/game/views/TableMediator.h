#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/views/components/GameTable.h"
#include "app/game/views/components/StackManager.h"
#include "mvc/Mediator.h"
#include "ui/Alert.h"

namespace vomp::platform {
class Sound;
}
namespace vomp::ui {
class PopUpManager;
}

namespace vomp::app {

class GamerProxy;

// Shows at every seat what the game notifications say: the seats, each player's move as speech,
// icon and sound, the turn timer, the trick, trump and deck, the bank with its chips, the waiting
// and away dialogs; it runs the new hand, the deal and the payout, and asks the server to move a
// stalled stepper on. Work it defers belongs to the table visit it was started in.
class TableMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "TableMediator";
  static constexpr const char* CHIP_SOUND = "fishkiSound";
  static constexpr const char* DEAL_SOUND = "cardsGetSound";
  static constexpr const char* CARDS_ANIMATION_STOP = "cardsanimationstop";
  static constexpr double kChipSoundSeconds = 0.4;
  static constexpr double kKestaPayoutDelay = 3;
  static constexpr double kVariantDelay = 0.5;

  // Without `popUps` the dialogs are made but not shown; without `sound` the mediator's own
  // chip and deal sounds stay silent.
  TableMediator(mvc::Facade& facade, GameTablePtr table, ui::PopUpManager* popUps = nullptr,
                platform::Sound* sound = nullptr);
  ~TableMediator() override;

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;
  void onRegister() override;
  void onRemove() override;

  const GameTablePtr& table() const { return table_; }
  const ui::AlertPtr& tableOverflow() const { return tableOverflow_; }
  const ui::AlertPtr& tableOverflowIdle() const { return tableOverflowIdle_; }
  // Asks the server to move a stalled stepper on; ServiceProxy's updateClient unless replaced.
  std::function<void(const std::string& stepper)> updateClient;
  bool useFriendsAndRates = false;
  bool useGifts = false;
  bool useLogo = false;

  // The stalled-stepper delay of a server seat (0 counts as 1), in seconds.
  static double stalledStepperDelay(int seat);
  // Speech key, icon and sound of one move at a seat; `icon` "-" leaves the icon unchanged,
  // "" removes it. False for a move that shows nothing.
  struct MoveLook {
    std::string speech;
    std::string icon;
    std::string sound;
  };
  static bool moveLook(const std::string& game, const std::string& action,
                       const core::Value& params, MoveLook& out);
  // The seat icon of a move code in a seat list.
  static std::string statusIcon(const core::Value& code);

 private:
  // Table notifications.
  void onGamersAction(const core::Value& a);
  void onAddGamers(const core::Value& record);
  void onViewTable(const core::Value& record);
  void onUserAddMoney(const core::Value& body);
  void onTableInfo(const core::Value& info);
  void onStepCards(const core::Value& cards);
  void onGameAction(const std::string& type, const core::Value& body);
  void idleStep();
  void exitTemp();
  void closeIdle();
  void closeAway(bool resume);
  void stalledStepper();
  // The hand: start, deal and payout.
  void newGame(const core::Value& record);
  void deal(const core::Value& record);
  void showWiners(const core::Value& results);
  void payout(const std::vector<StackManager::Flight>& plus,
              const std::vector<StackManager::Flight>& minus, std::uint64_t visit);
  void payoutVariant(const std::vector<StackManager::Flight>& minus, std::uint64_t visit);
  bool seatPoint(const std::string& uid, StackManager::Flight& f) const;

  void playChips(int loops = 0);
  void stopChips();
  void say(const std::string& name);
  void showDialog(const ui::AlertPtr& dialog, bool modal);
  void hideDialog(const ui::AlertPtr& dialog);
  bool kesta() const;
  std::uint64_t visit() const;
  bool sameVisit(std::uint64_t v) const { return v == visit(); }
  std::shared_ptr<GamerProxy> gp() const;

  GameTablePtr table_;
  ui::PopUpManager* popUps_;
  platform::Sound* sound_;
  ui::AlertPtr tableOverflow_;
  ui::AlertPtr tableOverflowIdle_;
  int chipChannel_ = -1;
  int dealChannel_ = -1;
  std::uint64_t dealGeneration_ = 0;
  std::vector<display::EventDispatcher::ListenerId> timerListeners_;
  display::EventDispatcher::ListenerId exitEndListener_ = 0;
};

}  // namespace vomp::app
