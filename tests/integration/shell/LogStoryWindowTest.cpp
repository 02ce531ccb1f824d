// The debug log tells the story of a run. The whole client runs in its window with VOMP_LOG=debug
// against the fake server, driven through the SDL event queue: the Pellix page logs in, the
// change to an e-mail account, a chip purchase in the shop, back to the lobby, quick play and a
// whole hand at a bot table, whose channel the server drops once in the middle of the trick play
// (the client reconnects and resynchronises). What the client wrote to stderr must hold the
// story's lines in order, each with its time and channel, ALSA must not have printed anything
// of its own on a machine without a sound device, and none of the run's secrets (the password,
// the tokens, the uid proof, the web-service credentials, the shop key, the purchase token) may
// appear anywhere in it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/game/ApplicationFacade.h"
#include "app/game/models/AuthProxy.h"
#include "app/game/models/L.h"
#include "app/game/models/ServiceProxy.h"
#include "app/game/models/ShopItemsProxy.h"
#include "app/game/views/GamerMediator.h"
#include "app/game/views/components/GameAlert.h"
#include "app/game/views/components/Gamer.h"
#include "app/game/views/components/ShopItemRendererItem.h"
#include "app/screens/Main.h"
#include "app/screens/ShopView.h"
#include "integration/http_amf/FakeServer.h"

#include "support/ClientScreens.h"
#include "support/ClientWindow.h"
#include "support/KeptOnFailure.h"
#include "support/ServerLog.h"

namespace {

using namespace vomp;
using namespace vomp::testing;
using core::Value;

// Everything written to file descriptor 2 goes to `path` while this lives.
class StderrToFile {
 public:
  explicit StderrToFile(const std::string& path) {
    std::fflush(stderr);
    saved_ = dup(2);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, 2);
      close(fd);
    }
  }
  ~StderrToFile() { restore(); }
  StderrToFile(const StderrToFile&) = delete;
  StderrToFile& operator=(const StderrToFile&) = delete;
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }

 private:
  int saved_ = -1;
};

std::vector<std::string> linesOf(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool seated(app::VompMobile& c) {
  app::Main* m = c.main().get();
  auto g = gamer(c);
  return g && g->inGame() && m && m->mainNavigator && m->mainNavigator->activeScreen() == m->game;
}

// The prompt's first enabled button, when a prompt is open.
std::shared_ptr<ui::Button> promptButton(app::VompMobile& c) {
  auto gm = c.facade()->retrieveMediatorAs<app::GamerMediator>(app::GamerMediator::NAME);
  if (!gm || !gm->gamer()) return nullptr;
  app::Gamer& g = *gm->gamer();
  auto& a = g.alertInstance;
  if (!a || a->parent() != &g || !a->visible() || !g.visible()) return nullptr;
  for (const auto& b : a->buttons())
    if (b->isEnabled() && b->visible()) return b;
  return nullptr;
}

// The run's secrets, as the client holds them.
void collectSecrets(app::VompMobile& c, std::vector<std::string>& secrets) {
  auto auth = c.facade()->retrieve<app::AuthProxy>(app::AuthProxy::NAME);
  if (auth && auth->getData()) {
    for (const std::string& s : {auth->getData()->access_token, auth->getData()->refresh_token})
      if (s.size() >= 6) secrets.push_back(s);
  }
  auto s = service(c);
  if (s && !s->uid().empty())
    secrets.push_back(app::ServiceProxy::uidHash(s->uid(), app::ServiceProxy::UID_SALT_DEFAULT));
}

TEST(LogStoryWindow, TheLogTellsALogInAPurchaseAndAHandWithADropInOrderWithoutSecrets) {
  if (const auto why = ClientWindow::unavailable(); !why.empty()) GTEST_SKIP() << why;
  KeptOnFailure kept;  // before the server, which writes its log until it stops
  const std::string serverLogFile =
      kept.add(::testing::TempDir() + "vomp-log-story-" + std::to_string(getpid()) + ".log");
  const std::string errFile =
      kept.add(::testing::TempDir() + "vomp-log-story-" + std::to_string(getpid()) + ".err");
  test::FakeServer server(
      {"--scenario", "pace=fast,drop-mid-hand=300,human-timeout=1500", "--log", serverLogFile});
  ASSERT_TRUE(server.ok()) << server.error();
  ClientWindow window;
  ASSERT_EQ(window.start("log-story", server.url("")), "");
  // A machine without a sound card, as the test machines are: the audio driver is not forced.
  unsetenv("SDL_AUDIODRIVER");
  setenv("VOMP_LOG", "debug", 1);

  std::vector<std::string> secrets = {kPellixPassword, app::ShopItemsProxy::SKEY_DEFAULT};
  std::string table;
  int cooldown = 0, polls = 0;
  bool handDone = false;
  auto always = [](app::VompMobile&) { return true; };
  auto resynced = [&] { return !serverEvents(serverLogFile, "resync").empty(); };
  auto handResult = [&] {
    for (const Value& v : serverEvents(serverLogFile, "hand result"))
      if (core::toText(v.get("table")) == table) return true;
    return false;
  };
  ClientSteps steps(
      then(then(then(pellixLogInSteps(),
                     {{"the Pellix account's secrets", always,
                       [&](app::ClientFrame& f) { collectSecrets(f.client, secrets); }}}),
                emailLogInSteps()),
           {
               {"the lobby's shop button", always,
                [&](app::ClientFrame& f) {
                  collectSecrets(f.client, secrets);
                  tap(*f.client.main()->lobby->buttonHolder->shop->button());
                }},
               {"the shop with its chip tiles",
                [](app::VompMobile& c) { return chipTile(c) && !loadingShown(c); },
                [](app::ClientFrame& f) { tap(*chipTile(f.client)->button()); }},
               {"the purchase verified and finished",
                [&](app::VompMobile& c) {
                  auto p = c.facade()->retrieve<app::ShopItemsProxy>(app::ShopItemsProxy::NAME);
                  return !serverEvents(serverLogFile, "shop verify").empty() && p &&
                         p->existPurchases.empty() && !loadingShown(c);
                },
                [](app::ClientFrame&) {}},
               // The game server brings the new balance with its note; its button closes the
               // note, then the back key the shop.
               {"the new balance's note",
                [](app::VompMobile& c) { return noteWith(c, app::L::s("lchipspaid")) != nullptr; },
                [](app::ClientFrame& f) {
                  tap(*noteWith(f.client, app::L::s("lchipspaid"))->buttons().at(0));
                }},
               {"the note closed",
                [](app::VompMobile& c) { return noteWith(c, app::L::s("lchipspaid")) == nullptr; },
                [](app::ClientFrame&) { key(SDLK_ESCAPE); }},
               {"back in the lobby",
                [](app::VompMobile& c) {
                  auto t = tables(c);
                  return lobbyShown(c) && t && t->tables->itemCount() > 0;
                },
                [](app::ClientFrame& f) { tap(*tables(f.client)->selects->qc); }},
               {"a seat at a bot table", [](app::VompMobile& c) { return seated(c); },
                [&](app::ClientFrame& f) { table = core::toText(service(f.client)->_game_id); }},
               // The player answers each prompt with its first button; the server plays his
               // cards when he does not.
               {"a whole hand with a drop and a resync",
                [&](app::VompMobile& c) {
                  if (handDone) return true;
                  if (cooldown > 0) {
                    --cooldown;
                  } else if (auto b = promptButton(c)) {
                    tap(*b);
                    cooldown = 12;
                  }
                  // The server's log is read now and then only.
                  if (++polls % 30 == 0) handDone = resynced() && handResult();
                  return false;
                },
                [](app::ClientFrame&) {}},
               {"the end", always, [](app::ClientFrame& f) { f.runtime.quit(); }},
           }),
      60 * 120);
  {
    StderrToFile capture(errFile);
    EXPECT_EQ(ClientWindow::run([&](app::ClientFrame& f) { steps(f); }), 0);
  }
  unsetenv("VOMP_LOG");
  EXPECT_TRUE(steps.finished()) << steps.waitingFor();
  for (const Value& v : serverEvents(serverLogFile, "shop verify"))
    if (core::defined(v.get("identity"))) secrets.push_back(core::toText(v.get("identity")));

  const auto lines = linesOf(errFile);
  ASSERT_FALSE(lines.empty());
  std::string all;
  for (const auto& l : lines) all += l + "\n";

  // The story, in order: each entry is found on a later line than the one before. Only what
  // follows from what came before is asked in order (the channel's connect and a remoting answer
  // may come either way round).
  const std::vector<std::vector<std::string>> story = {
      {"info  SHELL window open"},
      {"info  SOUND "},
      {"info  HTTP GET http://127.0.0.1:", "/getserversdata/ 200"},
      {"info  LOGIN stage start_forcelogin"},
      {"info  NAV push browser_view"},
      {"info  LOGIN page answer: logged in"},
      {"info  LOGIN logged in as", "on pellix"},
      {"info  SOCKET connecting to ws://127.0.0.1:"},
      {"info  AMF CommonService/GetFirstVars {uid:", " result ", " ms"},
      {"debug AMF CommonService/GetFirstVars answer fields config,"},
      {"info  LOBBY first table pictures on screen"},
      {"info  LOGIN stage profile_login"},
      {"info  NAV push login_view"},
      {"info  LOGIN start e-mail"},
      {"info  LOGIN e-mail log-in ended"},
      {"info  LOGIN logged in as", "on e-mail"},
      {"info  NAV push shop_view"},
      {"info  STORE item list of chips asked for"},
      {"info  STORE item list of chips has"},
      {"info  STORE purchase of", "asked for"},
      {"info  STORE purchase of", "paid; verifying"},
      {"info  HTTP POST http://127.0.0.1:", "/shop 200"},
      {"info  STORE purchase of", "verified; finishing"},
      {"info  NAV pop shop_view"},
      {"info  AMF GamesService/quickConnectToGame", "result"},
      {"info  TABLE seat granted at"},
      {"info  SOCKET send connectToGame"},
      {"info  SOCKET recv success_connect"},
      {"info  NAV push game_view"},
      {"info  AMF GamesService/connectedToGame", "result"},
      {"info  SOCKET recv public_message", " seq ", " B"},
      {"debug RECORD public sequence", "step \"first_answer\""},
      {"warn  WS closed"},
      {"info  SOCKET reconnect 1 now"},
      {"info  SOCKET connecting to"},
      {"info  SOCKET connected"},
      {"info  SOCKET send connectToGame"},
      {"info  SOCKET recv success_connect"},
      {"info  RESYNC asking from sequence"},
      {"info  AMF GamesService/checkLastAction2", "result"},
      {"info  RESYNC asked", "found"},
      {"info  SOCKET recv public_message", " seq "},
  };
  std::size_t at = 0;
  for (const auto& parts : story) {
    bool found = false;
    for (; at < lines.size() && !found; ++at) {
      bool all_in = true;
      for (const auto& p : parts) all_in = all_in && lines[at].find(p) != std::string::npos;
      found = all_in;
    }
    if (!found) {
      ADD_FAILURE() << "no line with \"" << parts[0] << "\" in its place; the log:\n" << all;
      break;
    }
  }
  // The e-mail log-in is written to no log: from its start to the account it logged in, no line
  // tells its request or its answer (no HTTP line, no status, no error code), and its address
  // is nowhere.
  const auto startedAt = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("info  LOGIN start e-mail") != std::string::npos;
  });
  const auto endedAt = std::find_if(startedAt, lines.end(), [](const std::string& l) {
    return l.find("info  LOGIN logged in as") != std::string::npos;
  });
  ASSERT_NE(endedAt, lines.end()) << all;
  // (A frame's line holds only its count and the loop's clock.)
  const std::regex frameLine(R"(^ *[0-9]+ debug FRAME .*)");
  const std::regex told(R"(^ *[0-9]+ [a-z ]{5} (HTTP .*|.*error.*|.*[^0-9.]200([^0-9].*)?))");
  for (auto l = startedAt; l != endedAt; ++l) {
    if (std::regex_match(*l, frameLine)) continue;
    EXPECT_FALSE(std::regex_match(*l, told)) << "the e-mail log-in in the log: " << *l;
  }
  for (const char* never : {kPellixLogin, "player%40example.com", "mobilelogin"})
    EXPECT_EQ(all.find(never), std::string::npos) << "the e-mail log-in in the log: " << never;
  // Every line is one of the log's: milliseconds, level, channel, text. Nothing else reached
  // stderr, ALSA's probes included.
  const std::regex logLine(R"(^ *[0-9]+ (log  |info |debug|warn |error|fatal) [A-Z_ -]+ .*)");
  for (const auto& l : lines) EXPECT_TRUE(std::regex_match(l, logLine)) << l;
  // The password, the shop key, both accounts' tokens, the uid proof and the purchase token.
  EXPECT_GE(secrets.size(), 7u);
  for (const auto& s : secrets) {
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(all.find(s), std::string::npos) << "a secret in the log: " << s;
  }
}

}  // namespace
