/*
 * Drives text inputs and labels through the harness. Keys enter at h.text, which passes them to
 * the input that holds the focus, so a test must focus an input by a tap or setFocus before it
 * types. The input then applies its own filters and length limit, and the tests read back the
 * stored text, the displayed text or the laid-out size. The label tests at the end cover wrapping
 * and the cap on very long text.
 */
#include "ui/TextInput.h"

#include <gtest/gtest.h>

#include "core/Text.h"
#include "ui/FocusManager.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/UiEvents.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

// The input is already laid out when a test starts, but it does not have the focus yet.
struct InputFixture : ::testing::Test {
  testing::UiHarness h;
  LayoutGroupPtr holder = LayoutGroup::create();
  TextInputPtr name = TextInput::create();
  void SetUp() override {
    h.root->addChild(holder);
    holder->addChild(name);
    h.layout();
  }
};

TEST_F(InputFixture, TypingNeedsTheFocusWhichATapGives) {
  h.text.type("lost");
  EXPECT_EQ(name->text(), "");
  EXPECT_FALSE(h.text.active());
  h.tap(*name);
  EXPECT_TRUE(name->hasFocus());
  // The source is active exactly while an input is focused here, which is what the test uses to
  // tell that the keyboard is wanted.
  EXPECT_TRUE(h.text.active());
  h.text.type("ab");
  h.text.type("c");
  EXPECT_EQ(name->text(), "abc");
  name->clearFocus();
  EXPECT_FALSE(h.text.active());
  h.text.type("d");
  EXPECT_EQ(name->text(), "abc");
}

TEST_F(InputFixture, MaxCharsCountsCodePointsForACyrillicName) {
  const std::string twenty = "АлександраВикторовна";  // 20 letters, 40 bytes
  ASSERT_EQ(core::utf8Length(twenty), 20u);
  // Each letter is two bytes, so the loop below types one letter per step of 2. A limit counted in
  // bytes would stop after ten letters.
  ASSERT_EQ(twenty.size(), 40u);
  name->setMaxChars(20);
  name->setFocus();
  // Typed in pieces as a keyboard delivers it.
  for (std::size_t i = 0; i < twenty.size(); i += 2) h.text.type(twenty.substr(i, 2));
  EXPECT_EQ(name->text(), twenty);
  h.text.type("я");
  EXPECT_EQ(name->text(), twenty);
  // A paste that crosses the limit is cut between code points, never inside one.
  h.text.press(EditKey::Backspace);
  h.text.press(EditKey::Backspace);
  h.text.type("ёжик");
  EXPECT_EQ(core::utf8Length(name->text()), 20u);
  // Two deletions leave 18 letters, so only the first two of the four pasted ones fit.
  EXPECT_EQ(name->text(), core::utf8Truncate(twenty, 18) + "ёж");
}

TEST_F(InputFixture, BackspaceRemovesOneCodePointAndChangeFollowsEveryEdit) {
  int changes = 0;
  name->addEventListener(events::CHANGE, [&](display::Event&) { ++changes; });
  name->setFocus();
  // Two letters delivered in one call count as one change, so this and the first Backspace make 2;
  // the next Backspace empties the field and makes 3.
  h.text.type("Щи");
  h.text.press(EditKey::Backspace);
  EXPECT_EQ(name->text(), "Щ");
  EXPECT_EQ(changes, 2);
  h.text.press(EditKey::Backspace);
  h.text.press(EditKey::Backspace);  // nothing left: no change
  EXPECT_EQ(changes, 3);
}

TEST_F(InputFixture, RestrictPasswordPromptAndControlCharacters) {
  // A leading caret allows everything except what follows it, here the space.
  name->setRestrict("^ ");
  name->setFocus();
  h.text.type("pa ss\x01\tword");
  // The restriction names only the space; the control character and the tab are dropped regardless
  // of it.
  EXPECT_EQ(name->text(), "password");
  name->setDisplayAsPassword(true);
  EXPECT_EQ(name->displayedText(), "••••••••");
  name->setText("");
  name->setPrompt("Password");
  // The password display is still on, yet the prompt is shown unmasked, and having the focus does
  // not hide it.
  EXPECT_EQ(name->displayedText(), "Password");
  EXPECT_TRUE(name->showsPrompt());
  TextInput& ref = *name;
  // Replaces the earlier restriction rather than adding to it; the focus is kept, so typing can go
  // on at once.
  ref.setRestrict("0-9");
  h.text.type("a1b2");
  EXPECT_EQ(name->text(), "12");
}

TEST_F(InputFixture, ErrorTextShowsOnTheFieldUntilCleared) {
  h.layout();
  // The height without an error is the baseline: the message makes the input taller, and clearing
  // it must give back exactly this height.
  const double plain = name->actualHeight();
  name->setErrorString("You must enter email");
  h.layout();
  EXPECT_TRUE(name->errorField()->visible());
  EXPECT_EQ(name->errorField()->text(), "You must enter email");
  EXPECT_GT(name->actualHeight(), plain);
  name->setErrorString("");
  h.layout();
  EXPECT_FALSE(name->errorField()->visible());
  EXPECT_DOUBLE_EQ(name->actualHeight(), plain);
}

TEST_F(InputFixture, EnterRaisesEnterAndFocusMovesBetweenInputs) {
  auto other = TextInput::create();
  holder->addChild(other);
  // Moved down so that a tap at its centre does not land on the first input.
  other->setY(100);
  h.layout();
  int enters = 0;
  name->addEventListener(events::ENTER, [&](display::Event&) { ++enters; });
  name->setFocus();
  h.text.press(EditKey::Enter);
  EXPECT_EQ(enters, 1);
  h.tap(*other);
  EXPECT_FALSE(name->hasFocus());
  EXPECT_TRUE(other->hasFocus());
  h.text.type("x");
  EXPECT_EQ(other->text(), "x");
  // The first input stays empty, which shows that the key reached only the focused one.
  EXPECT_EQ(name->text(), "");
  // A touch elsewhere takes the focus and the keyboard away.
  auto elsewhere = Label::create("elsewhere");
  holder->addChild(elsewhere);
  elsewhere->setY(300);
  h.tap(*elsewhere);
  EXPECT_FALSE(other->hasFocus());
  EXPECT_FALSE(h.text.active());
}

TEST(TextAreaTest, ReturnStartsANewLineWithinTheLimit) {
  testing::UiHarness h;
  auto area = TextArea::create();
  h.root->addChild(area);
  area->setMaxChars(5);
  area->setFocus();
  h.text.type("abcd");
  // Four letters and this line break make five code points, the limit, so the second Enter adds
  // nothing.
  h.text.press(EditKey::Enter);
  h.text.press(EditKey::Enter);
  EXPECT_EQ(area->text(), "abcd\n");
}

TEST(TextRestrictTest, Table) {
  struct Case {
    const char* spec;
    const char* in;
    const char* out;
  };
  // A caret in the middle switches to exclusion, so a-z^q is the range without q. The letter ё
  // lies outside а-я in Unicode and has to be listed by itself, while the capital Ж is rejected
  // because ranges respect case. An escaped hyphen stands for itself instead of forming a range.
  for (Case c :
       {Case{"", "a b", "a b"}, Case{"0-9", "a1-2", "12"}, Case{"a-z^q", "quiz", "uiz"},
        Case{"^ ", "a b c", "abc"}, Case{"а-яё", "жЖёz", "жё"}, Case{"\\-0-9", "-5x", "-5"}}) {
    EXPECT_EQ(TextRestrict(c.spec).filter(c.in), c.out) << c.spec;
  }
}

TEST(LabelTest, WrapsAtItsWidthOrStaysOneLine) {
  testing::UiHarness h;
  auto holder = LayoutGroup::create();
  h.root->addChild(holder);
  auto label = Label::create("one two three four five six");
  holder->addChild(label);
  h.layout();
  EXPECT_EQ(label->textField()->lines().size(), 1u);
  label->setWordWrap(true);
  // Wrapping needs a width to break at; with the flag alone the line would have no bound of its
  // own.
  label->setWidth(60);
  h.layout();
  EXPECT_GT(label->textField()->lines().size(), 1u);
  EXPECT_DOUBLE_EQ(label->actualWidth(), 60);
}

TEST(LabelTest, NoTextMakesALabelLargerThanTheScreen) {
  testing::UiHarness h;
  auto holder = LayoutGroup::create();
  h.root->addChild(holder);
  // Filled twelve bytes at a time until it reaches 100000, which gives 100008 bytes.
  std::string words;
  while (words.size() < 100000) words += "server text ";
  auto line = Label::create(words);
  auto wrapped = Label::create(words);
  wrapped->setWordWrap(true);
  wrapped->setWidth(200);
  auto fits = Label::create("short");
  for (const auto& l : {line, wrapped, fits}) holder->addChild(l);
  h.layout();
  // The unbounded label is held to the stage in both directions. The wrapped one keeps its
  // explicit 200 and only its height is capped.
  EXPECT_LE(line->actualWidth(), h.stage->stageWidth());
  EXPECT_LE(line->actualHeight(), h.stage->stageHeight());
  EXPECT_DOUBLE_EQ(wrapped->actualWidth(), 200);
  EXPECT_LE(wrapped->actualHeight(), h.stage->stageHeight());
  // The cap must leave ordinary labels alone: a short one is exactly as wide as its text.
  EXPECT_DOUBLE_EQ(fits->actualWidth(), fits->textField()->textBounds().width);
}

}  // namespace
}  // namespace vomp::ui
