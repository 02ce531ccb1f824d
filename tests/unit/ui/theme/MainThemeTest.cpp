/*
 * Tests the theme against the real atlases on disk, so a texture or style name missing on either
 * side fails here. The fixture loads the 2x atlas through its own scheduler until the theme
 * reports that it is loaded; tests that need controls then build a harness with that theme and
 * compare the skins they receive with textures from the same asset manager. The last test needs no
 * theme and checks both atlases against the list of texture names.
 */
#include "ui/MainTheme.h"

#include <gtest/gtest.h>

#include "ui/Alert.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/PickerList.h"
#include "ui/ToggleButton.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

// The theme loads the generated atlas the client ships.
struct ThemeFixture : ::testing::Test {
  // Separate from the harness's clock, so loading is finished before a test creates any controls.
  // The order of these members matters: the theme is destroyed first, then the assets it was
  // given, then the scheduler.
  platform::ManualScheduler loader;
  display::AssetManager assets{loader, VOMP_SOURCE_DIR};
  std::unique_ptr<MainTheme> theme;
  int completions = 0;

  void SetUp() override {
    assets.setScaleFactor(2);
    assets.enqueueAtlas("assets/images/assets-2x-0");
    // The 1.5 scales control and font sizes, independently of the texture scale of 2 set above.
    theme = std::make_unique<MainTheme>(std::string(VOMP_SOURCE_DIR) + "/assets", assets,
                                        MainTheme::Options{1.5, {}});
    // Attached before the clock moves, so a completion raised in the loop below is counted. The
    // loop gives up after 20 steps of 50 ms, one second of loader time, and leaves the failure to
    // the test.
    theme->addEventListener(Theme::COMPLETE, [this](display::Event&) { ++completions; });
    for (int i = 0; i < 20 && !theme->isLoaded(); ++i) loader.advance(50);
  }
};

TEST_F(ThemeFixture, CompletesOnceAfterLoadingAndFindsEveryTexture) {
  ASSERT_TRUE(theme->isLoaded());
  // Counts events rather than testing a flag, so a second completion would fail too.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(theme->loadResult().ok);
  EXPECT_EQ(theme->missingTextures(), std::vector<std::string>{});
  ASSERT_TRUE(theme->backgroundSkinTexture());
  EXPECT_EQ(theme->backgroundSkinTexture(), assets.getTexture("background"));
}

TEST_F(ThemeFixture, EveryStyleNameTheViewsSetIsKnown) {
  struct Row {
    const char* family;
    const char* name;
  };
  // A style is looked up by control family and name together, so a name registered for the wrong
  // family fails as surely as a missing one.
  for (Row r : {Row{"Button", "green-button"},
                Row{"Button", "blue-button"},
                Row{"Button", "red-button"},
                Row{"Button", "nobackgroundbutton"},
                Row{"Button", "nobackgroundbutton_small"},
                Row{"Button", "top-bar-skin"},
                Row{"Button", "lock-button"},
                Row{"Button", "unlock-button"},
                Row{"Button", "back-button"},
                Row{"Button", "forward-button"},
                Row{"Alert", "loading-overflow"},
                Row{"Label", "loading-overflow-body"},
                Row{"PickerList", "pickerlist_localised_style"},
                Row{"Label", "tables-list-header-style"},
                Row{"List", "NO_BACKGROUND"},
                Row{"Label", "gamealert_style"},
                Row{"Label", "label-profile-nick"},
                Row{"Label", "size-for-profile-label"},
                Row{"Label", "size-9"},
                Row{"Label", "size-10"},
                Row{"Label", "size-11"},
                Row{"Label", "size-12"},
                Row{"Label", "size-12-win"},
                Row{"Label", "size-saycloud"}}) {
    EXPECT_TRUE(theme->hasStyle(r.family, r.name)) << r.family << " " << r.name;
  }
}

TEST_F(ThemeFixture, StylesApplyAndAChangedStyleNameRestyles) {
  // The harness is local, so its controls are gone before the fixture destroys the theme.
  testing::UiHarness h(theme.get());
  auto holder = LayoutGroup::create();
  h.root->addChild(holder);
  auto buy = Button::create("Buy");
  buy->setStyleName("green-button");
  holder->addChild(buy);
  auto label = Label::create("1 000");
  label->setStyleName("size-12");
  holder->addChild(label);
  h.layout();
  EXPECT_EQ(buy->skin().up, assets.getTexture("button-green-up"));
  EXPECT_GE(buy->actualHeight(), 32 * 1.5);  // sizes follow the theme's scale
  // With the scale of 1.5 the text is 18 and the button above at least 48 high.
  EXPECT_DOUBLE_EQ(label->textFormat().size, 12 * 1.5);
  // A reused tile whose item is no longer marked loses the green look.
  buy->setStyleName("");
  h.layout();
  EXPECT_EQ(buy->skin().up, assets.getTexture("button-blue-up"));
  auto check = Check::create("Show full tables");
  holder->addChild(check);
  h.layout();
  // A check box has no background skin; its look comes from the two icons.
  EXPECT_FALSE(check->skin().up);
  ASSERT_TRUE(check->defaultIcon());
  ASSERT_TRUE(check->selectedIcon());
}

TEST_F(ThemeFixture, PartsStyledByTheirParentKeepTheParentsLook) {
  testing::UiHarness h(theme.get());
  auto holder = LayoutGroup::create();
  h.root->addChild(holder);
  auto picker = PickerList::create();
  picker->setStyleName("pickerlist_localised_style");
  holder->addChild(picker);
  h.layout();
  // The inner control is a button as well, and the default button style would give it
  // button-blue-up, as the test above shows. The parent's choice has to win.
  EXPECT_EQ(picker->button()->skin().up, assets.getTexture("picker-button-up"));
  auto alert = Alert::show(h.root->popUps(), "Title", "Text", {{"ok", nullptr}});
  h.layout();
  EXPECT_EQ(alert->header()->titleLabel()->textFormat().color, 0xFFD54Au);
}

// The generator draws from one table of names; the theme must not ask for one it lacks.
TEST(ThemeTexturesTest, GeneratorTableHoldsEveryThemeTexture) {
  platform::ManualScheduler loader;
  for (const char* atlas : {"assets/images/assets-2x-0", "assets/images/assets-3x-0"}) {
    // A fresh manager for each atlas, so a texture found in the 2x atlas cannot hide its absence
    // from the 3x one.
    display::AssetManager assets{loader, VOMP_SOURCE_DIR};
    assets.enqueueAtlas(atlas);
    bool done = false;
    assets.loadQueue([&](const display::AssetManager::Result&) { done = true; });
    for (int i = 0; i < 20 && !done; ++i) loader.advance(50);
    // Stops here if loading never ended, instead of reporting every texture as missing.
    ASSERT_TRUE(done);
    for (const auto& t : themetex::kAll)
      EXPECT_TRUE(assets.getTexture(t.name)) << atlas << " " << t.name;
  }
}

}  // namespace
}  // namespace vomp::ui
