#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game/views/components/CardsToWinUserAnimation.h"
#include "app/game/views/components/KinfoBox.h"
#include "app/game/views/components/StackManager.h"
#include "app/game/views/components/TableEnv.h"
#include "app/game/views/components/TableLabel.h"
#include "app/game/views/components/gamerInfoBlock.h"
#include "app/game/views/components/rAnimation.h"
#include "core/Value.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "platform/Scheduler.h"
#include "ui/Component.h"

namespace vomp::app {

// The picture of one card table: seats, bank, deck with trump, the cards of the trick and a one
// line message, all drawn in a table space of 320 x 240 units that is fitted into the view as
// one area. It decides nothing: the table mediator calls its operations as records arrive. After
// every layout pass it publishes a few screen anchors of its geometry in Constants, so the local
// player's overlay can line up with the seats.
class GameTable : public ui::Component {
 public:
  static constexpr double kFitShare = 0.93;
  static constexpr double kTabletDivisor = 1.23;
  static constexpr double kCardWidth = 30;
  static constexpr double kRowTop = 97;
  static constexpr double kGatherDelay = 0.5;

  static std::shared_ptr<GameTable> create(const TableEnv& env);
  ~GameTable() override;

  // Every seat block by uid, of seated and waiting players; a removed player's entry stays empty
  // (null) until the seats are rebuilt.
  std::map<std::string, gamerInfoBlockPtr> gamersArray;
  std::vector<std::string> gamers;
  int _tcount = 4;
  int timerDelay = 60;
  std::string sayText1, sayText2;
  std::string nextStepper;
  gamerInfoBlockPtr nextGamer;
  display::ImagePtr lockIcon;
  KinfoBoxPtr kinfobox;
  StackManagerPtr stm;
  rAnimationPtr ranimation;
  int stavka = 0;

  // On an iOS tablet the table shows 1.23 times smaller.
  void setIosTablet(bool tablet);

  void addGamers(const core::Value& record);
  void addWaitUser(const core::Value& record);
  void removeGamer(const std::string& uid);
  void removeAllGamers();
  void clearTable();
  void newGame();
  void setNextGamer(const std::string& uid);
  void userSay(const std::string& uid, const std::string& text);
  void userSayChat(const std::string& uid, const std::string& text);
  void userStatus(const std::string& uid, const std::string& texture);
  void hideUserStatuses();
  void setBalances(const core::Value& balances);
  void bank(double amount);
  void setCardsCount(int n);
  void setStar(const core::Value& card);
  void setStarIcon(const std::string& suit);
  void aceAnimationTo(const std::string& uid);
  void repeatStar();
  void renewGame();
  void setStepGamers(const core::Value& uids);
  void setStepCards(const core::Value& cards);
  void clearStepCards();
  void addWinsCount(const std::string& uid);
  void showWiners(const core::Value& winnerBalances);
  void showFullWiner(const core::Value& winners);
  display::SpritePtr getCardsView(const core::Value& cards) const;
  display::Point getKoordsByIndex(int index) const;
  void startRAnimation(int dealer, const std::vector<int>& receivers,
                       rAnimation::Done onEnd = nullptr);
  void setConstantPos();

  // The seat corners of a layout (4, 5, or anything else for 6), seat 1 first.
  static const std::vector<display::Point>& layoutFor(int seatCount);
  const std::vector<display::Point>& seatLayout() const { return layoutFor(_tcount); }
  // Fits the table space into a view of that size (what each layout pass does).
  void fitInto(double width, double height);

  gamerInfoBlockPtr block(const std::string& uid) const;
  const display::SpritePtr& gameArea() const { return gameArea_; }
  const display::SpritePtr& cpanel() const { return cpanel_; }
  const TableLabelPtr& bankLabel() const { return bankLabel_; }
  // Whether a seat's revealed cards may stand at `r` (table units) without covering anything.
  bool revealedCardsFit(const gamerInfoBlock& owner, const display::Rect& r) const;
  const TableLabelPtr& starRepeatCloud() const { return starRepeatCloud_; }
  const display::ImagePtr& tablePicture() const { return table_; }
  const display::ImagePtr& trumpCard() const { return trump_; }
  const display::ImagePtr& deckBack() const { return deckBack_; }
  const core::Value& star() const { return star_; }
  int stepGamersCount() const { return stepGamersCount_; }
  bool gatherRunning() const { return gathering_; }
  bool rowChanged() const { return rowChanged_; }
  // The trick row's images, in card order.
  std::vector<display::DisplayObjectPtr> rowImages() const;
  // The position of the gather card in a trick: the highest card of the led suit, or the highest
  // trump; -1 for an empty trick.
  static int gatherCandidate(const core::Value& cards, const std::string& trumpSuit);

 protected:
  explicit GameTable(const TableEnv& env);
  void draw() override;

 private:
  void build();
  gamerInfoBlockPtr makeBlock(const std::string& uid, int index, double balance,
                              const std::string& name, const std::string& photo);
  void place(const gamerInfoBlockPtr& b);
  void drawRow();
  void clearRow();
  void removeTrump();
  void resetGather();
  void endGather(std::uint64_t generation);
  void showMessage(const std::string& text);
  display::Point seatCorner(const std::string& uid) const;
  std::string cardTexture(const core::Value& card) const;
  TableEnv env_;
  bool iosTablet_ = false;
  display::SpritePtr gameArea_;
  std::shared_ptr<display::Quad> backing_;
  display::ImagePtr table_;
  TableLabelPtr starRepeatCloud_;
  TableLabelPtr bankLabel_;
  display::SpritePtr cpanel_;
  display::ImagePtr trump_;
  display::ImagePtr deckBack_;
  core::Value lastStepCards_ = core::Value::list();
  core::Value star_;
  int stepGamersCount_ = 2;
  bool gathering_ = false;
  bool rowChanged_ = false;
  std::uint64_t gatherGen_ = 0;
  platform::CallHandle gatherCall_;
  platform::CallHandle starTimer_;
  platform::CallHandle renewTimer_;
};

using GameTablePtr = std::shared_ptr<GameTable>;

}  // namespace vomp::app
