/*
 * A test seats the player with join(), sends records with note() or myTurn(), moves the clock with
 * play(), and then reads the seats, the facade's log and the lists kept here. Moves that get
 * through the mediator end in `sent`, its other session calls in `calls`, and requests about a
 * stalled stepper in `nudges`. The constructor creates the views before the mediators that hold
 * them and registers those last; the destructor takes them off in the reverse order.
 */
#pragma once

// The local player's controls and the table mediator on one recording facade, over the real
// overlay and table views, on the manual clock. The session's calls are recorded instead of sent;
// the language keys used at the table have their own name as text ("{1}" added where a key takes
// an argument), so a test reads which key a seat said.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/EnterGameRequestCommand.h"
#include "app/game/controllers/GamerCommand.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/GameOptionsMediator.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/TableMediator.h"
#include "app/game/views/components/GameTable.h"
#include "app/game/views/components/animatedTimer.h"
#include "core/Json.h"
#include "platform/Sound.h"
#include "support/RecordingFacade.h"
#include "ui/Screen.h"
#include "ui/UiEvents.h"
#include "unit/app/hand/HandHarness.h"
#include "unit/app/lang/LangTestFiles.h"

namespace vomp::app::testing {

// Silent sound device that hands out a new channel for each play and remembers it until it is
// stopped. Nothing runs out by itself, however few loops were asked for, so a missing stop() shows
// up as a sound that is still playing.
class FakeSound : public platform::Sound {
 public:
  int play(const std::string& name, int loops) override {
    plays.push_back({name, loops, next});
    playing[next] = name;
    return next++;
  }
  // Notes the request even for a channel that is not playing; erasing an absent one does nothing.
  void stop(int channel) override {
    stops.push_back(channel);
    playing.erase(channel);
  }
  void stopAll() override { playing.clear(); }
  struct Play {
    std::string name;
    int loops;
    int channel;
  };
  // Counts plays since `plays` was last cleared, including those already stopped. isPlaying()
  // below looks at the running channels instead.
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& p : plays) n += p.name == name ? 1 : 0;
    return n;
  }
  bool isPlaying(const std::string& name) const {
    for (const auto& [c, n] : playing)
      if (n == name) return true;
    return false;
  }
  std::vector<Play> plays;
  std::vector<int> stops;
  std::map<int, std::string> playing;
  // Not reset when a test clears `plays`, so a channel number stands for one play throughout the
  // life of the object.
  int next = 1;
};

// Builds the language file's body from two lists. A key from the first gives <lfold>lfold</lfold>.
// One from the second gives <lgallbank>lgallbank {1}</lgallbank>, which reads "lgallbank Bob" once
// the name is filled in. A key whose text takes an argument belongs in the second list, or the
// argument would not show in the text.
inline std::string langBody() {
  std::string body;
  for (const char* k : {"lfold",         "lihelp",         "lgfive", "lgsix", "lhelicopter",
                        "livomponace",   "lfourace",       "lbank",  "lbet",  "lstarrepeat",
                        "lperesdacha",   "lwaitusers",     "ls10",   "laway", "bbacktogame",
                        "lwaitgame",     "ls52",           "ls53",   "ls54",  "ls55",
                        "ls56",          "ls57",           "ls58",   "ls59",  "ls60",
                        "ls61",          "ls62",           "ls63",   "ls64",  "ls65",
                        "lreturnsmoney", "lalwayscontinue"})
    body += "<" + std::string(k) + ">" + k + "</" + k + ">";
  for (const char* k :
       {"lvesace", "livompe", "livompe2", "ltosk", "lchangecount", "ladded", "lgallbank", "ls11"})
    body += "<" + std::string(k) + ">" + k + " {1}</" + k + ">";
  return body;
}

struct TableHarness : HandHarness {
  vomp::testing::RecordingFacade<> facade;
  std::shared_ptr<GamerProxy> gp;
  GameTablePtr table;
  std::shared_ptr<GamerMediator> gm;
  std::shared_ptr<TableMediator> tm;
  std::shared_ptr<GameOptionsMediator> om;
  FakeSound sound;
  std::vector<core::Value> sent;  // moves handed to the session
  std::vector<std::string> calls;
  std::vector<std::string> nudges;  // stalled steppers reported

  // The game's name is a global that outlives the harness, so it is set first and on every
  // construction; a test for another game builds a new harness rather than changing this one.
  explicit TableHarness(const std::string& game = "vomp") {
    Constants::CURRENT_GAME = game;
    addStatusPictures();
    LangProxy::install(facade, test::memorySources({}));
    LangProxy::getInstance(test::gameFile("en", " RUB", langBody()));
    gp = std::make_shared<GamerProxy>(facade, scheduler);
    facade.registerProxy(gp);
    facade.registerCommand<GamerCommand>(ApplicationFacade::GAMER_COMAND);
    facade.registerCommand<EnterGameRequestCommand>(ApplicationFacade::ENTERGAMEREQUEST_COMMAND);
    TableEnv env;
    // The table animates on the hand harness's juggler, so one clock drives both the overlay and
    // the chips and cards.
    env.juggler = &juggler;
    table = GameTable::create(env);
    root->addChildAt(table, 0);
    gamer->followTable(*table);
    gm = std::make_shared<GamerMediator>(facade, gamer);
    // These callbacks capture `this`, so a harness has to stay where it was built and must not be
    // copied or moved.
    gm->calls.sendGamerAction = [this](const core::Value& m) { sent.push_back(m); };
    // Besides being recorded, leaving ends the visit in the game state, so a test can check
    // inGame() after an exit.
    gm->calls.exitFromTable = [this] {
      calls.push_back("exitFromTable");
      gp->setInGame(false);
    };
    gm->calls.sendTableLockVote = [this](int v) { calls.push_back("lock" + std::to_string(v)); };
    gm->calls.sendTableUnlockLockVote = [this](int v) {
      calls.push_back("unlock" + std::to_string(v));
    };
    gm->calls.checkSocketConnectionAfterSuspend = [this] { calls.push_back("checkSocket"); };
    tm = std::make_shared<TableMediator>(facade, table, nullptr, &sound);
    tm->updateClient = [this](const std::string& s) { nudges.push_back(s); };
    om = std::make_shared<GameOptionsMediator>(facade, gameOptions::create());
    facade.registerMediator(gm);
    facade.registerMediator(tm);
    facade.registerMediator(om);
    // Sent once the mediators are registered, because a note reaches only those already on the
    // facade; the labels then take their text from langBody().
    facade.sendNotification(ServiceProxy::UPDATE_LANG);
    layout();
  }
  // `sound` and the lists are declared after the mediators and are therefore destroyed before
  // them. Taking the mediators off here lets their clean-up run while everything they point to
  // still exists.
  ~TableHarness() {
    facade.removeMediator(GameOptionsMediator::NAME);
    facade.removeMediator(TableMediator::NAME);
    facade.removeMediator(GamerMediator::NAME);
  }

  // Lays seven pictures of 20 by 20 side by side, at x = 0, 20 and so on up to 120. After the loop
  // `x` is 140, which serves as the width of the atlas. Each name gets its own region, and
  // iconOf() relies on that to tell the pictures apart.
  void addStatusPictures() {
    std::string xml = "<TextureAtlas imagePath=\"s.png\">";
    int x = 0;
    for (const char* n : {"stat_vomp", "stat_fold", "stat_help", "stat_help5", "stat_help6",
                          "stat_verto", "stat_vomptuz"}) {
      xml += "<SubTexture name=\"" + std::string(n) + "\" x=\"" + std::to_string(x) +
             "\" y=\"0\" width=\"20\" height=\"20\"/>";
      x += 20;
    }
    xml += "</TextureAtlas>";
    auto atlas = display::TextureAtlas::parse(xml, display::TextureSource::file("s.png", x, 20), 1);
    if (atlas) assets.addAtlas(std::make_shared<display::TextureAtlas>(*atlas));
  }
  // The icon picture a seat shows: "" for none, else the picture's name.
  std::string iconOf(const std::string& uid) const {
    // A player without a seat also gives "". An icon that matches none of the listed pictures
    // gives "?", so an unexpected picture is not mistaken for a missing one.
    auto b = table->block(uid);
    if (!b || !b->statusIcon()) return "";
    for (const char* n : {"stat_vomp", "stat_fold", "stat_help", "stat_help5", "stat_help6",
                          "stat_verto", "stat_vomptuz"})
      if (b->statusIcon()->texture() == Assets::getTexture(n)) return n;
    return "?";
  }
  std::string saidBy(const std::string& uid) const {
    // An unseated player, a missing cloud and a hidden one all give "", so the result alone does
    // not show which it was.
    auto b = table->block(uid);
    return b && b->sayCloud() && b->sayCloud()->visible() ? b->sayCloud()->text() : "";
  }

  // Seated at a four-seat table as "101" (server seat 2), the gate open as after a deal.
  void join(int seats = 4) {
    // `seats` changes the size of the table only; the same four players are seated. The log is not
    // cleared, so a test that counts notes clears it afterwards. Calling this again after
    // setInGame(false) starts a new visit.
    gp->gamerUid = "101";
    gp->maxTableIndex = seats;
    gp->setInGame(true);
    gp->newGame = false;
    gp->addGamers(fourSeats());
    gp->gameStarted = true;
    gp->myIndex = 2;
  }
  // Parsed afresh on each call, so a test may change its record without affecting another. The
  // indexes are server seats, and the 2 of "101" has to agree with `myIndex` in join().
  static core::Value fourSeats() {
    return json(R"({"gamers":["104","101","102","103"],
      "gamers_data":{"104":{"index":1,"name":"Ann","photo":"","balance":5000},
                     "101":{"index":2,"name":"Me","photo":"","balance":5000},
                     "102":{"index":3,"name":"Bob","photo":"","balance":5000},
                     "103":{"index":4,"name":"Cid","photo":"","balance":5000}},
      "possibleUsersCount":4})");
  }
  // Expects well-formed text, as the result of the parse is not looked at.
  static core::Value json(const std::string& text) {
    core::Value v;
    core::parseJson(text, v, nullptr);
    return v;
  }
  // Lets `ms` pass frame by frame, so chained animations run one after another.
  void play(std::int64_t ms) {
    // Rounds up to whole steps: play(120) advances 150 ms. Tests that check a limit to the
    // millisecond call advance() themselves.
    for (std::int64_t t = 0; t < ms; t += 50) advance(50);
  }
  // Lays out after sending, so that expectations see the views as they are once the note has been
  // handled.
  void note(const std::string& name, const core::Value& body = {}, const std::string& type = {}) {
    facade.sendNotification(name, body, type);
    layout();
  }
  // The local player is to move at `step` (with a pending variant).
  void myTurn(const std::string& step, const std::string& variant = {}) {
    // The note carries just the uid, so the step and its variant must be in the game state before
    // it is sent.
    gp->currentStep = step;
    gp->additionalStep = variant;
    gp->nextStepper = gp->gamerUid;
    note(GamerCommand::GAME_ACTION, core::Value(gp->gamerUid), "next_my_stepper");
  }
  std::string lastMove() const { return sent.empty() ? std::string() : core::toJson(sent.back()); }
  // Raises the move at the overlay, as its controls do. It appears in `sent` only if the mediator
  // passes it on, which lets a test see a move being held back.
  void raise(const std::string& action, std::optional<std::string> additional = std::nullopt) {
    gamer->raiseMove(action, std::move(additional));
    layout();
  }
};

}  // namespace vomp::app::testing
