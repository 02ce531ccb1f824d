#pragma once

// Round fixtures (tests/fixtures/rounds/*.json): one hand of a game as the server sends it, with
// the notifications the client must raise for each event. Event forms:
//   {"public": record, "expect": [...]}    a public record through processPublic
//   {"private": record, "expect": [...]}   a private record through processPrivate
//   {"move": {...}}                         the local player's answer (read by the fake server)
//   {"deal_end": true, "expect": [...]}     the deal animation ended (gameStartTimer)
//   {"advance": ms, "expect": [...]}        the clock moves on
//   {"leave": true, "expect": [...]}        the player leaves the table
// An expectation is "name|type" ("name" without a type), or {"key": "name|type", "body": value}.

#include <fstream>
#include <sstream>
#include <string>

#include "unit/app/gamer/GamerHarness.h"

namespace gamer_test {

inline Value loadRound(const std::string& name) {
  std::ifstream in(std::string(VOMP_SOURCE_DIR) + "/tests/fixtures/rounds/" + name);
  std::stringstream text;
  text << in.rdbuf();
  Value v;
  std::string err;
  if (!vomp::core::parseJson(text.str(), v, &err))
    throw std::runtime_error("fixture " + name + ": " + err);
  return v;
}

// Seats the local player at the fixture's table, as the table session does on joining.
inline void joinRound(Harness& h, const Value& round) {
  h.gp->setGamerData(round.get("login"));
  const Value connect = round.get("connect");
  h.gp->stepDelay = static_cast<int>(vomp::core::toInt(connect.get("stepDelay")));
  h.join(round.get("localUid").asString(), round.get("gamers").clone(),
         static_cast<int>(vomp::core::toInt(connect.get("gcount"))));
}

// Applies one event; records are cloned so a fixture can be replayed.
inline void applyEvent(Harness& h, const Value& event) {
  if (event.has("public")) {
    h.gp->processPublic(event.get("public").clone());
  } else if (event.has("private")) {
    h.gp->processPrivate(event.get("private").clone());
  } else if (event.has("deal_end")) {
    h.gp->gameStartTimer();
  } else if (event.has("advance")) {
    h.clock.advance(vomp::core::toInt(event.get("advance")));
  } else if (event.has("leave")) {
    h.gp->setInGame(false);
  }
}

// The recorded notifications since `from`, in the fixture's expectation form: a body is shown
// only where the expectation names one.
inline std::vector<std::string> describe(const Harness& h, std::size_t from, const Value& expect) {
  std::vector<std::string> out;
  const auto sent = h.since(from);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    std::string s = sent[i].key();
    const Value e = expect.at(i);
    if (e.isMap() && e.has("body")) s.append(" ").append(vomp::core::toJson(sent[i].body));
    out.push_back(s);
  }
  return out;
}

inline std::vector<std::string> expected(const Value& expect) {
  std::vector<std::string> out;
  for (const auto& e : expect.items()) {
    std::string s = e.isMap() ? e.get("key").asString() : e.asString();
    if (e.isMap()) s.append(" ").append(vomp::core::toJson(e.get("body")));
    out.push_back(s);
  }
  return out;
}

}  // namespace gamer_test
