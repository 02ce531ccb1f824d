/*
 * Reads the kinds of table the server offers. listFrom drops elements that are not maps and passes
 * the others to fromValue in their order.
 */
#include "app/game/models/vo/TableType.h"

#include "app/game/models/vo/PlayFields.h"

namespace vomp::app {

using core::Value;

TableType TableType::fromValue(const Value& record) {
  TableType t;
  if (!record.isMap()) return t;
  t.stavka = record.get("stavka");
  t.gcount = record.get("gcount");
  t.type = record.get("type");
  const Value enabled = record.get("enabled");
  // Testing truthiness alone would hide a kind sent without this field.
  t.enabled = !core::defined(enabled) || core::truthy(enabled);
  return t;
}

std::vector<TableType> TableType::listFrom(const Value& list) {
  std::vector<TableType> out;
  if (!list.isList()) return out;
  out.reserve(list.size());
  for (const auto& item : list.items()) {
    if (item.isMap()) out.push_back(fromValue(item));
  }
  return out;
}

}  // namespace vomp::app
