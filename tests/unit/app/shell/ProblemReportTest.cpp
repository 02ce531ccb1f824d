/*
 * Follows a problem report from the text box to the note shown after the server's reply.
 * ProblemView checks the text, sendProblemCommand posts it together with the account data, and the
 * reply decides whether the screen closes and which note appears. Some tests go through the screen
 * and others send the command directly. Replies are given by hand, so the loading state can be
 * observed between sending and answering.
 */
#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/vo/AuthData.h"
#include "app/screens/ProblemView.h"
#include "core/Json.h"
#include "core/Text.h"

namespace {

using vomp::app::AuthProxy;
using vomp::app::L;
using vomp::app::Main;
using vomp::app::ProblemView;
using vomp::app::test::Shell;
using vomp::core::Value;

struct Report : Shell {
  explicit Report(const std::string& lang = "en") : Shell(lang) { start(); }
  // Asks for the screen with the lobby's event instead of pushing it, so the path from the event
  // to the navigator is exercised as well. The result is null if some other screen is active.
  std::shared_ptr<ProblemView> open() {
    main().lobby->dispatchEventWith(Main::SHOW_PROBLEM_VIEW, true);
    return std::dynamic_pointer_cast<ProblemView>(nav().activeScreen());
  }
  // The report requests sent so far.
  std::vector<std::size_t> reports() const {
    // Collects indices rather than pointers, because the request list can grow and move its
    // elements. Matching on the path leaves out requests such as the server list.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < http.requests.size(); ++i)
      if (http.requests[i].url.find("/mobile/sendproblem/") != std::string::npos) out.push_back(i);
    return out;
  }
  std::string field(std::size_t i, const std::string& name) const {
    for (const auto& [k, v] : vomp::core::formDecode(http.requests.at(i).body))
      if (k == name) return v;
    return "<absent>";
  }
};

// Joins n copies; zero or a negative n gives an empty string. The count is in copies, not bytes:
// 500 copies of ж make 1000 bytes of UTF-8.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ProblemView, ChecksTheTextBeforeSending) {
  Report s;
  auto v = s.open();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->header()->title(), L::s("lsendreport"));
  EXPECT_EQ(v->promptLabel()->text(), L::s("lerrorsendtext"));
  EXPECT_EQ(v->textArea()->maxChars(), 500u);
  // The box is still empty here, so sending is refused with the prompt and the focus moves to the
  // box.
  EXPECT_FALSE(v->send());
  EXPECT_EQ(v->textArea()->errorString(), L::s("lerrorsendprompt"));
  EXPECT_TRUE(v->textArea()->hasFocus());
  // Set from code the text is not cut: 501 Cyrillic letters are counted as letters.
  v->textArea()->setText(repeat("ж", 501));
  EXPECT_FALSE(v->send());
  // The error text takes the actual length. A count in bytes would put 1002 here.
  EXPECT_EQ(v->textArea()->errorString(), L::s("lerrorsendprompt1", "501"));
  EXPECT_TRUE(s.reports().empty());
  // Exactly 500 letters are sent.
  v->textArea()->setText(repeat("ж", 500));
  EXPECT_TRUE(v->send());
  ASSERT_EQ(s.reports().size(), 1u);
  // All 1000 bytes must arrive, so neither the limit nor the form encoding may cut or alter the
  // letters.
  EXPECT_EQ(s.field(s.reports()[0], "text"), repeat("ж", 500));
}

TEST(ProblemReport, CarriesTheAccountWithoutItsSecrets) {
  Report s;
  auto auth = s.facade->retrieve<AuthProxy>(AuthProxy::NAME);
  ASSERT_TRUE(auth);
  auto data = auth->getData();
  data->type = 1;
  data->login = "me@example.org";
  data->pass = "hunter2";
  data->network = "email";
  data->uid = "42";
  data->access_token = "tok";
  data->refresh_token = "ref";
  data->expire_date = 1.5;
  s.facade->sendNotification("sendProblemCommand", Value("it broke"));
  ASSERT_EQ(s.reports().size(), 1u);
  const std::size_t i = s.reports()[0];
  EXPECT_EQ(s.http.requests[i].method, "POST");
  EXPECT_EQ(s.field(i, "text"), "it broke");
  const std::string user = s.field(i, "user");
  EXPECT_EQ(user.find("hunter2"), std::string::npos);
  // The quotes are part of the search: without them tok and ref would be found inside the field
  // names access_token and refresh_token.
  EXPECT_EQ(user.find("\"tok\""), std::string::npos);
  EXPECT_EQ(user.find("\"ref\""), std::string::npos);
  Value u;
  ASSERT_TRUE(vomp::core::parseJson(user, u));
  EXPECT_EQ(vomp::core::toText(u.get("login")), "me@example.org");
  EXPECT_EQ(vomp::core::toText(u.get("uid")), "42");
  EXPECT_EQ(vomp::core::toText(u.get("network")), "email");
  EXPECT_EQ(vomp::core::toInt(u.get("type")), 1);
  // The secret fields must stay in the object as empty strings; leaving them out would fail as
  // well.
  for (const char* secret : {"pass", "access_token", "refresh_token"})
    EXPECT_TRUE(u.get(secret).isString() && u.get(secret).asString().empty()) << secret;
  // The exact count makes a newly added account field fail here, even one that the checks above do
  // not name.
  EXPECT_EQ(u.size(), 9u);
}

// The notes speak the player's language, Russian or English.
TEST(ProblemReport, OnlyATwoHundredAnswerCountsAsSent) {
  struct Case {
    const char* lang;
    int status;
    vomp::platform::HttpResult::Error error;
    const char* title;  // nullptr: no note
    const char* message;
  };
  using E = vomp::platform::HttpResult::Error;
  const char* sent = "Сообщение отправлено";
  const char* lost = "Нет связи с сервером";
  // 404 and 500 count as a lost connection just like a transfer error. A security error is the one
  // case without a note, but it still has to hide the loading state and leave the screen open.
  for (const Case& c :
       {Case{"ru", 200, E::None, "Спасибо за отзыв!", sent},
        Case{"ru", 500, E::None, "Ошибка", lost}, Case{"ru", 404, E::None, "Ошибка", lost},
        Case{"ru", 0, E::Transfer, "Ошибка", lost}, Case{"ru", 0, E::Security, nullptr, nullptr},
        Case{"en", 200, E::None, "Thank you for your feedback!", "Message sent"},
        Case{"en", 500, E::None, "Error", "No connection to the server"},
        Case{"en", 0, E::Transfer, "Error", "No connection to the server"}}) {
    SCOPED_TRACE(c.lang);
    const bool screenCloses = c.status == 200;
    Report s(c.lang);
    auto v = s.open();
    v->textArea()->setText("help");
    // Both counts are taken after the screen has opened, so only the notifications caused by this
    // report are measured.
    const int shown = s.facade->count("show_loading_state");
    const int hidden = s.facade->count("hide_loading_state");
    ASSERT_TRUE(v->send());
    EXPECT_EQ(s.facade->count("show_loading_state"), shown + 1);
    // Taken before the reply, so that the case without a note can show that no dialog was added.
    const auto before = s.dialogs().size();
    s.http.reply(s.reports().at(0), c.status, "", c.error);
    s.scheduler.advance(10);
    EXPECT_EQ(s.facade->count("hide_loading_state"), hidden + 1) << c.status;
    const bool closed = s.nav().activeScreen() != v;
    EXPECT_EQ(closed, screenCloses) << c.status;
    if (!c.title) {
      EXPECT_EQ(s.dialogs().size(), before);
      // The title and message are null in this case, and the checks below would compare a string
      // with a null pointer.
      continue;
    }
    ASSERT_TRUE(s.topDialog()) << c.status;
    EXPECT_EQ(s.topDialog()->title(), c.title);
    EXPECT_EQ(s.topDialog()->message(), c.message);
  }
}

// No account has been filled in, yet the report must still go out and its user field must still
// parse as JSON.
TEST(ProblemReport, AnEmptyAccountSendsEmptyFields) {
  Report s;
  s.facade->sendNotification("sendProblemCommand", Value("x"));
  Value u;
  ASSERT_TRUE(vomp::core::parseJson(s.field(s.reports().at(0), "user"), u));
  EXPECT_EQ(vomp::core::toText(u.get("login")), "");
  EXPECT_EQ(vomp::core::toText(u.get("uid")), "");
}

}  // namespace
