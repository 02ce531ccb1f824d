#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/views/NoteRules.h"
#include "app/game/views/components/AvatarHolder.h"
#include "core/Signal.h"
#include "display/TextField.h"
#include "mvc/Mediator.h"
#include "platform/Scheduler.h"
#include "ui/Alert.h"

namespace vomp::app {

struct AppServices;
class Main;
class MainView;
class VompMobile;

// The mediator of the root view and the hub of the interface: wires the root view's events,
// shows the GPU splash, the note dialogs, the loading overlay and the table vote dialogs, handles
// the exit confirmation and the lobby's back key, follows the device's orientation and reports
// uncaught errors.
class ApplicationMediator : public mvc::Mediator {
 public:
  static constexpr const char* NAME = "ApplicationMediator";
  static constexpr double kVoteSeconds = 10;
  // At most this many uncaught errors reach the server per run; a storm of errors must not
  // become a storm of requests.
  static constexpr int kMaxErrorReports = 5;
  static constexpr std::size_t kMaxReportLength = 2000;
  // The longest note text shown, in code points; a longer one (a server's text can be any size)
  // is cut there and ends in an ellipsis.
  static constexpr const char* NOTE_MAX_CHARS_SETTING = "note_max_chars";
  static constexpr double kNoteMaxChars = 400;

  // The table calls of the game-server session that these dialogs answer with. They are the
  // session's own operations; an empty one drops the answer.
  struct TableCalls {
    std::function<void()> exitFromTable;
    std::function<void()> getTables;
    std::function<void(int)> sendTableLockVote;
    std::function<void(int)> sendTableUnlockLockVote;
    std::function<void(int, const core::Value& uid)> sendEnterGameVote;
    // "LogErrors" with a report text; false when the report could not be sent (no remoting
    // client before the first game-server connection). Set to the session's sendLog at
    // construction.
    std::function<bool(const std::string&)> sendLog;
  };

  ApplicationMediator(mvc::Facade& facade, std::shared_ptr<Main> view);
  ~ApplicationMediator() override;

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const mvc::Notification& note) override;
  void onRegister() override;
  void onRemove() override;

  // Operations other components call.
  void confirmExit();
  void exitApplication();
  void startCheckLogin(const std::string& url);
  // A log-in answer was read: the silent check under way no longer runs out of time.
  void checkAnswered() { checkTimer_.cancel(); }
  void startSocialLogin(const std::string& url);
  void showLoginWindow();
  void hideLoginWindow();
  void hideLoginBrowserWindow();
  // A log-in page failed with no account held. Unless the log-in screen is there to go back to
  // (the page was opened from it), the lobby root shows, sideways as after any log-in, so the
  // player can start a log-in again from it.
  void showLobbyWithoutAccount();
  void hideRestoreWindow();
  void removeSplash();
  void showNotifyIcon(bool flag = true);
  void openBrowserProfile();
  void openBrowserProfileAddMoney();
  void orientationChanged(int runtimeOrientation);
  // The uncaught-error report of one error text.
  void reportUncaughtError(const std::string& text);

  const std::shared_ptr<Main>& app() const { return app_; }
  std::shared_ptr<MainView> lobby() const;
  // The account button of the lobby's top bar; null before the lobby exists.
  AvatarHolderPtr avatarHolder() const;
  VompMobile* getAppStage() const;

  TableCalls tableCalls;

  bool browserprofileopened = false;
  // The recipient of the gift window last asked for.
  core::Value lastToGiftUid;
  int backClickCount = 0;

  // Inspection of what is shown.
  bool splashShown() const { return static_cast<bool>(splashLabel_); }
  const display::ImagePtr& splashBackground() const { return splashBack_; }
  const display::ImagePtr& splashLogo() const { return splashLogo_; }
  const display::TextFieldPtr& splashLabel() const { return splashLabel_; }
  const ui::AlertPtr& loadingOverlay() const { return overlay_; }
  const ui::AlertPtr& exitDialog() const { return exitDialog_; }
  bool notifyIconVisible() const { return notifyIcon_; }
  // What the top bar's avatar holder shows: {uname, balance, avatar}.
  const core::Value& avatarHolderData() const { return avatarHolder_; }
  int errorReportsSent() const { return reportsSent_; }

 private:
  // The other mediators, in their fixed order of delivery.
  void registerMediators();
  // The player's panel and the table area on the game screen, with their mediators.
  void registerTableMediators(AppServices* services);
  void wireView();
  void showGpuSplash();
  void onBackClicked();
  void showNote(const std::string& type, const core::Value& body);
  void runNoteAction(const NoteRules::Button& button);
  void showLoading(const core::Value& body);
  void hideLoading();
  void showVote(const core::Value& lock, const char* textKey, bool unlock);
  void showEnterRequest(const core::Value& lock);
  void openUpdatePage(const core::Value& link);
  void setGamerData();
  bool showPopUp(const display::DisplayObjectPtr& dialog);
  // A dialog that answers no by itself after kVoteSeconds unless answered first.
  struct PendingAnswer {
    std::weak_ptr<display::DisplayObject> dialog;
    std::function<void()> close;
    platform::CallHandle timer;
    bool done = false;
  };
  // The one answer of a dialog: whatever comes first (a button or the delay) wins.
  std::pair<std::shared_ptr<PendingAnswer>, std::function<void(int)>> singleAnswer(
      std::function<void(int)> answer);
  // Shows the dialog and starts its delay, after which a dialog still on screen is removed and
  // answers 0.
  void showWithAutoNo(const display::DisplayObjectPtr& dialog, std::function<void()> close,
                      const std::shared_ptr<PendingAnswer>& state, std::function<void(int)> once);
  NoteRules::Account account() const;
  void listen(const std::string& type, std::function<void(display::Event&)> fn);

  std::shared_ptr<Main> app_;
  std::vector<std::pair<std::string, display::EventDispatcher::ListenerId>> viewListeners_;
  display::EventDispatcher::ListenerId lobbyBack_ = 0;
  std::vector<core::Subscription> subscriptions_;
  display::ImagePtr splashBack_;
  display::ImagePtr splashLogo_;
  display::TextFieldPtr splashLabel_;
  ui::AlertPtr overlay_;
  ui::AlertPtr exitDialog_;
  core::Value avatarHolder_ = core::Value::map();
  bool notifyIcon_ = false;
  std::vector<std::shared_ptr<PendingAnswer>> answers_;
  platform::CallHandle checkTimer_;
  bool reporting_ = false;
  int reportsSent_ = 0;
};

}  // namespace vomp::app
