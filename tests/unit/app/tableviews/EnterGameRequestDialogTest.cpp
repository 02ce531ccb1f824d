/*
 * Opens the dialog that asks whether a player may join, then checks its contents, its layout, the
 * loading of the picture and the answers of its buttons. The dialogs are shown as pop-ups on a
 * test harness whose image loader records requests and waits for the test to respond. Pressing a
 * button has to take the dialog off the pop-ups, give one answer and cancel a picture still on its
 * way.
 */
#include "app/game/views/components/EnterGameRequestDialog.h"

#include <gtest/gtest.h>

#include "ui/PopUpManager.h"
#include "unit/app/tableviews/TableHarness.h"

namespace vomp::app::testing {
namespace {

using Dialog = EnterGameRequestDialog;

// Counts answers instead of storing flags, so a second call for one press would show.
struct Asked {
  int yes = 0, no = 0;
};

// Shows a dialog and lays it out, so sizes can be read at once. The callbacks hold asked by
// reference, so it must still exist when a button is pressed.
EnterGameRequestDialogPtr show(TableHarness& h, Asked& asked, const std::string& balance,
                               const std::string& avatar = "http://127.0.0.1:9/a/ann.png") {
  Dialog::Data d{"Let a player in?", avatar, "Ann", "3", balance, "Yes", "No"};
  auto dialog = Dialog::create(
      d, [&asked] { ++asked.yes; }, [&asked] { ++asked.no; });
  h.root->popUps().addPopUp(dialog, true, true);
  h.layout();
  return dialog;
}

double bottom(const display::DisplayObject& o) {
  return o.y() + o.height();
}

TEST(EnterGameRequestDialog, TheCardShowsTheOutsiderWithTheLevelBadgeOnItsCorner) {
  TableHarness h;
  Asked asked;
  auto d = show(h, asked, "$123.4K");
  EXPECT_EQ(d->titleLabel->text(), "Let a player in?");
  EXPECT_EQ(d->gamerName->text(), "Ann");
  EXPECT_EQ(d->gamerBalance->text(), "$123.4K");
  EXPECT_EQ(d->gamerLevel->text(), "3");
  EXPECT_EQ(h.texName(*d->cardBackground), "ginfoblock");
  EXPECT_EQ(h.texName(*d->levelCircle), "blackcircle");
  // The guest picture stands in until the requested one arrives.
  EXPECT_EQ(d->avatarLoader->texture(), h.assets.getTexture("guest"));
  ASSERT_EQ(d->buttons.size(), 2u);
  EXPECT_EQ(d->buttons[0]->label(), "Yes");
  EXPECT_EQ(d->buttons[1]->label(), "No");

  // The card's column: name, picture, balance, each centred and as wide as the card allows.
  const double w = Dialog::kCardWidth;
  EXPECT_DOUBLE_EQ(d->gamerName->actualWidth(), w - 4);
  EXPECT_DOUBLE_EQ(d->avatarLoader->width(), w - 2);
  EXPECT_DOUBLE_EQ(d->avatarLoader->height(), Dialog::kAvatarHeight);
  EXPECT_DOUBLE_EQ(d->gamerBalance->actualWidth(), w - 15);
  // Positions inside the card are relative to the card, so the centre is w / 2 and not the
  // dialog's middle.
  for (const display::DisplayObject* o :
       {static_cast<display::DisplayObject*>(d->gamerName.get()),
        static_cast<display::DisplayObject*>(d->avatarLoader.get()),
        static_cast<display::DisplayObject*>(d->gamerBalance.get())})
    EXPECT_DOUBLE_EQ(o->x() + o->width() / 2, w / 2);
  EXPECT_LE(bottom(*d->gamerName), d->avatarLoader->y());
  EXPECT_LE(bottom(*d->avatarLoader), d->gamerBalance->y());
  EXPECT_LE(bottom(*d->gamerBalance), d->cardBackground->height());
  EXPECT_DOUBLE_EQ(d->cardBackground->width(), w);

  // Top to bottom and centred: the title, 20 under it the card, under the card the buttons.
  const double mid = d->actualWidth() / 2;
  EXPECT_DOUBLE_EQ(d->titleLabel->x() + d->titleLabel->width() / 2, mid);
  EXPECT_DOUBLE_EQ(d->card->x() + w / 2, mid);
  EXPECT_DOUBLE_EQ(d->buttonGroup->x() + d->buttonGroup->width() / 2, mid);
  EXPECT_DOUBLE_EQ(d->card->y(), bottom(*d->titleLabel) + Dialog::kFirstGap);
  // Badge and level text are measured in the dialog's coordinates, not the card's. The text starts
  // 2 further left than the circle and its bottom is 5 higher.
  const double cardBottom = d->card->y() + d->cardBackground->height();
  // The badge on the card's lower-left corner, reaching past it.
  EXPECT_DOUBLE_EQ(d->levelCircle->x(), d->card->x() - 20);
  EXPECT_DOUBLE_EQ(bottom(*d->levelCircle), cardBottom + 20);
  EXPECT_DOUBLE_EQ(d->gamerLevel->x(), d->card->x() - 22);
  EXPECT_DOUBLE_EQ(bottom(*d->gamerLevel), cardBottom + 15);
  // The overhang must not leave the dialog, so the card needs at least 20 to its left, and the
  // buttons must clear the badge and not just the card.
  EXPECT_GE(d->levelCircle->x(), 0);
  EXPECT_GT(d->buttonGroup->y(), bottom(*d->levelCircle));
  EXPECT_LE(bottom(*d->buttonGroup), d->actualHeight());

  // The picture comes through the capped loader and replaces the guest picture.
  ASSERT_EQ(h.images->requests.size(), 1u);
  EXPECT_EQ(h.images->requests[0].url, "http://127.0.0.1:9/a/ann.png");
  h.images->respond(0, h.assets.getTexture("table"));
  h.advance(1);
  EXPECT_EQ(d->avatarLoader->texture(), h.assets.getTexture("table"));

  // A button closes the dialog, then answers once.
  EXPECT_TRUE(h.root->popUps().isPopUp(d.get()));
  d->buttons[0]->trigger();
  EXPECT_FALSE(h.root->popUps().isPopUp(d.get()));
  EXPECT_FALSE(d->parent());
  EXPECT_EQ(asked.yes, 1);
  EXPECT_EQ(asked.no, 0);
}

TEST(EnterGameRequestDialog, NoBalanceNoFetchOfOtherAddressesAndClosingDropsThePicture) {
  TableHarness h;
  Asked asked;
  auto hidden = show(h, asked, "", "file:///etc/passwd");
  EXPECT_EQ(hidden->gamerBalance->text(), "");
  h.advance(1);
  EXPECT_TRUE(h.images->requests.empty());  // only http(s) addresses are fetched
  EXPECT_EQ(hidden->avatarLoader->texture(), h.assets.getTexture("guest"));

  // The first dialog is still open and has requested nothing, so the one request below belongs to
  // this dialog.
  auto d = show(h, asked, "$5");
  ASSERT_EQ(h.images->requests.size(), 1u);
  d->pressButton(1);
  EXPECT_EQ(asked.no, 1);
  // No response was given, so the request was still open when the button closed the dialog.
  EXPECT_TRUE(h.images->requests[0].state->cancelled);
  EXPECT_FALSE(d->parent());
}

}  // namespace
}  // namespace vomp::app::testing
