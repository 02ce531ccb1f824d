#pragma once

#include <string>
#include <vector>

#include "app/game/views/components/gameOptions.h"
#include "mvc/Mediator.h"

namespace vomp::app {

// Answers the player controls' questions about the standing answers and keeps the options'
// texts in the current language. Its view is never put on screen as a whole.
class GameOptionsMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "GameOptionsMediator";

  GameOptionsMediator(mvc::Facade& facade, gameOptionsPtr view);
  ~GameOptionsMediator() override;

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;
  void onRegister() override;
  void onRemove() override;

  const gameOptionsPtr& view() const { return view_; }
  bool isAlwaysContinue() const { return view_ && view_->isAlwaysContinue(); }
  bool isAlwaysVomp() const { return view_ && view_->isAlwaysVomp(); }
  bool isAlwaysHelp() const { return view_ && view_->isAlwaysHelp(); }
  bool isAlwaysFold() const { return view_ && view_->isAlwaysFold(); }
  bool isAlwaysPyatokShestok() const { return view_ && view_->isAlwaysPyatokShestok(); }

 private:
  gameOptionsPtr view_;
  display::EventDispatcher::ListenerId exitId_ = 0, resumeId_ = 0;
};

}  // namespace vomp::app
