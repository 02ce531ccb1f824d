#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/game/models/vo/AuthData.h"
#include "core/Value.h"
#include "mvc/Command.h"

namespace vomp::app {

struct AppServices;
struct WebLoginAnswer;
class ApplicationMediator;
class AuthProxy;
class LoginProxy;

// Every road to a logged-in account, chosen by the notification's type: the forced Pellix page,
// the log-in screen's attempts (silent check first, then the interactive page), the reading of
// a finished page address, the e-mail log-in, account creation, password recovery and the
// completion that hands over to the game switch.
class AuthCommand : public mvc::Command {
 public:
  // Seconds an off-screen check may go without an answer before it counts as failed.
  static constexpr const char* CHECK_TIMEOUT_SETTING = "silent_check_timeout";
  static constexpr double kCheckTimeoutSeconds = 30;
  // Seconds the web host's log-in, registration and recovery requests may take.
  static constexpr const char* REQUEST_TIMEOUT_SETTING = "login_request_timeout";
  static constexpr double kRequestTimeoutSeconds = 30;
  // The type the shell sends when a silent check ran out of time (its failure branch).
  static constexpr const char* CHECK_TIMEOUT = "check_timeout";

  using Command::Command;
  void execute(const mvc::Notification& note) override;

  // check=1 joined with "?" when the address has no query yet, else with "&".
  static std::string withCheck(const std::string& url);
  // The addresses whose pages may carry a log-in answer: the web host and the Pellix log-in,
  // profile, add-money and offer pages of the configuration.
  static std::vector<std::string> trustedPages(const std::string& webHost,
                                               const core::Value& config);
  // The record of a log-in screen attempt, from the screen's event data.
  static std::shared_ptr<AuthData> authDataFromRecord(const core::Value& record);

 private:
  void forceLogin(const mvc::Notification& note);
  void startLogin(std::shared_ptr<AuthData> data);
  void silentCheck(const std::string& url);
  void checkLogin();
  void authComplete();
  void profileLogin();
  void parseLocation(const std::string& address);
  void answerFailed(const std::string& emessage);
  void loggedIn(const std::string& scc, const std::string& access, const std::string& refresh,
                const std::string& uid, const core::Value& expiresIn);
  void emailLogin(const AuthData& data);
  void emailAnswer(const core::Value& answer);
  void createLogin(const core::Value& body);
  void restoreLogin(const std::string& email);
  void note(const std::string& message, const std::string& title = {});

  AppServices* services() const;
  std::shared_ptr<AuthProxy> auth() const;
  std::shared_ptr<LoginProxy> login() const;
  std::shared_ptr<ApplicationMediator> shell() const;
};

}  // namespace vomp::app
