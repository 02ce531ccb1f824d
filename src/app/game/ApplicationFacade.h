#pragma once

#include <string>

#include "mvc/Facade.h"

namespace vomp::app {

struct AppServices;
class VompMobile;

// The one facade of the client: its notification names and its command registry.
class ApplicationFacade : public mvc::Facade {
 public:
  static constexpr const char* NAME = "vomp_main";

  static constexpr const char* STARTUP = "startup";
  static constexpr const char* GAMER_COMAND = "gamer_command";
  static constexpr const char* FILLBUYWINDOW_COMAND = "fillbuywindow_command";
  static constexpr const char* FILLGIFTWINDOW_COMAND = "fillgiftwindow_command";
  static constexpr const char* START_NETWORK_COMMAND = "StartNetworkCommand";
  static constexpr const char* CHANGE_GAME_COMMAND = "ChangeGameCommand";
  static constexpr const char* START_AUTHORIZATION = "AuthCommand";
  static constexpr const char* GET_SERVERS_DATA = "GetServersData";
  static constexpr const char* SEND_PROBLEM_COMMAND = "sendProblemCommand";
  static constexpr const char* USER_SET_NICK = "userSetNick";
  static constexpr const char* USER_SET_AVATAR = "userSetAvatar";
  static constexpr const char* ENTERGAMEREQUEST_COMMAND = "EnterGameRequestCommand";
  static constexpr const char* AD_COMMAND = "AdCommand";
  static constexpr const char* OPEN_LOBBY = "open_lobby";
  static constexpr const char* OPEN_TABLE = "open_table";
  static constexpr const char* PLAY_ACTION_SOUND = "play_action_sound";
  static constexpr const char* PLAY_MUSIC_SOUND = "play_music_sound";
  static constexpr const char* STOP_MUSIC_SOUND = "stop_music_sound";
  static constexpr const char* OPEN_SHOP = "open_shop";
  static constexpr const char* CLOSE_SHOP = "close_shop";
  static constexpr const char* OPEN_CABINET = "open_cabinet";
  static constexpr const char* CLOSE_CABINET = "close_cabinet";
  static constexpr const char* OPEN_TOURNIRS = "open_tournirs";
  static constexpr const char* CLOSE_TOURNIRS = "close_tournirs";
  static constexpr const char* OPEN_FORTUNA = "open_fortuna";
  static constexpr const char* CLOSE_FORTUNA = "close_fortuna";
  static constexpr const char* OPEN_LEARN = "open_learn";
  static constexpr const char* FULLSCREEN_ON = "fullscreen_on";
  static constexpr const char* FULLSCREEN_OFF = "fullscreen_off";

  // Registers the commands of the client in their fixed order.
  ApplicationFacade();

  // The facade of `key`, created as an ApplicationFacade on first use.
  static ApplicationFacade& getInstance(const std::string& key);
  // The ApplicationFacade behind a facade reference, or null for another kind of facade.
  static ApplicationFacade* of(mvc::Facade& facade) {
    return dynamic_cast<ApplicationFacade*>(&facade);
  }

  // Keeps the entry object and sends "startup" with it (the notification's object), which runs the
  // start-up commands before it returns.
  void startup(VompMobile* app);
  // The entry object; null before startup. Not owned.
  VompMobile* ApplicationInstance = nullptr;

  // The platform services; set once by the entry object before startup. Not owned.
  void setServices(AppServices* services) { services_ = services; }
  AppServices* services() const { return services_; }

 private:
  AppServices* services_ = nullptr;
};

}  // namespace vomp::app
