#pragma once

#include "app/Constants.h"
#include "mvc/Command.h"

namespace vomp::app {

// Fetches the server list and the client configuration from the game web host, runs the update
// check and hands over to the forced log-in page.
class GetServersDataCommand : public mvc::Command {
 public:
  static constexpr const char* PATH = "/getserversdata/";
  static constexpr const char* WEB_HOST_SETTING = Constants::WEB_HOST_SETTING;
  static constexpr const char* TIMEOUT_SETTING = "server_list_timeout";
  static constexpr double kDefaultTimeoutSeconds = 30;

  using Command::Command;
  void execute(const mvc::Notification& note) override;

  // What the answer text means: the answer is usable only when it is a JSON object whose config
  // holds a login object; anything else is treated like an unreachable host.
  static bool parseAnswer(const std::string& text, core::Value& servers, core::Value& config);
};

}  // namespace vomp::app
