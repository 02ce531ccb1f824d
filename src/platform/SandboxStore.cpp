/*
 * Runs a pretend shop whose state is one storage entry: a list of paid purchases and a counter for
 * their identities. A purchase builds a signed record, appends it to that list, flushes, and only
 * then queues its report. Finishing finds the record again by identity and product, stores the
 * list without it and queues the outcome. Product detail answers carry a copy of the list, so
 * records left from an earlier run reach the client there. Results leave through `reports` on a
 * later scheduler turn, and the fault switches are read during each call.
 */
#include "platform/SandboxStore.h"

#include <fstream>
#include <iterator>

#include "core/Json.h"
#include "core/Text.h"
#include "platform/Crypto.h"

namespace vomp::platform {

using core::Value;

namespace {

// Keys inside the stored data: renaming one would lose sight of what is already saved. kPurchases
// also names the list in the product details answer.
constexpr const char* kPurchases = "purchases";
constexpr const char* kSeq = "seq";

// The identity a stored record is finished by.
std::string identityOf(const Value& record) {
  // The GooglePlay flavour stores its receipt as a map, the other one as JSON text, so the type of
  // the receipt alone tells which identity applies.
  const Value receipt = record.get("receipt");
  if (receipt.isMap()) return core::toText(receipt.get("purchaseToken"));
  return core::toText(record.get("transactionId"));
}

}  // namespace

// Names are trimmed, so "cancel, consume-fail" sets two switches; an unknown or empty name is
// skipped without an error.
SandboxStore::Faults SandboxStore::Faults::parse(std::string_view text) {
  Faults f;
  for (const std::string& raw : core::split(text, ',')) {
    const std::string name = core::trim(raw);
    if (name == "unsupported") f.unsupported = true;
    if (name == "cannot-pay") f.cannotPay = true;
    if (name == "start-fail") f.startFail = true;
    if (name == "details-fail") f.detailsFail = true;
    if (name == "no-details") f.detailsWithoutDetails = true;
    if (name == "cancel") f.purchaseCancel = true;
    if (name == "consume-fail") f.consumeFail = true;
  }
  return f;
}

SandboxStore::SandboxStore(Scheduler& scheduler, Storage& storage, Options options)
    : scheduler_(scheduler), storage_(storage), options_(std::move(options)) {
  // Lookups below expect a map; with an empty one every product is simply unknown.
  if (!options_.products.isMap()) options_.products = Value::map();
}

// Both failures return an empty map and differ only in the text put in `error`, which may be null
// and is left untouched on success.
Value SandboxStore::loadProducts(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return Value::map();
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Value parsed;
  if (!core::parseJson(text, parsed) || !parsed.isMap()) {
    if (error) *error = path + ": not a JSON object";
    return Value::map();
  }
  return parsed;
}

// Hashes the three parts joined by "|": key "k", identity "sbx-7-1" and product "coins" give the
// SHA-1 of "k|sbx-7-1|coins". The order and the separator are part of the contract with whoever
// checks the signature.
std::string SandboxStore::sign(const std::string& key, const std::string& identity,
                               const std::string& productId) {
  return sha1Hex(key + "|" + identity + "|" + productId);
}

// A posted call cannot be cancelled, so the closure holds a weak reference to alive_ and touches
// `this` only while that can still be locked.
void SandboxStore::report(Report r) {
  // Reports reach the client on a later turn, as a native extension's events do.
  std::weak_ptr<int> alive = alive_;
  scheduler_.post([this, alive, r = std::move(r)] {
    if (alive.lock()) reports.emit(r);
  });
}

void SandboxStore::debug(const std::string& line) const {
  if (debugLog_ && debugSink) debugSink(line);
}

void SandboxStore::init(const std::string& publicKey, bool debugLog) {
  debugLog_ = debugLog;
  // An empty public key fails the start just as the startFail switch does.
  started_ = !options_.faults.startFail && !publicKey.empty();
  debug(started_ ? "store started" : "store start failed");
  report({started_ ? Report::Kind::StartSucceeded : Report::Kind::StartFailed, "", "", ""});
}

bool SandboxStore::canMakePurchases() const {
  return isSupported() && !options_.faults.cannotPay;
}

// Returns the stored list itself, not a copy: purchase() pushes into it and that changes the
// storage data. A missing or malformed list is replaced by an empty one first, so callers can rely
// on a list.
Value SandboxStore::unfinished() {
  const Value data = storage_.data(STORE_NAME);
  Value list = data.get(kPurchases);
  if (!list.isList()) {
    list = Value::list();
    data.set(kPurchases, list);
  }
  return list;
}

// Joins the clock and a stored counter: at 5000 ms with a counter of 3 the result is "5000-4". The
// raised counter is not flushed here; the flush in purchase() writes it together with the record.
std::string SandboxStore::nextIdentity() {
  const Value data = storage_.data(STORE_NAME);
  const std::int64_t seq = core::toInt(data.get(kSeq)) + 1;
  data.set(kSeq, Value(seq));
  // The clock keeps identities of separate runs apart even when the store was emptied.
  return std::to_string(scheduler_.clock().epochMs()) + "-" + std::to_string(seq);
}

void SandboxStore::getProducts(const std::vector<std::string>& productIds) {
  debug("product details asked for " + std::to_string(productIds.size()) + " products");
  if (options_.faults.detailsFail || !isSupported()) {
    report({Report::Kind::DetailsFailed, "sandbox: no product details", "", ""});
    return;
  }
  Value details = Value::map();
  for (const std::string& id : productIds) {
    const Value product = options_.products.get(id);
    // Ids without a product entry are left out of the answer instead of failing the whole request.
    if (!product.isMap()) continue;
    details.set(id, Value::object({{"productId", Value(id)},
                                   {"price", product.get("price")},
                                   {"title", product.get("title")}}));
  }
  Value answer = Value::map();
  if (!options_.faults.detailsWithoutDetails) answer.set("details", details);
  // A clone, so the answer does not share the live list that later purchases change.
  answer.set(kPurchases, unfinished().clone());
  report({Report::Kind::DetailsReceived, core::toJson(answer), "", ""});
}

void SandboxStore::purchase(const std::string& productId, const std::string& accountId) {
  debug("purchase of " + productId);
  // The refusals come before nextIdentity(), so a refused purchase neither uses up a number nor
  // leaves a record.
  if (!canMakePurchases()) {
    report({Report::Kind::PurchaseFailed, "purchases are not allowed", "", ""});
    return;
  }
  if (!options_.products.get(productId).isMap()) {
    report({Report::Kind::PurchaseFailed, "unknown product " + productId, "", ""});
    return;
  }
  if (options_.faults.purchaseCancel) {
    report({Report::Kind::PurchaseFailed, "cancelled by the user", "", ""});
    return;
  }
  const std::string identity = nextIdentity();
  const double now = static_cast<double>(scheduler_.clock().epochMs());
  Value record;
  if (options_.flavour == Flavour::GooglePlay) {
    const std::string token = "sbx-token-" + identity;
    const std::string order = "GPA.SBX-" + identity;
    record = Value::object(
        {{"productId", Value(productId)},
         {"receipt",
          Value::object({{"orderId", Value(order)},
                         {"packageName", Value(options_.packageName)},
                         {"productId", Value(productId)},
                         {"purchaseTime", Value(now)},
                         {"purchaseState", Value(0)},
                         {"purchaseToken", Value(token)},
                         {"signature", Value(sign(options_.signingKey, token, productId))}})}});
  } else {
    // In this flavour the receipt is serialised to text inside the record, and the identity stands
    // beside it as transactionId.
    const std::string transaction = "sbx-" + identity;
    const Value receipt =
        Value::object({{"bid", Value(options_.packageName)},
                       {"product_id", Value(productId)},
                       {"transaction_id", Value(transaction)},
                       {"purchase_date_ms", Value(now)},
                       {"signature", Value(sign(options_.signingKey, transaction, productId))}});
    record = Value::object({{"productId", Value(productId)},
                            {"transactionId", Value(transaction)},
                            {"receipt", Value(core::toJson(receipt))}});
  }
  if (!accountId.empty()) record.set("uid", Value(accountId));
  // Paid: kept before anyone hears of it, so a client killed from here on finds it again.
  unfinished().push(record);
  storage_.flush(STORE_NAME);
  report({Report::Kind::PurchaseSucceeded, core::toJson(record), "", identityOf(record)});
}

void SandboxStore::finishPurchase(const std::string& productId, const std::string& receiptJson) {
  Value receipt;
  // The receipt arrives as JSON: a map is matched by its purchaseToken, a quoted string by
  // comparing its text with the stored receipt. Text that parses to neither matches nothing.
  core::parseJson(receiptJson, receipt);
  const Value list = unfinished();
  // list.size() serves as "not found", since no index can reach it.
  std::size_t found = list.size();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Value r = list.at(i);
    const bool same = receipt.isMap() ? core::toText(receipt.get("purchaseToken")) == identityOf(r)
                                      : receipt.isString() &&
                                            core::toText(r.get("receipt")) == receipt.asString();
    // The product has to agree as well as the receipt.
    if (same && core::toText(r.get("productId")) == productId) {
      found = i;
      break;
    }
  }
  const bool google = options_.flavour == Flavour::GooglePlay;
  // On failure the record stays in the list, so it is offered again with the next product details.
  // Only GooglePlay has a report for this.
  if (found == list.size() || options_.faults.consumeFail) {
    debug("finishing a purchase of " + productId + " failed");
    if (google) report({Report::Kind::ConsumeFailed, "no such unfinished purchase", "", ""});
    return;
  }
  const std::string identity = identityOf(list.at(found));
  // The remaining records are copied in order into a new list, which keeps the oldest first.
  Value rest = Value::list();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (i != found) rest.push(list.at(i));
  storage_.data(STORE_NAME).set(kPurchases, rest);
  storage_.flush(STORE_NAME);
  debug("purchase of " + productId + " finished");
  if (google) {
    report({Report::Kind::ConsumeSucceeded, "", "", identity});
  } else {
    report({Report::Kind::Status, "transaction ended", "removeTransaction", identity});
  }
}

}  // namespace vomp::platform
