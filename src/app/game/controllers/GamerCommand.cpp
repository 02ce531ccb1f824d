/*
 * Sorts incoming game records by note type and re-sends their contents as narrower notes for the
 * table and the hand. Public records go by their step and prompt only the player named as next
 * stepper, while private ones go through their action list in order, so one record can cause
 * several notes. Both the immediate and the delayed hands share the counter handsRouted on the
 * game state, which shows whether a delayed hand is still the latest.
 */
#include "app/game/controllers/GamerCommand.h"

#include <string>

#include "app/game/models/GamerProxy.h"
#include "app/game/models/vo/PlayFields.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

namespace {

std::string textField(const Value& record, const char* key) {
  const Value v = record.get(key);
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

void GamerCommand::execute(const mvc::Notification& note) {
  const std::string& type = note.getType();
  // A public record is dropped without the game state, but a private one is still routed; only the
  // hand count and the delayed hand then fall away.
  auto gp = facade().retrieve<GamerProxy>(GamerProxy::NAME);
  if (type == "private") {
    if (note.getBody().isMap()) routePrivate(note.getBody(), gp.get());
  } else if (type == "public") {
    if (note.getBody().isMap() && gp) routePublic(note.getBody(), *gp);
  } else if (type == "chat") {
    sendNotification(NEW_CHAT, note.getBody(), "user");
  }
}

void GamerCommand::routePublic(const Value& record, GamerProxy& gp) {
  const std::string step = textField(record, "step");
  // A record without a step leaves the last known step in place.
  if (!step.empty()) gp.currentStep = step;

  // Only the record's own stepper counts: a record without one never opens a prompt.
  const Value stepper = record.get("nextStepper");
  const bool local = fields::isUid(stepper) && fields::uidText(stepper) == gp.gamerUid;
  if (local) {
    if (step == FIRST_ANSWER) {
      if (core::truthy(record.get("new_game"))) sendNotification(GAME_ACTION, {}, NEW_GAME_RESET);
    } else if (step == CHANGE_STEP) {
      sendNotification(GAMER_ACTION, {}, ENABLE_CHANGE_ANSWER);
    } else if (step == PYATOK_STEP) {
      // Stays 0 unless a number is read, so a record without a usable etype opens neither prompt.
      int etype = 0;
      fields::readInt(record.get("etype"), etype);
      if (etype == 1) sendNotification(GAMER_ACTION, {}, ENABLE_PYATOK_ANSWER);
      if (etype == 2) sendNotification(GAMER_ACTION, {}, ENABLE_SHESTOK_ANSWER);
    } else if (step == VOMPTUZ_STEP) {
      sendNotification(GAMER_ACTION, {}, ENABLE_VOMPTUZ_ANSWER);
    }
  }
  if (step == IDLE_STEP) sendNotification(GAME_ACTION, {}, IDLE_STEP);
}

void GamerCommand::routePrivate(const Value& record, GamerProxy* gp) {
  // Handled before the action list is checked, so spliced cards get through even when the record
  // has no actions.
  const Value splice = record.get("splice_cards");
  if (core::truthy(splice) && fields::isBoundedList(splice)) sendNotification(SPLICE_CARDS, splice);

  const Value actions = record.get("action");
  if (!fields::isBoundedList(actions)) return;
  for (const auto& a : actions.items())
    if (a.isString()) routeAction(a.asString(), record, gp);
}

void GamerCommand::routeAction(const std::string& action, const Value& record, GamerProxy* gp) {
  const Value cards = record.get("cards");
  const bool hasHand = fields::isCardList(cards);
  const auto sendHand = [&] {
    if (!hasHand) return;
    // Counted before the note goes out, so a delayed hand that is still waiting sees that a newer
    // one has been routed.
    if (gp) ++gp->handsRouted;
    sendNotification(GAMER_ACTION, cards, SET_CARDS);
  };

  if (action == SET_CARDS) {
    sendHand();
    const Value score = record.get("score");
    if (core::truthy(score)) sendNotification(GAMER_ACTION, score, SET_CARDSSCORE);
  } else if (action == SET_NEWGAME_CARDS) {
    if (hasHand && gp) ++gp->handsRouted;
    if (hasHand) sendNotification(GAMER_ACTION, cards, SET_NEWGAME_CARDS);
  } else if (action == REPLACE_CARDS) {
    const Value replaced = record.get("replaced_cards");
    if (fields::isCardList(replaced)) sendNotification(GAMER_ACTION, replaced, REPLACE_CARDS);
  } else if (action == SET_PYATOK_CARDS || action == SET_SHESTOK_CARDS) {
    sendHand();
  } else if (action == SET_VOMPAD_CARDS || action == SET_HELPAD_CARDS) {
    sendHand();
    // The action name travels as the body, since both actions open the same prompt and the
    // receiver could not tell them apart otherwise.
    sendNotification(GAMER_ACTION, Value(action), ENABLE_REMOVEONECARD_ANSWER);
  } else if (action == SHOW_AVAILABLE_CARDS) {
    const Value indexes = record.get("available_indexes");
    if (fields::isBoundedList(indexes))
      sendNotification(GAMER_ACTION, indexes, SHOW_AVAILABLE_CARDS);
  } else if (action == VERTOLET_ANSWER) {
    sendNotification(GAMER_ACTION, {}, VERTOLET_ANSWER);
    // The hand follows the offer a moment later; it belongs to this table visit only, and a
    // hand that came in the meantime (the new one of a quickly taken offer) is newer. The
    // command dies after this run, so the visit (owned by the game state) holds the call.
    if (hasHand && gp) {
      mvc::Facade* f = &facade();
      // Remembers the count at the time of the offer. If it is 4 here and a set-cards action
      // raises it to 5 within the 0.2 seconds, the delayed call finds 5 instead of 4 and drops its
      // older cards.
      const std::uint64_t routed = gp->handsRouted;
      gp->tableVisit().defer(kVertoletHandDelay, [f, gp, cards, routed] {
        if (gp->handsRouted != routed) return;
        ++gp->handsRouted;
        f->sendNotification(GAMER_ACTION, cards, SET_CARDS);
      });
    }
  }
}

}  // namespace vomp::app
