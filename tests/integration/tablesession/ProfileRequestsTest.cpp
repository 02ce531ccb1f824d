// The profile requests against the fake server: cabinet data over remoting, the nickname change
// and the avatar upload to the web host with the log-in's credentials, and the server's own
// nudge of a stalled stepper.
#include <gtest/gtest.h>

#include "app/game/models/TambloProxy.h"
#include "integration/tablesession/TableHarness.h"

namespace {

using vomp::app::ApplicationFacade;
using vomp::app::ServiceProxy;
using vomp::app::TambloProxy;
using vomp::core::Value;

class ProfileRequests : public vomp::test::TableHarness {
 protected:
  void startWeb(const std::string& scenario) {
    start(scenario, "7301");
    settings.set(TambloProxy::WEB_HOST_SETTING,
                 "http://127.0.0.1:" + std::to_string(server->port()));
    tamblo = std::make_shared<TambloProxy>(facade, http, scheduler, settings);
    facade.registerProxy(tamblo);
    tamblo->setAuthCookiesForServiceCaller(R"({"uid":"7301","sign":"abc"})");
  }
  std::shared_ptr<TambloProxy> tamblo;
};

TEST_F(ProfileRequests, CabinetNicknameAndAvatar) {
  startWeb("default");
  facade.clear();
  session->getCabinetData();
  ASSERT_TRUE(run([&] { return facade.sent(ServiceProxy::UPDATE_CABINET); }));
  EXPECT_TRUE(vomp::core::looseEquals(session->cabinet_data.get("uid"), Value("7301")));
  EXPECT_TRUE(session->cabinet_data.has("avatarSrc"));

  tamblo->setNickName("Neo");
  ASSERT_TRUE(run([&] { return facade.sent(ApplicationFacade::USER_SET_NICK); }));
  // The command of the answer runs on it, so later notes follow; the answer itself is a success.
  EXPECT_TRUE(facade.sent("userSetNick:success"));
  EXPECT_EQ(vomp::core::toText(facade.bodyOf(ApplicationFacade::USER_SET_NICK)), "Neo");

  tamblo->setAvatar("avatar.jpg", vomp::core::Bytes{0xFF, 0xD8, 0xFF, 0xE0});
  ASSERT_TRUE(run([&] { return facade.sent(ApplicationFacade::USER_SET_AVATAR); }));
  EXPECT_EQ(vomp::core::toText(facade.bodyOf("userSetAvatar:success")).rfind("http", 0), 0u);
  // The game server hears of both; their answers are not used.
  session->setNickname("Neo");
  session->setAvatar(vomp::core::toText(facade.bodyOf("userSetAvatar:success")));
  ASSERT_TRUE(run([&] {
    std::ifstream in(logFile);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find("CommonService/SetAvatar") != std::string::npos &&
           all.find("CommonService/SetNickname") != std::string::npos;
  }));
}

struct WebFailure {
  const char* scenario;
  bool nickname;
  const char* body;  // "" any non-empty text
};

void PrintTo(const WebFailure& f, std::ostream* os) {
  *os << f.scenario;
}

class WebFailures : public ProfileRequests, public ::testing::WithParamInterface<WebFailure> {};

TEST_P(WebFailures, EndInExactlyOneFail) {
  const WebFailure& f = GetParam();
  startWeb(f.scenario);
  facade.clear();
  if (f.nickname) {
    tamblo->setNickName("Neo");
  } else {
    tamblo->setAvatar("avatar.jpg", vomp::core::Bytes{1, 2, 3});
  }
  const char* name =
      f.nickname ? ApplicationFacade::USER_SET_NICK : ApplicationFacade::USER_SET_AVATAR;
  ASSERT_TRUE(run([&] { return facade.sent(name); }));
  idle(200);
  EXPECT_EQ(facade.count(name), 1);
  EXPECT_EQ(facade.count(std::string(name) + ":fail"), 1);
  const std::string body = vomp::core::toText(facade.bodyOf(name));
  if (*f.body) {
    EXPECT_EQ(body, f.body);
  } else {
    EXPECT_FALSE(body.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, WebFailures,
                         ::testing::Values(WebFailure{"nickname=fail", true, "Этот ник уже занят"},
                                           WebFailure{"nickname=empty", true, "UNKNOWN ERROR"},
                                           WebFailure{"nickname=null", true, "UNKNOWN ERROR"},
                                           WebFailure{"nickname=garbage", true, ""},
                                           WebFailure{"avatar=fail", false, "Картинка не подходит"},
                                           WebFailure{"avatar=noerror", false, "UNKNOWN ERROR"},
                                           WebFailure{"avatar=null", false,
                                                      "UNKNOWN ERROR, DATA NULL"},
                                           WebFailure{"avatar=garbage", false, ""}));

TEST_F(ProfileRequests, TheServersNudgeOfAStalledStepperIsPassedOn) {
  start("pace=fast,stall-bot=1500", "7302");
  sitDown();
  ASSERT_TRUE(run(
      [&] {
        std::ifstream in(logFile);
        std::string line;
        while (std::getline(in, line)) {
          if (line.find("GamesService/autoUpdate") != std::string::npos &&
              line.find("autoUpdateClient2") == std::string::npos)
            return true;
        }
        return false;
      },
      60000))
      << "no autoUpdate call after the server's auto_update";
}

}  // namespace
