/*
 * Keeps one log-in record in memory, read from the store on first need and written back by
 * setData. Since setData blanks the access token in the store, loadStored turns down a copy it
 * wrote, and getData then starts from a blank record.
 */
#include "app/game/models/AuthProxy.h"

namespace vomp::app {

using core::Value;

void AuthProxy::reset() {
  setData(std::make_shared<AuthData>());
}

void AuthProxy::setData(std::shared_ptr<AuthData> data) {
  if (!data) data = std::make_shared<AuthData>();
  data_ = std::move(data);
  Value store = storage_.data(STORE);
  store.set("access_token", "");
  store.set("expire_date", data_->expire_date);
  store.set("login", data_->login);
  store.set("network", data_->network);
  store.set("pass", "");
  store.set("refresh_token", "");
  store.set("type", data_->type);
  store.set("uid", data_->uid);
  storage_.flush(STORE);
}

std::shared_ptr<AuthData> AuthProxy::loadStored() const {
  Value store = storage_.data(STORE);
  // The access token decides whether a stored record counts; without it the other fields are
  // ignored.
  if (!core::truthy(store.get("access_token"))) return nullptr;
  auto d = std::make_shared<AuthData>();
  d->type = static_cast<std::int32_t>(core::toInt(store.get("type")));
  d->login = core::toText(store.get("login"));
  d->pass = core::toText(store.get("pass"));
  d->network = core::toText(store.get("network"));
  d->uid = core::toText(store.get("uid"));
  d->access_token = core::toText(store.get("access_token"));
  d->refresh_token = core::toText(store.get("refresh_token"));
  double exp = core::toNumber(store.get("expire_date"));
  // Only NaN differs from itself, so an unreadable date becomes 0, which isLoggedIn treats as
  // expired.
  d->expire_date = exp == exp ? exp : 0;
  for (std::string* s : {&d->login, &d->pass, &d->network, &d->uid, &d->refresh_token}) {
    if (*s == "undefined" || *s == "null") s->clear();
  }
  return d;
}

std::shared_ptr<AuthData> AuthProxy::getData() {
  if (!data_) data_ = loadStored();
  if (!data_) data_ = std::make_shared<AuthData>();
  return data_;
}

bool AuthProxy::isFreeGame() {
  return getData()->network != "pellix";
}

bool AuthProxy::isLoggedInProvider() {
  if (!data_) data_ = loadStored();
  return data_ && !data_->access_token.empty();
}

bool AuthProxy::isLoggedIn() {
  if (!data_) data_ = loadStored();
  if (!data_) return false;
  double nowSeconds = static_cast<double>(clock_.epochMs()) / 1000.0;
  // The log-in counts as over 60 seconds early: with an expiry of 1000 it holds up to 940 and
  // fails just after.
  return !(data_->expire_date - 60 < nowSeconds);
}

}  // namespace vomp::app
