// The labels of the lobby, the profile and the notes that show an amount, each in the form its
// writer gives it, for both languages and both account kinds (chips with "$" before the number,
// Pellix with " RUB" or " R" after it): the short money text of the top bar after the log-in and
// of the table pictures, seat blocks and entry requests; the full money text of the profile; and
// the bare number directly followed by the symbol of the top bar after a balance change or a
// return to the lobby and of the new-level note, which put the symbol after the number whatever
// its side.
#include <gtest/gtest.h>

#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/views/CabinetMediator.h"
#include "app/game/views/TablesViewMediator.h"
#include "app/game/views/components/AvatarHolder.h"
#include "app/game/views/components/ButtonBar.h"
#include "app/game/views/components/EnterGameRequestDialog.h"
#include "app/game/views/components/TableViewItem.h"
#include "app/game/views/components/TablesTable.h"
#include "app/game/views/components/gamerInfoBlock.h"
#include "app/screens/ProfileView.h"
#include "app/utils/CurrencyFormatterEx.h"
#include "core/Json.h"
#include "unit/app/shell/ShellHarness.h"

namespace vomp::app {
namespace {

using core::Value;

struct Case {
  const char* lang;
  bool pellix;
  // What each label shows.
  const char* login;       // top bar after the log-in: 10 000, short
  const char* changed;     // top bar after a balance change: 9 900.5, bare
  const char* profile;     // the profile's balance: 9 900.5, full
  const char* stake;       // a table picture's stake: 20 000, short
  const char* pot;         // its pot: 500
  const char* seat;        // a player's balance at that table: 9 999.9, whole, short
  const char* asking;      // an entry request's balance: 15 000, short
  const char* levelBonus;  // the end of the new-level note: 500, bare
};

class MoneyLabels : public ::testing::TestWithParam<Case> {};

Value json(const char* text) {
  Value v;
  core::parseJson(text, v);
  return v;
}

TEST_P(MoneyLabels, EachLabelShowsTheFormOfItsWriter) {
  const Case& c = GetParam();
  test::Shell s(c.lang);
  s.start();
  // As the network start does for the account kind.
  auto lang = LangProxy::getInstance2("vomp", c.lang, c.pellix);
  CurrencyFormatterEx::currencySymbol = lang->csymbol;
  CurrencyFormatterEx::currencySymbolAppend = lang->csymbol_append == "1";
  s.facade->sendNotification("update_lang");
  auto gamer = s.facade->retrieve<GamerProxy>(GamerProxy::NAME);
  auto& bar = *s.main().lobby->buttonHolder;

  gamer->userData.set("first_name", "Neo");
  gamer->userData.set("balance", 10000);
  s.facade->sendNotification("set_gamer_data");
  EXPECT_EQ(bar.avatar_holder->balanceLabel()->text(), c.login);
  gamer->setBalance(9900.5);
  EXPECT_EQ(bar.avatar_holder->balanceLabel()->text(), c.changed);
  s.facade->sendNotification("open_lobby");
  EXPECT_EQ(bar.avatar_holder->balanceLabel()->text(), c.changed);

  auto screen = s.nav().pushScreen(Main::CABINET_VIEW);
  s.facade->notifyObservers(
      mvc::Notification(CabinetMediator::SET_VIEW_COMPONENT_CABINET, {}, {}, std::any(screen)));
  s.facade->sendNotification("update_cabinet", Value::map());
  auto profile = std::dynamic_pointer_cast<ProfileView>(screen);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->balanceLine()->text(), L::s("lbalance") + " " + c.profile);
  s.nav().popToRootScreen();

  auto service = s.facade->retrieve<ServiceProxy>(ServiceProxy::NAME);
  service->currentTables = tableListFrom(json(R"([{"gameId": 7, "gamersCount": 1, "tcount": 4,
      "gamers": ["5"], "stavka": 20000, "bank": 500, "minbalance": 200000,
      "balances": {"5": 9999.9}, "names": {"5": "Ann"}}])"));
  s.facade->sendNotification("update_tables", Value::list());
  s.app->root()->validateNow();
  auto browser = s.facade->retrieveMediatorAs<TablesViewMediator>(TablesViewMediator::NAME);
  auto item = std::dynamic_pointer_cast<TableViewItem>(browser->table()->tables->rendererFor(0));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->stavkaText->text(), c.stake);
  EXPECT_EQ(item->bankText->text(), c.pot);
  auto seat = std::dynamic_pointer_cast<gamerInfoBlock>(item->currentAvatars.at(0));
  ASSERT_TRUE(seat);
  EXPECT_EQ(seat->balanceLabel()->text(), c.seat);
  // The row list's texts are the numbers as they come, without a symbol.
  const Value row = browser->table()->tables->dataProvider().at(0);
  EXPECT_EQ(core::toText(row.get("l1")), "20000/500");
  EXPECT_EQ(core::toText(row.get("l3")), "200000");

  s.facade->sendNotification(
      "show_request",
      Value::object(
          {{"u", Value::object({{"uid", 42}, {"name", "Bo"}, {"level", 3}, {"balance", 15000}})}}));
  std::shared_ptr<EnterGameRequestDialog> entry;
  for (const auto& shown : s.app->root()->popUpLayer()->children())
    if (auto d = std::dynamic_pointer_cast<EnterGameRequestDialog>(shown)) entry = d;
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->gamerBalance->text(), c.asking);
  entry->pressButton(1);

  s.facade->sendNotification("show_note_window", Value::object({{"bonus", 500}}), "ADD_LEVEL");
  ASSERT_TRUE(s.topDialog());
  EXPECT_EQ(s.topDialog()->message(), L::s("lnewlevelmessage") + c.levelBonus);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndAccounts, MoneyLabels,
    ::testing::Values(Case{"en", false, "$10.0K", "9900.5$", "$9 900.50", "$20.0K", "$500",
                           "$9 999", "$15.0K", " 500$"},
                      Case{"ru", false, "$10.0K", "9900.5$", "$9 900.50", "$20.0K", "$500",
                           "$9 999", "$15.0K", " 500$"},
                      Case{"en", true, "10.0K RUB", "9900.5 RUB", "9 900.50 RUB", "20.0K RUB",
                           "500 RUB", "9 999 RUB", "15.0K RUB", " 500 RUB"},
                      Case{"ru", true, "10.0K R", "9900.5 R", "9 900.50 R", "20.0K R", "500 R",
                           "9 999 R", "15.0K R", " 500 R"}),
    [](const auto& info) {
      return std::string(info.param.lang) + (info.param.pellix ? "Pellix" : "Chips");
    });

}  // namespace
}  // namespace vomp::app
