/*
 * Sends events through a small display tree and checks which listeners run, in what order and with
 * what target and data. Most tests compare a log written by listeners on three nested objects. The
 * others change listeners or ownership in the middle of a dispatch, and check that a subscription
 * handle removes its listener when it goes out of scope.
 */
#include "display/Event.h"

#include <gtest/gtest.h>

#include "display/Quad.h"
#include "display/Sprite.h"

namespace vomp::display {
namespace {

// Each object logs "current:target", so "mid:leaf" means mid heard an event sent to leaf. These
// listeners are added first and therefore run before those a test adds to the same object. They
// capture this, so a Chain must stay where it was built.
struct Chain {
  SpritePtr root = Sprite::create();
  SpritePtr mid = Sprite::create();
  std::shared_ptr<Quad> leaf = Quad::create(1, 1);
  std::vector<std::string> log;
  Chain() {
    root->setName("root");
    mid->setName("mid");
    leaf->setName("leaf");
    mid->addChild(leaf);
    root->addChild(mid);
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(root.get()), static_cast<DisplayObject*>(mid.get()),
          static_cast<DisplayObject*>(leaf.get())}) {
      o->addEventListener("ping", [this, o](Event& e) {
        log.push_back(o->name() + ":" + static_cast<DisplayObject*>(e.target())->name());
      });
    }
  }
};

TEST(Event, BubblesUpWithTargetAndData) {
  Chain c;
  core::Value seen;
  c.root->addEventListener("ping", [&](Event& e) { seen = e.data(); });
  c.leaf->dispatchEventWith("ping", true, core::Value("payload"));
  EXPECT_EQ(c.log, (std::vector<std::string>{"leaf:leaf", "mid:leaf", "root:leaf"}));
  EXPECT_EQ(seen.asString(), "payload");
}

TEST(Event, NonBubblingStaysOnTarget) {
  Chain c;
  c.leaf->dispatchEventWith("ping", false);
  EXPECT_EQ(c.log, (std::vector<std::string>{"leaf:leaf"}));
}

TEST(Event, StopPropagationEndsBubblingAfterTheCurrentObject) {
  Chain c;
  // Stopping here still lets the second listener on mid run; only root is cut off.
  c.mid->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
  c.mid->addEventListener("ping", [&](Event&) { c.log.push_back("mid-second"); });
  c.leaf->dispatchEventWith("ping", true);
  EXPECT_EQ(c.log, (std::vector<std::string>{"leaf:leaf", "mid:leaf", "mid-second"}));
}

TEST(Event, StopImmediateSkipsTheRestEvenHere) {
  Chain c;
  c.leaf->addEventListener("ping", [](Event& e) { e.stopImmediatePropagation(); });
  c.leaf->addEventListener("ping", [&](Event&) { c.log.push_back("never"); });
  c.leaf->dispatchEventWith("ping", true);
  EXPECT_EQ(c.log, (std::vector<std::string>{"leaf:leaf"}));
}

TEST(Event, ListenersAddedOrRemovedDuringDispatch) {
  auto q = Quad::create(1, 1);
  int second = 0, late = 0;
  // Captured by reference, because the id is known only after the first listener has been added.
  EventDispatcher::ListenerId secondId = 0;
  q->addEventListener("e", [&](Event&) {
    q->removeEventListener("e", secondId);
    q->addEventListener("e", [&](Event&) { ++late; });
  });
  secondId = q->addEventListener("e", [&](Event&) { ++second; });
  q->dispatchEventWith("e");
  // A removal takes effect within the running dispatch, while an added listener waits for the next
  // one.
  EXPECT_EQ(second, 0);
  EXPECT_EQ(late, 0);
  q->dispatchEventWith("e");
  // The second dispatch adds another late listener, which again has to wait, so the count is 1 and
  // not 2.
  EXPECT_EQ(late, 1);
}

TEST(Event, DispatcherStaysAliveWhileItsListenerDropsIt) {
  auto parent = Sprite::create();
  std::weak_ptr<Quad> weak;
  bool after = false;
  {
    auto q = Quad::create(1, 1);
    weak = q;
    parent->addChild(q);
    q->addEventListener("tap", [&](Event& e) {
      parent->removeChildren();  // the last owner lets go
      EXPECT_FALSE(weak.expired());
      e.target();  // still safe to look at
    });
    q->addEventListener("tap", [&](Event&) { after = true; });
    parent->addEventListener("tap", [&](Event&) { after = after && true; });
  }
  // The temporary from lock() owns the quad until this statement ends, so the quad is gone by the
  // last check.
  weak.lock()->dispatchEventWith("tap", true);
  EXPECT_TRUE(after);
  EXPECT_TRUE(weak.expired());
}

TEST(Event, SubscriptionRemovesItsListener) {
  auto q = Quad::create(1, 1);
  int n = 0;
  {
    // The handle removes the listener at the end of this block, so the second dispatch counts
    // nothing.
    auto sub = q->listen("e", [&](Event&) { ++n; });
    q->dispatchEventWith("e");
  }
  q->dispatchEventWith("e");
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(q->hasEventListener("e"));
  // A handle may outlive its dispatcher.
  core::Subscription late;
  {
    auto gone = Quad::create(1, 1);
    late = gone->listen("e", [](Event&) {});
  }
  // Resetting after the quad is destroyed must not touch the dead dispatcher.
  late.reset();
}

}  // namespace
}  // namespace vomp::display
