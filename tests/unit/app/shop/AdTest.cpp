/*
 * Runs rewarded videos through a ShopShell: a request shows a loaded video, its end state decides
 * whether the reward is asked for, and the shop's answer decides whether it counts. With the
 * default options a video is loaded after advance(2000) and ends within advance(1000) of its
 * showing, so the order of requests and advances is what each test is about. Results are read from
 * the facade's recorded notifications, the ads service's shown() count and the POSTs to the shop.
 */
#include <gtest/gtest.h>

#include "ShopHarness.h"
#include "app/game/models/GamerProxy.h"
#include "app/game/models/L.h"

namespace {

using vomp::app::GamerProxy;
using vomp::app::L;
using vomp::app::UnityAdProxy;
using vomp::app::test::ShopShell;
using vomp::core::Value;

void request(ShopShell& s) {
  s.facade->sendNotification("AdCommand", {}, "adview_request");
}

TEST(RewardedAds, TheGameIdFollowsTheDevice) {
  // The text is matched by case: "iOS" inside "Apple iOS 17" counts, while the "IOS" of the second
  // shell below does not.
  EXPECT_TRUE(UnityAdProxy::isIOS("Apple iOS 17"));
  EXPECT_FALSE(UnityAdProxy::isIOS("Android Linux"));
  ShopShell other;
  EXPECT_EQ(other.ads.gameId(), UnityAdProxy::GAME_ID_OTHER_DEFAULT);
  ShopShell ios("IOS");
  ios.runtime.platform = "IOS";
  // HeadlessRuntime's manufacturer is its platform name, which holds no "iOS".
  EXPECT_EQ(ios.ads.gameId(), UnityAdProxy::GAME_ID_OTHER_DEFAULT);
}

TEST(RewardedAds, AVideoIsShownOnlyOnceLoaded) {
  ShopShell s;
  EXPECT_FALSE(s.adProxy()->isReceived);
  request(s);
  EXPECT_EQ(s.topMessage(), L::s("lc12"));
  EXPECT_EQ(s.ads.shown(), 0);
  // Closes the note, so that the next topMessage() cannot be this one left over.
  s.topDialog()->pressButton(0);

  s.scheduler.advance(2000);
  ASSERT_TRUE(s.adProxy()->isReceived);
  // With the record emptied, index 0 is the request itself and index 1 the first notification it
  // led to, which must be the overlay.
  s.facade->names.clear();
  request(s);
  EXPECT_EQ(s.facade->names.at(1), "show_loading_state");
  EXPECT_EQ(s.ads.shown(), 1);
  // The flag falls at the showing, not at the end of the video: one load serves one showing.
  EXPECT_FALSE(s.adProxy()->isReceived);
  // Right after, before the next video has loaded: the note again.
  request(s);
  EXPECT_EQ(s.topMessage(), L::s("lc12"));
  EXPECT_EQ(s.ads.shown(), 1);
}

TEST(RewardedAds, OnlyACompletedStateAsksForTheReward) {
  // Two end states pass, "rewardedVideo_COMPLETED" and "rewardedVideo_2". The comparison is exact,
  // so the lower-case "completed" earns nothing.
  struct Case {
    const char* state;
    bool rewarded;
  } cases[] = {{"rewardedVideo_COMPLETED", true},
               {"rewardedVideo_2", true},
               {"rewardedVideo_SKIPPED", false},
               {"rewardedVideo_completed", false},
               {"", false},
               {"rewardedVideo_1", false}};
  for (const auto& c : cases) {
    ShopShell s;
    // Set before time moves, because the state is reported when the video ends.
    s.ads.options().completeState = c.state;
    s.scheduler.advance(2000);
    request(s);
    s.facade->names.clear();
    s.scheduler.advance(1000);
    // The overlay has to go for a skipped video too, or the player would stay behind it without a
    // reward.
    EXPECT_EQ(s.facade->count("hide_loading_state") >= 1, true) << c.state;
    EXPECT_EQ(s.facade->count("AdCommand:ad_delivered"), c.rewarded ? 1 : 0) << c.state;
    EXPECT_EQ(s.shopRequests("POST").size(), c.rewarded ? 1u : 0u) << c.state;
  }
}

TEST(RewardedAds, AServiceErrorHidesTheOverlayAndSaysSo) {
  ShopShell s;
  // The fault must be in place before the advance in which the load finishes.
  s.ads.options().failLoad = true;
  s.scheduler.advance(2000);
  EXPECT_EQ(s.topMessage(), "AD LOADING ERROR");
  EXPECT_FALSE(s.adProxy()->isReceived);
}

TEST(RewardedAds, ANonEmptyRewardAnswerOffersAnotherVideo) {
  // The answer counts by its status and by not being empty, not by its meaning: "0" and a single
  // space are rewarded, while "ok" with status 500 is not.
  struct Case {
    std::string body;
    int status;
    bool rewarded;
  } cases[] = {{R"({"status":1})", 200, true},
               {"0", 200, true},
               {" ", 200, true},
               {"", 200, false},
               {"ok", 500, false}};
  for (const auto& c : cases) {
    ShopShell s;
    s.shop()->uid = "42";
    // Enters at the delivery step, so no video has to load or play before the POST.
    s.facade->sendNotification("AdCommand", Value::object({{"data", "rewardedVideo_COMPLETED"}}),
                               "ad_delivered");
    const auto posts = s.shopRequests("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(s.fields(posts[0]),
              (std::vector<std::pair<std::string, std::string>>{{"adadd", "1"}, {"uid", "42"}}));
    s.answer(posts[0], c.body, c.status);
    EXPECT_EQ(s.facade->count("AdCommand:adview_rewarded"), c.rewarded ? 1 : 0) << c.body;
    EXPECT_EQ(s.facade->count("show_note_window:SHOW_AD_REVIEW"), c.rewarded ? 1 : 0) << c.body;
  }
}

TEST(RewardedAds, TheViewCountStartsAgainOnANewUtcDay) {
  ShopShell s;
  auto gamer = s.facade->retrieve<GamerProxy>(GamerProxy::NAME);
  // 2026-01-01 23:59 UTC.
  s.scheduler.setEpochMs(1767225600000 + (23 * 60 + 59) * 60000LL);
  // Sent directly, since the count is kept at the reward step and needs no POST here.
  s.facade->sendNotification("AdCommand", {}, "adview_rewarded");
  s.facade->sendNotification("AdCommand", {}, "adview_rewarded");
  EXPECT_EQ(vomp::core::toInt(gamer->userData.get("addata").get("c")), 2);
  EXPECT_EQ(vomp::core::toInt(gamer->userData.get("addata").get("d")), 1);
  // Two minutes take the clock from 23:59 to 00:01 on 2 January, so the third view makes the count
  // 1 and not 3.
  s.scheduler.advance(2 * 60000);
  s.facade->sendNotification("AdCommand", {}, "adview_rewarded");
  EXPECT_EQ(vomp::core::toInt(gamer->userData.get("addata").get("c")), 1);
  EXPECT_EQ(vomp::core::toInt(gamer->userData.get("addata").get("d")), 2);
}

TEST(RewardedAds, TheNoMoneyNoteWatchButtonShowsTheVideo) {
  ShopShell s;
  // The video has to be ready before the button is pressed; otherwise the press would bring up the
  // "lc12" note.
  s.scheduler.advance(2000);
  s.facade->sendNotification("show_note_window", {}, "NO_MONEY");
  auto d = s.topDialog();
  ASSERT_TRUE(d);
  ASSERT_FALSE(d->buttons().empty());
  EXPECT_EQ(d->buttons()[0]->label(), L::s("lsviewad"));
  d->pressButton(0);
  EXPECT_EQ(s.ads.shown(), 1);
  s.scheduler.advance(1000);
  const auto posts = s.shopRequests("POST");
  ASSERT_EQ(posts.size(), 1u);
  s.answer(posts[0], "1");
  // The offer of another video, whose button asks again.
  auto review = s.topDialog();
  ASSERT_TRUE(review);
  EXPECT_EQ(review->message(), L::s("lsreview"));
  review->pressButton(0);
  // Only 1000 have passed since the showing, less than the 2000 a load takes, so this request
  // finds no video yet.
  EXPECT_EQ(s.topMessage(), L::s("lc12"));
}

}  // namespace
