/*
 * Turns the server's list of tables into shared records for the lobby. tableListFrom filters and
 * limits the list, and TableEntry::fromValue fills one record, keeping the source value in raw
 * beside the fields read from it.
 */
#include "app/game/models/vo/TableEntry.h"

#include <algorithm>

#include "app/game/models/vo/PlayFields.h"

namespace vomp::app {

using core::Value;

namespace {

// A lobby never lists more tables than this; a longer answer is malformed or hostile.
constexpr std::size_t kMaxTables = 5000;

// Keeps the per-uid fields maps even when the server sends something else, so readers can look up
// a uid directly.
Value mapOrEmpty(const Value& v) {
  return v.isMap() ? v : Value::map();
}

}  // namespace

TableEntry TableEntry::fromValue(const Value& record) {
  TableEntry t;
  if (!record.isMap()) return t;
  t.raw = record;
  t.gameId = record.get("gameId");
  t.stavka = record.get("stavka");
  t.bank = record.get("bank");
  t.tcount = record.get("tcount");
  t.gamersCount = record.get("gamersCount");
  t.minbalance = record.get("minbalance");
  t.islocked = core::looseEquals(record.get("islocked"), Value(1)) ||
               (record.get("islocked").isBool() && record.get("islocked").asBool());
  const Value gamers = record.get("gamers");
  if (fields::isBoundedList(gamers)) {
    for (const auto& g : gamers.items()) {
      // An entry that is no uid is dropped alone; the other players stay.
      if (fields::isUid(g)) t.gamers.push_back(fields::uidText(g));
    }
  }
  t.balances = mapOrEmpty(record.get("balances"));
  t.names = mapOrEmpty(record.get("names"));
  t.avatars = mapOrEmpty(record.get("avatars"));
  t.levels = mapOrEmpty(record.get("levels"));
  t.idents = mapOrEmpty(record.get("idents"));
  return t;
}

TableList tableListFrom(const Value& list) {
  TableList out;
  if (!list.isList()) return out;
  out.reserve(std::min(list.size(), kMaxTables));
  for (const auto& item : list.items()) {
    // The limit counts kept tables, so skipped elements do not use it up.
    if (out.size() == kMaxTables) break;
    if (item.isMap()) out.push_back(std::make_shared<TableEntry>(TableEntry::fromValue(item)));
  }
  return out;
}

}  // namespace vomp::app
