#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/game/views/components/SayCloud.h"
#include "app/game/views/components/TableEnv.h"
#include "app/game/views/components/TableLabel.h"
#include "app/game/views/components/animatedTimer.h"
#include "app/game/views/components/winNoteClass.h"
#include "core/Signal.h"
#include "core/Value.h"
#include "display/Geometry.h"
#include "display/Image.h"
#include "platform/Scheduler.h"
#include "ui/Component.h"
#include "ui/ImageLoader.h"
#include "ui/LayoutGroup.h"

namespace vomp::app {

// One player at the table, 54 x 72 table units: name, avatar and balance, the turn timer around
// the block, the speech cloud, the status icon of the last move, the trick counter, and at the
// end of a game the result note and the revealed cards.
class gamerInfoBlock : public ui::Component {
 public:
  static constexpr int _w = 54;
  static constexpr int _h = 72;
  static constexpr std::size_t kChatLimit = 45;
  static constexpr double kSaySeconds = 3;
  static constexpr double kChatSeconds = 5;
  static constexpr double kFadeSeconds = 0.5;
  static constexpr double kCardsSeconds = 12;
  static constexpr const char* kFullWinKey = "lfullwin";

  static std::shared_ptr<gamerInfoBlock> create(const TableEnv& env);
  ~gamerInfoBlock() override;

  std::string uid;
  int index = 0;
  // Whether the revealed cards may stand in a box (in the coordinates of the block's parent):
  // the table knows what else stands there. Unset, they go under the result note.
  std::function<bool(const display::Rect&)> cardsPlaceFree;

  void setBalance(double amount);
  void setUname(const std::string& name);
  // "" shows "guest"; any other value is loaded as an http(s) picture address (the same address
  // is not loaded twice); a picture that fails to load shows "guest".
  void setPhoto(const std::string& url);
  void setLevel(int level);
  int winsCount() const;
  void setWinsCount(int n);

  void say(const std::string& text);
  void sayChat(const std::string& text);
  void setStatusImage(const std::string& name = "", bool keepVisible = false);
  void setNext(bool on, int seconds = 10);
  void showWinResult(const core::Value& entry);
  void showFullWinResult(const core::Value& entry);
  void showCards(display::SpritePtr row);
  void blink2();
  void hideAvatar();
  // Cancels everything pending and stops the timer; drawing resources are freed only while the
  // application is active.
  void release();

  const TableLabelPtr& nameLabel() const { return name_; }
  const TableLabelPtr& balanceLabel() const { return balance_; }
  const ui::ImageLoaderPtr& avatar() const { return avatar_; }
  const std::string& photo() const { return photo_; }
  const TableLabelPtr& winsLabel() const { return winsLabel_; }
  const winNoteClassPtr& winNote() const { return winNote_; }
  const SayCloudPtr& sayCloud() const { return sayCloud_; }
  const animatedTimerPtr& aTimer() const { return aTimer_; }
  const display::SpritePtr& cardsPanel() const { return cardsPanel_; }
  const display::ImagePtr& statusIcon() const { return status_; }
  const display::ImagePtr& levelCircle() const { return levelCircle_; }
  const TableLabelPtr& levelLabel() const { return levelLabel_; }
  bool blinking() const { return blinkStep_ >= 0; }
  bool released() const { return released_; }

 protected:
  explicit gamerInfoBlock(const TableEnv& env);

 private:
  void build();
  void showCloud(const std::string& text, double seconds);
  void fadeCloud();
  void placeWins();
  void placeUnderName();
  void placeCards();
  void runBlink();
  std::string money(double amount) const;
  TableEnv env_;
  display::ImagePtr background_;
  ui::LayoutGroupPtr stack_;
  TableLabelPtr name_, balance_;
  ui::ImageLoaderPtr avatar_;
  std::string photo_;
  bool photoSet_ = false;
  platform::CallHandle photoLoad_;
  animatedTimerPtr aTimer_;
  TableLabelPtr winsLabel_;
  display::ImagePtr levelCircle_;
  TableLabelPtr levelLabel_;
  SayCloudPtr sayCloud_;
  winNoteClassPtr winNote_;
  display::ImagePtr status_;
  display::SpritePtr cardsPanel_;
  platform::CallHandle cloudFade_;
  platform::CallHandle cardsFade_;
  platform::CallHandle blinkCall_;
  int blinkStep_ = -1;
  core::Subscription winsLaidOut_, noteLaidOut_, nameLaidOut_;
  bool released_ = false;
};

using gamerInfoBlockPtr = std::shared_ptr<gamerInfoBlock>;

}  // namespace vomp::app
