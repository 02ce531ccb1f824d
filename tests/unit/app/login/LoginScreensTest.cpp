/*
 * Drives the log-in screens inside a running shell and checks what they show and what they send.
 * The field checks and the web view's geometry come first, as plain calls fed from tables; the
 * screen tests then press buttons, type text and fire the back key. Their results are read from
 * the views' own fields, from the facade's count of raised commands and from the recorded HTTP
 * requests. Screens sets the flag and the saved guest data on Main before it shows the log-in
 * screen, then runs one frame and hands the view over.
 */
#include <gtest/gtest.h>

#include "app/game/models/L.h"
#include "app/game/models/LangProxy.h"
#include "app/game/views/components/SetGamerNickPopup.h"
#include "app/screens/CreateView.h"
#include "app/screens/HeadlessPageView.h"
#include "app/screens/LoginChecks.h"
#include "app/screens/LoginView.h"
#include "app/screens/RestoreView.h"
#include "app/screens/WebViewHost.h"
#include "app/utils/D.h"
#include "unit/app/shell/ShellHarness.h"
#include "unit/display/support/FakeRemoteImageLoader.h"

namespace {

using vomp::app::CreateView;
using vomp::app::InputError;
using vomp::app::LangProxy;
using vomp::app::LoginView;
using vomp::app::Main;
using vomp::app::RestoreView;
using vomp::app::SetGamerNickPopup;
using vomp::app::WebViewHost;
using vomp::core::Value;
using Field = InputError::Field;
using Strings = std::vector<std::string>;
namespace checks = vomp::app::LoginChecks;

// Looks the text up by key, so expectations follow the loaded language and do not repeat its
// wording.
std::string T(const char* key) {
  return LangProxy::getString(key);
}

// Joins n copies of the whole string, not of one byte: "Ж" takes two bytes in UTF-8, so 20 copies
// make 40 bytes. An n of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The e-mail is checked before the password, and its form is not looked at: "a" passes here, while
// registration turns such short addresses away.
TEST(LoginChecks, EmailLogInNeedsBothFieldsOnly) {
  EXPECT_EQ(checks::emailLogin("", "x"), (InputError{Field::Email, "lerroremail"}));
  EXPECT_EQ(checks::emailLogin("a", ""), (InputError{Field::Password, "lerrorpass"}));
  EXPECT_EQ(checks::emailLogin("a", "b"), std::nullopt);
}

// registration() may rewrite both passwords through its arguments. Each row therefore holds the
// expected error and also the texts the arguments should contain afterwards.
TEST(LoginChecks, RegistrationTable) {
  struct Case {
    std::string email, password, confirmation;
    std::optional<InputError> error;
    std::string sentPassword, sentConfirmation;
  };
  // The rows follow the order of the checks: e-mail, password, confirmation. "a@b" fails with
  // three characters and "abcd" for want of an @, while "a@bc" passes. Spaces are taken out before
  // the password is measured, so "   " counts as empty and "ab cd ef gh" becomes the eight letters
  // "abcdefgh"; seven characters are too few.
  const Case cases[] = {
      {"", "12345678", "12345678", InputError{Field::Email, "lerroremail"}, "12345678", "12345678"},
      {"a@b", "12345678", "12345678", InputError{Field::Email, "lerroremail1"}, "12345678",
       "12345678"},
      {"abcd", "12345678", "12345678", InputError{Field::Email, "lerroremail1"}, "12345678",
       "12345678"},
      {"а@бв", "12345678", "12345678", std::nullopt, "12345678", "12345678"},
      {"a@bc", "   ", "", InputError{Field::Password, "lerrorepass"}, "", ""},
      {"a@bc", "1234567", "1234567", InputError{Field::Password, "lerrorepass1"}, "1234567",
       "1234567"},
      {"a@bc", "ab cd ef gh", "ab cd ef gh", std::nullopt, "abcdefgh", "abcdefgh"},
      {"a@bc", "abcdefgh", "abcdefgX", InputError{Field::Confirmation, "lerrorepass2"}, "abcdefgh",
       "abcdefgX"},
      {"a@bc", "пароль12", "пароль12", std::nullopt, "пароль12", "пароль12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email + "|" + c.password + "|" + c.confirmation);
    // Fresh copies for each row, because the call changes them and the table is const.
    std::string p = c.password, q = c.confirmation;
    EXPECT_EQ(checks::registration(c.email, p, q), c.error);
    // After an e-mail error nothing is expected of the passwords. The first one is compared once
    // the e-mail has passed, the confirmation only when the whole check succeeds.
    if (!c.error || c.error->field != Field::Email) {
      EXPECT_EQ(p, c.sentPassword);
    }
    if (!c.error) {
      EXPECT_EQ(q, c.sentConfirmation);
    }
  }
}

// The limit is 20 letters, not bytes: 20 times "Ж" is 40 bytes and still passes. The error for 21
// letters also carries the length, which the message shows. A name made of spaces is accepted.
TEST(LoginChecks, GuestNameCountsCodePoints) {
  EXPECT_EQ(checks::guestName(""), (InputError{Field::Name, "lerrorsendprompt"}));
  EXPECT_EQ(checks::guestName(repeat("Ж", 20)), std::nullopt);
  EXPECT_EQ(checks::guestName(repeat("Ж", 21)), (InputError{Field::Name, "lerrorsendprompt2", 21}));
  EXPECT_EQ(checks::guestName(repeat("a", 20)), std::nullopt);
  EXPECT_EQ(checks::guestName("   "), std::nullopt);
}

TEST(WebViewPlacement, GeometryTable) {
  struct Case {
    double header, gpuHeight;
    int nativeW, nativeH;
    vomp::platform::WebViewRect rect;
    // Rows that leave this out describe a device; the desktop rows end with false.
    bool device = true;
  };
  // The header is scaled by native height over gpuHeight and the view takes the rest: 50 * 960 /
  // 800 = 60, which leaves 900 of 960. Fractions are dropped in the row with 33: 33 * 1920 / 800 =
  // 79.2 gives 79, and 1920 - 79 = 1841. In the exchanged row the scale still comes from the sides
  // as given, 480 / 480 = 1, so the header stays 50 and the height is 800 - 50.
  const Case cases[] = {
      {50, 800, 540, 960, {0, 60, 540, 900}},
      {0, 800, 540, 960, {0, 0, 540, 960}},
      {50, 800, 480, 800, {0, 50, 480, 750}},
      // Wider than high: a device's two sides are exchanged.
      {50, 480, 800, 480, {0, 50, 480, 750}},
      {33, 800, 1080, 1920, {0, 79, 1080, 1841}},
      // A desktop window is covered below its header as it is, in both orientations.
      {50, 480, 800, 480, {0, 50, 800, 430}, false},
      {50, 800, 480, 800, {0, 50, 480, 750}, false},
      // A window shown at 0.9 pixels per point: the header in the window's pixels.
      {50, 800, 432, 720, {0, 45, 432, 675}, false},
      {0, 480, 720, 432, {0, 0, 720, 432}, false},
  };
  for (const Case& c : cases) {
    const auto r = WebViewHost::placement(c.header, c.gpuHeight, c.nativeW, c.nativeH, c.device);
    EXPECT_EQ(r.x, c.rect.x);
    EXPECT_EQ(r.y, c.rect.y) << c.header << " " << c.nativeW << "x" << c.nativeH;
    EXPECT_EQ(r.width, c.rect.width);
    EXPECT_EQ(r.height, c.rect.height);
  }
  // The agent is pinned as a whole, so a change to any part of it shows up here.
  EXPECT_EQ(WebViewHost::settings().userAgent,
            "Mozilla/5.0 (Linux; Android 7.0; SM-G930V Build/NRD90M) AppleWebKit/537.36 (KHTML, "
            "like Gecko) Chrome/59.0.3071.125 Mobile Safari/537.36");
}

// A shell that is already started in English when the test body begins. A test that must replace a
// service before the start has to use Shell directly.
struct Screens : vomp::app::test::Shell {
  Screens() : Shell("en") { start(); }
  // Both values are set on every call, so the defaults also clear what an earlier call left
  // behind. The result is null when the active screen is not a LoginView, which is why callers
  // assert it first.
  std::shared_ptr<LoginView> showLogin(Value use1 = Value::object({{"ok", 0}}),
                                       std::optional<vomp::app::GuestData> guest = {}) {
    main().flag_use1 = use1;
    main().savedGuestData = guest;
    main().showLogin();
    frame();
    return std::dynamic_pointer_cast<LoginView>(nav().activeScreen());
  }
  Value lastAuth;
  int authClicks = 0;
};

// Covers the order of the buttons and the two ways pellix can appear: on a screen already shown,
// and on one pushed with the flag set.
TEST(LoginView, ButtonsLabelsAndThePellixFlag) {
  Screens s;
  auto v = s.showLogin();
  ASSERT_TRUE(v);
  Strings codes;
  for (const auto& b : v->buttons()) codes.push_back(b.code);
  EXPECT_EQ(codes, (Strings{"guest", "google", "fb", "od", "vk", "mailru"}));
  EXPECT_EQ(v->button("guest")->caption->text(), vomp::app::L::s("lenterasguest", T("lguest")));
  EXPECT_EQ(v->button("guest")->button->actualWidth(), 60);  // 480 / 8
  // The flag turns on: one more button, once.
  v->setScreenProperty("use1", Value::object({{"ok", 1}}));
  // The property has to be set before this call. Seven is the six buttons above plus pellix at the
  // end; eight would mean it was added twice.
  v->checkConf();
  EXPECT_EQ(v->buttons().size(), 7u);
  EXPECT_EQ(v->buttons().back().code, "pellix");
  EXPECT_EQ(v->buttons().back().caption->text(), T("lpellix"));
  // A fresh push reflects the flag at once.
  auto w = s.showLogin(Value::object({{"ok", 1}}), vomp::app::GuestData{"Bob", ""});
  EXPECT_EQ(w->buttons().size(), 7u);
  // The saved nick goes into the caption on a line of its own, where the first screen had the
  // general guest text.
  EXPECT_EQ(w->button("guest")->caption->text(), vomp::app::L::s("lenterasguest", "\nBob"));
}

// The clicked button's code becomes the record's network, and type 0 marks this kind of log-in.
// The saved nick is sent even when the button is vk.
TEST(LoginView, NetworkAndGuestButtonsBuildTheRecord) {
  Screens s;
  auto v = s.showLogin(Value::object({{"ok", 0}}), vomp::app::GuestData{"Bob", ""});
  v->button("vk")->button->trigger();
  EXPECT_EQ(s.facade->count("AuthCommand:start"), 1);
  Value a = v->auth_data;
  EXPECT_EQ(vomp::core::toInt(a.get("type")), 0);
  EXPECT_EQ(a.get("network").asString(), "vk");
  EXPECT_EQ(a.get("nick").asString(), "Bob");
  // With saved data the guest button goes straight on, no pop-up.
  v->button("guest")->button->trigger();
  EXPECT_FALSE(v->nickPopup());
  EXPECT_EQ(v->auth_data.get("network").asString(), "guest");
}

// The back key leaves the guest's name pop-up open: the log-in screen keeps the key and does
// nothing, and no log-in starts. The log names the pop-up when it opens.
TEST(LoginView, TheBackKeyLeavesTheNamePopUpOpen) {
  using vomp::app::D;
  Screens s;
  auto v = s.showLogin();
  std::vector<std::string> notes;
  D::setSink(
      [&](D::Level, std::string_view channel, std::string_view line) {
        // Other channels are dropped, so unrelated log lines cannot upset the exact comparison
        // below.
        if (channel == "NOTE") notes.emplace_back(line);
      },
      false);
  v->button("guest")->button->trigger();
  // The sink refers to the local notes, so it is removed before that vector can go out of scope.
  D::setSink(nullptr);
  // ls30 is the key of the pop-up's title, not its translated text.
  EXPECT_EQ(notes, std::vector<std::string>{"nickname ls30"});
  ASSERT_TRUE(v->nickPopup());
  // True means the key was taken, although nothing on the screen changes.
  EXPECT_TRUE(s.runtime.fireBackKey());
  ASSERT_TRUE(v->nickPopup());
  EXPECT_EQ(s.popUps().popUpCount(), 1u);
  EXPECT_EQ(s.nav().activeScreen(), v);
  EXPECT_EQ(s.facade->count("AuthCommand:start"), 0);
  v->nickPopup()->cancelButton()->trigger();
  EXPECT_FALSE(v->nickPopup());
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
  EXPECT_EQ(s.facade->count("AuthCommand:start"), 0);
}

// Walks the name pop-up through its three ends: a refused name, a cancel and an accepted name.
// Only the last one may raise the log-in command.
TEST(LoginView, GuestWithoutSavedDataAsksForAName) {
  Screens s;
  auto v = s.showLogin();
  v->button("guest")->button->trigger();
  auto popup = v->nickPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(s.popUps().popUpCount(), 1u);
  // The input's focus is checked after one more frame.
  s.frame();
  EXPECT_TRUE(popup->nameInput()->hasFocus());
  EXPECT_TRUE(popup->backgroundSkin());
  EXPECT_EQ(popup->header()->title(), T("ls30"));
  popup->nameInput()->setText(repeat("Ж", 21));
  popup->okButton()->trigger();
  // The length carried by the error is put into the message, here as "21".
  EXPECT_EQ(popup->nameInput()->errorString(), vomp::app::L::s("lerrorsendprompt2", "21"));
  EXPECT_EQ(s.facade->count("AuthCommand:start"), 0);
  // Cancel closes it and does nothing.
  popup->cancelButton()->trigger();
  EXPECT_EQ(s.popUps().popUpCount(), 0u);
  EXPECT_EQ(s.facade->count("AuthCommand:start"), 0);
  // A name of 20 letters is taken as typed and the guest log-in goes on with it.
  v->button("guest")->button->trigger();
  // The pop-up is fetched again because the earlier pointer still refers to the cancelled one.
  v->nickPopup()->nameInput()->setText(repeat("Ж", 20));
  v->nickPopup()->okButton()->trigger();
  // This fails only when pop-ups are open and none of them is the top dialog; an empty screen
  // passes, and so does an open dialog.
  EXPECT_EQ(s.popUps().popUpCount() > 0 && s.topDialog() == nullptr, false);
  EXPECT_EQ(s.facade->count("AuthCommand:start"), 1);
  EXPECT_EQ(v->auth_data.get("nick").asString(), repeat("Ж", 20));
}

// Each click reports one problem, in the order of the checks, and the command is raised once both
// fields are filled.
TEST(LoginView, EmailLogInChecksThenSendsTheRecord) {
  Screens s;
  auto v = s.showLogin();
  v->enterButton()->trigger();
  EXPECT_EQ(v->logininput->errorString(), T("lerroremail"));
  v->logininput->setText("a");
  v->enterButton()->trigger();
  EXPECT_EQ(v->passinput->errorString(), T("lerrorpass"));
  EXPECT_EQ(s.facade->count("AuthCommand:start"), 0);
  // The space must survive: log-in sends the password as typed, whereas registration strips
  // spaces.
  v->passinput->setText("p w");
  v->enterButton()->trigger();
  EXPECT_EQ(s.facade->count("AuthCommand:start"), 1);
  // Type 1 marks the e-mail log-in; the network and guest buttons send 0.
  EXPECT_EQ(vomp::core::toInt(v->auth_data.get("type")), 1);
  EXPECT_EQ(v->auth_data.get("login").asString(), "a");
  EXPECT_EQ(v->auth_data.get("pass").asString(), "p w");
  // Create and restore open their screens; restore takes the typed e-mail.
  v->restoreButton()->trigger();
  auto restore = std::dynamic_pointer_cast<RestoreView>(s.nav().activeScreen());
  ASSERT_TRUE(restore);
  EXPECT_EQ(restore->logininput->text(), "a");
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
  v->createButton()->trigger();
  EXPECT_EQ(s.nav().activeScreenID(), Main::CREATE_VIEW);
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
  // The log-in screen's own key does nothing.
  EXPECT_TRUE(s.runtime.fireBackKey());
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
}

TEST(CreateView, ChecksFieldsAndRaisesCreateLogin) {
  Screens s;
  s.showLogin();
  // Pushed on top of the log-in screen, so that the back button at the end has a screen to return
  // to.
  s.nav().pushScreen(Main::CREATE_VIEW);
  s.frame();
  auto v = std::dynamic_pointer_cast<CreateView>(s.nav().activeScreen());
  ASSERT_TRUE(v);
  v->logininput->setText("a@b");
  v->registrateButton()->trigger();
  EXPECT_EQ(v->logininput->errorString(), T("lerroremail1"));
  v->logininput->setText("a@bc");
  v->passinput->setText("ab cd ef gh");
  v->pass2input->setText("ab cd ef gh");
  v->registrateButton()->trigger();
  // The cleaned password is written back into the field, so the user sees the text that was
  // accepted.
  EXPECT_EQ(v->passinput->text(), "abcdefgh");
  EXPECT_EQ(s.facade->count("AuthCommand:create_login"), 1);
  EXPECT_EQ(s.http.last("http://127.0.0.1:9/users/createlogin")->method, "GET");
  v->backButton()->trigger();
  EXPECT_EQ(s.nav().activeScreenID(), Main::LOGIN_VIEW);
}

// An @ in first place is allowed: "@ab" fails with three characters and "@abc" passes with four.
TEST(RestoreView, ChecksTheEmailAndRaisesRestoreLogin) {
  Screens s;
  s.showLogin();
  s.nav().pushScreen(Main::RESTORE_VIEW);
  auto v = std::dynamic_pointer_cast<RestoreView>(s.nav().activeScreen());
  ASSERT_TRUE(v);
  EXPECT_EQ(v->logininput->text(), "");
  v->restoreButton()->trigger();
  EXPECT_EQ(v->logininput->errorString(), T("lerroremail"));
  v->logininput->setText("@ab");
  v->restoreButton()->trigger();
  EXPECT_EQ(v->logininput->errorString(), T("lerroremail1"));
  v->logininput->setText("@abc");
  // Typing clears the old error at once, before the button is pressed again.
  EXPECT_EQ(v->logininput->errorString(), "");
  v->restoreButton()->trigger();
  EXPECT_EQ(s.facade->count("AuthCommand:restore_login"), 1);
}

}  // namespace

namespace {

// Takes one page from loading to form to sent request, using native controls built from its HTML.
TEST(HeadlessPageView, ShowsLoadingThenThePagesFormAndSendsIt) {
  Screens s;
  // Declared before the page that is built on it, so it is destroyed after that page.
  vomp::platform::HeadlessWebView view(s.http, WebViewHost::settings());
  view.open("http://127.0.0.1:9/pellix/login?app=vomp", {0, 0, 480, 800});
  auto page = vomp::app::HeadlessPageView::create(view);
  ASSERT_EQ(page->numChildren(), 1u);
  auto column = std::dynamic_pointer_cast<vomp::ui::LayoutGroup>(page->getChildAt(0));
  ASSERT_TRUE(column);
  ASSERT_EQ(column->numChildren(), 1u);
  EXPECT_EQ(column->getChildAt(0)->name(), "pageLoading");
  ASSERT_TRUE(s.http.reply("http://127.0.0.1:9/pellix/login", 200,
                           "<title>Pellix</title><p>Hello <b>you</b></p><form method=post "
                           "action=/pellix/login><input type=hidden name=app value=vomp>"
                           "<input name=login placeholder=E-mail><input type=password "
                           "name=password><button>Log in</button></form><a href=/x>More</a>"));
  // The reply has arrived in the web view; this call brings the page's controls up to date with
  // it.
  page->refresh();
  ASSERT_EQ(page->forms().size(), 1u);
  const auto& form = page->forms()[0];
  // The HTML has three inputs, but the hidden one gets no control. Its value still has to be sent
  // with the form.
  ASSERT_EQ(form.inputs.size(), 2u);
  EXPECT_EQ(form.inputs[0].first, "login");
  EXPECT_EQ(form.inputs[0].second->prompt(), "E-mail");
  EXPECT_TRUE(form.inputs[1].second->displayAsPassword());
  EXPECT_EQ(form.submit->label(), "Log in");
  ASSERT_EQ(page->links().size(), 1u);
  form.inputs[0].second->setText("a@b.c");
  form.inputs[1].second->setText("p&q");
  form.submit->trigger();
  const auto* post = s.http.last("http://127.0.0.1:9/pellix/login");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->method, "POST");
  // Fields go out in page order with the hidden one first. The & typed into the password is sent
  // as %26, since a bare one would start a new field.
  EXPECT_EQ(post->body, "app=vomp&login=a%40b.c&password=p%26q");
  // The page's agent is the client's one.
  bool agent = false;
  for (const auto& [k, v] : post->headers)
    agent |= k == "User-Agent" && v == WebViewHost::USER_AGENT;
  EXPECT_TRUE(agent);
}

}  // namespace

namespace {

// Uses Shell directly, because the fake image loader must be in the services before start() runs.
TEST(LoginView, SavedGuestAvatarReplacesTheGuestPicture) {
  vomp::app::test::Shell s("en");
  vomp::testing::FakeRemoteImageLoader images(s.scheduler);
  s.services->images = &images;
  s.start();
  s.main().savedGuestData = vomp::app::GuestData{"Bob", "http://img.test/a.png"};
  s.main().showLogin();
  s.frame();
  auto v = std::dynamic_pointer_cast<LoginView>(s.nav().activeScreen());
  ASSERT_TRUE(v);
  ASSERT_EQ(images.requests.size(), 1u);
  EXPECT_EQ(images.requests[0].url, "http://img.test/a.png");
  // The guest button must already have a picture while the avatar is still on its way.
  const auto guest = v->button("guest")->button->skin().up;
  EXPECT_TRUE(guest);
  // A picture of 2 by 2 pixels at four bytes each, hence 16 bytes.
  auto avatar = vomp::display::Texture::whole(
      vomp::display::TextureSource::pixels(2, 2, std::vector<std::uint8_t>(16, 255)), 1);
  // Answers the first request. The scheduler and one frame then run before the button is looked at
  // again.
  images.respond(0, avatar);
  s.scheduler.advance(10);
  s.frame();
  EXPECT_EQ(v->button("guest")->button->skin().up, avatar);
  // Other buttons keep their own pictures.
  EXPECT_NE(v->button("vk")->button->skin().up, avatar);
}

}  // namespace
