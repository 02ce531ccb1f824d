// A frame draws only when something drawn changed: an idle screen presents nothing.
#include <gtest/gtest.h>

#include <memory>

#include "display/FanMask.h"
#include "display/Image.h"
#include "display/Juggler.h"
#include "display/Quad.h"
#include "display/Renderer.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/Tween.h"
#include "platform/ManualScheduler.h"

namespace vomp::display {
namespace {

class CountingRenderer : public Renderer {
 public:
  void render(const Stage&) override { ++draws; }
  int draws = 0;
};

class FixedMeasure : public TextMeasure {
 public:
  double lineWidth(const FontSpec& f, std::string_view text) override {
    return static_cast<double>(text.size()) * f.size;
  }
  double lineHeight(const FontSpec& f) override { return f.size * 1.2; }
};

// A stage drawn on every frame tick of a manual clock, as the client's loop draws it, with a
// juggler that moves first.
struct Scene {
  Scene() {
    stage->addChild(box);
    stage->addChild(label);
    frames = clock.onFrame([this](double) {
      ++ticks;
      drawIfChanged(*stage, renderer);
    });
    clock.advance(20);  // the first frame always draws
    renderer.draws = 0;
  }
  int drawsDuring(int ms) {
    const int before = renderer.draws;
    clock.advance(ms);
    return renderer.draws - before;
  }
  platform::ManualScheduler clock;
  Juggler juggler{clock};
  StagePtr stage = Stage::create(480, 800);
  std::shared_ptr<Quad> box = Quad::create(10, 10);
  std::shared_ptr<TextField> label =
      TextField::create(100, 20, "a", TextFormat{}, std::make_shared<FixedMeasure>());
  CountingRenderer renderer;
  platform::CallHandle frames;
  int ticks = 0;
};

TEST(Redraw, FramesWithoutChangeDrawNothing) {
  Scene s;
  const int ticksBefore = s.ticks;
  EXPECT_EQ(s.drawsDuring(5000), 0);
  EXPECT_GT(s.ticks - ticksBefore, 290) << "the frame tick still runs";
  // State that is not drawn, values set to what they are, and objects off the stage change
  // nothing on screen.
  s.box->setTouchable(false);
  s.box->setName("box");
  s.box->setX(s.box->x());
  s.box->setAlpha(1);
  s.label->setText("a");
  auto loose = Quad::create(5, 5);
  loose->setX(40);
  loose->setColor(0xFF0000);
  EXPECT_EQ(s.drawsDuring(1000), 0);
  // Putting it on stage does.
  s.stage->addChild(loose);
  EXPECT_EQ(s.drawsDuring(1000), 1);
}

TEST(Redraw, EachKindOfChangeDrawsOneFrame) {
  Scene s;
  const std::function<void()> changes[] = {
      [&] { s.label->setText("b"); },
      [&] { s.label->setColor(0x00FF00); },
      [&] { s.stage->setSize(800, 480); },
      [&] { s.stage->invalidate(); },  // the window was uncovered
      [&] { s.box->setX(3); },
      [&] { s.box->setVisible(false); },
      [&] { s.box->setColor(0x123456); },
      [&] { s.box->setWidth(50); },
      [&] { s.stage->setChildIndex(s.box, 1); },
      [&] { s.stage->removeChild(s.label); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    EXPECT_EQ(s.drawsDuring(1000), 1) << "change " << i;
  }
  // Several changes in one frame draw once.
  s.box->setX(7);
  s.box->setY(9);
  s.box->setScale(2);
  EXPECT_EQ(s.drawsDuring(1000), 1);
}

TEST(Redraw, ATweenDrawsEveryFrameItMovesAndNothingAfter) {
  Scene s;
  // Nested deep, so the mark travels up to the stage.
  auto holder = Sprite::create();
  auto inner = Sprite::create();
  s.stage->addChild(holder);
  holder->addChild(inner);
  inner->addChild(s.box);
  s.drawsDuring(100);

  int moved = 0;
  double last = s.box->x();
  auto watch = s.clock.onFrame([&](double) {
    if (s.box->x() != last) ++moved;
    last = s.box->x();
  });
  auto t = Tween::create(s.box, 0.5);
  t->animate("x", 200);
  s.juggler.add(t);
  const int draws = s.drawsDuring(2000);
  EXPECT_DOUBLE_EQ(s.box->x(), 200);
  EXPECT_GE(moved, 29) << "the tween moved at the frame rate";
  EXPECT_EQ(draws, moved) << "exactly the frames in which it moved";
  EXPECT_EQ(s.drawsDuring(2000), 0);
}

TEST(Redraw, AMaskThatChangesItsShapeDrawsWhatItMasks) {
  Scene s;
  auto picture = Quad::create(40, 40);
  auto fan = FanMask::create(40, 40);
  picture->setMask(fan);
  s.stage->addChild(picture);
  s.drawsDuring(100);
  // The mask is not in the tree, but the picture shows its shape.
  fan->setValue(30);
  EXPECT_EQ(s.drawsDuring(1000), 1);
  fan->setValue(30);
  picture->setMask(fan);
  EXPECT_EQ(s.drawsDuring(1000), 0) << "the same shape and the same mask change nothing";
  // A mask let go of no longer draws the object it masked.
  picture->setMask(nullptr);
  EXPECT_EQ(s.drawsDuring(1000), 1);
  fan->setValue(60);
  EXPECT_EQ(s.drawsDuring(1000), 0);
  // Nor does one whose masked object is gone.
  auto other = Quad::create(10, 10);
  other->setMask(fan);
  other.reset();
  fan->setValue(90);
  EXPECT_EQ(s.drawsDuring(1000), 0);
}

TEST(Redraw, SettingWhatIsAlreadySetChangesNothingNaNIncluded) {
  Scene s;
  s.box->setGlow(Glow{0x00FF00, 1, 4});
  EXPECT_EQ(s.drawsDuring(1000), 1);
  struct Case {
    const char* what;
    std::function<void()> set;
  };
  const Case cases[] = {
      {"x NaN twice", [&] { s.box->setX(NAN); }},
      {"rotation NaN twice", [&] { s.box->setRotation(NAN); }},
      {"the same glow",
       [&] {
         s.box->setGlow(Glow{0x00FF00, 1, 4});
       }},
      {"no mask over no mask", [&] { s.box->setMask(nullptr); }},
  };
  for (const auto& c : cases) {
    c.set();
    s.drawsDuring(100);
    c.set();
    EXPECT_EQ(s.drawsDuring(1000), 0) << c.what;
  }
}

}  // namespace
}  // namespace vomp::display
