/*
 * Drives the lobby's views: the top bar with its game picker, the account button, the table
 * pictures and the tables browser. Lobby starts a whole shell, and tests reach the views through
 * it, press buttons directly or by a tap on the stage, then look at the views or at the
 * notifications the facade recorded. Layout runs on request, so sizes, positions and list rows
 * need layout() first. The table pictures are built on their own with seat blocks that record what
 * they are given. The current game and the currency symbol are static and outlast a test.
 */
#include <gtest/gtest.h>

#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/views/LobbyMediator.h"
#include "app/game/views/components/AvatarHolder.h"
#include "app/game/views/components/ButtonBar.h"
#include "app/game/views/components/FreeCloud.h"
#include "app/game/views/components/TableViewItem.h"
#include "app/game/views/components/TablesListItemRenderer.h"
#include "app/game/views/components/TablesTable.h"
#include "core/Json.h"
#include "platform/Share.h"
#include "unit/app/shell/ShellHarness.h"

namespace {

using vomp::app::AvatarHolder;
using vomp::app::ButtonBar;
using vomp::app::Constants;
using vomp::app::CurrencyFormatterEx;
using vomp::app::FreeCloud;
using vomp::app::L;
using vomp::app::LobbyMediator;
using vomp::app::TableViewItem;
using vomp::core::Value;

Value json(const char* text) {
  Value v;
  vomp::core::parseJson(text, v);
  return v;
}

// The share recorder goes into the services before start(), so whatever start-up builds already
// finds it. The stage is 480 by 800, which the fixed tap positions below rely on.
struct Lobby : vomp::app::test::Shell {
  explicit Lobby(const std::string& platform = "LNX") : Shell("en", 1, {480, 800}, platform) {
    services->share = &share;
    start();
  }
  vomp::app::MainView& view() { return *main().lobby; }
  ButtonBar& bar() { return *view().buttonHolder; }
  void layout() { app->root()->validateNow(); }
  // Presses the middle of the object through the stage, so whatever lies on top there gets the
  // touch. The first layout makes the bounds current and the second applies what the tap changed.
  // trigger() skips all this and works on covered buttons too.
  void tap(const vomp::display::DisplayObject& o) {
    layout();
    const auto b = o.getBounds(nullptr);
    stage->touchBegan(1, b.x + b.width / 2, b.y + b.height / 2);
    stage->touchEnded(1, b.x + b.width / 2, b.y + b.height / 2);
    layout();
  }
  // Keeps the shared items for the test instead of passing them to the platform.
  vomp::platform::ShareRecorder share;
};

TEST(TopBar, SevenControlsElsewhereSixOnIos) {
  Lobby other("AND");
  EXPECT_EQ(other.bar().shownControls().size(), 7u);
  Lobby ios("IOS");
  EXPECT_EQ(ios.bar().shownControls().size(), 6u);
  // The exit button is the one left out on iOS, which takes the count from seven to six.
  EXPECT_FALSE(ios.bar().exit->visible());
  // Built all the same, and labelled.
  EXPECT_EQ(ios.bar().exit->label(), L::s("bexit"));
}

TEST(TopBar, CaptionsAndPickerFollowTheLanguage) {
  Lobby s;
  auto& bar = s.bar();
  EXPECT_EQ(bar.gamepicker->caption(), "Vomper");
  EXPECT_EQ(bar.gamepicker->buttonWithLabel()->label(), "Vomper");
  EXPECT_EQ(bar.rules->label(), "Rules");
  EXPECT_EQ(bar.avatar_holder->profileLabel()->text(), L::s("ls38"));
  vomp::app::LangProxy::getInstance2("vomp", "ru");
  // Loading the Russian texts does not touch the views; they read them again on this notification.
  s.facade->sendNotification("update_lang");
  EXPECT_EQ(bar.gamepicker->caption(), L::s("lvomp"));
  // Comparing with L::s alone would also pass if the language had not changed, so the caption must
  // differ from the English one too.
  EXPECT_NE(bar.gamepicker->caption(), "Vomper");
  EXPECT_EQ(bar.gamepicker->buttonWithLabel()->label(), L::s("lvomp"));
  EXPECT_EQ(bar.settings->label(), L::s("lsettings"));
  EXPECT_EQ(vomp::core::toText(bar.gamepicker->dataProvider().at(1).get("label")), L::s("lkesta"));
}

TEST(TopBar, PickingTheOtherGameSwitchesPickingTheSameSendsNothing) {
  Lobby s;
  // With the command gone no switch takes place, yet the facade still records the name of the
  // notification.
  s.facade->removeCommand("ChangeGameCommand");
  s.facade->names.clear();
  auto& picker = *s.bar().gamepicker;
  s.layout();
  // The splash still covers the lobby here; the square button is pressed as a tap would.
  picker.buttonWithLabel()->button()->trigger();
  ASSERT_TRUE(picker.isOpen());
  // Row 0 is vomp, the current game, so choosing it must send nothing.
  s.tap(*picker.list()->rendererFor(0));
  EXPECT_EQ(s.facade->count("ChangeGameCommand"), 0);
  picker.buttonWithLabel()->button()->trigger();
  s.tap(*picker.list()->rendererFor(1));
  EXPECT_EQ(s.facade->count("ChangeGameCommand"), 1);
  EXPECT_EQ(picker.buttonWithLabel()->label(), "Kesta");
}

// The open game picker is left without a choice by the back key or a tap beside the list, and
// the key does not ask "Close application?" on top of it; the next press does.
TEST(TopBar, BackKeyOrATapBesideClosesTheGamePickerFirst) {
  Lobby s;
  s.facade->sendNotification("set_gamer_data");  // the splash goes
  s.facade->removeCommand("ChangeGameCommand");
  s.facade->names.clear();
  auto& picker = *s.bar().gamepicker;
  auto mediator = s.mediator();
  s.tap(*picker.buttonWithLabel()->button());
  ASSERT_TRUE(picker.isOpen());
  // True means the key was handled. The picker used up this press, so the exit dialog stays away
  // and the click count remains 0.
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_FALSE(picker.isOpen());
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
  EXPECT_FALSE(mediator->exitDialog());
  EXPECT_EQ(mediator->backClickCount, 0);

  s.tap(*picker.buttonWithLabel()->button());
  ASSERT_TRUE(picker.isOpen());
  // The bottom left corner of the 480 by 800 stage, clear of the open list.
  s.stage->touchBegan(1, 3, 797);
  s.stage->touchEnded(1, 3, 797);
  s.layout();
  EXPECT_FALSE(picker.isOpen());
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
  EXPECT_EQ(s.facade->count("ChangeGameCommand"), 0);
  EXPECT_EQ(picker.buttonWithLabel()->label(), "Vomper");

  EXPECT_TRUE(s.runtime.fireBackKey());
  ASSERT_TRUE(mediator->exitDialog());
  EXPECT_EQ(s.popUps().popUpCount(), 1u);
}

TEST(TopBar, ButtonsRaiseTheirEvents) {
  Lobby s;
  std::vector<std::string> seen;
  for (const char* type : {ButtonBar::SHOW_SHOP, ButtonBar::SHOW_HELP, ButtonBar::SHOW_SETTINGS,
                           ButtonBar::APPLICATION_EXIT, ButtonBar::AVATAR_HOLDER_CLICK}) {
    // The listeners sit on the lobby view, not on the bar, so this also shows that the events get
    // that far. Five types are listened for and three buttons pressed; the exact list therefore
    // rules out a stray settings or exit event.
    s.view().addEventListener(type, [&seen, type](vomp::display::Event&) { seen.push_back(type); });
  }
  s.bar().shop->button()->trigger();
  s.bar().rules->button()->trigger();
  s.bar().avatar_holder->trigger();
  EXPECT_EQ(seen, (std::vector<std::string>{ButtonBar::SHOW_SHOP, ButtonBar::SHOW_HELP,
                                            ButtonBar::AVATAR_HOLDER_CLICK}));
}

TEST(TopBar, ShareCopiesTheTextAndTheFixedLink) {
  Lobby s;
  s.facade->sendNotification("set_gamer_data");
  s.bar().share->button()->trigger();
  ASSERT_EQ(s.share.items.size(), 1u);
  EXPECT_EQ(s.share.items[0].text, L::s("lsharestring"));
  EXPECT_EQ(s.share.items[0].link, "http://127.0.0.1:9/mobile?app=1");
  // The clipboard takes a single string: text and link joined by one space.
  EXPECT_EQ(vomp::platform::ClipboardShare::clipboardText("Play", "http://h/mobile?app=1"),
            "Play http://h/mobile?app=1");
}

TEST(AccountButton, NetworkIconTable) {
  Lobby s;
  auto holder = s.bar().avatar_holder;
  // Most texture names are the code plus "icon"; "guest" has no ending and "od" becomes "okicon".
  const std::pair<const char*, const char*> table[] = {
      {"guest", "guest"},       {"vk", "vkicon"},         {"od", "okicon"},
      {"fb", "fbicon"},         {"google", "googleicon"}, {"mailru", "mailruicon"},
      {"pellix", "pellixicon"},
  };
  for (const auto& [code, texture] : table) {
    holder->setNetIcon(code);
    EXPECT_EQ(holder->netIconName(), texture) << code;
    EXPECT_TRUE(holder->netIcon()->texture()) << code;
  }
  holder->setNetIcon("vk");
  // Neither an empty nor an unknown code changes the icon, so "vkicon" stays. Taking the badge
  // away at a change of account therefore needs something other than setNetIcon("").
  holder->setNetIcon("");
  holder->setNetIcon("twitter");
  EXPECT_EQ(holder->netIconName(), "vkicon");
}

TEST(AccountButton, GamerDataReachesTheTopBar) {
  Lobby s;
  auto gamer = s.facade->retrieve<vomp::app::GamerProxy>(vomp::app::GamerProxy::NAME);
  gamer->userData = json(R"({"first_name": "Ann", "balance": 12500, "avatar_url": ""})");
  CurrencyFormatterEx::currencySymbol = "$";
  s.facade->sendNotification("set_gamer_data");
  auto holder = s.bar().avatar_holder;
  EXPECT_EQ(holder->nameLabel()->text(), "Ann");
  // The set_gamer_data notification writes the balance through formatRange, whereas setBalance()
  // writes the plain number, as a later test shows.
  EXPECT_EQ(holder->balanceLabel()->text(), CurrencyFormatterEx::formatRange(12500, "$", true));
}

TEST(AccountButton, AlertIconHiddenUntilAsked) {
  Lobby s;
  auto holder = s.bar().avatar_holder;
  s.layout();
  EXPECT_FALSE(holder->alertIcon()->visible());
  s.facade->sendNotification("new_notify_received");
  EXPECT_TRUE(holder->alertIcon()->visible());
  // Both icons are a quarter of the button's height.
  s.layout();
  // The layout before this is needed, since both heights are read from the last validation.
  EXPECT_NEAR(holder->netIcon()->actualHeight(), holder->actualHeight() / 4, 0.01);
}

TEST(AccountButton, BalanceIsThePlainNumberFollowedByTheSymbol) {
  EXPECT_EQ(LobbyMediator::balanceText(1000, "$"), "1000$");
  EXPECT_EQ(LobbyMediator::balanceText(12345.5, " R"), "12345.5 R");
  Lobby s;
  CurrencyFormatterEx::currencySymbol = "$";
  // The append flag is off, and the symbol still follows the number.
  CurrencyFormatterEx::currencySymbolAppend = false;
  s.facade->retrieve<vomp::app::GamerProxy>(vomp::app::GamerProxy::NAME)->setBalance(1000);
  EXPECT_EQ(s.bar().avatar_holder->balanceLabel()->text(), "1000$");
}

// ---- table pictures ------------------------------------------------------------------------

struct Seats {
  // Nothing empties this between setData calls, so it grows when a picture is reused.
  std::vector<TableViewItem::Seat> shown;
  TableViewItem::SeatBlocks blocks() {
    // Stands in for the real seat blocks: an empty group as the component, and a copy of each
    // seat's data in shown. The callback holds this object's address, so a Seats is declared
    // before the picture that uses it.
    TableViewItem::SeatBlocks b;
    b.create = [] { return vomp::ui::LayoutGroup::create(); };
    b.show = [this](vomp::ui::Component&, const TableViewItem::Seat& seat) {
      shown.push_back(seat);
    };
    return b;
  }
};

// A mark is either a player's block or the cloud of a free seat; the cast gives null for the
// block.
bool isCloud(const vomp::ui::ComponentPtr& c) {
  return static_cast<bool>(std::dynamic_pointer_cast<FreeCloud>(c));
}

TEST(TablePicture, SixSeatsTwoPlayersThenReusedForFourSeats) {
  Lobby s;
  Seats seats;
  auto item = TableViewItem::create(seats.blocks());
  // The player ids come as text and as a number, while balances and names are keyed by text, so
  // both forms have to find their entries. Two players at six seats leave four clouds.
  item->setData(json(R"({"gameId": 7, "stavka": 100, "bank": 25000, "tcount": 6,
      "gamers": ["11", 12], "balances": {"11": 500, "12": 0}, "names": {"11": "Ann"},
      "avatars": {"11": "http://a/p.png"}, "levels": {"11": 3}, "islocked": 1})"),
                0);
  ASSERT_EQ(item->currentAvatars.size(), 6u);
  EXPECT_FALSE(isCloud(item->currentAvatars[0]));
  EXPECT_FALSE(isCloud(item->currentAvatars[1]));
  for (int i = 2; i < 6; ++i) EXPECT_TRUE(isCloud(item->currentAvatars[i])) << i;
  // Seat positions run clockwise from the left side, and the player at index i sits at place i.
  const std::pair<double, double> six[] = {{17, 87}, {44, 9},   {134, 0},
                                           {228, 9}, {251, 87}, {134, 163}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(item->currentAvatars[i]->x(), six[i].first) << i;
    EXPECT_EQ(item->currentAvatars[i]->y(), six[i].second) << i;
  }
  // A free seat's caption is placed 20 to the right of its cloud and 6 below it.
  EXPECT_EQ(item->captionAt(2)->x(), 134 + 20);
  EXPECT_EQ(item->captionAt(2)->y(), 0 + 6);
  EXPECT_EQ(item->captionAt(2)->text(), L::s("lfree"));
  // A player with a balance shows his details; one with 0 shows as "gamer" with the guest picture.
  ASSERT_EQ(seats.shown.size(), 2u);
  EXPECT_EQ(seats.shown[0].name, "Ann");
  EXPECT_EQ(seats.shown[0].balance, 500);
  EXPECT_EQ(seats.shown[0].level, 3);
  EXPECT_EQ(seats.shown[1].name, "gamer");
  // A balance of 0 reaches the block as -1, and the name, photo and level are held back with it.
  EXPECT_EQ(seats.shown[1].balance, -1);
  EXPECT_EQ(seats.shown[1].photo, "");
  EXPECT_FALSE(seats.shown[1].level.has_value());
  EXPECT_TRUE(item->lockIcon->visible());
  // 25000 divided by 1000, with one decimal.
  EXPECT_EQ(item->bankText->text(), "25.0K");

  // Reused for a four-seat table with one player: four marks, all from the four-seat layout.
  auto firstBlock = item->currentAvatars[0];
  item->setData(json(R"({"gameId": 8, "tcount": 4, "gamers": [5], "balances": {}})"), 1);
  ASSERT_EQ(item->currentAvatars.size(), 4u);
  EXPECT_EQ(item->currentAvatars[0], firstBlock);  // the seat block is kept
  // The six-seat places without the two upper side ones, {44, 9} and {228, 9}. A cloud left where
  // it was would show up here.
  const std::pair<double, double> four[] = {{17, 87}, {134, 0}, {251, 87}, {134, 163}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(item->currentAvatars[i]->x(), four[i].first) << i;
    EXPECT_EQ(item->currentAvatars[i]->y(), four[i].second) << i;
    EXPECT_EQ(isCloud(item->currentAvatars[i]), i > 0) << i;
    EXPECT_TRUE(item->currentAvatars[i]->parent()) << i;
  }
  // The second table says nothing about a lock, and the icon of the first one must not stay on.
  EXPECT_FALSE(item->lockIcon->visible());
  // Nothing of the six-seat table is left in the drawing.
  int clouds = 0;
  // currentAvatars lists the current marks alone, so clouds left behind have to be looked for
  // among the drawing's children.
  for (const auto& c : item->gameArea->children())
    clouds += static_cast<bool>(std::dynamic_pointer_cast<FreeCloud>(c));
  EXPECT_EQ(clouds, 3);
}

TEST(TablePicture, NoMoreMarksThanSeatsAndAtMostSix) {
  Lobby s;
  Seats seats;
  auto item = TableViewItem::create(seats.blocks());
  item->setData(json(R"({"gameId": 1, "tcount": 4, "gamers": [1, 2, 3, 4, 5, 6]})"), 0);
  // The seat count limits the marks: six players at four seats give four. Nine seats are cut to
  // six, and without a count the two players decide.
  EXPECT_EQ(item->currentAvatars.size(), 4u);
  EXPECT_EQ(seats.shown.size(), 4u);
  item->setData(json(R"({"gameId": 2, "tcount": 9, "gamers": [1]})"), 0);
  EXPECT_EQ(item->currentAvatars.size(), 6u);
  item->setData(json(R"({"gameId": 3, "gamers": [1, 2]})"), 0);
  EXPECT_EQ(item->currentAvatars.size(), 2u);
}

TEST(TablePicture, KestaHidesSeatedBalances) {
  Lobby s;
  Seats seats;
  auto item = TableViewItem::create(seats.blocks());
  // The game is static, so it is set back at the end for the tests that follow.
  Constants::CURRENT_GAME = "kesta";
  item->setData(json(R"({"gameId": 1, "tcount": 4, "gamers": [1], "balances": {"1": 900},
      "names": {"1": "Bo"}})"),
                0);
  ASSERT_EQ(seats.shown.size(), 1u);
  // The 900 is hidden as -1 but the name stays, unlike a balance of 0, which also turns the name
  // into "gamer".
  EXPECT_EQ(seats.shown[0].balance, -1);
  EXPECT_EQ(seats.shown[0].name, "Bo");
  Constants::CURRENT_GAME = "vomp";
}

TEST(TablePicture, PlayRaisesTheTableId) {
  Lobby s;
  Seats seats;
  auto item = TableViewItem::create(seats.blocks());
  item->setData(json(R"({"gameId": "77", "tcount": 4})"), 0);
  Value got;
  item->addEventListener(TableViewItem::TABLE_SELECT,
                         [&got](vomp::display::Event& e) { got = e.data(); });
  item->startButton->trigger();
  // The event carries the table's own id, not its index, which is 0 here.
  EXPECT_EQ(vomp::core::toText(got), "77");
}

TEST(TablesBrowser, PageButtonsFollowThePage) {
  Lobby s;
  auto& t = *s.view().table;
  s.layout();
  t.updateTable(json(R"([{"gameId": 1, "tcount": 4}, {"gameId": 2, "tcount": 4},
      {"gameId": 3, "tcount": 5}])"));
  s.layout();
  EXPECT_FALSE(t.leftButton->isEnabled());
  EXPECT_TRUE(t.rightButton->isEnabled());
  // One table to a page, so three tables make three pages and two presses reach the last.
  EXPECT_EQ(t.tables->horizontalPageCount(), 3);
  for (int i = 0; i < 2; ++i) {
    t.rightButton->trigger();
    // Lets the scroll run to its end before the next press; the page index and the buttons are
    // read after that.
    s.scheduler.advance(1000);
    s.layout();
  }
  EXPECT_EQ(t.tables->horizontalPageIndex(), 2);
  EXPECT_TRUE(t.leftButton->isEnabled());
  EXPECT_FALSE(t.rightButton->isEnabled());
  // A single table: no page to go to once a scroll has ended.
  t.updateTable(json(R"([{"gameId": 9, "tcount": 4}])"));
  s.layout();
  // Called directly, in place of the end of a scroll. One table is the first and the last page at
  // once, so both buttons go off.
  t.setPageButtons();
  EXPECT_FALSE(t.leftButton->isEnabled());
  EXPECT_FALSE(t.rightButton->isEnabled());
}

TEST(TablesBrowser, ListViewOnDemandWithTheSameTables) {
  Lobby s;
  auto& t = *s.view().table;
  t.updateTable(json(R"([{"gameId": 1, "tcount": 4, "l1": "100/0", "l2": "0/4", "l3": "500",
      "islocked": 1}])"));
  // The list panel is not shown until the second radio button asks for it, and it then has to show
  // tables that were set earlier.
  EXPECT_FALSE(t.panelShown());
  t.selects->radio2->trigger();
  ASSERT_TRUE(t.panelShown());
  s.layout();
  ASSERT_EQ(t.headerLabels().size(), 3u);
  EXPECT_EQ(t.headerLabels()[0]->text(), L::s("lbet") + "/" + L::s("lpot"));
  // Rows exist after a layout, and rendererFor() gives a general type, so the cast is needed to
  // reach the labels and the button.
  auto row =
      std::dynamic_pointer_cast<vomp::app::TablesListItemRenderer>(t.tables2->rendererFor(0));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->lbl1->text(), "100/0");
  EXPECT_TRUE(row->lockIcon->visible());
  Value got;
  // The list raises the event itself with the table's id, so a listener needs no access to the
  // row.
  t.tables2->addEventListener("table_select", [&got](vomp::display::Event& e) { got = e.data(); });
  row->button->trigger();
  EXPECT_EQ(vomp::core::toText(got), "1");
  t.selects->radio1->trigger();
  EXPECT_FALSE(t.panelShown());
}

}  // namespace
