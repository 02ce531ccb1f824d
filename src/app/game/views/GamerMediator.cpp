/*
 * Runs the player's controls at the table. Notifications update the Gamer view, and a
 * NEXT_MY_STEPPER signal makes openAnswer show the question that currentStep and additionalStep in
 * the GamerProxy call for. The player's choice comes back as a GamerEvent, gamerActionListener
 * turns it into an action code, and send hands it to the session through calls. When the step
 * timer ends first, stepTimeout answers instead, or leaves the table on a second time-out. The
 * flags handOver_, turnSignalledThisHand_ and answeredSinceSignal_ keep a question from showing
 * over the last hand's results or being asked again once answered.
 */
#include "app/game/views/GamerMediator.h"

#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/GamerCommand.h"
#include "app/game/events/GamerEvent.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/vo/GamerAction.h"
#include "app/game/views/GameOptionsMediator.h"
#include "app/game/views/TableMediator.h"
#include "app/game/views/components/GameAlert.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "mvc/Facade.h"
#include "ui/UiEvents.h"

namespace vomp::app {

using core::Value;

namespace {

constexpr const char* kYouStepSound = "youStepSound";

bool kesta() {
  return Constants::CURRENT_GAME == "kesta";
}

}  // namespace

GamerMediator::GamerMediator(mvc::Facade& facade, GamerPtr view, std::shared_ptr<ui::Screen> screen)
    : mvc::Mediator(facade, NAME), view_(std::move(view)), screen_(std::move(screen)) {
  mvc::Facade* f = &facade;
  // The proxy is looked up at each call, not here, so one registered later is found and a call
  // made while there is none is dropped. The wrappers keep a plain pointer to the facade, which
  // has to outlive them.
  auto withService = [f](auto fn) {
    return [f, fn](auto... args) {
      if (auto s = f->retrieve<ServiceProxy>(ServiceProxy::NAME)) fn(*s, args...);
    };
  };
  calls.sendGamerAction =
      withService([](ServiceProxy& s, const Value& move) { s.sendGamerAction(move); });
  calls.exitFromTable = withService([](ServiceProxy& s) { s.exitFromTable(); });
  calls.sendTableLockVote = withService([](ServiceProxy& s, int v) { s.sendTableLockVote(v); });
  calls.sendTableUnlockLockVote =
      withService([](ServiceProxy& s, int v) { s.sendTableUnlockLockVote(v); });
  calls.checkSocketConnectionAfterSuspend =
      withService([](ServiceProxy& s) { s.checkSocketConnectionAfterSuspend(); });
}

GamerMediator::~GamerMediator() {
  onRemove();
}

std::vector<std::string> GamerMediator::listNotificationInterests() const {
  return {ServiceProxy::UPDATE_DELAY,
          "APP_SUSPEND",
          "APP_ACTIVATED",
          "APP_DEACTIVATED",
          GamerCommand::SET_TABLEINFO,
          EXIT_FROM_TABLE,
          ServiceProxy::PAGE_CLOSED,
          ApplicationFacade::OPEN_LOBBY,
          ApplicationFacade::OPEN_TABLE,
          ServiceProxy::RESUME_TIMER,
          ServiceProxy::CONNECTION_ERROR,
          ServiceProxy::CHANGE_TABLE,
          ServiceProxy::UPDATE_LANG,
          TableMediator::CARDS_ANIMATION_STOP,
          ServiceProxy::VIEW_TABLE,
          GamerCommand::NEW_CHAT,
          GamerCommand::GAMERS_ACTION,
          GamerCommand::EXIT_TEMP,
          GamerCommand::RESUME_TEMP,
          GamerCommand::SPLICE_CARDS,
          GamerCommand::GAMER_ACTION,
          GamerCommand::GAME_ACTION,
          EXCEPTION};
}

std::shared_ptr<GamerProxy> GamerMediator::gp() const {
  return facade().retrieve<GamerProxy>(GamerProxy::NAME);
}

std::shared_ptr<GameOptionsMediator> GamerMediator::options() const {
  return facade().retrieveMediatorAs<GameOptionsMediator>(GameOptionsMediator::NAME);
}

bool GamerMediator::atTable() const {
  auto g = gp();
  return g && g->inGame();
}

bool GamerMediator::myTurn() const {
  auto g = gp();
  // An empty stepper id means it is nobody's turn; without this test it would match a gamerUid
  // that is empty too.
  return g && !g->nextStepper.empty() &&
         core::looseEquals(Value(g->nextStepper), Value(g->gamerUid));
}

std::string GamerMediator::money(const Value& amount) const {
  return CurrencyFormatterEx::formatRange(core::toNumber(amount),
                                          CurrencyFormatterEx::currencySymbol, true);
}

void GamerMediator::listenTo(display::EventDispatcher& target, const std::string& type,
                             display::EventDispatcher::Listener fn) {
  // Keeps a raw pointer to the target, so the target must live until onRemove; onRegister passes
  // the view, its timer and its buttons.
  listeners_.push_back({&target, {type, target.addEventListener(type, std::move(fn))}});
}

void GamerMediator::onRegister() {
  if (!view_) return;
  if (auto g = gp()) {
    view_->timerDelay = g->stepDelay;
    view_->setMuted(!g->playActionSound());
    // The overlay's own delayed answer (the automatic continue) belongs to the table visit.
    view_->setTableVisit(&g->tableVisit());
  }
  publishHandSize();
  listenTo(*view_, GamerEvent::GAMER_EVENT, [this](display::Event& e) {
    if (auto* move = dynamic_cast<GamerEvent*>(&e)) gamerActionListener(*move);
  });
  listenTo(*view_, Gamer::TOGGLE_SOUND, [this](display::Event& e) {
    if (auto g = gp()) g->setPlayActionSound(!core::truthy(e.data()));
  });
  listenTo(view_->aTimer, HiddenStepTimer::TIMER_END, [this](display::Event&) { stepTimeout(); });
  if (view_->exitButton) {
    listenTo(*view_->exitButton, ui::events::TRIGGERED,
             [this](display::Event&) { exitfromGame(); });
  }
  if (view_->exitTempButton) {
    listenTo(*view_->exitTempButton, ui::events::TRIGGERED,
             [this](display::Event&) { sendNotification(GamerCommand::EXIT_TEMP); });
  }
  if (view_->lockTableButton) {
    listenTo(*view_->lockTableButton, ui::events::TRIGGERED, [this](display::Event&) {
      // Disabled before the vote goes out, so a second tap sends no second vote; onViewTable
      // enables the button that fits the table's state again.
      view_->lockTableButton->setEnabled(false);
      if (calls.sendTableLockVote) calls.sendTableLockVote(1);
    });
  }
  if (view_->unlockTableButton) {
    listenTo(*view_->unlockTableButton, ui::events::TRIGGERED, [this](display::Event&) {
      view_->unlockTableButton->setEnabled(false);
      if (calls.sendTableUnlockLockVote) calls.sendTableUnlockLockVote(1);
    });
  }
}

void GamerMediator::onRemove() {
  for (auto& [target, entry] : listeners_) target->removeEventListener(entry.first, entry.second);
  listeners_.clear();
  if (screen_) screen_->setBackButtonHandler(nullptr);
  if (view_) view_->setTableVisit(nullptr);
  // Cleared on the service that was given the reader, through the weak pointer, rather than on
  // whichever one the facade holds now.
  if (auto s = handSizeReader_.lock()) s->shownHandSize = nullptr;
  handSizeReader_.reset();
}

void GamerMediator::publishHandSize() {
  auto s = facade().retrieve<ServiceProxy>(ServiceProxy::NAME);
  if (!s || !view_) return;
  handSizeReader_ = s;
  // Read when a resynchronisation asks, so it is the hand on screen at that moment.
  std::weak_ptr<Gamer> weak = view_;
  s->shownHandSize = [weak]() -> std::optional<int> {
    auto v = weak.lock();
    // No value tells a view that is gone from an empty hand, which gives 0. The weak pointer keeps
    // the service from holding the view alive.
    if (!v) return std::nullopt;
    return static_cast<int>(v->myCards.size());
  };
}

bool GamerMediator::onBackKey() {
  if (!atTable()) return false;
  exitfromGame();
  return true;
}

void GamerMediator::handleNotification(const mvc::Notification& note) {
  if (!view_) return;
  const std::string& name = note.getName();
  const Value& body = note.getBody();
  auto g = gp();
  // A standing answer applies to the one prompt that set it.
  view_->autoOption = false;
  view_->autoOptionFold = false;

  if (name == ServiceProxy::UPDATE_DELAY) {
    if (g) view_->timerDelay = g->stepDelay;
  } else if (name == "APP_SUSPEND") {
    isSuspend = true;
  } else if (name == "APP_ACTIVATED") {
    if (isSuspend) {
      if (calls.checkSocketConnectionAfterSuspend) calls.checkSocketConnectionAfterSuspend();
    }
    isSuspend = false;
    stepTimeoutCount = 0;
    IsTempExit = false;
  } else if (name == "APP_DEACTIVATED") {
    if (atTable()) IsTempExit = true;
  } else if (name == GamerCommand::SET_TABLEINFO) {
    if (kesta()) {
      view_->infoLabel1->setText(L::s("lbank") + " " + money(body.get("bank")));
      view_->infoLabel2->setText(L::s("lbet") + " " + money(body.get("stavka")));
    }
  } else if (name == EXIT_FROM_TABLE || name == ServiceProxy::PAGE_CLOSED) {
    exitfromGame();
  } else if (name == ApplicationFacade::OPEN_LOBBY) {
    view_->removeAlertInstance();
    view_->removeCards();
    view_->setHandVisible(false);
    view_->youStep(false);
    // Away mode belongs to the table that was left.
    if (g) view_->timerDelay = g->stepDelay;
    IsTempExit = false;
    if (screen_) screen_->setBackButtonHandler(nullptr);
  } else if (name == ApplicationFacade::OPEN_TABLE) {
    view_->noExit(true);
    if (auto o = options(); o && o->view()) {
      // Labelled at every table, so a language changed in the lobby reaches it; moved once.
      o->view()->c1->setLabel(L::s("lalwayscontinue"));
      if (!checkBoxMoved_) {
        view_->setAlwaysContinueCheckBox(o->view()->c1);
        checkBoxMoved_ = true;
      }
    }
    if (g) view_->setMuted(!g->playActionSound());
    // Repeated at each table, so a service registered after onRegister ran gets the reader too;
    // setting it again just replaces the old one.
    publishHandSize();
    // Only the back key leaves the table, and at the table it goes no further.
    if (screen_) screen_->setBackButtonHandler([this] { onBackKey(); });
  } else if (name == ServiceProxy::RESUME_TIMER) {
    if (atTable() && g) view_->startStepTimer(g->currentStep);
  } else if (name == ServiceProxy::CONNECTION_ERROR) {
    view_->youStep(false);
  } else if (name == ServiceProxy::CHANGE_TABLE) {
    // The question came from the table being left; an answer to it would reach the new one.
    view_->removeAlertInstance();
    view_->youStep(false);
  } else if (name == ServiceProxy::UPDATE_LANG) {
    // Fills slots 1 to 37, so slot 19 holds lactiontext19, the text the exit button takes too;
    // slot 0 is not written.
    for (int n = 1; n <= 37; ++n) view_->actionText[n] = L::s("lactiontext" + std::to_string(n));
    view_->winText1 = L::s("lwintext1");
    view_->exitButton->setBlabel(L::s("lactiontext19"));
    if (view_->exitTempButton) view_->exitTempButton->setBlabel(L::s("lgotemp"));
  } else if (name == TableMediator::CARDS_ANIMATION_STOP) {
    // Cleared before gameStartTimer, because a FIRST_ANSWER signalled while this is true is held
    // back.
    handOver_ = false;
    view_->newGame();
    // A record of the new hand may have opened the gate before the deal ended, and the player
    // may have answered the turn it gave him already: the deal end's turn signal then repeats a
    // question that is no longer his.
    repeatedTurnSignal_ = turnSignalledThisHand_ && answeredSinceSignal_;
    // The mark is up just for this call, so it drops a turn signal sent from within it and no
    // later one. For a turn signalled and answered it is true; for one signalled but unanswered,
    // or not signalled at all, it is false and the question shows.
    if (g) g->gameStartTimer();
    repeatedTurnSignal_ = false;
  } else if (name == ServiceProxy::VIEW_TABLE) {
    onViewTable(body);
  } else if (name == GamerCommand::NEW_CHAT) {
    if (note.getType() == "last_winer" && g &&
        core::looseEquals(body.get("last_winer"), Value(g->gamerUid))) {
      // A negative count is lifted to 0 first: -1 becomes 1, not 0, and 2 becomes 3.
      view_->myWinCount(std::max(view_->winscount, 0) + 1);
    }
  } else if (name == GamerCommand::GAMERS_ACTION) {
    if (g && core::looseEquals(body.get("gamerId"), Value(g->gamerUid)) &&
        core::truthy(body.get("action"))) {
      view_->myStatusAfterMove(core::toText(body.get("action")));
    }
  } else if (name == GamerCommand::EXIT_TEMP) {
    onExitTemp();
  } else if (name == GamerCommand::RESUME_TEMP) {
    if (g) view_->timerDelay = g->stepDelay;
    IsTempExit = false;
  } else if (name == GamerCommand::SPLICE_CARDS) {
    view_->spliceCards(body);
  } else if (name == GamerCommand::GAMER_ACTION) {
    if (g) view_->snoscardscount = g->snoscardscount;
    onGamerAction(note.getType(), body);
  } else if (name == GamerCommand::GAME_ACTION) {
    onGameAction(note.getType(), body);
  }
}

// Rebuilds the view from a table record. The status, info lines, hand and win count are cleared
// first, then the hand, the lock buttons and the player's wins are set from the record. The win
// count stays at -1 when gamers_data has no entry for the player.
void GamerMediator::onViewTable(const Value& record) {
  auto g = gp();
  view_->myStatus("");
  view_->infoLabel1->setText("");
  view_->infoLabel2->setText("");
  view_->infoLabel3->setText("");
  view_->removeCards();
  view_->myWinCount(-1);
  // A record without the player's cards means he waits for a deal, so a FIRST_ANSWER signal is
  // held back until NEW_GAME or CARDS_ANIMATION_STOP lowers the flag.
  handOver_ = !core::truthy(record.get("myCards"));
  const bool locked = core::toNumber(record.get("isLocked")) == 1;
  view_->lockTableButton->setVisible(!locked);
  view_->unlockTableButton->setVisible(locked);
  (locked ? view_->unlockTableButton : view_->lockTableButton)->setEnabled(true);
  const Value cards = record.get("myCards");
  if (core::truthy(cards)) {
    view_->setCards(cards);
    view_->setHandVisible(true);
  } else {
    view_->myStatus(L::s("lwaitgame"));
  }
  const Value mine = g ? record.get("gamers_data").get(g->gamerUid) : Value();
  if (mine.isMap()) view_->myWinCount(static_cast<int>(core::toNumber(mine.get("wins"))));
}

void GamerMediator::send(const Value& move) {
  // Away from a table there is nothing to answer; leaving always goes out. The player's own
  // answers go to the server, which rules on them: some questions (a discard, the helicopter
  // offer) are put to him by a private record that need not name him as the stepper.
  if (!core::truthy(move.get("exit")) && !atTable()) return;
  // CARDS_ANIMATION_STOP reads this to tell an answered turn from an open one. It is set before
  // the call, so whatever the call sets off at once already sees it.
  answeredSinceSignal_ = true;
  if (calls.sendGamerAction) calls.sendGamerAction(move);
}

void GamerMediator::sendInTurn(const Value& move) {
  // A move the controls make by themselves on a timer (the time-out, the star-repeat fold) is
  // stale once the turn has passed: a timer restarted for a move already sent again, or a fold
  // that came due after the server moved on. The server would refuse it.
  if (!myTurn()) return;
  send(move);
}

void GamerMediator::sound(const std::string& name) {
  sendNotification(ApplicationFacade::PLAY_ACTION_SOUND, {}, name);
}

void GamerMediator::timerAndSound(double seconds, bool withSound) {
  // A standing answer gets neither countdown nor sound. The caller must therefore set both flags
  // before this call, as openAnswer does.
  if (view_->autoOption || view_->autoOptionFold) return;
  auto g = gp();
  view_->startStepTimer(g ? g->currentStep : std::string(), seconds);
  if (withSound) sound(kYouStepSound);
}

// Turns the player's choice into the code to send. additionalStep tells an AD question or card
// choice from the plain one: VOMP while it is FIRST_ANSWER_AD goes out as VOMP_AD, and PYATOK_END
// while it is SET_HELPAD_CARDS goes out as HELPAD_END. The variant is cleared once used, so the
// next question does not inherit it. A choice with no matching variant is sent under its own code.
void GamerMediator::gamerActionListener(const GamerEvent& e) {
  auto g = gp();
  if (!g) return;
  // The prompt closes before the choice is handled, so a question that a step back opens again
  // below is not closed by this call.
  view_->youStep(false);
  const std::string& a = e.action();
  std::string& variant = g->additionalStep;
  const std::vector<int>& sel = view_->selectedCardsIndexes;
  std::string code = a;
  if (a == Gamer::FOLD) {
    // Folding an AD question steps back instead of folding: nothing is sent, and the repeated
    // NEXT_MY_STEPPER makes openAnswer ask the plain FIRST_ANSWER. The variant has to be cleared
    // before the signal, or the same AD question would open again.
    if (g->currentStep == GamerCommand::FIRST_ANSWER && variant == GamerCommand::FIRST_ANSWER_AD) {
      variant.clear();
      sendNotification(GamerCommand::GAME_ACTION, {}, GamerCommand::NEXT_MY_STEPPER);
      return;
    }
    if (g->currentStep == GamerCommand::VOMP_STEP && variant == GamerCommand::HELP_AD_VARIANT) {
      variant.clear();
      sendNotification(GamerCommand::GAME_ACTION, {}, GamerCommand::NEXT_MY_STEPPER);
      return;
    }
  } else if (a == Gamer::VOMP) {
    if (variant == GamerCommand::FIRST_ANSWER_AD) {
      code = Gamer::VOMP_AD;
      variant.clear();
    }
  } else if (a == Gamer::HELP) {
    if (variant == GamerCommand::HELP_AD_VARIANT) {
      code = Gamer::HELP_AD;
      variant.clear();
    }
  } else if (a == Gamer::PYATOK_END) {
    if (variant == GamerCommand::SET_VOMPAD_CARDS) {
      code = Gamer::VOMPAD_END;
      variant.clear();
    } else if (variant == GamerCommand::SET_HELPAD_CARDS) {
      code = Gamer::HELPAD_END;
      variant.clear();
    }
  } else if (a == Gamer::CONTINUE_STEP) {
    std::vector<int> first;
    // One card index goes with a continue: a selection of 2 and 0 passes just 2, and an empty
    // selection passes an empty list.
    if (!sel.empty()) first.push_back(sel.front());
    send(GamerAction::build(code, e.additional(), first));
    return;
  }
  send(GamerAction::build(code, e.additional(), sel));
}

void GamerMediator::sendEmptyFold() {
  sendInTurn(Value::object({{"action", Gamer::FOLD}, {"skipLastAction", 1}}));
}

// Picks the question by currentStep, then its AD or plain form by additionalStep and its game by
// kesta. It relies on handleNotification having dropped the standing answers, since VOMPTUZ_STEP
// does not set them and would otherwise lose its timer to an old one.
void GamerMediator::openAnswer() {
  auto g = gp();
  // The turn signal of a table already left opens nothing and starts no timer.
  if (!g || !g->inGame()) return;
  auto o = options();
  const bool alwaysVomp = o && o->isAlwaysVomp();
  const bool alwaysHelp = o && o->isAlwaysHelp();
  const bool alwaysFold = o && o->isAlwaysFold();
  const bool alwaysContinue = o && o->isAlwaysContinue();
  const std::string& step = g->currentStep;
  const std::string& variant = g->additionalStep;
  if (step == GamerCommand::FIRST_ANSWER) {
    if (g->starRepeatMode) {
      g->additionalStep.clear();
      // In star-repeat mode no question is shown and a fold follows after pauseDelay. The delay
      // hangs on the table visit, and sendEmptyFold tests the turn again when it comes due.
      g->tableVisit().defer(g->pauseDelay, [this] { sendEmptyFold(); });
      return;
    }
    view_->autoOption = alwaysVomp;
    view_->autoOptionFold = alwaysFold;
    if (!kesta()) {
      timerAndSound();
      view_->setHandVisible(true);
      if (variant == GamerCommand::FIRST_ANSWER_AD) {
        view_->enableFIRSTANSWER_AD();
      } else {
        view_->enableFIRSTANSWER();
      }
    } else if (variant == GamerCommand::FIRST_ANSWER_AD) {
      timerAndSound(kKestaAdAnswerSeconds);
      view_->enableFIRSTANSWER_AD();
    } else {
      timerAndSound();
      view_->enableFIRSTANSWER2();
    }
  } else if (step == GamerCommand::VOMP_STEP) {
    view_->autoOption = alwaysHelp;
    view_->autoOptionFold = alwaysFold;
    timerAndSound();
    if (variant == GamerCommand::HELP_AD_VARIANT) {
      kesta() ? view_->enableVOMPANSWER_AD2() : view_->enableVOMPANSWER_AD();
    } else {
      kesta() ? view_->enableVOMPANSWER2(g->tableInfo) : view_->enableVOMPANSWER();
    }
  } else if (step == GamerCommand::VOMPTUZ_STEP) {
    timerAndSound();
    view_->enableVOMPTUZANSWER();
  } else if (step == GamerCommand::CONTINUE_ANSWER) {
    // Either the proxy's autocontinue or the player's check box sets the standing yes. This step
    // passes false for the sound, so it stays silent even when the player has to answer.
    view_->autoOption = g->autocontinue || alwaysContinue;
    timerAndSound(0, false);
    view_->delayForContinue = g->pauseDelay;
    view_->enableCONTINUEANSWER();
  } else {
    // A step without a prompt of its own still gets the timer, so stepTimeout can answer it.
    view_->startStepTimer(step);
  }
}

void GamerMediator::stepTimeout() {
  auto g = gp();
  if (!g) return;
  // A timer that outlived the player's turn times nothing out.
  if (!atTable() || !myTurn()) return;
  // The first time-out brings the count to 1 and sends an automatic move; the second brings it to
  // 2, which resets it and leaves the table. APP_ACTIVATED resets it as well.
  stepTimeoutCount += 1;
  if (stepTimeoutCount > 1) {
    // Twice without an answer in one stay in the foreground: the player is gone.
    stepTimeoutCount = 0;
    exitfromGame();
    return;
  }
  // Drops a half-made selection. A gameselect left true would keep ENABLE_STEPS_MODE from turning
  // steps mode on later.
  view_->gameselect = false;
  view_->pyatokselect = false;
  view_->shestokselect = false;
  view_->vomptuzselect = false;
  view_->selectedCardsIndexes.clear();
  view_->selectedCards.clear();
  view_->removeAlertInstance();
  // An away player's continue question is answered yes, with selected 1, rather than with auto.
  if (IsTempExit && g->currentStep == GamerCommand::CONTINUE_ANSWER) {
    sendInTurn(Value::object({{"action", Gamer::CONTINUE_STEP}, {"selected", 1}}));
    return;
  }
  sendInTurn(Value::object({{"action", "auto"}}));
  g->additionalStep.clear();
}

void GamerMediator::onExitTemp() {
  view_->timerDelay = 1;
  IsTempExit = true;
  if (myTurn() && atTable()) {
    view_->youStep(false);
    // A question already open is answered at once as if its time had run out, which also counts
    // toward the two time-outs that leave the table. IsTempExit is set above so that stepTimeout
    // treats a continue question as an away player's.
    stepTimeout();
  }
}

void GamerMediator::exitfromGame() {
  auto g = gp();
  // The back key, the exit button, EXIT_FROM_TABLE and PAGE_CLOSED all end here, and away from a
  // table they do nothing.
  if (!g || !g->inGame()) return;
  send(Value::object({{"action", "auto"}, {"exit", 1}}));
  if (calls.exitFromTable) calls.exitFromTable();
}

void GamerMediator::setNewGamePreAnimation() {
  view_->noExit(true);
  view_->myWinCount(-1);
  view_->myStatus("");
  if (view_->alertInstance) view_->alertInstance->setVisible(false);
  view_->youStep(false);
  view_->setHandVisible(false);
}

void GamerMediator::onGamerAction(const std::string& type, const Value& body) {
  auto g = gp();
  auto o = options();
  const bool alwaysFold = o && o->isAlwaysFold();
  if (type == GamerCommand::SET_CARDS) {
    view_->setCards(body);
  } else if (type == GamerCommand::SET_CARDSSCORE) {
    view_->infoLabel3->setText(L::s("ls11") + ": " + core::toText(body));
  } else if (type == GamerCommand::REPLACE_CARDS) {
    view_->replaceSelectedCards(body);
  } else if (type == GamerCommand::ENABLE_CHANGE_ANSWER) {
    if (kesta()) {
      view_->enableCHANGEANSWER2(g ? g->tableInfo : Value::map());
    } else {
      view_->enableCHANGEANSWER();
    }
    sound(kYouStepSound);
  } else if (type == GamerCommand::ENABLE_PYATOK_ANSWER ||
             type == GamerCommand::ENABLE_SHESTOK_ANSWER) {
    // Both flags are set before the prompt opens. The sound is played directly, not through
    // timerAndSound, so no countdown starts here and the sound is requested with a standing answer
    // too.
    view_->autoOption = o && o->isAlwaysPyatokShestok();
    view_->autoOptionFold = alwaysFold;
    if (type == GamerCommand::ENABLE_PYATOK_ANSWER) {
      view_->enablePYATOKANSWER();
    } else {
      view_->enableSHESTOKANSWER();
    }
    sound(kYouStepSound);
  } else if (type == GamerCommand::ENABLE_REMOVEONECARD_ANSWER) {
    // Remembers which card choice this is, so that gamerActionListener can send PYATOK_END as
    // VOMPAD_END or HELPAD_END.
    if (g) g->additionalStep = core::toText(body);
    view_->setPyatokListeners();
  } else if (type == GamerCommand::ENABLE_STEPS_MODE) {
    if (myTurn() && !view_->gameselect) view_->stepsMode();
  } else if (type == GamerCommand::SHOW_AVAILABLE_CARDS) {
    view_->gameselect = true;
    view_->showAvailableCards(body);
    sound(kYouStepSound);
  } else if (type == GamerCommand::VERTOLET_ANSWER) {
    view_->autoOptionFold = alwaysFold;
    view_->enableVERTOLETANSWER();
    sound(kYouStepSound);
  }
}

void GamerMediator::onGameAction(const std::string& type, const Value& body) {
  auto g = gp();
  if (type == GamerCommand::IDLE_STEP) {
    handOver_ = true;
    view_->noExit(true);
    view_->removeCards();
    view_->infoLabel1->setText("");
    view_->infoLabel2->setText("");
    view_->removeAlertInstance();
    view_->youStep(false);
    view_->myWinCount(-1);
    view_->myStatus("");
  } else if (type == GamerCommand::SET_STAR) {
    view_->star = body;
  } else if (type == GamerCommand::STEP_GAMERS) {
    // The body lists player ids; the win count goes to 0 when the player's own is among them.
    bool mine = false;
    for (const auto& uid : body.items()) {
      if (g && core::looseEquals(uid, Value(g->gamerUid))) mine = true;
    }
    if (mine) {
      view_->stepsModeEnabled1 = true;
      view_->myWinCount(0);
    }
  } else if (type == GamerCommand::NEW_GAME) {
    handOver_ = false;
    // Forgets the last hand's signal, so the deal end judges a repeated signal by this hand alone.
    turnSignalledThisHand_ = false;
    view_->stepsModeEnabled1 = false;
    view_->infoLabel1->setText(L::s("lbank") + " " + money(body.get("bank")));
    const double stake = core::toNumber(body.get("stavka"));
    // The self-comparison fails for NaN, so a stake that does not convert to a number leaves the
    // line blank, as 0 does; 50 shows the bet text.
    view_->infoLabel2->setText(stake != 0 && stake == stake
                                   ? L::s("lbet") + " " + money(body.get("stavka"))
                                   : std::string());
    view_->infoLabel3->setText("");
  } else if (type == GamerCommand::SHOW_WINERS) {
    handOver_ = true;
    view_->setHandVisible(false);
    view_->removeCards();
  } else if (type == GamerCommand::NEXT_MY_STEPPER) {
    // Returns before the flags below change, so the turn still counts as answered.
    if (repeatedTurnSignal_) return;
    // The next hand's first question can come by a private record before that hand's own record
    // closes the deal gate; asked now, it would show over the last hand's results and be asked
    // again when the deal ends. The deal end asks it, once.
    if (handOver_ && g && g->currentStep == GamerCommand::FIRST_ANSWER) return;
    // Both flags are set before openAnswer, so an answer sent while it runs is not wiped out
    // afterwards.
    turnSignalledThisHand_ = true;
    answeredSinceSignal_ = false;
    openAnswer();
  }
}

}  // namespace vomp::app
