#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/views/components/Gamer.h"
#include "display/Event.h"
#include "mvc/Mediator.h"
#include "ui/Screen.h"

namespace vomp::app {

class GamerEvent;
class GamerProxy;
class ServiceProxy;
class GameOptionsMediator;

// Drives the local player's overlay: opens the answer the current step asks for, runs the hidden
// step timer and its time-outs, applies the standing answers, turns every move of the overlay into
// the move record it sends, and handles away mode, trips to the background, the lock buttons, the
// mute toggle and every way of leaving the table.
class GamerMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "GameMediator";
  static constexpr const char* EXIT_FROM_TABLE = "EXIT_FROM_TABLE";
  static constexpr const char* EXCEPTION = "EXCEPTION";
  static constexpr double kKestaAdAnswerSeconds = 30;

  // `screen` is the game screen whose back key leaves the table; none in tests without one.
  GamerMediator(mvc::Facade& facade, GamerPtr view, std::shared_ptr<ui::Screen> screen = nullptr);
  ~GamerMediator() override;

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;
  void onRegister() override;
  void onRemove() override;

  const GamerPtr& gamer() const { return view_; }

  // The table calls of the game-server session this mediator makes; each goes to ServiceProxy
  // unless replaced (tests record them).
  struct Calls {
    std::function<void(const core::Value& move)> sendGamerAction;
    std::function<void()> exitFromTable;
    std::function<void(int vote)> sendTableLockVote;
    std::function<void(int vote)> sendTableUnlockLockVote;
    std::function<void()> checkSocketConnectionAfterSuspend;
  };
  Calls calls;

  // Called by the table at the start of a hand, after this mediator has seen "new_game".
  void setNewGamePreAnimation();
  // Leaves the table with the "auto" exit move; nothing while not at a table.
  void exitfromGame();
  // The back key of the game screen: at a table it leaves it and is consumed.
  bool onBackKey();

  int stepTimeoutCount = 0;
  bool isSuspend = false;
  bool IsTempExit = false;

 private:
  void gamerActionListener(const GamerEvent& e);
  void openAnswer();
  void stepTimeout();
  void onExitTemp();
  void onGamerAction(const std::string& type, const core::Value& body);
  void onGameAction(const std::string& type, const core::Value& body);
  void onViewTable(const core::Value& record);
  void send(const core::Value& move);
  void sendInTurn(const core::Value& move);
  // Lets the session read how many cards the hand on screen holds.
  void publishHandSize();
  void sendEmptyFold();
  void timerAndSound(double seconds = 0, bool sound = true);
  void sound(const std::string& name);
  bool myTurn() const;
  bool atTable() const;
  std::string money(const core::Value& amount) const;
  std::shared_ptr<GamerProxy> gp() const;
  std::shared_ptr<GameOptionsMediator> options() const;
  void listenTo(display::EventDispatcher& target, const std::string& type,
                display::EventDispatcher::Listener fn);

  GamerPtr view_;
  std::shared_ptr<ui::Screen> screen_;
  bool checkBoxMoved_ = false;
  // Whether a turn signal came in this hand, whether a move went out since the last one, and
  // whether the signal being delivered only repeats an answered one.
  bool turnSignalledThisHand_ = false;
  bool answeredSinceSignal_ = false;
  bool repeatedTurnSignal_ = false;
  // Between a hand's result (or an idle table, or a seat without cards) and the next deal: the
  // first question that comes then belongs to a hand not dealt yet.
  bool handOver_ = false;
  std::weak_ptr<ServiceProxy> handSizeReader_;
  std::vector<std::pair<display::EventDispatcher*,
                        std::pair<std::string, display::EventDispatcher::ListenerId>>>
      listeners_;
};

}  // namespace vomp::app
