/*
 * Reads fields out of a purchase the store sent as JSON text. The record stays a core::Value
 * throughout: decode makes it once, and the other methods pick from it without changing it. A
 * missing field gives an empty text in the text getters, so callers can test for empty.
 */
#include "app/game/models/vo/PurchaseRecord.h"

#include "core/Json.h"

namespace vomp::app {

using core::Value;

Value PurchaseRecord::decode(const std::string& json) {
  Value v;
  if (!core::parseJson(json, v) || !v.isMap()) return Value();
  return v;
}

// The token inside an object receipt wins over the record's own ids. Keys are then tried in order,
// so a record with both purchaseToken and transactionId is known by its token.
std::string PurchaseRecord::identity(const Value& record) {
  if (!record.isMap()) return {};
  const Value receipt = record.get("receipt");
  if (receipt.isMap() && receipt.get("purchaseToken").isString())
    return receipt.get("purchaseToken").asString();
  for (const char* key : {"purchaseToken", "transactionId", "transactionIdentifier"}) {
    const Value v = record.get(key);
    // An empty or zero id is falsy and falls through to the next key.
    if (core::truthy(v)) return core::toText(v);
  }
  // A receipt with no identity of its own is told apart by its text.
  if (receipt.isString() && !receipt.asString().empty()) return "receipt:" + receipt.asString();
  return {};
}

std::string PurchaseRecord::productId(const Value& record) {
  const Value v = record.get("productId");
  return core::defined(v) ? core::toText(v) : std::string();
}

std::string PurchaseRecord::uid(const Value& record) {
  const Value v = record.get("uid");
  return core::truthy(v) ? core::toText(v) : std::string();
}

std::string PurchaseRecord::receiptJson(const Value& record) {
  return core::toJson(record.get("receipt"));
}

std::string PurchaseRecord::receiptText(const Value& record) {
  const Value r = record.get("receipt");
  if (r.isString()) return r.asString();
  return core::defined(r) ? core::toJson(r) : std::string();
}

}  // namespace vomp::app
