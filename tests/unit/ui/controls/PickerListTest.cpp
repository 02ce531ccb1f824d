#include "ui/PickerList.h"

#include <gtest/gtest.h>

#include "ui/LayoutGroup.h"
#include "ui/UiEvents.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

core::Value games() {
  return core::Value::list({core::Value::object({{"label", "Vomper"}, {"g", "vomp"}}),
                            core::Value::object({{"label", "Kesta"}, {"g", "kesta"}})});
}

struct PickerFixture : ::testing::Test {
  testing::UiHarness h;
  PickerListPtr picker = PickerList::create();
  std::vector<std::string> changes;
  void SetUp() override {
    auto holder = LayoutGroup::create();
    h.root->addChild(holder);
    holder->addChild(picker);
    picker->setPrompt("Choose");
    picker->addEventListener(events::CHANGE, [this](display::Event&) {
      changes.push_back(core::toText(picker->selectedItem().get("g")));
    });
    h.layout();
  }
  // Opens the list with the picker's button and taps row `i`.
  void choose(int i) {
    h.tap(*picker->button());
    ASSERT_TRUE(picker->isOpen());
    auto row = picker->list()->rendererFor(i);
    ASSERT_TRUE(row);
    h.tap(*row);
  }
};

TEST_F(PickerFixture, PromptUntilItemsThenTheFirstIsSelected) {
  EXPECT_EQ(picker->caption(), "Choose");
  picker->setDataProvider(games());
  EXPECT_EQ(picker->selectedIndex(), 0);
  EXPECT_EQ(picker->caption(), "Vomper");
  EXPECT_EQ(changes, std::vector<std::string>{"vomp"});
}

TEST_F(PickerFixture, ChangeOnlyOnARealChange) {
  picker->setDataProvider(games());
  changes.clear();
  choose(0);  // the selected one again: nothing
  EXPECT_FALSE(picker->isOpen());
  EXPECT_TRUE(changes.empty());
  choose(1);
  EXPECT_EQ(changes, std::vector<std::string>{"kesta"});
  h.layout();
  EXPECT_EQ(picker->button()->label(), "Kesta");
  picker->setSelectedIndex(1);
  EXPECT_EQ(changes.size(), 1u);
  // Replacing the items selects the first one, which is a change here.
  picker->setDataProvider(games());
  EXPECT_EQ(changes, (std::vector<std::string>{"kesta", "vomp"}));
  // Relabelling in place keeps the selection quietly.
  picker->dataProvider().at(0).set("label", "Вомп");
  picker->itemsUpdated();
  h.layout();
  EXPECT_EQ(picker->button()->label(), "Вомп");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(PickerFixture, HiddenButtonAndAnotherTriggerOpenTheList) {
  picker->setDataProvider(games());
  picker->setButtonVisible(false);
  h.layout();
  EXPECT_FALSE(picker->button()->visible());
  auto square = Button::create("games");
  h.root->addChild(square);
  square->addEventListener(events::TRIGGERED, [this](display::Event&) { picker->openList(); });
  h.tap(*square);
  EXPECT_TRUE(picker->isOpen());
  EXPECT_TRUE(h.root->popUps().isPopUp(picker->list().get()));
  h.tap(*picker->list()->rendererFor(1));
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(picker->selectedIndex(), 1);
}

// An open list can be left without choosing: by the back key or by a tap beside it. The
// selection stays and nothing changes.
TEST_F(PickerFixture, OpenListLeavesWithoutAChoiceOnBackKeyOrATapBeside) {
  picker->setDataProvider(games());
  changes.clear();
  int closes = 0;
  picker->addEventListener(events::CLOSE, [&](display::Event&) { ++closes; });
  h.tap(*picker->button());
  ASSERT_TRUE(picker->isOpen());
  EXPECT_TRUE(h.root->popUps().handleBackKey());
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(h.root->popUps().popUpCount(), 0u);
  EXPECT_FALSE(h.root->popUps().handleBackKey());

  h.tap(*picker->button());
  ASSERT_TRUE(picker->isOpen());
  h.layout();
  // A tap in a corner, where the backdrop lies and the list does not.
  h.stage->touchBegan(1, 2, 2);
  h.stage->touchEnded(1, 2, 2);
  EXPECT_FALSE(picker->isOpen());
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(picker->selectedIndex(), 0);
  // And it opens again as before.
  choose(1);
  EXPECT_EQ(changes, std::vector<std::string>{"kesta"});
}

}  // namespace
}  // namespace vomp::ui
