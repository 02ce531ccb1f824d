#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

namespace vomp::app {

// What a "show_note_window" shows, by note type: title, message and the buttons in order with
// what each does. Types that show nothing give no note.
class NoteRules {
 public:
  enum class Action {
    Close,          // only closes
    ExitFromTable,  // the player leaves the table
    OpenUpdate,     // opens the update page in the system browser, then quits
    Notify,         // sends the named notification with no body
    ViewAd,         // "AdCommand" type "adview_request"
    AddFunds,       // the root view raises "show_shop"
  };
  struct Button {
    std::string label;
    Action action = Action::Close;
    std::string notification;  // for Notify
  };
  struct Note {
    std::string title;
    std::string message;
    std::vector<Button> buttons;
    bool firstGreen = false;
  };
  struct Account {
    bool freeGame = true;   // not a Pellix account
    bool adAllowed = true;  // rewarded videos may be offered
  };

  // The dialog for `type` with its `NoteRequest`, or nothing for the silent types and any type not
  // named here. "ADD_LEVEL" has no dialog of its own (see addLevelNote).
  static std::optional<Note> describe(const std::string& type, const core::Value& body,
                                      const Account& account);

  // The "SIMPLE_NOTE" request that a level-up record with a non-zero bonus becomes; nothing for a
  // zero or missing bonus.
  static std::optional<core::Value> addLevelNote(const core::Value& levels,
                                                 const std::string& currencySymbol);

  // link + "&hl=" + lang + "&client=" + client id + "&platform=" + platform; empty when the link
  // is not an http or https address, so no other kind of address reaches the system browser.
  static std::string updateUrl(const std::string& link, const std::string& lang,
                               const std::string& platform);
  static bool isWebAddress(const std::string& url);
};

}  // namespace vomp::app
