// Property: fixture rounds whose records are randomly mutated (seeded) never crash the intake,
// and what reaches the table stays drawable (seats inside the layout, trick and hand cards that
// are cards).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "app/game/models/vo/PlayFields.h"
#include "unit/app/gamer/RoundFixture.h"

namespace {

using gamer_test::Harness;
using vomp::core::Value;

// Makes random changes from a seed, so a failing seed can be run again. The distributions are not
// fixed by the C++ standard, so another standard library may give other changes for the same seed.
class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : rng_(seed) {}

  // Gives 0 to n - 1. n must be at least 1, since an empty range is not allowed for the
  // distribution.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // Mixes wrong types, extreme numbers, oversized lists and values that are nearly right. The
  // nearly right ones matter most, since they pass a simple type check and get deeper into the
  // intake.
  Value randomValue() {
    switch (pick(16)) {
      case 0:
        return Value();
      case 1:
        return Value::null();
      case 2:
        return Value(pick(2) == 0);
      case 3:
        return Value(pick(9) - 2);
      case 4:
        return Value(std::numeric_limits<long long>::max());
      case 5:
        return Value(std::numeric_limits<double>::quiet_NaN());
      case 6:
        return Value(pick(2) ? 1e300 : -std::numeric_limits<double>::infinity());
      case 7:
        return Value(pick(2) ? "" : "101");
      case 8:
        return Value(std::string(pick(2) ? 3 : 5000, 'x'));
      case 9:
        return Value::list();
      case 10: {
        Value l = Value::list();
        // A hand of well-formed cards with ranks 6 to 14, either plausible in size or far too
        // long.
        const int n = pick(2) ? 300 : 3;
        for (int i = 0; i < n; ++i)
          l.push(Value::list({Value(std::to_string(6 + i % 9)), "clubs"}));
        return l;
      }
      case 11: {
        Value l = Value::list();
        for (int i = 0; i < 2000; ++i) l.push(Value(i));
        return l;
      }
      case 12:
        // The index runs from -3 to 8, so it falls both inside and outside the seats of a table.
        return Value::object({{"index", pick(12) - 3}, {"uid", "101"}});
      case 13: {
        Value m = Value::map();
        for (int i = 0; i < 400; ++i) m.set(std::to_string(i), Value::object({{"user", i}}));
        return m;
      }
      case 14:
        // Has the length of a card, but with a number where the suit belongs.
        return Value::list({Value("9"), Value(7)});
      default:
        return Value::map();
    }
  }

  // One change somewhere in the record: a key dropped, a value replaced, at any depth.
  void mutate(const Value& record) {
    // A copied Value shares its contents, so a change made through target lands in the caller's
    // record although it is passed as const. Callers clone first.
    Value target = record;
    // Goes down zero, one or two levels, and stops early at a plain value so that target stays a
    // map or list that can be changed.
    for (int depth = pick(3); depth > 0; --depth) {
      Value next;
      if (target.isMap() && !target.empty()) {
        next = target.entries()[static_cast<std::size_t>(pick(static_cast<int>(target.size())))]
                   .second;
      } else if (target.isList() && !target.empty()) {
        next = target.at(static_cast<std::size_t>(pick(static_cast<int>(target.size()))));
      }
      if (!next.isMap() && !next.isList()) break;
      target = next;
    }
    if (target.isMap() && !target.empty()) {
      const auto key =
          target.keys()[static_cast<std::size_t>(pick(static_cast<int>(target.size())))];
      // One time in four the key is dropped; otherwise its value is replaced.
      if (pick(4) == 0) {
        target.remove(key);
      } else {
        target.set(key, randomValue());
      }
    } else if (target.isList() && !target.empty()) {
      target.setAt(static_cast<std::size_t>(pick(static_cast<int>(target.size()))), randomValue());
    }
  }

 private:
  std::mt19937 rng_;
};

// Looks only at notifications logged since from, so each event is judged on its own. The ASSERT
// lines leave just this function, and the caller has to check for a fatal failure itself.
void checkDrawable(const Harness& h, std::size_t from) {
  const int seats = h.gp->maxTableIndex;
  ASSERT_GE(seats, 1);
  ASSERT_LE(seats, vomp::app::fields::kMaxSeats);
  ASSERT_GE(h.gp->indexR, 0);
  ASSERT_LE(h.gp->indexR, seats);
  for (const auto& r : h.since(from)) {
    if (r.key() == "add_gamers") {
      std::set<std::string> seen;
      for (const auto& uid : r.body.get("gamers").items()) {
        const auto key = vomp::core::toText(uid);
        // insert() reports false for a uid already seen, which catches one player given two seats.
        EXPECT_TRUE(seen.insert(key).second) << "seated twice: " << key;
        const auto index = r.body.get("gamers_data").get(key).get("index").asInt();
        EXPECT_TRUE(index >= 1 && index <= seats) << key << " at " << index;
      }
    } else if (r.key() == "add_wait_user") {
      const auto index = r.body.get("index").asInt();
      EXPECT_TRUE(index >= 1 && index <= seats) << index;
    } else if (r.key() == "gamer_action|enable_steps_node" || r.key() == "gamer_action|set_cards" ||
               r.key() == "gamer_action|replace_cards") {
      EXPECT_TRUE(vomp::app::fields::isCardList(r.body)) << vomp::core::toJson(r.body);
    }
  }
}

class Mutation : public ::testing::TestWithParam<const char*> {};

TEST_P(Mutation, MutatedRoundsNeverCrashAndStayDrawable) {
  const Value round = gamer_test::loadRound(GetParam());
  const auto& events = round.get("events").items();
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Mutator m(seed);
    // Each seed starts with a new harness, so damage done by one run cannot carry over into the
    // next.
    Harness h;
    const Value mutatedRound = round.clone();
    if (m.pick(3) == 0) m.mutate(mutatedRound.get("gamers"));
    gamer_test::joinRound(h, mutatedRound);
    for (const auto& event : events) {
      // The events are shared by all 40 seeds. Without the clone, the changes would pile up from
      // one seed to the next.
      const Value e = event.clone();
      for (const char* kind : {"public", "private"}) {
        if (!e.has(kind)) continue;
        // Zero to four changes per record, so some records go through untouched.
        for (int n = m.pick(5); n > 0; --n) m.mutate(e.get(kind));
        if (m.pick(8) == 0) e.set(kind, m.randomValue());  // not even a record
      }
      const auto from = h.mark();
      gamer_test::applyEvent(h, e);
      // Four times in ten something else happens between events: a timer start, a table change,
      // passing time or a repeated seating. This mixes deferred work with damaged records.
      switch (m.pick(10)) {
        case 0:
          h.gp->gameStartTimer();
          break;
        case 1:
          h.gp->setInGame(m.pick(2) == 0);
          break;
        case 2:
          h.clock.advance(m.pick(1000));
          break;
        case 3:
          h.gp->addGamers(e.has("public") ? e.get("public") : round.get("gamers").clone());
          break;
        default:
          break;
      }
      checkDrawable(h, from);
      // Stops at the first fatal failure, as later events would only repeat it.
      if (::testing::Test::HasFatalFailure()) return;
    }
    h.gp->setInGame(false);
    const auto left = h.mark();
    h.clock.advance(10000);
    // Leaving the table must cancel all deferred work. The mark is taken after the notifications
    // of leaving, so anything logged in the next ten seconds is work that outlived the visit.
    EXPECT_EQ(h.mark(), left) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, Mutation, ::testing::Values("vomp-round.json", "kesta-round.json"),
                         [](const auto& info) {
                           // Test names may not contain the dash or dot of the file names, so each
                           // fixture gets a plain word. The first five characters are "vomp-" or
                           // "kesta".
                           return std::string(info.param).substr(0, 5) == "vomp-" ? "Vomp"
                                                                                  : "Kesta";
                         });

}  // namespace
