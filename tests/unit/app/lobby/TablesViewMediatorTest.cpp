/*
 * Checks the lobby's table browser at two levels. The static helpers of the mediator (sorting,
 * live merge, picker contents, the two prompts) get JSON literals or plain values and are judged
 * by what they return or write. The remaining tests start a whole shell through the Browser
 * fixture, put data into the service, auth or gamer proxy, and then send the notification or
 * trigger the control that makes the mediator act on it. Results are read from the widgets, from
 * the recorded notification counts and from the recorded HTTP traffic. Since those counts add up
 * over a test, a count that stays the same between two steps means that the second step sent
 * nothing.
 */
#include "app/game/views/TablesViewMediator.h"

#include <gtest/gtest.h>

#include "app/game/models/AuthProxy.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/components/TableViewItem.h"
#include "app/game/views/components/TablesListItemRenderer.h"
#include "app/screens/Main.h"
#include "app/utils/D.h"
#include "core/Json.h"
#include "core/Text.h"
#include "unit/app/shell/ShellHarness.h"

namespace {

using vomp::app::AuthProxy;
using vomp::app::GamerProxy;
using vomp::app::L;
using vomp::app::ServiceProxy;
using vomp::app::TableList;
using vomp::app::TablesViewMediator;
using vomp::app::TableType;
using vomp::core::Value;

// What parseJson reports is not looked at, so a typo in a literal shows up later as a wrong
// expectation, not as a parse error here.
Value json(const char* text) {
  Value v;
  vomp::core::parseJson(text, v);
  return v;
}

// Ids go through toText, so a table with the number 7 and one with the text "7" give the same
// entry in an expected list.
std::vector<std::string> ids(const TableList& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(vomp::core::toText(t->gameId));
  return out;
}

// A shell that is already started when the test body begins. The platform matters to the rate
// prompt, which looks at a different config flag on "AND" than on "IOS".
struct Browser : vomp::app::test::Shell {
  explicit Browser(const std::string& platform = "AND") : Shell("en", 1, {480, 800}, platform) {
    start();
  }
  std::shared_ptr<TablesViewMediator> mediator() {
    return facade->retrieveMediatorAs<TablesViewMediator>(TablesViewMediator::NAME);
  }
  std::shared_ptr<ServiceProxy> service() {
    return facade->retrieve<ServiceProxy>(ServiceProxy::NAME);
  }
  // Writes straight into the current auth record and sends nothing, so it has to come before the
  // notification whose handling should see the new network.
  void network(const std::string& n) {
    facade->retrieve<AuthProxy>(AuthProxy::NAME)->getData()->network = n;
  }
  // A token alone is enough for the lobby to treat the player as logged in. Without it, play and
  // refresh lead to the log-in screen and a filter change raises no loading overlay.
  void logIn() { facade->retrieve<AuthProxy>(AuthProxy::NAME)->getData()->access_token = "tok"; }
};

// G has no tcount and still sorts among the partly filled tables, while F has no gamersCount and
// sorts as empty. Partly filled and empty tables keep their incoming order.
TEST(DisplayOrder, PartlyFilledThenFullReversedThenEmpty) {
  const TableList tables = vomp::app::tableListFrom(json(R"([
    {"gameId": "A", "gamersCount": 2, "tcount": 4}, {"gameId": "B", "gamersCount": 0, "tcount": 4},
    {"gameId": "C", "gamersCount": 4, "tcount": 4}, {"gameId": "D", "gamersCount": 1, "tcount": 6},
    {"gameId": "E", "gamersCount": 6, "tcount": 6}, {"gameId": "F", "tcount": 5},
    {"gameId": "G", "gamersCount": 3}])"));
  // The full tables arrive as C, E and come out as E, C. The partly filled A, D, G go before them
  // and the empty B, F after them.
  EXPECT_EQ(ids(TablesViewMediator::displayOrder(tables)),
            (std::vector<std::string>{"A", "D", "G", "E", "C", "B", "F"}));
  // The list is const but holds pointers, so the display fields are written on the tables
  // themselves. Table A with 2 of 4 players gets "2/4".
  TablesViewMediator::writeDisplayFields(tables);
  EXPECT_EQ(tables[0]->l2, "2/4");
}

// The live data is a list of maps keyed by the game id as text, so "7" has to find the table whose
// gameId is the number 7. The third table has no gameId at all and the merge must get past it.
TEST(LiveMerge, FirstElementWinsNewPlayersGetNoBalanceKeysByValue) {
  const TableList tables = vomp::app::tableListFrom(json(R"([
    {"gameId": 7, "gamers": ["1", "2"], "balances": {"1": 100, "2": 200}, "bank": 10,
     "gamersCount": 2, "tcount": 4},
    {"gameId": "8", "gamers": ["5"], "gamersCount": 1, "tcount": 4},
    {"stavka": 5}])"));
  // Game 7 occurs twice here. If the second element were applied as well, the table would end up
  // without players and with a bank of 0.
  TablesViewMediator::mergeLive(tables, json(R"([
    {"7": {"gamers": {"2": {"balance": 250}, "3": {"balance": 50}}, "bank": 40}},
    {"7": {"gamers": {}, "bank": 0}}])"));
  // The player list is replaced, not extended: 1 is missing from the live data and goes, 3 is new
  // and comes in, which leaves the count at 2.
  EXPECT_EQ(tables[0]->gamers, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(vomp::core::toInt(tables[0]->balances.get("2")), 250);
  // Player 3 arrives with a balance of 50, but the merge updates just the balances the table
  // already had, so 2 goes from 200 to 250 and 3 gets no entry.
  EXPECT_FALSE(tables[0]->balances.has("3"));
  EXPECT_EQ(vomp::core::toInt(tables[0]->bank), 40);
  EXPECT_EQ(vomp::core::toInt(tables[0]->gamersCount), 2);
  EXPECT_EQ(tables[1]->gamers, (std::vector<std::string>{"5"}));  // not in the live data
}

// A set is dropped when its enabled value is false or 0, and kept when it is true, null or absent.
// That removes the stakes 400 and 500, and with them the only sets for 6 seats.
TEST(SetFilters, EnabledTrueAbsentNullCountFalseAndZeroDoNot) {
  const auto types = TableType::listFrom(json(R"([
    {"stavka": 100, "gcount": 4, "type": 1, "enabled": true},
    {"stavka": 200, "gcount": 4, "type": 2},
    {"stavka": 300, "gcount": 5, "type": 3, "enabled": null},
    {"stavka": 400, "gcount": 6, "type": 4, "enabled": false},
    {"stavka": 500, "gcount": 6, "type": 5, "enabled": 0},
    {"stavka": 100, "gcount": 5, "type": 6}])"));
  const auto [stakes, seats] = TablesViewMediator::pickerItems(types);
  std::vector<std::string> s, c;
  for (std::size_t i = 0; i < stakes.size(); ++i)
    s.push_back(vomp::core::toText(stakes.at(i).get("data")));
  for (std::size_t i = 0; i < seats.size(); ++i)
    c.push_back(vomp::core::toText(seats.at(i).get("data")));
  // Both pickers start with the "any" item, whose data is -1. Repeated values are listed once:
  // stake 100 occurs in two sets, and so do the seat counts 4 and 5.
  EXPECT_EQ(s, (std::vector<std::string>{"-1", "100", "200", "300"}));
  EXPECT_EQ(c, (std::vector<std::string>{"-1", "4", "5"}));
  EXPECT_EQ(vomp::core::toText(stakes.at(0).get("label")), L::s("lany1"));
  // Stake 100 belongs to the sets of type 1 and type 6. The item keeps the type of the first one.
  EXPECT_EQ(vomp::core::toInt(stakes.at(1).get("data1")), 1);
}

TEST(RatePrompt, DecisionTable) {
  struct Case {
    const char* platform;
    bool ios, android, pellix;
    // A Value and not an int, because the stored day can be missing, a number or text, and all
    // three must be compared with today correctly.
    Value stored;
    int today;
    Value added;
    bool offered;
  };
  // The second row has the flag of the other platform set, which does not count. In the last row
  // the stored day 4 differs from today's 5, so the rating already given is the one thing that
  // holds the prompt back.
  const Case cases[] = {
      {"AND", false, true, false, Value(), 5, Value(), true},
      {"AND", true, false, false, Value(), 5, Value(), false},
      {"IOS", true, false, false, Value(), 5, Value(), true},
      {"AND", false, true, true, Value(), 5, Value(), false},      // Pellix
      {"AND", false, true, false, Value(5), 5, Value(), false},    // shown today
      {"AND", false, true, false, Value("5"), 5, Value(), false},  // stored as text
      {"AND", false, true, false, Value(5), 6, Value(), true},     // the next day
      {"AND", false, true, false, Value(4), 5, Value(1), false},   // already rated
  };
  for (const Case& c : cases) {
    TablesViewMediator::RateFacts f;
    f.platform = c.platform;
    f.showrateios = c.ios;
    f.showrateiandroid = c.android;
    f.pellix = c.pellix;
    f.storedDay = c.stored;
    f.today = c.today;
    f.rateadded = c.added;
    EXPECT_EQ(TablesViewMediator::shouldOfferRate(f), c.offered)
        << c.platform << " day " << c.today;
  }
}

// The limit is inclusive: a balance of 100 warns and 101 does not. The second half repeats this
// through init_lobby, where a balance of 50 on the pellix network gives no warning either.
TEST(LowBalance, HundredYesHundredAndOneNoPellixNever) {
  EXPECT_TRUE(TablesViewMediator::shouldWarnLowBalance(100, true, true));
  EXPECT_FALSE(TablesViewMediator::shouldWarnLowBalance(101, true, true));
  EXPECT_FALSE(TablesViewMediator::shouldWarnLowBalance(100, false, true));
  Browser b;
  auto gamer = b.facade->retrieve<GamerProxy>(GamerProxy::NAME);
  b.network("vk");
  gamer->setBalance(100);
  // Drops what was recorded during start-up, so that the counts below begin at zero. They are not
  // cleared again, hence the expected 1 after all three steps.
  b.facade->names.clear();
  b.facade->sendNotification("init_lobby", Value::map());
  EXPECT_EQ(b.facade->count("show_note_window:NO_MONEY"), 1);
  gamer->setBalance(101);
  b.facade->sendNotification("init_lobby", Value::map());
  EXPECT_EQ(b.facade->count("show_note_window:NO_MONEY"), 1);
  gamer->setBalance(50);
  b.network("pellix");
  b.facade->sendNotification("init_lobby", Value::map());
  EXPECT_EQ(b.facade->count("show_note_window:NO_MONEY"), 1);
}

TEST(Browser, UpdateTablesShowsTheOrderAndLiveDataKeepsIt) {
  Browser b;
  auto s = b.service();
  s->currentTables = vomp::app::tableListFrom(json(R"([
    {"gameId": 1, "gamersCount": 0, "tcount": 4, "stavka": 100, "bank": 0},
    {"gameId": 2, "gamersCount": 1, "tcount": 4, "gamers": ["9"], "stavka": 200, "bank": 50}])"));
  // The body is an empty list on purpose: the tables shown come from the service's currentTables,
  // which must therefore be set before this is sent.
  b.facade->sendNotification("update_tables", Value::list());
  auto& t = *b.mediator()->table();
  // This Value refers to the list's own collection and is no copy, which lets the checks after the
  // live data read the changed rows through it.
  Value shown = t.tables->dataProvider();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(vomp::core::toInt(shown.at(0).get("gameId")), 2);
  // l1 is built from stake and bank, here 200 and 50.
  EXPECT_EQ(vomp::core::toText(shown.at(0).get("l1")), "200/50");
  // Table 1 fills up: the shown order stays until the next full list.
  b.facade->sendNotification("update_tables_data",
                             json(R"([{"1": {"gamers": {"3": {}, "4": {}}, "bank": 70}}])"));
  // An equal container id proves that the live data was written into the existing rows. Sorting
  // anew would put table 1, now 2 of 4, in front.
  EXPECT_EQ(t.tables->dataProvider().containerId(), shown.containerId());
  EXPECT_EQ(vomp::core::toInt(shown.at(1).get("gameId")), 1);
  EXPECT_EQ(vomp::core::toText(shown.at(1).get("l2")), "2/4");
}

// A player who left a table is gone from it with the next live data: his seat in the picture
// becomes a free seat, and the row counts one player less.
TEST(Browser, LiveDataWithoutAPlayerFreesHisSeat) {
  Browser b;
  auto s = b.service();
  s->currentTables = vomp::app::tableListFrom(json(R"([
    {"gameId": 5, "gamersCount": 2, "tcount": 4, "gamers": ["7001", "9"], "stavka": 100,
     "bank": 200, "balances": {"7001": 9900, "9": 20000}, "names": {"7001": "Me", "9": "Bob"}}])"));
  b.facade->sendNotification("update_tables", Value::list());
  // Runs the pending layout first, because the row's renderer is asked for right after it.
  b.app->root()->validateNow();
  auto& t = *b.mediator()->table();
  auto item = std::dynamic_pointer_cast<vomp::app::TableViewItem>(t.tables->rendererFor(0));
  ASSERT_TRUE(item);
  // A caption stands at a seat that is free, so counting captions counts free seats: 4 seats with
  // 2 players give 2.
  auto freeSeats = [&] {
    int n = 0;
    for (std::size_t i = 0; i < item->currentAvatars.size(); ++i) n += item->captionAt(i) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(freeSeats(), 2);
  b.facade->sendNotification("update_tables_data",
                             json(R"([{"5": {"gamers": {"9": {"balance": 20100}}, "bank": 0}}])"));
  b.app->root()->validateNow();
  const Value shown = t.tables->dataProvider().at(0);
  EXPECT_EQ(vomp::core::toJson(shown.get("gamers")), R"(["9"])");
  EXPECT_EQ(vomp::core::toText(shown.get("l2")), "1/4");
  // The row must keep its renderer, otherwise item would be a picture that is no longer shown and
  // the seat checks below would say nothing.
  ASSERT_EQ(item, t.tables->rendererFor(0));
  EXPECT_EQ(item->currentAvatars.size(), 4u);
  EXPECT_EQ(freeSeats(), 3);
  // Seats fill from the front. Player 7001 was first in the list and left, so player 9 is now at
  // seat 0 and seat 1 is free.
  EXPECT_FALSE(item->captionAt(0));
  EXPECT_TRUE(item->captionAt(1));
}

TEST(Browser, PickersShowTheStoredFilterAndIgnoreEventsSendsNothing) {
  Browser b;
  // Needed for the zero counts below to mean something: without a token a filter change would not
  // raise the loading state in any case.
  b.logIn();
  auto s = b.service();
  s->currentTablesTypes =
      TableType::listFrom(json(R"([{"stavka": 100, "gcount": 4}, {"stavka": 200, "gcount": 5}])"));
  // One value is stored as text and the other as a number, while the table types hold numbers.
  // Both must still find their picker item.
  s->tableFilterParams.type = Value("5");
  s->tableFilterParams.count_type = Value(200);
  b.facade->names.clear();
  b.facade->sendNotification("init_lobby", Value::map());
  auto& f = *b.mediator()->table()->selects;
  EXPECT_EQ(vomp::core::toText(f.typeSelector->selectedItem().get("data")), "5");
  EXPECT_EQ(vomp::core::toText(f.betSelector->selectedItem().get("data")), "200");
  EXPECT_EQ(b.facade->count("show_loading_state"), 0);  // rebuilding asks for nothing
  // Setting a checkbox from code fires the same change handling as a tap. This flag is what keeps
  // such changes from asking the session for tables.
  b.mediator()->ignoreEvents = true;
  f.fullCheckbox->setSelected(true);
  EXPECT_EQ(b.facade->count("show_loading_state"), 0);
  b.mediator()->ignoreEvents = false;
  f.zeroCheckbox->setSelected(false);
  EXPECT_EQ(b.facade->count("show_loading_state"), 1);
  // The stored filter ends up matching both boxes, including the one that was ticked while events
  // were ignored.
  EXPECT_FALSE(s->tableFilterParams.show_empty);
  EXPECT_TRUE(s->tableFilterParams.show_full);
}

TEST(RatePrompt, ShownOnceADayAndRatingOpensTheStorePageAndTellsTheShop) {
  Browser b("AND");
  b.network("vk");
  auto s = b.service();
  s->network = "vk";
  s->interfaceConfig.showrateiandroid = true;
  s->interfaceConfig.shopServiceURL = "//127.0.0.1:9/shop";
  b.facade->retrieve<GamerProxy>(GamerProxy::NAME)->gamerUid = "4242";
  std::vector<std::string> notes;
  // The sink keeps only the lines of the NOTE channel that begin with "rate". It copies them into
  // strings, because the views it is handed need not outlive the call.
  vomp::app::D::setSink(
      [&](vomp::app::D::Level, std::string_view channel, std::string_view line) {
        if (channel == "NOTE" && line.starts_with("rate")) notes.emplace_back(line);
      },
      false);
  b.facade->sendNotification("init_lobby", Value::map());
  auto popUp = b.mediator()->ratePopUp();
  ASSERT_TRUE(popUp);
  EXPECT_TRUE(b.popUps().isPopUp(popUp.get()));
  // The log line names the language key, not the translated text, so this holds in whatever
  // language the shell runs.
  EXPECT_EQ(notes, std::vector<std::string>{"rate ls39"});
  EXPECT_EQ(popUp->title->text(), L::s("ls39"));
  // What is stored is the day of the month by the harness's clock, the same number that
  // shouldOfferRate compares with today.
  const int today = b.scheduler.clock().localDayOfMonth();
  EXPECT_EQ(vomp::core::toInt(s->getSharedObject().get("show_rate_date")), today);
  // The same day: no second prompt.
  b.facade->sendNotification("init_lobby", Value::map());
  // The same pointer means that no new pop-up took the place of the first, and notes still holds
  // one line after the second init_lobby.
  EXPECT_EQ(b.mediator()->ratePopUp(), popUp);
  vomp::app::D::setSink(nullptr);
  EXPECT_EQ(notes.size(), 1u);
  b.http.urls.clear();
  // One tap has four effects, checked in turn: the prompt closes, the store page opens, rateadded
  // is stored as 1 and the shop is told.
  popUp->rateButton->trigger();
  EXPECT_FALSE(b.popUps().isPopUp(popUp.get()));
  ASSERT_EQ(b.runtime.openedUrls.size(), 1u);
  EXPECT_EQ(b.runtime.openedUrls[0], TablesViewMediator::RATE_URL_ANDROID_DEFAULT);
  EXPECT_EQ(vomp::core::toInt(s->getSharedObject().get("rateadded")), 1);
  ASSERT_EQ(b.http.urls.size(), 1u);
  // The configured shop address begins with "//", without a scheme, and the request goes out with
  // "https:" put in front.
  EXPECT_EQ(b.http.urls[0], "https://127.0.0.1:9/shop");
  // The shop counts the rating by these two fields of a form POST.
  const auto& post = b.http.requests.back();
  EXPECT_EQ(post.url, "https://127.0.0.1:9/shop");
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(vomp::core::formDecode(post.body),
            (vomp::core::FormFields{{"rateadd", "1"}, {"uid", "4242"}}));
}

// The back key does not answer the rate prompt: it stays, nothing opens, nothing is stored, and
// the key asks to close the application over it.
TEST(RatePrompt, TheBackKeyLeavesItOpen) {
  Browser b("AND");
  b.network("vk");
  auto s = b.service();
  s->interfaceConfig.showrateiandroid = true;
  b.facade->retrieve<GamerProxy>(GamerProxy::NAME)->setBalance(5000);  // no low-balance note
  b.facade->sendNotification("init_lobby", Value::map());
  auto popUp = b.mediator()->ratePopUp();
  ASSERT_TRUE(popUp);
  // The prompt has to be the only pop-up here, so that the count of 2 after the key means exactly
  // one dialog more.
  ASSERT_EQ(b.popUps().popUpCount(), 1u);
  b.http.urls.clear();
  // True means that the key was taken by the application.
  EXPECT_TRUE(b.runtime.fireBackKey());
  EXPECT_EQ(b.popUps().popUpCount(), 2u);
  EXPECT_TRUE(b.popUps().isPopUp(popUp.get()));
  EXPECT_TRUE(
      b.facade
          ->retrieveMediatorAs<vomp::app::ApplicationMediator>(vomp::app::ApplicationMediator::NAME)
          ->exitDialog());
  EXPECT_TRUE(b.runtime.openedUrls.empty());
  EXPECT_TRUE(b.http.urls.empty());
  // With nothing stored under rateadded the player does not count as having rated.
  EXPECT_FALSE(vomp::core::defined(s->getSharedObject().get("rateadded")));
}

TEST(Browser, QuickPlayAndBrowserClosedAskTheSession) {
  Browser b;
  b.logIn();
  b.facade->names.clear();
  auto& f = *b.mediator()->table()->selects;
  f.qc->trigger();  // stake "Any": the session asks for any stake
  EXPECT_EQ(b.facade->count("show_loading_state"), 1);
  // Coming back from the browser asks for the tables again, so the count goes from 1 to 2.
  b.main().dispatchEventWith(vomp::app::Main::BROWSER_CLOSED);
  EXPECT_EQ(b.facade->count("show_loading_state"), 2);
}

// Without an account nothing can seat the player: quick play and a table's play button open the
// log-in screen at once instead of a wait that never ends.
TEST(Browser, WithoutAnAccountPlayingOpensTheLogInScreen) {
  Browser b;
  b.service()->currentTables = vomp::app::tableListFrom(json(R"([{"gameId": 7, "tcount": 4}])"));
  b.facade->sendNotification("update_tables", Value::list());
  b.facade->names.clear();
  b.mediator()->table()->selects->qc->trigger();
  EXPECT_EQ(b.facade->count("show_loading_state"), 0);
  EXPECT_EQ(b.facade->count("AuthCommand:checklogin"), 1);
  EXPECT_EQ(b.nav().activeScreenID(), vomp::app::Main::LOGIN_VIEW);
  // Leaves the log-in screen again; otherwise the last check would be met by the screen that quick
  // play opened.
  b.nav().popToRootScreen();
  // Sent from the row list with the id as text, while the table itself holds the number 7.
  b.mediator()->table()->tables2->dispatchEventWith(vomp::app::TablesListItemRenderer::TABLE_SELECT,
                                                    true, Value("7"));
  EXPECT_EQ(b.facade->count("show_loading_state"), 0);
  EXPECT_EQ(b.facade->count("AuthCommand:checklogin"), 2);
  EXPECT_EQ(b.nav().activeScreenID(), vomp::app::Main::LOGIN_VIEW);
}

// Without an account there are no tables to ask for: the refresh button opens the log-in screen
// like play does, and a filter change raises no loading overlay that nothing would ever lower.
TEST(Browser, WithoutAnAccountRefreshingOpensTheLogInScreen) {
  Browser b;
  b.facade->names.clear();
  auto& f = *b.mediator()->table()->selects;
  // Flips whatever state the box starts in, so that a change takes place regardless of the
  // default.
  f.fullCheckbox->setSelected(!f.fullCheckbox->isSelected());
  // The choice is remembered without an account too; just the request and its overlay are left
  // out.
  EXPECT_TRUE(b.service()->tableFilterParams.show_full == f.fullCheckbox->isSelected());
  EXPECT_EQ(b.facade->count("show_loading_state"), 0);
  EXPECT_EQ(b.facade->count("AuthCommand:checklogin"), 0);
  f.fb->trigger();
  EXPECT_EQ(b.facade->count("show_loading_state"), 0);
  EXPECT_EQ(b.facade->count("AuthCommand:checklogin"), 1);
  EXPECT_EQ(b.nav().activeScreenID(), vomp::app::Main::LOGIN_VIEW);
  b.nav().popToRootScreen();
  // Closing the browser does not ask for tables either as long as nobody is logged in.
  b.main().dispatchEventWith(vomp::app::Main::BROWSER_CLOSED);
  EXPECT_EQ(b.facade->count("show_loading_state"), 0);
}

TEST(Browser, PellixSwitchTicksFullTablesWithoutARequest) {
  Browser b;
  b.network("pellix");
  // A static that outlives a single test. It gets an empty map here so that the game switch does
  // not depend on which test ran before.
  vomp::app::Constants::SERVERS_DATA = Value::map();
  b.facade->names.clear();
  b.facade->sendNotification("ChangeGameCommand", Value("vomp"));
  auto& f = *b.mediator()->table()->selects;
  EXPECT_TRUE(f.fullCheckbox->isSelected());
  EXPECT_TRUE(b.service()->tableFilterParams.show_full);
  EXPECT_EQ(b.facade->count("show_loading_state"), 0);
  // The flag must be down again after the switch, because while it is up the player's own filter
  // changes would request nothing.
  EXPECT_FALSE(b.mediator()->ignoreEvents);
}

TEST(Browser, LanguageChangeRelabelsAndGivesNewCollections) {
  Browser b;
  auto s = b.service();
  s->currentTables = vomp::app::tableListFrom(json(R"([{"gameId": 1, "tcount": 4}])"));
  b.facade->sendNotification("update_tables", Value::list());
  auto& t = *b.mediator()->table();
  const Value before = t.tables->dataProvider();
  // Switches to the row list, whose panel carries the header labels checked below.
  t.selects->radio2->trigger();
  // Loads the other language first; update_lang then makes the lobby read its labels again.
  vomp::app::LangProxy::getInstance2("vomp", "ru");
  b.facade->sendNotification("update_lang");
  // Unlike live data, a language change must put a new collection into the list, with the same
  // single table in it.
  EXPECT_NE(t.tables->dataProvider().containerId(), before.containerId());
  EXPECT_EQ(t.tables->dataProvider().size(), 1u);
  // L::s is called after the switch, so the expected text is already the Russian one.
  EXPECT_EQ(t.selects->fb->label(), L::s("lrefresh"));
  ASSERT_TRUE(t.panelShown());
  EXPECT_EQ(t.headerLabels()[1]->text(), L::s("ltbl1"));
  EXPECT_EQ(vomp::core::toText(t.selects->betSelector->dataProvider().at(0).get("label")),
            L::s("lany1"));
}

// Each lobby control reaches the session with its own picker's value: the seats picker is the
// filter's type, the stake picker its count type and quick play's stake; "play" on a table, in
// the pictures and in the row list, asks for that table.
TEST(Browser, EachControlSendsItsOwnPickersValue) {
  Browser b;
  b.logIn();
  auto s = b.service();
  // The uid given here comes back in the quick-play call below.
  b.openSession("1001");
  s->currentTablesTypes =
      TableType::listFrom(json(R"([{"stavka": 100, "gcount": 4}, {"stavka": 200, "gcount": 5}])"));
  b.facade->sendNotification("init_lobby", Value::map());
  auto& t = *b.mediator()->table();
  auto& f = *t.selects;
  // Selects by value, as a player would by label. If no item matches, the picker stays as it was
  // and the filter checks after the calls fail.
  auto pick = [](vomp::ui::PickerList& picker, const std::string& data) {
    const Value items = picker.dataProvider();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (vomp::core::toText(items.at(i).get("data")) == data)
        picker.setSelectedIndex(static_cast<int>(i));
  };
  pick(*f.typeSelector, "5");
  pick(*f.betSelector, "200");
  EXPECT_EQ(vomp::core::toText(s->tableFilterParams.type), "5");
  EXPECT_EQ(vomp::core::toText(s->tableFilterParams.count_type), "200");

  f.qc->trigger();
  auto quick = b.http.remotingCalls("GamesService/quickConnectToGame");
  ASSERT_EQ(quick.size(), 1u);
  // Quick play sends the chosen stake 200 as its type, not the seat count 5 that the filter calls
  // type.
  EXPECT_EQ(vomp::core::toJson(quick.back().value), R"([{"uid":"1001","type":200}])");

  // Fills the view directly, past the mediator, so the display texts l1 to l3 have to be supplied
  // ready-made.
  t.updateTable(json(R"([{"gameId": 7, "tcount": 4, "l1": "200/0", "l2": "0/4", "l3": "500"}])"));
  t.tables->dispatchEventWith(vomp::app::TableViewItem::TABLE_SELECT, false, Value(7));
  EXPECT_EQ(vomp::core::toText(s->_game_id), "7");
  // Cleared so that the second check of the id can be met only by the row's button.
  s->_game_id = Value();
  f.radio2->trigger();
  b.frame();
  auto row =
      std::dynamic_pointer_cast<vomp::app::TablesListItemRenderer>(t.tables2->rendererFor(0));
  ASSERT_TRUE(row);
  row->button->trigger();
  EXPECT_EQ(vomp::core::toText(s->_game_id), "7");
  // One call came from the picture and one from the row. Quick play uses a remoting method of its
  // own and is not among them.
  EXPECT_EQ(b.http.remotingCalls("GamesService/connectToGame").size(), 2u);
}

}  // namespace
