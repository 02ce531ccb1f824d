#include "ui/PopUpManager.h"

#include <gtest/gtest.h>

#include "ui/Alert.h"
#include "ui/LayoutGroup.h"
#include "ui/UiEvents.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

ComponentPtr panel(double w, double h) {
  auto p = LayoutGroup::create();
  p->setSize(w, h);
  return p;
}

TEST(PopUpManagerTest, StacksCentresAndRemovesOneOrAll) {
  testing::UiHarness h;
  PopUpManager& pm = h.root->popUps();
  auto content = Button::create("under");
  h.root->addChild(content);
  auto a = panel(200, 100);
  auto b = panel(100, 50);
  pm.addPopUp(a);
  pm.addPopUp(b, false);
  EXPECT_EQ(pm.popUpCount(), 2u);
  EXPECT_TRUE(pm.isPopUp(a.get()));
  EXPECT_TRUE(pm.isTopLevelPopUp(b.get()));
  EXPECT_DOUBLE_EQ(a->x(), 140);
  EXPECT_DOUBLE_EQ(a->y(), 350);
  // Pop-ups stay above what is added to the root later.
  auto later = panel(10, 10);
  h.root->addChild(later);
  EXPECT_EQ(h.root->getChildIndex(h.root->popUpLayer().get()),
            static_cast<int>(h.root->numChildren()) - 1);
  // The modal backdrop swallows touches meant for the content under it.
  int under = 0;
  content->addEventListener(events::TRIGGERED, [&](display::Event&) { ++under; });
  h.stage->touchBegan(1, 5, 5);
  h.stage->touchEnded(1, 5, 5);
  EXPECT_EQ(under, 0);
  // Centred again when the screen turns.
  h.stage->setSize(800, 480);
  h.layout();
  EXPECT_DOUBLE_EQ(a->x(), 300);
  EXPECT_TRUE(pm.removePopUp(a));
  EXPECT_FALSE(pm.removePopUp(a));
  EXPECT_FALSE(pm.isPopUp(a.get()));
  EXPECT_EQ(a->parent(), nullptr);
  pm.addPopUp(panel(10, 10));
  pm.removeAllPopUps();
  EXPECT_EQ(pm.popUpCount(), 0u);
  EXPECT_EQ(h.root->popUpLayer()->numChildren(), 0u);  // backdrops gone too
  h.tap(*content);
  EXPECT_EQ(under, 1);
}

// The back key dismisses only the top pop-up, and only one that says how; a tap on the backdrop
// dismisses only a pop-up that asked for it.
TEST(PopUpManagerTest, BackKeyAndBackdropDismissOnlyWhatSaysHow) {
  testing::UiHarness h;
  PopUpManager& pm = h.root->popUps();
  EXPECT_FALSE(pm.handleBackKey());
  auto low = panel(100, 50);
  auto high = panel(100, 50);
  std::vector<std::string> dismissed;
  pm.addPopUp(low);
  pm.setDismiss(low, [&] {
    dismissed.push_back("low");
    pm.removePopUp(low);
  });
  pm.addPopUp(high);
  // The top one waits for its answer: the key goes on to whatever is under the pop-ups.
  EXPECT_FALSE(pm.handleBackKey());
  EXPECT_EQ(pm.popUpCount(), 2u);
  pm.removePopUp(high);
  EXPECT_TRUE(pm.handleBackKey());
  EXPECT_EQ(dismissed, std::vector<std::string>{"low"});
  EXPECT_EQ(pm.popUpCount(), 0u);
  EXPECT_FALSE(pm.handleBackKey());

  // The backdrop: a note ignores a tap beside it, an open list closes.
  auto note = panel(100, 50);
  pm.addPopUp(note);
  pm.setDismiss(note, [&] { dismissed.push_back("note"); });
  h.stage->touchBegan(1, 5, 5);
  h.stage->touchEnded(1, 5, 5);
  auto list = Button::create("list");
  list->setSize(100, 50);
  pm.addPopUp(list);
  pm.setDismiss(
      list,
      [&] {
        dismissed.push_back("list");
        pm.removePopUp(list);
      },
      true);
  // A touch that began on the list is no tap on the backdrop.
  h.layout();
  h.stage->touchBegan(1, 240, 400);
  h.stage->touchEnded(1, 5, 5);
  EXPECT_EQ(dismissed, std::vector<std::string>{"low"});
  h.stage->touchBegan(1, 5, 5);
  h.stage->touchEnded(1, 5, 5);
  EXPECT_EQ(dismissed, (std::vector<std::string>{"low", "list"}));
  EXPECT_TRUE(pm.isTopLevelPopUp(note.get()));
}

// A button of a pop-up can be its way out: the back key presses it as a tap would.
TEST(PopUpManagerTest, BackKeyPressesTheDismissButton) {
  testing::UiHarness h;
  PopUpManager& pm = h.root->popUps();
  int answered = -1;
  auto alert =
      Alert::show(pm, "T", "M", {{"Yes", [&] { answered = 1; }}, {"Close", [&] { answered = 0; }}});
  pm.setDismissButton(alert, alert->buttons().at(1));
  EXPECT_TRUE(pm.handleBackKey());
  EXPECT_EQ(answered, 0);
  EXPECT_FALSE(pm.isPopUp(alert.get()));
}

TEST(AlertTest, AnyButtonClosesThenRunsItsAction) {
  testing::UiHarness h;
  std::vector<std::string> log;
  auto alert = Alert::show(h.root->popUps(), "Notice", "Not enough chips",
                           {{"Watch a video", [&] { log.push_back("ad"); }},
                            {"Add funds", [&] { log.push_back("shop"); }},
                            {"Close", nullptr}},
                           "green-button");
  h.layout();
  ASSERT_EQ(alert->buttons().size(), 3u);
  EXPECT_EQ(alert->buttons()[0]->styleName(), "green-button");
  EXPECT_EQ(alert->buttons()[1]->styleName(), "");
  EXPECT_EQ(alert->header()->title(), "Notice");
  int closes = -1;
  alert->addEventListener(
      events::CLOSE, [&](display::Event& e) { closes = static_cast<int>(core::toInt(e.data())); });
  h.tap(*alert->buttons()[1]);
  EXPECT_EQ(log, std::vector<std::string>{"shop"});
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(h.root->popUps().isPopUp(alert.get()));
  EXPECT_EQ(h.root->popUpLayer()->numChildren(), 0u);
}

TEST(AlertTest, DialogsStackAndEachClosesAlone) {
  testing::UiHarness h;
  auto first = Alert::show(h.root->popUps(), "", "one", {{"ok", nullptr}});
  auto second = Alert::show(h.root->popUps(), "", "two", {{"ok", nullptr}});
  h.layout();
  EXPECT_TRUE(h.root->popUps().isTopLevelPopUp(second.get()));
  h.tap(*second->buttons()[0]);
  EXPECT_TRUE(h.root->popUps().isTopLevelPopUp(first.get()));
  h.tap(*first->buttons()[0]);
  EXPECT_EQ(h.root->popUps().popUpCount(), 0u);
}

TEST(AlertTest, LoadingOverlayHasNoTitleNoButtonsAndTheLoadingStyles) {
  testing::UiHarness h;
  auto loading = Alert::createLoading("Loading...");
  h.root->popUps().addPopUp(loading);
  h.layout();
  EXPECT_EQ(loading->header(), nullptr);
  EXPECT_TRUE(loading->buttons().empty());
  EXPECT_EQ(loading->styleName(), "loading-overflow");
  EXPECT_EQ(loading->messageLabel()->styleName(), "loading-overflow-body");
  EXPECT_EQ(loading->message(), "Loading...");
  // Centred on the stage.
  const display::Rect b = loading->getBounds(nullptr);
  EXPECT_NEAR(b.x + b.width / 2, 240, 1e-9);
  EXPECT_NEAR(b.y + b.height / 2, 400, 1e-9);
}

// However long the message, the dialog fits the screen and its buttons can be pressed; the
// label shows the lines that fit, ending in an ellipsis, and the message itself is kept.
TEST(AlertTest, LongMessageKeepsTheDialogAndItsButtonsOnScreen) {
  std::string words, cyrillic;
  while (words.size() < 20000) words += "server text ";
  while (cyrillic.size() < 20000) cyrillic += "Сообщение сервера ";
  const std::string oneWord(20000, 'x');
  struct Case {
    const char* name;
    const std::string& text;
    double w, h;
  };
  const Case cases[] = {{"words upright", words, 480, 800},
                        {"words sideways", words, 800, 480},
                        {"cyrillic", cyrillic, 800, 480},
                        {"one word", oneWord, 480, 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::UiHarness h;
    h.stage->setSize(c.w, c.h);
    int pressed = 0;
    auto alert = Alert::show(h.root->popUps(), "Notice", c.text, {{"OK", [&] { ++pressed; }}});
    h.layout();
    const display::Rect box = alert->getBounds(nullptr);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.bottom(), c.h);
    EXPECT_LE(box.right(), c.w);
    const display::Rect ok = alert->buttons()[0]->getBounds(nullptr);
    EXPECT_GE(ok.y, 0);
    EXPECT_LE(ok.bottom(), c.h);
    EXPECT_EQ(alert->message(), c.text);
    const std::string& shown = alert->messageLabel()->text();
    EXPECT_LT(shown.size(), c.text.size());
    EXPECT_TRUE(shown.ends_with("…")) << shown.substr(shown.size() > 20 ? shown.size() - 20 : 0);
    h.tap(*alert->buttons()[0]);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(h.root->popUps().popUpCount(), 0u);
  }
  // A message that fits is shown as it is.
  testing::UiHarness h;
  auto shortOne = Alert::show(h.root->popUps(), "", "Two\nlines", {{"OK", nullptr}});
  h.layout();
  EXPECT_EQ(shortOne->messageLabel()->text(), "Two\nlines");
}

// A message a little wider than the dialog may grow wraps inside it: no line runs past its box.
TEST(AlertTest, AMessageWiderThanTheDialogWrapsInsideIt) {
  for (const double w : {800.0, 480.0}) {
    SCOPED_TRACE(w);
    testing::UiHarness h;
    h.stage->setSize(w, 1280 * 480 / w);
    const std::string text = "Не удалось войти: Wrong e-mail or password, please try again";
    auto alert = Alert::show(h.root->popUps(), "Сообщение", text, {{"ok", [] {}}});
    h.layout();
    const auto& label = *alert->messageLabel();
    const auto& lines = label.textField()->lines();
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
      EXPECT_GE(line.x, 0) << line.text;
      EXPECT_LE(line.x + line.width, label.actualWidth() + 1e-9) << line.text;
    }
    EXPECT_LE(alert->getBounds(nullptr).right(), w);
  }
}

}  // namespace
}  // namespace vomp::ui
