/*
 * Opens the profile screen in the headless client and checks what it shows and what its controls
 * send. Profile::open pushes the screen, hands it to the mediator and sends update_cabinet, so
 * data reaches the view through the mediator as in a running client. The tests then press buttons
 * or call the view's ask methods, and read the outcome from the facade's recorded notifications,
 * the scripted picker's list and the pop-up layer. Each test builds its own Profile, so counts
 * start afresh.
 */
#include <gtest/gtest.h>

#include "ProfileHarness.h"
#include "app/game/models/L.h"
#include "app/game/views/components/SetGamerAvatarPopup.h"
#include "app/game/views/components/SetGamerNickPopup.h"
#include "app/utils/Assets.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::Assets;
using vomp::app::CabinetMediator;
using vomp::app::L;
using vomp::app::ProfileView;
using vomp::app::test::Profile;
using vomp::core::Value;

TEST(ProfileScreen, AccountLineIconAndButtonFollowTheNetwork) {
  struct Case {
    const char* network;
    const char* line;  // "" when the line is hidden
    const char* icon;  // "" when the icon is hidden
    const char* button;
    // Whether the buttons for changing the name and the picture are visible; of these rows only
    // the guest has them.
    bool changeControls;
  };
  const Case cases[] = {
      {"guest", "ls4", "", "ls2", true},
      {"od", "", "okicon", "ls3", false},
      {"vk", "", "vkicon", "ls3", false},
      {"", "neo@example.org", "", "ls3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.network);
    Profile p(c.network);
    // The login is set for every row, but only the row with the empty network shows it.
    p.auth().login = "neo@example.org";
    auto v = p.open();
    ASSERT_TRUE(v);
    ASSERT_EQ(p.cabinet()->view(), v);
    const bool lineShown = *c.line != 0;
    EXPECT_EQ(v->lbl2()->visible(), lineShown);
    if (lineShown) {
      // rfind with position 0 is a prefix test: "ls4" is a label key and is looked up, while the
      // mail address is compared as it stands.
      const std::string want = std::string(c.line).rfind("ls", 0) == 0 ? L::s(c.line) : c.line;
      EXPECT_EQ(v->lbl2()->text(), want);
    }
    EXPECT_EQ(v->sicon()->visible(), *c.icon != 0);
    if (*c.icon) {
      // Without this check a missing texture could pass the next line, as two null textures are
      // equal.
      ASSERT_TRUE(Assets::getTexture(c.icon));
      EXPECT_EQ(v->sicon()->texture(), Assets::getTexture(c.icon));
    }
    EXPECT_EQ(v->loginButton()->label(), L::s(c.button));
    EXPECT_EQ(v->lbl1()->text(), L::s("ls1"));
    EXPECT_EQ(v->nickButton()->visible(), c.changeControls);
    EXPECT_EQ(v->fotoButton()->visible(), c.changeControls);
    EXPECT_EQ(v->userName()->text(), "Neo");
    EXPECT_EQ(v->header()->title(), L::s("lprofile"));
  }
}

TEST(ProfileScreen, WithoutItsOwnPictureTheProfileShowsTheGuestPicture) {
  Profile p("guest");
  auto v = p.open();
  ASSERT_TRUE(v);
  ASSERT_TRUE(Assets::getTexture("guest"));
  v->setAvatar("");
  EXPECT_EQ(v->userImage()->texture(), Assets::getTexture("guest"));
  // An address that cannot be fetched keeps it.
  v->setAvatar("file:///etc/passwd");
  EXPECT_EQ(v->userImage()->texture(), Assets::getTexture("guest"));
}

TEST(ProfileScreen, CountersShowTheirValuesOrZero) {
  Profile p;
  // A number and a text are both accepted as counters, 12 and "3", and the missing playcount shows
  // as 0.
  auto v = p.open(Value::object({{"level", 7}, {"moneyrate", 12}, {"playrate", "3"}}));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->gamesLine()->text(), L::s("lshopcount") + " 0");
  EXPECT_EQ(v->moneyRateLine()->text(), L::s("lcabinetgrates") + " 12");
  EXPECT_EQ(v->playRateLine()->text(), L::s("lcabinetmrates") + " 3");
  EXPECT_EQ(v->levelLine()->text(), L::s("lmylevel") + " 7");
  // Only the label at the start of the line is checked, not the amount after it.
  EXPECT_EQ(v->balanceLine()->text().rfind(L::s("lbalance") + " ", 0), 0u);
  p.facade->sendNotification("update_cabinet", Value::object({{"playcount", 41}}));
  EXPECT_EQ(v->gamesLine()->text(), L::s("lshopcount") + " 41");
}

TEST(ProfileScreen, BindingAsksForTheCabinetAndUpdatesBeforeChangeNothing) {
  Profile p;
  ASSERT_TRUE(p.cabinet());
  // No screen is bound yet, so the mediator has no view to fill and must still take the update.
  p.facade->sendNotification("update_cabinet", Value::object({{"playcount", 5}}));
  EXPECT_FALSE(p.cabinet()->view());
  // Marked before open(), because binding the screen is what causes the one show_loading_state.
  const std::size_t from = p.facade->names.size();
  auto v = p.open();
  ASSERT_TRUE(v);
  EXPECT_EQ(p.since(from, {"show_loading_state"}).size(), 1u);
}

TEST(ProfileScreen, TheMediatorIsRegisteredBetweenTheOthersInItsPlace) {
  Profile p;
  EXPECT_TRUE(p.facade->hasMediator(CabinetMediator::NAME));
  EXPECT_TRUE(p.facade->hasCommand(ApplicationFacade::USER_SET_NICK));
  EXPECT_TRUE(p.facade->hasCommand(ApplicationFacade::USER_SET_AVATAR));
}

TEST(ProfileScreen, ANewNonEmptyNameIsSentAndTheShownOneIsNot) {
  Profile p;
  auto v = p.open();
  ASSERT_TRUE(v);
  std::string shown;
  std::function<void(const std::string&)> answer;
  // Replaces the name pop-up with a function that keeps the offered name and the callback, so the
  // loop can answer by itself. Both locals are captured by reference and must outlive any prompt.
  v->setNamePrompt([&](const std::string& s, std::function<void(const std::string&)> a) {
    shown = s;
    answer = std::move(a);
  });
  struct Case {
    const char* typed;
    int sent;
  };
  // Trinity comes last, so all three prompts still open with Neo. The same name and the empty one
  // send nothing.
  for (const Case& c : {Case{"Neo", 0}, Case{"", 0}, Case{"Trinity", 1}}) {
    SCOPED_TRACE(c.typed);
    // The count covers the whole test, so each row compares the difference: 0, 0 and then 1.
    const int before = p.facade->count(ApplicationFacade::USER_SET_NICK);
    v->askNick();
    EXPECT_EQ(shown, "Neo");
    ASSERT_TRUE(answer);
    answer(c.typed);
    EXPECT_EQ(p.facade->count(ApplicationFacade::USER_SET_NICK) - before, c.sent);
  }
  EXPECT_EQ(p.requestsTo("/avatarupload/setnickname"), 1);
}

TEST(ProfileScreen, LoginButtonStartsTheLogInStepOnce) {
  Profile p;
  auto v = p.open();
  ASSERT_TRUE(v);
  v->loginButton()->dispatchEventWith("triggered");
  // The second press must not start another log-in step.
  v->loginButton()->dispatchEventWith("triggered");
  EXPECT_EQ(p.facade->count("AuthCommand:profile_login"), 1);
}

TEST(ProfileScreen, AvatarTapAsksForTheSourceOnlyWhenBothExist) {
  {
    Profile p;
    auto v = p.open();
    // A fresh picker has neither library nor camera, so there is nothing to choose: the change is
    // sent at once and opens the file dialog.
    v->askAvatar();
    EXPECT_EQ(p.facade->count(ApplicationFacade::USER_SET_AVATAR), 1);
    EXPECT_EQ(p.picker.asked, std::vector<std::string>{"file"});
  }
  Profile p;
  p.picker.library = p.picker.camera = true;
  p.picker.libraryState = p.picker.cameraState = vomp::platform::ImagePicker::Permission::Granted;
  auto v = p.open();
  v->askAvatar();
  // With both sources present, nothing is sent until the player has picked one.
  EXPECT_EQ(p.facade->count(ApplicationFacade::USER_SET_AVATAR), 0);
  ASSERT_EQ(p.app->root()->popUpLayer()->numChildren() > 0, true);
  auto popup = std::dynamic_pointer_cast<vomp::app::SetGamerAvatarPopup>(
      p.app->root()->popUpLayer()->children().back());
  ASSERT_TRUE(popup);
  popup->cameraButton()->dispatchEventWith("triggered");
  EXPECT_EQ(p.facade->count(ApplicationFacade::USER_SET_AVATAR), 1);
  EXPECT_EQ(p.picker.asked, std::vector<std::string>{"photo"});
  // The choice must have closed the pop-up. An empty layer is turned into a null pointer first,
  // since back() on an empty list is undefined.
  EXPECT_FALSE(std::dynamic_pointer_cast<vomp::app::SetGamerAvatarPopup>(
      p.app->root()->popUpLayer()->numChildren() ? p.app->root()->popUpLayer()->children().back()
                                                 : nullptr));
  // Cancel sends nothing.
  v->askAvatar();
  auto again = std::dynamic_pointer_cast<vomp::app::SetGamerAvatarPopup>(
      p.app->root()->popUpLayer()->children().back());
  ASSERT_TRUE(again);
  again->cancelButton()->dispatchEventWith("triggered");
  // Still 1 from the photo above, so the cancel added nothing.
  EXPECT_EQ(p.facade->count(ApplicationFacade::USER_SET_AVATAR), 1);
}

}  // namespace

namespace {

TEST(ProfileScreen, TheNamePopUpOpensWithTheShownNameAndClosesOnItsAnswer) {
  Profile p;
  auto v = p.open();
  ASSERT_TRUE(v);
  // No prompt function is set here, so askNick opens the real pop-up.
  v->askNick();
  auto layer = p.app->root()->popUpLayer();
  ASSERT_GT(layer->numChildren(), 0u);
  auto popup = std::dynamic_pointer_cast<vomp::app::SetGamerNickPopup>(layer->children().back());
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->nameInput()->text(), "Neo");
  popup->nameInput()->setText("Trinity");
  // Accepting a name that differs from the shown one sends the change once and closes the pop-up.
  popup->accept();
  EXPECT_EQ(p.facade->count(ApplicationFacade::USER_SET_NICK), 1);
  EXPECT_FALSE(std::dynamic_pointer_cast<vomp::app::SetGamerNickPopup>(
      layer->numChildren() ? layer->children().back() : nullptr));
}

}  // namespace

namespace {

// The back key cancels neither the name nor the picture pop-up: the profile's own key closes the
// profile, and the pop-ups stay until one of their buttons; a cancel then closes them all and
// sends nothing.
TEST(ProfileScreen, TheBackKeyClosesTheProfileAndLeavesItsPopUpsOpen) {
  Profile p;
  // Both sources have to exist, otherwise askAvatar would go straight to a picker and open no
  // pop-up.
  p.picker.library = p.picker.camera = true;
  p.picker.libraryState = p.picker.cameraState = vomp::platform::ImagePicker::Permission::Granted;
  auto v = p.open();
  ASSERT_TRUE(v);
  v->askNick();
  v->askAvatar();
  ASSERT_EQ(p.popUps().popUpCount(), 2u);
  auto layer = p.app->root()->popUpLayer();
  // The picture pop-up was opened second, so it is the last child of the layer.
  auto avatar = std::dynamic_pointer_cast<vomp::app::SetGamerAvatarPopup>(layer->children().back());
  ASSERT_TRUE(avatar);
  EXPECT_TRUE(p.runtime.fireBackKey());
  // The local pointer keeps the closed screen alive, so this compares against a valid object.
  EXPECT_NE(p.nav().activeScreen(), v);
  EXPECT_EQ(p.popUps().popUpCount(), 2u);
  // Only the picture pop-up gives an answer, yet the name pop-up goes with it: the count falls
  // from 2 to 0.
  avatar->dispatchEventWith(vomp::app::SetGamerAvatarPopup::SET_AVATAR_ALERT, false, Value(""));
  EXPECT_EQ(p.popUps().popUpCount(), 0u);  // the opener closes every pop-up on an answer
  EXPECT_EQ(p.facade->count(ApplicationFacade::USER_SET_NICK), 0);
  EXPECT_EQ(p.facade->count(ApplicationFacade::USER_SET_AVATAR), 0);
}

}  // namespace
