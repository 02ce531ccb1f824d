/*
 * Binds notification names to command classes when the facade is built, and starts the client by
 * sending STARTUP with the entry object.
 */
#include "app/game/ApplicationFacade.h"

#include "app/game/controllers/AdCommand.h"
#include "app/game/controllers/ApplicationStartupCommand.h"
#include "app/game/controllers/AuthCommand.h"
#include "app/game/controllers/ChangeGameCommand.h"
#include "app/game/controllers/EnterGameRequestCommand.h"
#include "app/game/controllers/FillBuyWindow.h"
#include "app/game/controllers/FillGiftWindow.h"
#include "app/game/controllers/GamerCommand.h"
#include "app/game/controllers/GetServersDataCommand.h"
#include "app/game/controllers/SendProblemCommand.h"
#include "app/game/controllers/StartNetworkCommand.h"
#include "app/game/controllers/UserSetAvatar.h"
#include "app/game/controllers/UserSetNick.h"

namespace vomp::app {

ApplicationFacade::ApplicationFacade() {
  // In the order the client has always registered them.
  registerCommand<ApplicationStartupCommand>(STARTUP);
  registerCommand<GamerCommand>(GAMER_COMAND);
  registerCommand<FillBuyWindow>(FILLBUYWINDOW_COMAND);
  registerCommand<FillGiftWindow>(FILLGIFTWINDOW_COMAND);
  registerCommand<StartNetworkCommand>(START_NETWORK_COMMAND);
  registerCommand<GetServersDataCommand>(GET_SERVERS_DATA);
  registerCommand<SendProblemCommand>(SEND_PROBLEM_COMMAND);
  registerCommand<AdCommand>(AD_COMMAND);
  registerCommand<AuthCommand>(START_AUTHORIZATION);
  registerCommand<ChangeGameCommand>(CHANGE_GAME_COMMAND);
  registerCommand<EnterGameRequestCommand>(ENTERGAMEREQUEST_COMMAND);
  registerCommand<UserSetNick>(USER_SET_NICK);
  registerCommand<UserSetAvatar>(USER_SET_AVATAR);
}

void ApplicationFacade::startup(VompMobile* app) {
  // Set before the notification, because the commands run inside that call and may read it.
  ApplicationInstance = app;
  // The object is stored as a VompMobile*, and std::any_cast succeeds only with exactly that type.
  notifyObservers(mvc::Notification(STARTUP, {}, {}, std::any(app)));
}

ApplicationFacade& ApplicationFacade::getInstance(const std::string& key) {
  mvc::Facade& f = Facade::getInstance(key, [] { return std::make_unique<ApplicationFacade>(); });
  // The cast is unchecked: it holds as long as the facade under this key was first created here. A
  // key already taken by another kind of facade breaks that, and of() is the checked way to ask.
  return static_cast<ApplicationFacade&>(f);
}

}  // namespace vomp::app
