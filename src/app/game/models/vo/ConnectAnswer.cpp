/*
 * Reads a seat answer field by field into a struct whose defaults stand for whatever is absent or
 * unusable.
 */
#include "app/game/models/vo/ConnectAnswer.h"

#include "app/game/models/vo/PlayFields.h"

namespace vomp::app {

using core::Value;

ConnectAnswer ConnectAnswer::fromValue(const Value& answer) {
  ConnectAnswer a;
  if (!answer.isMap()) return a;
  a.granted = core::looseEquals(answer.get("status"), Value(1));
  a.game_id = answer.get("game_id");
  int n = 0;
  if (fields::readInt(answer.get("stepDelay"), n) && n > 0) a.stepDelay = n;
  n = 0;
  // A count outside 1 to 6 is dropped: 6 is kept, 7 leaves gcount at 0.
  if (fields::readInt(answer.get("gcount"), n) && n > 0 && n <= fields::kMaxSeats) a.gcount = n;
  n = 0;
  // An error of "3" gives 3. An error of 0.5 is truthy but truncates to 0, so the next check turns
  // it into -1.
  if (core::truthy(answer.get("error")) && fields::readInt(answer.get("error"), n)) a.error = n;
  // A code the client cannot read is still a refusal.
  if (core::truthy(answer.get("error")) && a.error == 0) a.error = -1;
  a.minlevel = answer.get("minlevel");
  a.minbalance = answer.get("minbalance");
  const Value text = answer.get("errorstr");
  if (core::truthy(text)) a.errorstr = core::toText(text);
  return a;
}

}  // namespace vomp::app
