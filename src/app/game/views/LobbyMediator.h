#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/screens/MainView.h"
#include "mvc/Mediator.h"

namespace vomp::app {

// Binds the lobby screen: keeps the top bar's balance current, turns the game pick into a game
// switch, opens the share sheet and has the lobby re-read its texts on a language change.
class LobbyMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "LobbyMediator";
  // The share link: the game web host with this path and query.
  static constexpr const char* SHARE_PATH = "/mobile?app=1";

  LobbyMediator(mvc::Facade& facade, MainViewPtr view);
  ~LobbyMediator() override;

  const MainViewPtr& lobby() const { return view_; }

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;
  void onRegister() override;
  void onRemove() override;

  // The balance text of the top bar: the plain number directly followed by the symbol.
  static std::string balanceText(double balance, const std::string& symbol);

 private:
  void share();
  MainViewPtr view_;
  std::vector<std::pair<std::string, display::EventDispatcher::ListenerId>> listeners_;
};

}  // namespace vomp::app
