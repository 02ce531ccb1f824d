/*
 * Turns a note type and its request body into a dialog description, without showing anything or
 * performing the actions itself. The type is compared against fixed names, and the matching branch
 * fills in texts and an ordered button list, with the account flags deciding which offers appear.
 * Separate helpers build a level-up request, which describe can then render as a simple note, and
 * the address of the update page. No state is kept between calls.
 */
#include "app/game/views/NoteRules.h"

#include <cctype>
#include <cmath>

#include "app/Constants.h"
#include "app/game/models/L.h"

namespace vomp::app {

using core::Value;

namespace {

// An undefined field becomes empty text, which the fallbacks below test for.
std::string text(const Value& v) {
  return core::defined(v) ? core::toText(v) : std::string();
}

// Both an absent title and an empty one fall back to the localized text under the key.
std::string titleOr(const Value& body, const char* key) {
  const std::string t = text(body.get("title"));
  return t.empty() ? L::s(key) : t;
}

}  // namespace

std::optional<NoteRules::Note> NoteRules::describe(const std::string& type, const Value& body,
                                                   const Account& account) {
  Note n;
  if (type == "SIMPLE_NOTE") {
    n.title = titleOr(body, "lnotify");
    n.message = text(body.get("message"));
    n.buttons = {{"ok", Action::Close, {}}};
    n.firstGreen = true;
    return n;
  }
  if (type == "SIMPLE_NOTE_EXIT_FROM_TABLE") {
    n.title = titleOr(body, "lnotify");
    n.message = text(body.get("message"));
    n.buttons = {{"Ok", Action::ExitFromTable, {}}};
    n.firstGreen = true;
    return n;
  }
  if (type == "update_client") {
    n.title = L::s("lnotify");
    n.message = L::s("lupdatemessage");
    n.buttons = {{L::s("lupdate"), Action::OpenUpdate, {}}};
    // A truthy "block" leaves updating as the only button, so the dialog offers no way to dismiss
    // it.
    if (!core::truthy(body.get("block"))) n.buttons.push_back({L::s("lsclose"), Action::Close, {}});
    n.firstGreen = true;
    return n;
  }
  if (type == "RETRY") {
    n.title = L::s("lnotify");
    n.message = text(body.get("message"));
    n.buttons = {
        {text(body.get("retry_message")), Action::Notify, text(body.get("retry_notification"))}};
    n.firstGreen = true;
    return n;
  }
  if (type == "NO_MONEY") {
    n.title = L::s("lnotify");
    const std::string message = text(body.get("message"));
    n.message = message.empty() ? L::s("lnomoneytext") : message;
    // A free game with ads allowed gets view ad, add funds, close; without ads, add funds comes
    // first and is the green one. Other accounts get only close, and firstGreen stays false.
    if (account.freeGame) {
      if (account.adAllowed) n.buttons.push_back({L::s("lsviewad"), Action::ViewAd, {}});
      n.buttons.push_back({L::s("laddfund"), Action::AddFunds, {}});
      n.firstGreen = true;
    }
    n.buttons.push_back({L::s("lsclose"), Action::Close, {}});
    return n;
  }
  if (type == "SHOW_AD_REVIEW") {
    n.title = L::s("lnotify");
    n.message = L::s("lsreview");
    if (account.freeGame && account.adAllowed) {
      n.buttons.push_back({L::s("lsviewad"), Action::ViewAd, {}});
    }
    n.buttons.push_back({L::s("lsclose"), Action::Close, {}});
    // Set whether or not the ad button was added, so a lone close button counts as the first one.
    n.firstGreen = true;
    return n;
  }
  return std::nullopt;
}

std::optional<Value> NoteRules::addLevelNote(const Value& levels, const std::string& symbol) {
  const Value bonus = levels.get("bonus");
  const double amount = core::toNumber(bonus);
  // The NaN test is needed because NaN == 0 is false, so a non-numeric bonus would otherwise get
  // through. A bonus of 50 with symbol "$" ends the message in " 50$".
  if (!core::defined(bonus) || std::isnan(amount) || amount == 0) return std::nullopt;
  return Value::object({{"message", L::s("lnewlevelmessage") + " " + core::toText(bonus) + symbol},
                        {"title", L::s("lnewleveltitle")}});
}

bool NoteRules::isWebAddress(const std::string& url) {
  std::string head;
  for (char c : url.substr(0, 8))
    head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

std::string NoteRules::updateUrl(const std::string& link, const std::string& lang,
                                 const std::string& platform) {
  if (!isWebAddress(link)) return {};
  // Each part is joined with "&", so the link must already carry its "?" query.
  return link + "&hl=" + lang + "&client=" + Constants::clientid + "&platform=" + platform;
}

}  // namespace vomp::app
