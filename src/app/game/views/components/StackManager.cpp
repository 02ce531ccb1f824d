/*
 * Keeps the bank's running sum, draws it as chip stacks and flies chips in and out of the bank
 * point. A money call changes stackSumm_ at once, splits the amount into denominations and gives
 * each one a chip with its own flight. run() joins the flights into one timeline on the shared
 * juggler, and its end work removes the chips and calls the caller back. Incoming chips redraw the
 * pane as they land or once at the end; outgoing chips redraw it as they leave. Callbacks hold a
 * weak pointer to the pane and do nothing once it is gone.
 */
#include "app/game/views/components/StackManager.h"

#include <algorithm>
#include <cmath>

#include "app/utils/BankComposition.h"
#include "display/Tween.h"

namespace vomp::app {

namespace {
// Indexed by place after drawPane's sort, not by denomination: the largest stack lies on the bank
// point and the next one 10 units to its right.
constexpr display::Point kPaneOffsets[] = {{0, 0},   {10, 0},  {30, 0},   {30, 11}, {40, 22},
                                           {60, 33}, {90, 44}, {130, 55}, {180, 66}};
}

// One operation's chips, kept until its last flight has ended.
struct StackManager::Op {
  std::vector<FishkiStackPtr> chips;
  // A plain pointer used only to compare: the timeline's callback owns the Op, so an owning
  // pointer here would form a cycle.
  const display::Animatable* timeline = nullptr;  // its entry in running_
};

StackManager::StackManager(const TableEnv& env) : env_(env) {
  for (auto& v : views_) {
    v = display::Sprite::create();
    // Both views start transparent, so nothing shows before the first drawPane.
    v->setAlpha(0);
    v->setTouchable(false);
    addChild(v);
  }
  flying_ = display::Sprite::create();
  flying_->setTouchable(false);
  // Added after the two views, so flying chips pass above the pane.
  addChild(flying_);
}

// Flights of a dead pane end by themselves (their tweens hold the chips weakly).
StackManager::~StackManager() = default;

void StackManager::stopAll() {
  if (env_.juggler) {
    // run() puts timelines here only when there is a juggler, so without one the list is empty.
    for (auto& a : running_) env_.juggler->remove(a);
    for (auto& v : views_) env_.juggler->removeTweens(v.get());
  }
  running_.clear();
  // The chips normally leave in a timeline's end work; here they are taken off directly.
  // stackSumm_ keeps its value.
  flying_->removeChildren();
}

display::Point StackManager::paneOffset(std::size_t j) {
  // A tenth or later denomination shares the ninth offset, (180, 66).
  return j < std::size(kPaneOffsets) ? kPaneOffsets[j] : kPaneOffsets[std::size(kPaneOffsets) - 1];
}

std::size_t StackManager::flyingCount() const {
  return flying_->numChildren();
}

void StackManager::drawPane(double amount) {
  // Written as a negated test so that NaN becomes 0 along with negative amounts.
  if (!(amount >= 0)) amount = 0;
  // shown_ changes only when the fade-in ends. With shown_ at 0, a second call during the fade
  // picks view 1 again, clears it and refills it.
  drawn_ = 1 - shown_;
  const display::SpritePtr& view = views_[drawn_];
  view->removeChildren();
  auto comp = BankComposition::getComposition(amount);
  // Largest count first; the level order already puts larger denominations first among equals.
  std::stable_sort(comp.begin(), comp.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (std::size_t j = 0; j < comp.size(); ++j) {
    auto chip = FishkiStack::create();
    chip->buildVerticalStack("f" + comp[j].first, comp[j].second);
    const display::Point off = paneOffset(j);
    chip->setPosition(centerX + off.x, centerY + off.y);
    view->addChild(chip);
  }
  // With no clock to fade on, the views swap at once.
  if (!env_.juggler) {
    views_[shown_]->setAlpha(0);
    view->setAlpha(1);
    shown_ = 1 - shown_;
    return;
  }
  // Both old fades go first, or two tweens would work on the alpha of one view.
  for (auto& v : views_) env_.juggler->removeTweens(v.get());
  env_.juggler->tween(views_[shown_], kFadeSeconds, {{"alpha", 0}});
  auto in = env_.juggler->tween(view, kFadeSeconds, {{"alpha", 1}});
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  const int becomes = 1 - shown_;
  in->onComplete([this, weak, becomes] {
    if (weak.lock()) shown_ = becomes;
  });
}

void StackManager::setMoney(double amount, bool redraw) {
  // An unchanged amount returns before any drawing. With `redraw` false only the sum is stored and
  // the pane keeps its picture.
  if (amount == stackSumm_) return;
  stackSumm_ = amount;
  if (redraw) drawPane(amount);
}

FishkiStackPtr StackManager::makeChip(const std::string& denomination, int count, double x,
                                      double y) {
  auto chip = FishkiStack::create();
  chip->buildVerticalStack("f" + denomination, count);
  chip->setPosition(x, y);
  flying_->addChild(chip);
  return chip;
}

std::shared_ptr<display::Tween> StackManager::flight(const FishkiStackPtr& chip, double seconds,
                                                     double toX, double toY,
                                                     std::function<void()> landed) {
  auto t = display::Tween::create(chip, seconds, "easeOut");
  t->animate("x", toX).animate("y", toY);
  std::weak_ptr<display::DisplayObject> weakChip = chip;
  t->onComplete([weakChip, landed = std::move(landed)] {
    // A landed chip stays a child until its whole operation ends, so it is hidden here; otherwise
    // it would lie on the pane while later chips still fly.
    if (auto c = weakChip.lock()) c->setAlpha(0);
    if (landed) landed();
  });
  return t;
}

// Flights inside a group run together; `inSeries` decides whether the groups follow one another or
// also run together. `end` may be called before this returns, when there is nothing to fly or no
// juggler.
void StackManager::run(const std::shared_ptr<Op>& op,
                       std::vector<display::Timeline::Members> groups, bool inSeries,
                       std::function<void()> end) {
  display::Timeline::Members members;
  // This empties the inner groups but leaves their number, so groups.empty() below still tells
  // whether there were any.
  for (auto& g : groups) members.push_back(display::Timeline::parallel(std::move(g)));
  auto tl = inSeries ? display::Timeline::series(std::move(members))
                     : display::Timeline::parallel(std::move(members));
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  // The timeline owns the operation (and so its chips) until it ends.
  tl->onComplete([this, weak, op, end = std::move(end)] {
    if (!weak.lock()) return;
    for (auto& c : op->chips) c->removeFromParent();
    std::erase_if(running_, [&](const auto& a) { return a.get() == op->timeline; });
    // Comes last, so a new operation started from `end` finds this one's chips and running_ entry
    // already gone.
    if (end) end();
  });
  // Must be set before stop(true) or the juggler can run the end work, which looks the entry up by
  // this pointer.
  op->timeline = tl.get();
  // An empty timeline is complete as soon as it is advanced; run its end work at once instead,
  // so a chain of flights goes on without waiting for a frame.
  if (groups.empty() || !env_.juggler) {
    tl->stop(true);
    return;
  }
  running_.push_back(tl);
  env_.juggler->add(tl);
}

void StackManager::addMoneyFrom(int amount, int x, int y) {
  stackSumm_ += amount;
  // Captured by value, so later additions do not change what these chips draw when they land.
  const double after = stackSumm_;
  auto op = std::make_shared<Op>();
  display::Timeline::Members group;
  double seconds = 0.7;
  for (const auto& [name, count] : BankComposition::getComposition(amount)) {
    auto chip = makeChip(name, count, x, y - 10);
    op->chips.push_back(chip);
    std::weak_ptr<display::DisplayObject> weak = weak_from_this();
    group.push_back(flight(chip, seconds, centerX, centerY, [this, weak, after] {
      if (weak.lock()) drawPane(after);
    }));
    // Denominations land one after another: three of them take 0.7, 0.8 and 0.9 seconds, and each
    // landing draws the full new sum.
    seconds += 0.1;
  }
  std::vector<display::Timeline::Members> groups;
  // An amount that yields no chips leaves `groups` empty, and run() then finishes at once.
  if (!group.empty()) groups.push_back(std::move(group));
  run(op, std::move(groups), false, nullptr);
}

// From a bank of 100, entries of 50 and 30 in series draw 150 and then 180 as their chips land. In
// parallel the landings draw nothing, and the end draws once.
void StackManager::addMoneyFromSequence(const std::vector<Flight>& entries, bool inSeries,
                                        Done onEnd) {
  auto op = std::make_shared<Op>();
  std::vector<display::Timeline::Members> groups;
  std::weak_ptr<display::DisplayObject> weak = weak_from_this();
  for (const Flight& e : entries) {
    stackSumm_ += e.summ;
    // Each entry draws the amount as it stood right after that entry, whatever later entries do.
    const double running = stackSumm_;
    display::Timeline::Members group;
    double seconds = 0.6;
    for (const auto& [name, count] : BankComposition::getComposition(e.summ)) {
      auto chip = makeChip(name, count, e.xpos, e.ypos);
      op->chips.push_back(chip);
      std::function<void()> landed;
      if (inSeries)
        landed = [this, weak, running] {
          if (weak.lock()) drawPane(running);
        };
      group.push_back(flight(chip, seconds, centerX, centerY, std::move(landed)));
      seconds += 0.1;
    }
    groups.push_back(std::move(group));
  }
  run(op, std::move(groups), inSeries, [this, inSeries, onEnd = std::move(onEnd)] {
    if (!inSeries) {
      // realSumm is read when the flights end, not when they start, so a value set meanwhile is
      // the one shown.
      stackSumm_ = realSumm;
      drawPane(realSumm);
    }
    if (onEnd) onEnd();
  });
}

void StackManager::cashMoneyToSequence(const std::vector<Flight>& entries, bool inSeries,
                                       Done onEnd) {
  auto op = std::make_shared<Op>();
  std::vector<display::Timeline::Members> groups;
  for (const Flight& e : entries) {
    // The whole payout is taken off before the single redraw below: from 180, entries of 50 and 30
    // leave 100 on the pane while the chips are still under way.
    stackSumm_ -= e.summ;
    display::Timeline::Members group;
    double seconds = 0.7;
    for (const auto& [name, count] : BankComposition::getComposition(e.summ)) {
      auto chip = makeChip(name, count, centerX, centerY - 10);
      op->chips.push_back(chip);
      group.push_back(flight(chip, seconds, e.xpos, e.ypos, nullptr));
      seconds += 0.1;
    }
    groups.push_back(std::move(group));
  }
  // The bank shrinks as its chips leave.
  drawPane(stackSumm_);
  run(op, std::move(groups), inSeries, std::move(onEnd));
}

}  // namespace vomp::app
