/*
 * Turns one table-lock record into button states, seat speech, vote prompts and loading notes. The
 * keys are tested independently, one after another, so a single record can change the lock state,
 * report a vote and ask a question in the same run. Everything above the type check applies to
 * public and private records alike. Below it come the answer to an entry request and the start of
 * its wait, which work together through the timer kept on the service proxy. Table and overlay are
 * looked up afresh in each run, and where one is missing its part is skipped.
 */
#include "app/game/controllers/EnterGameRequestCommand.h"

#include <memory>

#include "app/Constants.h"
#include "app/game/ApplicationFacade.h"
#include "app/game/controllers/GamerCommand.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/TableMediator.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

namespace {

constexpr const char* kSimpleNote = "SIMPLE_NOTE";
constexpr const char* kYouStepSound = "youStepSound";

// An absent or null uid becomes an empty string instead of whatever text a missing value would
// convert to.
std::string uidOf(const Value& v) {
  return core::defined(v) && !v.isNull() ? core::toText(v) : std::string();
}

// Enables the button again after a while unless something has enabled it meanwhile.
void reenableLater(platform::Scheduler& scheduler, const ui::ButtonPtr& button, double seconds) {
  if (!button) return;
  // The delayed call holds the button weakly, so the overlay may destroy it before the time is up;
  // lock() then gives null and nothing happens.
  std::weak_ptr<ui::Button> weak = button;
  scheduler
      .delayedCall(seconds,
                   [weak] {
                     if (auto b = weak.lock(); b && !b->isEnabled()) b->setEnabled(true);
                   })
      .detach();
}

// With enable left false only the visibility changes, so hiding a button keeps its enabled state
// as it was.
void show(const ui::ButtonPtr& button, bool visible, bool enable = false) {
  if (!button) return;
  button->setVisible(visible);
  if (enable) button->setEnabled(true);
}

}  // namespace

void EnterGameRequestCommand::execute(const mvc::Notification& note) {
  const Value lock = note.getBody();
  if (!lock.isMap()) return;
  auto gp = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  auto service = facade().retrieve<ServiceProxy>(ServiceProxy::NAME);
  auto gm = facade().retrieveMediatorAs<GamerMediator>(GamerMediator::NAME);
  auto tm = facade().retrieveMediatorAs<TableMediator>(TableMediator::NAME);
  GamerPtr overlay = gm ? gm->gamer() : nullptr;
  GameTablePtr table = tm ? tm->table() : nullptr;
  ui::ButtonPtr lockButton = overlay ? overlay->lockTableButton : nullptr;
  ui::ButtonPtr unlockButton = overlay ? overlay->unlockTableButton : nullptr;
  auto note1 = [this](const std::string& text) {
    sendNotification(ServiceProxy::SHOW_NOTE, Value::object({{"message", text}}), kSimpleNote);
  };
  auto seatSays = [&](const std::string& key) {
    if (table) table->userSay(uidOf(lock.get("u")), L::s(key));
  };

  // An l of 0 means the table is open, anything else that it is closed. One button is shown and
  // the other hidden, and the shown one is also enabled, which ends early any pause that a vote
  // began.
  if (core::defined(lock.get("l"))) {
    if (core::toNumber(lock.get("l")) == 0) {
      note1(L::s("ls53"));
      sendNotification(GamerCommand::NEW_SYSTEM_CHAT, Value(L::s("ls53")));
      show(lockButton, true, true);
      show(unlockButton, false);
      if (table && table->lockIcon) table->lockIcon->setVisible(false);
    } else {
      sendNotification(GamerCommand::NEW_SYSTEM_CHAT, Value(L::s("ls52")));
      note1(L::s("ls52"));
      show(lockButton, false);
      show(unlockButton, true, true);
      if (table && table->lockIcon) table->lockIcon->setVisible(true);
    }
  }
  // Chooses only the wording of the seat's line in the two vote branches below; the buttons do not
  // depend on it.
  const bool f = core::truthy(lock.get("f"));
  if (core::defined(lock.get("v"))) {
    if (core::toNumber(lock.get("v")) == 0) {
      seatSays("ls54");
      show(lockButton, true, true);
      show(unlockButton, false);
    } else {
      // A v other than 0 pauses the lock button for 15 seconds. A later record with l or v equal
      // to 0 enables it sooner, and the delayed call then finds it enabled and leaves it alone.
      if (lockButton) lockButton->setEnabled(false);
      if (gp) reenableLater(gp->tableVisit().scheduler(), lockButton, kButtonReenableSeconds);
      seatSays(f ? "ls55" : "ls56");
    }
  }
  if (core::defined(lock.get("vu"))) {
    if (core::toNumber(lock.get("vu")) == 0) {
      seatSays("ls57");
      show(unlockButton, true, true);
      show(lockButton, false);
    } else {
      // Mirrors the lock vote: the unlock button comes back after 15 seconds, or sooner through a
      // nonzero l or a vu of 0.
      if (unlockButton) unlockButton->setEnabled(false);
      if (gp) reenableLater(gp->tableVisit().scheduler(), unlockButton, kButtonReenableSeconds);
      seatSays(f ? "ls58" : "ls59");
    }
  }
  if (core::defined(lock.get("vv")))
    seatSays(core::toNumber(lock.get("vv")) == 0 ? "ls60" : "ls61");
  if (core::toNumber(lock.get("r")) == 1) {
    sendNotification(ApplicationFacade::PLAY_ACTION_SOUND, {}, kYouStepSound);
    sendNotification(SHOW_TABLECLOSE_REQUEST, lock);
  }
  if (core::toNumber(lock.get("ru")) == 1) {
    sendNotification(ApplicationFacade::PLAY_ACTION_SOUND, {}, kYouStepSound);
    sendNotification(SHOW_TABLEOPEN_REQUEST, lock);
  }
  if (core::toNumber(lock.get("r2")) == 1) {
    // Here u is read as a record with a name, while seatSays converts the same key to text as a
    // seat's uid.
    const Value outsider = lock.get("u");
    if (Constants::CURRENT_GAME == "kesta" && outsider.isMap()) outsider.set("balance", -1);
    sendNotification(ApplicationFacade::PLAY_ACTION_SOUND, {}, kYouStepSound);
    sendNotification(SHOW_REQUEST, lock);
    sendNotification(GamerCommand::NEW_SYSTEM_CHAT,
                     Value::object({{"msg", L::s("ls62")}, {"gamerId", outsider.get("name")}}));
  }
  // The answer to and the wait for the local player's own request come only in his own records;
  // a record that every player at the table received is about someone else's.
  if (note.getType() == "public") return;
  if (core::defined(lock.get("res"))) {
    // The wait must end before the answer is handled; otherwise its callback would still fire and
    // show the ls65 note after the player had been let in or refused.
    if (service) service->enterGameRequestTimerId.cancel();
    sendNotification(ServiceProxy::HIDE_LOADING_STATE);
    if (core::toNumber(lock.get("res")) == 1) {
      if (service) service->connectToTable(lock.get("id"));
    } else {
      note1(L::s("ls63"));
    }
  }
  if (core::truthy(lock.get("wr")) && service && gp) {
    sendNotification(ServiceProxy::SHOW_LOADING_STATE, Value(L::s("ls64")));
    // A newer request replaces the older wait, which would otherwise end with its own note.
    mvc::Facade* fac = &facade();
    // The callback captures the facade and not this, because it runs up to 40 seconds after
    // execute has returned and must not rely on the command still existing.
    service->enterGameRequestTimerId =
        gp->tableVisit().scheduler().delayedCall(kEntryWaitSeconds, [fac] {
          fac->sendNotification(ServiceProxy::HIDE_LOADING_STATE);
          fac->sendNotification(ServiceProxy::SHOW_NOTE, Value::object({{"message", L::s("ls65")}}),
                                kSimpleNote);
        });
  }
}

}  // namespace vomp::app
