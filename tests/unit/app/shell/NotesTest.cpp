/*
 * Checks how in-app notices are chosen, shown and answered. The NoteRules tests call the rules
 * directly and compare what they return, while the others send named notifications through the
 * facade of a started shell and then read the pop-up layer, the opened addresses or the recorded
 * votes. Vote delays run on the shell's scheduler, which the tests advance by hand, so timeouts
 * are exact to the millisecond. Nothing pops up while the splash is shown, so tests that need a
 * visible note begin from a shell whose splash has already been taken down.
 */
#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/NoteRules.h"
#include "app/game/views/components/EnterGameRequestDialog.h"
#include "core/Text.h"

namespace {

using vomp::app::ApplicationMediator;
using vomp::app::AuthProxy;
using vomp::app::CurrencyFormatterEx;
using vomp::app::GamerProxy;
using vomp::app::L;
using vomp::app::NoteRules;
using vomp::app::test::Shell;
using vomp::core::Value;
using Strings = std::vector<std::string>;
using Action = NoteRules::Action;

// A started shell whose splash is down, so notes and overlays show.
struct Ready : Shell {
  Ready() : Shell("en") {
    start();
    // The splash is still up after start(); this notification takes it down, so it has to come
    // second.
    facade->sendNotification("set_gamer_data");
  }
};

// Each row pairs a note type, a body and an account with the complete note that describe must
// return, so a changed fallback or button order fails here.
TEST(NoteRules, TypeGivesTitleMessageAndButtons) {
  struct Case {
    const char* type;
    Value body;
    NoteRules::Account account;
    // Labels and actions run in parallel: labels[i] is the text of the button that performs
    // actions[i].
    Strings labels;
    std::vector<Action> actions;
    std::string title, message;
    // Expected firstGreen. It is false in a single row, NO_MONEY for the pellix account, where
    // Close is the sole button; SHOW_AD_REVIEW also leaves that account with Close alone, yet
    // stays green.
    bool green;
  };
  Shell s("en");
  s.start();  // the language files, before the expected texts are read
  // With both flags set, NO_MONEY offers the ad, adding funds and closing. Clearing the second
  // flag drops the ad button; clearing the first leaves only Close, even though the second is
  // still set.
  const NoteRules::Account free{true, true}, freeNoAd{true, false}, pellix{false, true};
  // The rows also pin the fallbacks: a missing or empty title becomes lnotify, and NO_MONEY
  // without a message takes lnomoneytext. For update_client, block set to true removes the Close
  // button, so updating is the one choice left.
  const Case cases[] = {
      {"SIMPLE_NOTE",
       Value::object({{"message", "m"}, {"title", "t"}}),
       free,
       {"ok"},
       {Action::Close},
       "t",
       "m",
       true},
      {"SIMPLE_NOTE",
       Value::object({{"message", "m"}, {"title", ""}}),
       free,
       {"ok"},
       {Action::Close},
       L::s("lnotify"),
       "m",
       true},
      {"SIMPLE_NOTE_EXIT_FROM_TABLE",
       Value::object({{"message", "bye"}}),
       free,
       {"Ok"},
       {Action::ExitFromTable},
       L::s("lnotify"),
       "bye",
       true},
      {"update_client",
       Value::object({{"link", "https://u.test/?a=1"}, {"block", false}}),
       free,
       {L::s("lupdate"), L::s("lsclose")},
       {Action::OpenUpdate, Action::Close},
       L::s("lnotify"),
       L::s("lupdatemessage"),
       true},
      {"update_client",
       Value::object({{"link", "https://u.test/?a=1"}, {"block", true}}),
       free,
       {L::s("lupdate")},
       {Action::OpenUpdate},
       L::s("lnotify"),
       L::s("lupdatemessage"),
       true},
      {"RETRY",
       Value::object({{"message", "lost"},
                      {"retry_message", "again"},
                      {"retry_notification", "GetServersData"}}),
       free,
       {"again"},
       {Action::Notify},
       L::s("lnotify"),
       "lost",
       true},
      {"NO_MONEY",
       Value(),
       free,
       {L::s("lsviewad"), L::s("laddfund"), L::s("lsclose")},
       {Action::ViewAd, Action::AddFunds, Action::Close},
       L::s("lnotify"),
       L::s("lnomoneytext"),
       true},
      {"NO_MONEY",
       Value::object({{"message", "low"}}),
       freeNoAd,
       {L::s("laddfund"), L::s("lsclose")},
       {Action::AddFunds, Action::Close},
       L::s("lnotify"),
       "low",
       true},
      {"NO_MONEY",
       Value(),
       pellix,
       {L::s("lsclose")},
       {Action::Close},
       L::s("lnotify"),
       L::s("lnomoneytext"),
       false},
      {"SHOW_AD_REVIEW",
       Value(),
       free,
       {L::s("lsviewad"), L::s("lsclose")},
       {Action::ViewAd, Action::Close},
       L::s("lnotify"),
       L::s("lsreview"),
       true},
      {"SHOW_AD_REVIEW",
       Value(),
       pellix,
       {L::s("lsclose")},
       {Action::Close},
       L::s("lnotify"),
       L::s("lsreview"),
       true},
  };
  for (const auto& c : cases) {
    auto n = NoteRules::describe(c.type, c.body, c.account);
    // An unknown type yields no note, so this has to stop the test before n is dereferenced below.
    ASSERT_TRUE(n) << c.type;
    Strings labels;
    std::vector<Action> actions;
    for (const auto& b : n->buttons) {
      labels.push_back(b.label);
      actions.push_back(b.action);
    }
    EXPECT_EQ(labels, c.labels) << c.type;
    EXPECT_EQ(actions, c.actions) << c.type;
    EXPECT_EQ(n->title, c.title) << c.type;
    EXPECT_EQ(n->message, c.message) << c.type;
    EXPECT_EQ(n->firstGreen, c.green) << c.type;
  }
  // These types must yield no note at all, including the empty and the unknown one. ADD_LEVEL is
  // silent here too, although sending it through the facade can still show a note, as
  // LevelBonusBecomesASimpleNote checks.
  for (const char* silent :
       {"TOURNIRRATES_MINI", "gift_window", "NO_MONEYTOURNIR", "EXCHANGE_MONEY", "TOURNIR_TERMS",
        "BUY_PRIVAT", "NOSLITKI_NOTE", "NOGOLDFORTOURNIR_NOTE", "ADTOURNIR_NOTE",
        "FRIENDSMONEY_NOTE", "invite_window", "ADD_LEVEL", "", "whatever"}) {
    EXPECT_FALSE(NoteRules::describe(silent, Value::map(), free)) << silent;
  }
}

TEST(NoteRules, UpdateLinkOnlyForWebAddresses) {
  struct Case {
    const char* link;
    const char* url;
  };
  const Case cases[] = {
      {"https://store.test/app?id=1",
       "https://store.test/app?id=1&hl=ru&client=roruzozmobileclient&platform=AND"},
      {"HTTP://store.test/x?y",
       "HTTP://store.test/x?y&hl=ru&client=roruzozmobileclient&platform=AND"},
      {"market://details?id=1", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"", ""},
      {"httpx://a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NoteRules::updateUrl(c.link, "ru", "AND"), c.url) << c.link;
}

TEST(Notes, DialogsShowThroughTheFacadeAndRunTheirActions) {
  Ready s;
  auto& f = *s.facade;
  // The body carries the texts, and the third argument is the note type that selects the rule.
  f.sendNotification("show_note_window", Value::object({{"message", "hello"}}), "SIMPLE_NOTE");
  auto d = s.topDialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title(), L::s("lnotify"));
  EXPECT_EQ(d->message(), "hello");
  EXPECT_EQ(s.labels(d), Strings{"ok"});
  EXPECT_EQ(d->buttons()[0]->styleName(), "green-button");
  d->buttons()[0]->trigger();
  // The shared pointer keeps the closed dialog alive, so its lost parent can still be checked.
  EXPECT_FALSE(d->parent());
  EXPECT_EQ(s.popUps().popUpCount(), 0u);

  // Dialogs stack; the retry button sends its notification with no body.
  f.sendNotification("show_note_window", Value::object({{"message", "a"}}), "SIMPLE_NOTE");
  f.sendNotification(
      "show_note_window",
      Value::object(
          {{"message", "lost"}, {"retry_message", "again"}, {"retry_notification", "retry_me"}}),
      "RETRY");
  EXPECT_EQ(s.dialogs().size(), 2u);
  // The retry dialog is the newest, so it is on top; pressing its button closes it alone and
  // leaves the note below.
  s.topDialog()->buttons()[0]->trigger();
  EXPECT_EQ(f.names.back(), "retry_me");
  EXPECT_EQ(s.dialogs().size(), 1u);

  // Silent types show nothing.
  const auto before = s.popUps().popUpCount();
  // One dialog is still open from above, so the count is compared with its earlier value and not
  // with zero.
  for (const char* silent : {"gift_window", "BUY_PRIVAT", "invite_window", "FRIENDSMONEY_NOTE"}) {
    f.sendNotification("show_note_window", Value::map(), silent);
  }
  EXPECT_EQ(s.popUps().popUpCount(), before);
}

// A note's text is cut on code points at the setting's length (a few hundred by default), with
// an ellipsis; the dialog fits the screen and its OK closes it.
TEST(Notes, ALongTextIsCutAndItsDialogFitsTheScreen) {
  // Each repeat is 10 code points but 19 bytes, because a Cyrillic letter takes two bytes in
  // UTF-8. A cut made on bytes would therefore give a different text or split a letter. With a
  // limit of 25, two repeats make 20 and five more letters follow: "Сообщение Сообщение Сообщ…".
  std::string megabyte;
  while (megabyte.size() < 1000000) megabyte += "Сообщение ";
  struct Case {
    double setting;  // 0: the default
    std::size_t shown;
  };
  const Case cases[] = {{0, static_cast<std::size_t>(ApplicationMediator::kNoteMaxChars)},
                        {25, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    Ready s;
    // Written after the shell has started, so the limit has to be picked up from the settings of a
    // running app. A zero in the table leaves the setting untouched.
    if (c.setting > 0) s.settings.set(ApplicationMediator::NOTE_MAX_CHARS_SETTING, c.setting);
    s.facade->sendNotification("show_note_window", Value::object({{"message", megabyte}}),
                               "SIMPLE_NOTE");
    auto d = s.topDialog();
    ASSERT_TRUE(d);
    // The ellipsis comes on top of the limit, so a cut text is one code point longer than c.shown.
    EXPECT_EQ(d->message(), vomp::core::utf8Truncate(megabyte, c.shown) + "…");
    // A frame has to pass before the bounds are read, so that the dialog is laid out with its
    // text.
    s.frame();
    const auto box = d->getBounds(nullptr);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.bottom(), 800);
    const auto ok = d->buttons()[0]->getBounds(nullptr);
    EXPECT_LE(ok.bottom(), 800);
    d->buttons()[0]->trigger();
    EXPECT_EQ(s.popUps().popUpCount(), 0u);
  }
  // A text within the limit is shown whole.
  Ready s;
  // Exactly at the limit, since each 'a' is one code point: the cut must begin only beyond it, and
  // no ellipsis may appear.
  const std::string fits(ApplicationMediator::kNoteMaxChars, 'a');
  s.facade->sendNotification("show_note_window", Value::object({{"message", fits}}), "SIMPLE_NOTE");
  EXPECT_EQ(s.topDialog()->message(), fits);
}

TEST(Notes, NoMoneyButtonsReachTheShopAndTheAdCommand) {
  Ready s;
  auto& f = *s.facade;
  int shops = 0;
  s.main().addEventListener(vomp::app::Main::SHOW_SHOP, [&](vomp::display::Event&) { ++shops; });
  f.sendNotification("show_note_window", {}, "NO_MONEY");
  auto d = s.topDialog();
  ASSERT_TRUE(d);
  ASSERT_EQ(d->buttons().size(), 3u);
  // Drops the names recorded so far, so that index 0 below is the first notification the button
  // itself causes.
  f.names.clear();
  d->buttons()[0]->trigger();
  // No video has loaded in this shell, so the ad command answers with its note.
  EXPECT_EQ(f.names.at(0), "AdCommand:adview_request");
  // Recorded names carry the type after a colon when one was sent.
  EXPECT_EQ(f.names.back(), "show_note_window:SIMPLE_NOTE");
  f.sendNotification("show_note_window", {}, "NO_MONEY");
  s.topDialog()->buttons()[1]->trigger();
  EXPECT_EQ(shops, 1);
  // A Pellix account only closes.
  auto auth = f.retrieve<AuthProxy>(AuthProxy::NAME);
  // The account is judged when a note is shown, so changing the network now affects the next one:
  // the same notification loses its ad and shop buttons.
  auth->getData()->network = "pellix";
  f.sendNotification("show_note_window", {}, "NO_MONEY");
  EXPECT_EQ(s.labels(s.topDialog()), Strings{L::s("lsclose")});
}

TEST(Notes, UpdateButtonOpensOnlyWebLinksThenQuits) {
  Ready s;
  // The platform ends up in the opened address, so it must be set before the button is pressed.
  s.runtime.platform = "IOS";
  s.facade->sendNotification("show_note_window",
                             Value::object({{"link", "https://store.test/a?b=1"}, {"block", true}}),
                             "update_client");
  s.topDialog()->buttons()[0]->trigger();
  ASSERT_EQ(s.runtime.openedUrls.size(), 1u);
  EXPECT_EQ(s.runtime.openedUrls[0],
            "https://store.test/a?b=1&hl=en&client=roruzozmobileclient&platform=IOS");
  EXPECT_TRUE(s.runtime.quitCalled);

  Ready t;
  // A link that is not a web address still gets the update button. Pressing it opens nothing, yet
  // the app quits just as it does after a good link.
  t.facade->sendNotification("show_note_window",
                             Value::object({{"link", "intent://evil"}, {"block", false}}),
                             "update_client");
  t.topDialog()->buttons()[0]->trigger();
  EXPECT_TRUE(t.runtime.openedUrls.empty());
  EXPECT_TRUE(t.runtime.quitCalled);
}

TEST(Notes, LevelBonusBecomesASimpleNote) {
  Ready s;
  // The currency settings are static and shared by all tests in the process, so they are set here
  // and not assumed.
  CurrencyFormatterEx::currencySymbol = "$";
  CurrencyFormatterEx::currencySymbolAppend = false;
  // A zero bonus shows no note at all, not a note about 0.
  s.facade->sendNotification("show_note_window", Value::object({{"bonus", 0}}), "ADD_LEVEL");
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
  s.facade->sendNotification("show_note_window", Value::object({{"bonus", 500}}), "ADD_LEVEL");
  auto d = s.topDialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title(), L::s("lnewleveltitle"));
  // The symbol follows the amount here even though currencySymbolAppend is false.
  EXPECT_EQ(d->message(), L::s("lnewlevelmessage") + " 500$");
}

TEST(Notes, NotesAreDroppedWhileAProfilePageIsOpen) {
  Ready s;
  auto m = s.mediator();
  m->openBrowserProfile();
  s.frame();
  // The flag is up while the profile page is open, and notes sent in that time are dropped, not
  // queued.
  EXPECT_TRUE(m->browserprofileopened);
  s.facade->sendNotification("show_note_window", Value::object({{"message", "x"}}), "SIMPLE_NOTE");
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
  // Vote dialogs still show.
  s.facade->sendNotification("show_tableclose_request", Value::object({{"u", "7"}}));
  EXPECT_EQ(s.popUps().popUpCount(), 1u);
  // Closing the page clears the flag and locks landscape again; the lost note stays lost.
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_FALSE(m->browserprofileopened);
  EXPECT_EQ(s.runtime.orientationRequests.back(), vomp::platform::Orientation::Landscape);
  s.facade->sendNotification("show_note_window", Value::object({{"message", "y"}}), "SIMPLE_NOTE");
  EXPECT_EQ(s.topDialog()->message(), "y");
}

TEST(Overlay, OneAtMostReplacedNotStacked) {
  // Uses a plain Shell because Ready would already have taken the splash down, and the first half
  // needs it up.
  Shell s("en");
  s.start();
  auto m = s.mediator();
  auto& f = *s.facade;
  // During the splash nothing shows, and hiding does no harm.
  ASSERT_TRUE(m->splashShown());
  f.sendNotification("show_loading_state", Value("wait"));
  EXPECT_FALSE(m->loadingOverlay());
  f.sendNotification("hide_loading_state");
  f.sendNotification("set_gamer_data");
  EXPECT_FALSE(m->splashShown());

  f.sendNotification("hide_loading_state");  // nothing to hide
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
  f.sendNotification("show_loading_state", Value("first"));
  f.sendNotification("show_loading_state", Value("second"));
  EXPECT_EQ(s.popUps().popUpCount(), 1u);
  ASSERT_TRUE(m->loadingOverlay());
  EXPECT_EQ(m->loadingOverlay()->message(), "second");
  // Without buttons the user cannot dismiss the overlay; hide_loading_state takes it down.
  EXPECT_TRUE(m->loadingOverlay()->buttons().empty());
  EXPECT_EQ(m->loadingOverlay()->styleName(), "loading-overflow");
  // A body that is not text, like a missing one, falls back to the standard loading message and
  // still replaces the current overlay.
  f.sendNotification("show_loading_state", Value(12));
  EXPECT_EQ(m->loadingOverlay()->message(), L::s("lloading"));
  f.sendNotification("show_loading_state");
  EXPECT_EQ(m->loadingOverlay()->message(), L::s("lloading"));
  EXPECT_EQ(s.popUps().popUpCount(), 1u);
  f.sendNotification("hide_loading_state");
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
  EXPECT_FALSE(m->loadingOverlay());
}

// Swaps the mediator's three outgoing vote calls for recorders, where 1 means yes and 0 means no.
// The recorders capture this, so a Votes object must not be copied or moved after construction.
struct Votes : Ready {
  Votes() {
    auto m = mediator();
    m->tableCalls.sendTableLockVote = [this](int v) { lock.push_back(v); };
    m->tableCalls.sendTableUnlockLockVote = [this](int v) { unlock.push_back(v); };
    m->tableCalls.sendEnterGameVote = [this](int v, const Value& uid) {
      enter.push_back(v);
      // Stored next to the vote, so enter[i] and uids[i] belong to the same answer; numeric and
      // text uids both become text.
      uids.push_back(vomp::core::toText(uid));
    };
    // Keyed by text, while requests carry either 7 or "7"; both must find this name.
    facade->retrieve<GamerProxy>(GamerProxy::NAME)->gamersNames["7"] = "Олег";
  }
  std::vector<int> lock, unlock, enter;
  Strings uids;
};

TEST(Votes, LeftAloneAnswersNoOnceAfterTenSeconds) {
  Votes s;
  s.facade->sendNotification("show_tableclose_request", Value::object({{"u", 7}}));
  auto d = s.topDialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title(), L::s("notify"));
  EXPECT_EQ(d->message(), "Олег " + L::s("ls55"));
  EXPECT_EQ(s.labels(d), (Strings{L::s("lactiontext18"), L::s("lactiontext21")}));
  // One millisecond short of the ten-second limit, so the dialog must still be open and
  // unanswered; the next step reaches it exactly.
  s.scheduler.advance(9999);
  EXPECT_TRUE(s.lock.empty());
  EXPECT_TRUE(d->parent());
  s.scheduler.advance(1);
  EXPECT_EQ(s.lock, std::vector<int>{0});
  EXPECT_FALSE(d->parent());
  s.scheduler.advance(20000);
  d->pressButton(0);  // a stale dialog cannot answer again
  EXPECT_EQ(s.lock, std::vector<int>{0});
}

TEST(Votes, ATableChangeClosesTheOldTablesVotesUnanswered) {
  Votes s;
  s.facade->sendNotification("show_tableclose_request", Value::object({{"u", 7}}));
  auto d = s.topDialog();
  ASSERT_TRUE(d);
  // Removes the dialog without sending a vote. Neither the old delay, passed below by 20 seconds,
  // nor a press on the dialog still held here may send one later.
  s.facade->sendNotification(vomp::app::ServiceProxy::CHANGE_TABLE, Value(77));
  EXPECT_FALSE(d->parent());
  s.scheduler.advance(20000);
  d->pressButton(0);
  EXPECT_TRUE(s.lock.empty());
}

TEST(Votes, AnsweredDialogNeverAnswersAgain) {
  Votes s;
  s.facade->sendNotification("show_tableopen_request", Value::object({{"u", "7"}}));
  auto d = s.topDialog();
  EXPECT_EQ(d->message(), "Олег " + L::s("ls58"));
  s.scheduler.advance(9000);
  d->buttons()[0]->trigger();
  // 9 + 5 seconds is past the ten-second limit, so a delay left running after the answer would add
  // a second vote.
  s.scheduler.advance(5000);
  EXPECT_EQ(s.unlock, std::vector<int>{1});
  EXPECT_TRUE(s.lock.empty());
  // Two dialogs at once keep their own delays.
  s.facade->sendNotification("show_tableclose_request", Value::object({{"u", "7"}}));
  s.scheduler.advance(5000);
  s.facade->sendNotification("show_tableclose_request", Value::object({{"u", "7"}}));
  // Answers the newer dialog with no at 5 seconds. The older one runs out at 10 seconds and adds
  // the second 0; the last advance passes the newer one's own limit at 15 seconds, which must add
  // nothing.
  s.topDialog()->buttons()[1]->trigger();
  s.scheduler.advance(5000);
  EXPECT_EQ(s.lock, (std::vector<int>{0, 0}));
  s.scheduler.advance(10000);
  EXPECT_EQ(s.lock, (std::vector<int>{0, 0}));
}

// The entry-request card on the pop-up layer, the newest first; null when none is shown.
std::shared_ptr<vomp::app::EnterGameRequestDialog> entryDialog(Votes& s) {
  const auto& shown = s.app->root()->popUpLayer()->children();
  // Walks backwards because later children are the newer ones.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (auto d = std::dynamic_pointer_cast<vomp::app::EnterGameRequestDialog>(*it)) return d;
  return nullptr;
}

TEST(Votes, EntryRequestShowsTheOutsiderAndAnswersWithTheUid) {
  Votes s;
  CurrencyFormatterEx::currencySymbol = "$";
  s.facade->sendNotification(
      "show_request", Value::object({{"u", Value::object({{"uid", 42},
                                                          {"name", "Ann"},
                                                          {"level", 3},
                                                          {"balance", 123456},
                                                          {"avatar_url", "http://a/b.png"}})}}));
  auto d = entryDialog(s);
  ASSERT_TRUE(d);
  EXPECT_TRUE(s.popUps().isPopUp(d.get()));
  EXPECT_EQ(d->titleLabel->text(), L::s("ls76"));
  EXPECT_EQ(d->gamerName->text(), "Ann");
  EXPECT_EQ(d->gamerLevel->text(), "3");
  // The short form cuts and does not round: 123456 is 123.456K and shows as 123.4K, where rounding
  // would give 123.5K.
  EXPECT_EQ(d->gamerBalance->text(), "$123.4K");
  ASSERT_EQ(d->buttons.size(), 2u);
  EXPECT_EQ(d->buttons[0]->label(), L::s("ls77"));
  EXPECT_EQ(d->buttons[1]->label(), L::s("ls78"));
  d->buttons[0]->trigger();
  EXPECT_FALSE(s.popUps().isPopUp(d.get()));
  // Goes beyond the ten seconds to show that the answered card does not also refuse.
  s.scheduler.advance(11000);
  EXPECT_EQ(s.enter, std::vector<int>{1});
  EXPECT_EQ(s.uids, Strings{"42"});

  // The second game hides balances; left alone the request is refused.
  s.facade->sendNotification(
      "show_request",
      Value::object(
          {{"u", Value::object({{"uid", "9"}, {"name", "Bo"}, {"level", 1}, {"balance", -1}})}}));
  auto second = entryDialog(s);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->gamerName->text(), "Bo");
  EXPECT_EQ(second->gamerLevel->text(), "1");
  // A balance of -1 stands for a hidden one and leaves the label empty.
  EXPECT_EQ(second->gamerBalance->text(), "");
  s.scheduler.advance(10000);
  EXPECT_EQ(s.enter, (std::vector<int>{1, 0}));
  EXPECT_EQ(s.uids, (Strings{"42", "9"}));
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
}

}  // namespace
