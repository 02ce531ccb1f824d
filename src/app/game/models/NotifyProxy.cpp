/*
 * Reads and writes the unread flag and the day of the last viewing through the registered
 * ServiceProxy; while none is registered, these calls do nothing or report nothing unread.
 */
#include "app/game/models/NotifyProxy.h"

#include "app/game/models/ServiceProxy.h"
#include "mvc/Facade.h"

namespace vomp::app {

using core::Value;

ServiceProxy* NotifyProxy::session() {
  return facade().retrieve<ServiceProxy>(ServiceProxy::NAME).get();
}

void NotifyProxy::checkNotifies(const Value& answer) {
  if (!answer.isMap() || !core::truthy(answer.get("cnotify"))) return;
  auto* s = session();
  // Even the 0 that setReaded leaves counts as present, so a later answer does not raise the flag
  // again.
  if (!s || s->getSharedObject().has("unreaded")) return;
  s->setSharedValue("unreaded", 1);
  sendNotification(NEW_NOTIFY_RECEIVED);
}

bool NotifyProxy::ExistUnreaded() {
  auto* s = session();
  if (!s) return false;
  Value store = s->getSharedObject();
  if (!store.isMap()) return false;
  Value unread = store.get("unreaded");
  if (!core::defined(unread) || !(core::toNumber(unread) > 0)) return false;
  Value day = store.get("notday");
  // Viewed on the 14th (UTC), this gives false for the rest of that day and true on the 15th if
  // still unread.
  return !core::looseEquals(day, Value(clock_.utcDayOfMonth()));
}

void NotifyProxy::setReaded() {
  if (auto* s = session()) s->setSharedValue("unreaded", 0);
}

void NotifyProxy::setViewed() {
  if (auto* s = session()) s->setSharedValue("notday", clock_.utcDayOfMonth());
}

}  // namespace vomp::app
