#pragma once

#include <string>

#include "core/Value.h"

namespace vomp::app {

// One purchase as the store reports it: a JSON text with `productId` and `receipt` (an object on
// Google Play, the receipt text on iOS); every other field is the store's and travels unchanged.
struct PurchaseRecord {
  // The decoded record, or undefined when the text is not a JSON object.
  static core::Value decode(const std::string& json);
  // What the store finishes it by: the purchase token (Google Play) or the transaction id (iOS).
  // Empty for a record that carries neither.
  static std::string identity(const core::Value& record);
  static std::string productId(const core::Value& record);
  // The account that paid (`uid`, kept by the store with the purchase); empty for a record from
  // before the store kept it.
  static std::string uid(const core::Value& record);
  // The JSON text of `receipt`, as finishing the purchase wants it.
  static std::string receiptJson(const core::Value& record);
  // The receipt as text: the iOS receipt itself, or the JSON text of an object receipt.
  static std::string receiptText(const core::Value& record);
};

}  // namespace vomp::app
