/*
 * Builds small component trees under a UiHarness root, runs the layout pass and compares the
 * resulting rectangles, scroll offsets and redraw flags with values worked out by hand. The box
 * and share helpers make most of the children, and boundsIn reads a child back in the coordinates
 * of its group. Positions are read after a pass has run, whether from h.layout(), h.frame() or a
 * stage resize, because the pass turns requested sizes into final ones. A tree goes either
 * straight under the root, which stretches it, or into a plain holder group, which leaves it at
 * its own size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/Quad.h"
#include "ui/AnchorLayout.h"
#include "ui/Button.h"
#include "ui/ImageLoader.h"
#include "ui/LayoutGroup.h"
#include "ui/LinearLayout.h"
#include "ui/PickerList.h"
#include "ui/ScrollContainer.h"
#include "ui/TiledRowsLayout.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

// Has an explicit size but no layout data, so the size holds unless the layout's alignment
// overrides it: under Justify a box 20 wide comes out 184 wide.
ComponentPtr box(double w, double h) {
  auto b = LayoutGroup::create();
  b->setSize(w, h);
  return b;
}

// NAN for a percentage means no share on that axis, and the plain w or h then stands. For example
// share(50, NAN) in a 300 x 100 row gets its width from the share but keeps its height of 10.
ComponentPtr share(double pctW, double pctH, double w = 10, double h = 10) {
  auto b = box(w, h);
  LayoutData d;
  d.percentWidth = pctW;
  d.percentHeight = pctH;
  b->setLayoutData(d);
  return b;
}

// Measuring in the given space keeps the offsets of holders and root out of the numbers.
display::Rect boundsIn(const display::DisplayObjectPtr& o, const display::DisplayObject& space) {
  return o->getBounds(&space);
}

// One row of the table. groupW and groupH are inputs, while contentW and contentH are the size the
// group must report after the pass, whether it was set or came from the children.
struct LinearCase {
  const char* name;
  bool horizontal;
  double gap, padding;
  HorizontalAlign hAlign;
  VerticalAlign vAlign;
  double groupW, groupH;  // NaN: from content
  // Factories rather than components, so the children are made while the case runs, inside its own
  // harness.
  std::vector<std::function<ComponentPtr()>> children;
  // Matched to children by index, so it needs one rectangle for each of them, in the same order.
  std::vector<display::Rect> expected;
  double contentW, contentH;
};

// In the first case the second child starts at 5 + 20 + 10 = 35, and the group ends at 35 + 30 + 5
// = 70. With shares, padding, gaps and the fixed item leave 300 - 20 - 20 - 50 = 210, so each 50%
// share is 105 wide and the items start at 10, 70 and 185. A 100% height there is 100 - 20 = 80.
TEST(LinearLayoutTest, PlacesChildrenByGapPaddingAlignmentAndShares) {
  const double N = NAN;
  // Shares of 100 + 100 are scaled by their sum, so each gets 100 of the 200. Centring works on
  // the whole block: two items of 20 make 40, which starts at (100 - 40) / 2 = 30, while each item
  // is centred across on its own. Justify hands out 200 - 2 * 8 = 184, and the height left open
  // becomes 8 + 20 + 5 + 10 + 8 = 51.
  const std::vector<LinearCase> cases = {
      {"vertical gap and padding",
       false,
       10,
       5,
       HorizontalAlign::Left,
       VerticalAlign::Top,
       N,
       N,
       {[] { return box(40, 20); }, [] { return box(60, 30); }},
       {{5, 5, 40, 20}, {5, 35, 60, 30}},
       70,
       70},
      {"horizontal gap, middle",
       true,
       4,
       0,
       HorizontalAlign::Left,
       VerticalAlign::Middle,
       N,
       N,
       {[] { return box(10, 20); }, [] { return box(10, 40); }},
       {{0, 10, 10, 20}, {14, 0, 10, 40}},
       24,
       40},
      {"horizontal shares of what fixed items and gaps leave",
       true,
       10,
       10,
       HorizontalAlign::Left,
       VerticalAlign::Top,
       300,
       100,
       {[] { return box(50, 20); }, [] { return share(50, NAN); }, [] { return share(50, 100); }},
       {{10, 10, 50, 20}, {70, 10, 105, 10}, {185, 10, 105, 80}},
       300,
       100},
      {"shares over 100 shrink to fit",
       true,
       0,
       0,
       HorizontalAlign::Left,
       VerticalAlign::Top,
       200,
       50,
       {[] { return share(100, NAN); }, [] { return share(100, NAN); }},
       {{0, 0, 100, 10}, {100, 0, 100, 10}},
       200,
       50},
      {"vertical centred both ways",
       false,
       0,
       0,
       HorizontalAlign::Center,
       VerticalAlign::Middle,
       100,
       100,
       {[] { return box(20, 20); }, [] { return box(40, 20); }},
       {{40, 30, 20, 20}, {30, 50, 40, 20}},
       100,
       100},
      {"vertical justify gives full padded width",
       false,
       5,
       8,
       HorizontalAlign::Justify,
       VerticalAlign::Top,
       200,
       N,
       {[] { return box(20, 20); }, [] { return box(40, 10); }},
       {{8, 8, 184, 20}, {8, 33, 184, 10}},
       200,
       51},
      {"horizontal right aligned",
       true,
       0,
       0,
       HorizontalAlign::Right,
       VerticalAlign::Bottom,
       100,
       50,
       {[] { return box(30, 10); }},
       {{70, 40, 30, 10}},
       100,
       50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::UiHarness h;
    auto group = LayoutGroup::create();
    // Both branches are cast to the base pointer because the conditional operator needs one common
    // type, and pointers to two sibling classes do not convert to each other.
    auto layout = c.horizontal ? std::shared_ptr<LinearLayout>(std::make_shared<HorizontalLayout>())
                               : std::shared_ptr<LinearLayout>(std::make_shared<VerticalLayout>());
    layout->gap = c.gap;
    layout->setPadding(c.padding);
    layout->horizontalAlign = c.hAlign;
    layout->verticalAlign = c.vAlign;
    group->setLayout(layout);
    // NaN is unequal even to itself, so isnan has to do the test. A side that is skipped here
    // stays unset and is taken from the content.
    if (!std::isnan(c.groupW)) group->setWidth(c.groupW);
    if (!std::isnan(c.groupH)) group->setHeight(c.groupH);
    std::vector<ComponentPtr> kids;
    for (auto& make : c.children) {
      kids.push_back(make());
      group->addChild(kids.back());
    }
    // Inside an anchor-free holder so the root does not stretch the group.
    auto holder = LayoutGroup::create();
    holder->addChild(group);
    h.root->addChild(holder);
    h.layout();
    for (std::size_t i = 0; i < kids.size(); ++i) {
      // Bounds are taken relative to the group, so the padding shows up in x and y but the group's
      // own place does not.
      const display::Rect b = boundsIn(kids[i], *group);
      EXPECT_DOUBLE_EQ(b.x, c.expected[i].x) << "child " << i;
      EXPECT_DOUBLE_EQ(b.y, c.expected[i].y) << "child " << i;
      EXPECT_DOUBLE_EQ(b.width, c.expected[i].width) << "child " << i;
      EXPECT_DOUBLE_EQ(b.height, c.expected[i].height) << "child " << i;
    }
    EXPECT_DOUBLE_EQ(group->actualWidth(), c.contentW);
    EXPECT_DOUBLE_EQ(group->actualHeight(), c.contentH);
  }
}

// With its pivot at 10, the second quad covers 10 to the left and 10 to the right of its position.
// Placing by position would put its left edge at -10; placing by bounds puts it at 0. Its y is the
// first quad's height plus the gap, 10 + 3 = 13.
TEST(LinearLayoutTest, PlainDisplayObjectsArePlacedByTheirBounds) {
  testing::UiHarness h;
  auto group = LayoutGroup::create();
  auto layout = std::make_shared<VerticalLayout>();
  layout->gap = 3;
  group->setLayout(layout);
  auto q1 = display::Quad::create(10, 10);
  auto q2 = display::Quad::create(20, 5);
  q2->setPivot(10, 0);  // bounds start left of its position
  group->addChild(q1);
  group->addChild(q2);
  h.root->addChild(group);
  h.layout();
  EXPECT_DOUBLE_EQ(boundsIn(q2, *group).x, 0);
  EXPECT_DOUBLE_EQ(boundsIn(q2, *group).y, 13);
}

// Covers the ways an axis can be settled: by two edges, by one edge and the item's own size, by an
// edge measured from a sibling, and by a centre offset with or without a share.
TEST(AnchorLayoutTest, EdgesSiblingsAndShares) {
  testing::UiHarness h;
  auto group = LayoutGroup::create();
  group->setLayout(std::make_shared<AnchorLayout>());
  h.root->addChild(group);  // the root stretches it to 480 x 800

  // The width of 0 is a placeholder: left and right together set it, 480 - 10 - 10 = 460.
  auto bar = box(0, 40);
  LayoutData barData;
  barData.left = 10;
  barData.right = 10;
  barData.top = 0;
  bar->setLayoutData(barData);

  auto table = box(0, 0);
  LayoutData tableData;
  tableData.left = tableData.right = tableData.bottom = 5;
  tableData.top = 5;
  // With an anchor, top counts from the sibling's bottom edge and not from the group's top: 40 + 5
  // = 45. The height is then what remains above the bottom edge, 800 - 45 - 5 = 750.
  tableData.topAnchor = bar;
  table->setLayoutData(tableData);

  auto corner = box(30, 20);
  LayoutData cornerData;
  // One edge per axis moves the box without resizing it: x is 480 - 1 - 30 = 449 and y is 800 - 1
  // - 20 = 779.
  cornerData.right = 1;
  cornerData.bottom = 1;
  corner->setLayoutData(cornerData);

  auto half = box(10, 10);
  LayoutData halfData;
  // The share is resolved before centring: 50% of 480 is 240, so x is (480 - 240) / 2 = 120. The
  // height has no share and stays 10, which gives y = (800 - 10) / 2 = 395.
  halfData.percentWidth = 50;
  halfData.horizontalCenter = 0;
  halfData.verticalCenter = 0;
  half->setLayoutData(halfData);

  // The anchored table comes first on purpose: it is still placed after the bar.
  group->addChild(table);
  group->addChild(bar);
  group->addChild(corner);
  group->addChild(half);
  h.layout();

  struct Row {
    const char* what;
    ComponentPtr c;
    display::Rect r;
  };
  for (const Row& row :
       {Row{"bar", bar, {10, 0, 460, 40}}, Row{"table", table, {5, 45, 470, 750}},
        Row{"corner", corner, {449, 779, 30, 20}}, Row{"half", half, {120, 395, 240, 10}}}) {
    SCOPED_TRACE(row.what);
    const display::Rect b = boundsIn(row.c, *group);
    EXPECT_DOUBLE_EQ(b.x, row.r.x);
    EXPECT_DOUBLE_EQ(b.y, row.r.y);
    EXPECT_DOUBLE_EQ(b.width, row.r.width);
    EXPECT_DOUBLE_EQ(b.height, row.r.height);
  }

  // A stage resize runs the layout again at once.
  h.stage->setSize(800, 480);
  // Same rules on the new width: 800 - 10 - 10 = 780 for the bar and 800 - 1 - 30 = 769 for the
  // corner.
  EXPECT_DOUBLE_EQ(boundsIn(bar, *group).width, 780);
  EXPECT_DOUBLE_EQ(boundsIn(corner, *group).x, 769);
}

// Five items in three columns make rows of three and two. The short second row starts at the same
// x as the first, so the block is centred as a whole and not row by row.
TEST(TiledRowsLayoutTest, RowsOfColumnsWithRowGapCentred) {
  testing::UiHarness h;
  auto group = LayoutGroup::create();
  auto tiles = std::make_shared<TiledRowsLayout>();
  tiles->requestedColumnCount = 3;
  tiles->verticalGap = 10;
  group->setLayout(tiles);
  group->setWidth(300);
  std::vector<ComponentPtr> kids;
  for (int i = 0; i < 5; ++i) {
    // The last item is only 20 high, which shows whether it is centred within its row of 40: 50 +
    // (40 - 20) / 2 = 60.
    kids.push_back(box(50, i == 4 ? 20 : 40));
    group->addChild(kids.back());
  }
  auto holder = LayoutGroup::create();
  holder->addChild(group);
  h.root->addChild(holder);
  h.layout();
  // Block of 150 centred in 300; the short item sits in the middle of its tile.
  const double xs[] = {75, 125, 175, 75, 125};
  const double ys[] = {0, 0, 0, 50, 60};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(boundsIn(kids[i], *group).x, xs[i]) << i;
    EXPECT_DOUBLE_EQ(boundsIn(kids[i], *group).y, ys[i]) << i;
  }
  // Two rows of 40 and one gap of 10.
  EXPECT_DOUBLE_EQ(group->actualHeight(), 90);
}

// The follower is a sibling of the group inside a holder without a layout, so the laidOut handler
// alone moves it. The group has no height of its own, so its actual height follows the child:
// first 30, then 70.
TEST(LayoutPassTest, AfterLayoutHookLetsOneViewFollowAnother) {
  testing::UiHarness h;
  auto group = LayoutGroup::create();
  auto layout = std::make_shared<VerticalLayout>();
  group->setLayout(layout);
  auto a = box(100, 30);
  group->addChild(a);
  auto holder = LayoutGroup::create();
  holder->addChild(group);
  auto follower = box(10, 10);
  holder->addChild(follower);
  h.root->addChild(holder);
  core::Subscription sub = group->laidOut.connect([&] { follower->setY(group->actualHeight()); });
  h.frame();
  EXPECT_DOUBLE_EQ(follower->y(), 30);
  a->setHeight(70);
  h.frame();  // the next frame lays out again before it is drawn
  EXPECT_DOUBLE_EQ(follower->y(), 70);
}

// The order of steps matters: a drag, then a drag that starts on a button, then a tap and a wheel
// step, with the scroller brought to rest between them.
TEST(ScrollContainerTest, HorizontalGroupScrollsByDragAndWheel) {
  testing::UiHarness h;
  auto bar = ScrollContainer::create();
  auto row = std::make_shared<HorizontalLayout>();
  row->gap = 10;
  bar->setLayout(row);
  bar->scroller().verticalPolicy = Scroller::Policy::Off;
  for (int i = 0; i < 8; ++i) bar->viewPort()->addChild(box(100, 50));
  bar->setSize(300, 50);
  auto holder = LayoutGroup::create();
  holder->addChild(bar);
  h.root->addChild(holder);
  h.layout();
  EXPECT_DOUBLE_EQ(bar->scroller().maxScrollX(), 8 * 100 + 7 * 10 - 300);
  h.drag({250, 25}, -120, 0, 6, 40);
  EXPECT_NEAR(bar->scroller().scrollX(), 120, 1e-9);
  EXPECT_DOUBLE_EQ(bar->viewPort()->x(), -bar->scroller().scrollX());
  // Lets motion left over from the drag run out before the content changes and new positions are
  // read.
  h.frame(3000);
  // A drag that begins on a button scrolls and does not press the button.
  auto button = Button::create("shop");
  button->setSize(100, 50);
  bar->viewPort()->addChild(button);
  h.layout();
  int pressed = 0;
  button->addEventListener("triggered", [&](display::Event&) { ++pressed; });
  // A position far past the end is held at the maximum, which brings the newly added last child
  // into view. With nine items the content is 9 * 100 + 8 * 10 = 980 wide, so the maximum is 680
  // and the button's centre lands at 930 - 680 = 250.
  bar->scroller().setScrollPosition(1e9, 0);
  h.layout();
  const display::Point c = h.centre(*button);
  // If the centre were outside the bar, the drag below would miss it and the check on pressed
  // would prove nothing.
  ASSERT_GT(c.x, 0);
  ASSERT_LT(c.x, 300);
  const double startX = bar->scroller().scrollX();
  h.drag(c, 60, 0, 6, 40);
  EXPECT_EQ(pressed, 0);
  EXPECT_LT(bar->scroller().scrollX(), startX);
  h.frame(3000);
  h.tap(*button);  // a plain tap still presses it
  EXPECT_EQ(pressed, 1);
  const double before = bar->scroller().scrollX();
  // Vertical scrolling is off, so a vertical wheel step moves the row sideways. The drag to the
  // right has left room before the end, which the step needs to be seen in full.
  bar->dispatchEventWith("mouseWheel", true, core::Value::object({{"deltaX", 0}, {"deltaY", 1}}));
  EXPECT_DOUBLE_EQ(bar->scroller().scrollX(), before + bar->scroller().wheelStep);
}

// A screen's layout settles: once laid out, frames with nothing changed lay out and draw nothing,
// whatever the controls (a scrolled bar of pickers, a hidden trigger button, cleared sizes).
TEST(LayoutPassTest, ASettledScreenDrawsNothingMore) {
  testing::UiHarness h;
  auto bar = ScrollContainer::create();
  bar->setLayout(std::make_shared<HorizontalLayout>());
  bar->scroller().verticalPolicy = Scroller::Policy::Off;
  bar->setClipContent(true);
  auto picker = PickerList::create();
  picker->setDataProvider(core::Value::list({core::Value::object({{"label", "one"}})}));
  auto hidden = PickerList::create();
  hidden->setButtonVisible(false);
  bar->viewPort()->addChild(picker);
  bar->viewPort()->addChild(hidden);
  bar->viewPort()->addChild(box(100, 50));
  bar->setWidth(300);
  auto column = LayoutGroup::create();
  column->setLayout(std::make_shared<VerticalLayout>());
  column->addChild(bar);
  // A child sized from its parent, while the column also holds content that is measured: the mix
  // in which sizes could keep chasing each other.
  column->addChild(share(100, NAN));
  h.root->addChild(column);
  h.layout();
  // Takes the redraw request left by the first layout; otherwise the first round of the loop would
  // report it.
  h.stage->takeRedraw();
  // Several rounds, because two components that invalidate each other may show it only in a later
  // pass.
  for (int frame = 0; frame < 3; ++frame) {
    h.layout();
    EXPECT_FALSE(column->isInvalid() || bar->isInvalid() || picker->isInvalid() ||
                 hidden->isInvalid())
        << "frame " << frame;
    EXPECT_FALSE(h.stage->takeRedraw()) << "frame " << frame;
  }
  // Clearing a size that is not set, twice, changes nothing either.
  bar->viewPort()->clearExplicitHeight();
  bar->viewPort()->clearExplicitHeight();
  picker->clearExplicitWidth();
  picker->clearExplicitWidth();
  // Writing back the current value must not mark anything invalid, so these setters have to
  // compare before they invalidate.
  bar->setMinWidth(bar->minWidth());
  picker->setIncludeInLayout(true);
  picker->setLayoutData(picker->layoutData());
  // Checked before the next layout pass, which could clear the flags and hide a needless
  // invalidation.
  EXPECT_FALSE(picker->isInvalid() || bar->viewPort()->isInvalid() || bar->isInvalid() ||
               column->isInvalid());
  h.layout();
  EXPECT_FALSE(h.stage->takeRedraw());
}

}  // namespace
}  // namespace vomp::ui

namespace vomp::ui {
namespace {

// The picture is 4 x 2. A width of 40 alone gives a height of 40 * 2 / 4 = 20. In a 40 x 40 box
// the smaller scale, 10 and not 20, is used, so the picture is 40 x 20 with (40 - 20) / 2 = 10
// free above it.
TEST(ImageLoaderTest, FitsThePictureKeepingItsAspect) {
  testing::UiHarness h;
  // The buffer holds four bytes for each of the 4 x 2 pixels.
  auto src = display::TextureSource::pixels(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255));
  auto tex = display::Texture::whole(src, 1);
  auto holder = LayoutGroup::create();
  h.root->addChild(holder);
  auto pic = ImageLoader::create(tex);
  holder->addChild(pic);
  h.layout();
  EXPECT_DOUBLE_EQ(pic->actualWidth(), 4);
  pic->setWidth(40);  // one side set: the other follows
  h.layout();
  EXPECT_DOUBLE_EQ(pic->actualHeight(), 20);
  pic->setSize(40, 40);  // both set: fitted and centred
  h.layout();
  // Measures the inner image within the loader, since the loader itself is the full 40 x 40.
  const display::Rect b = pic->image()->getBounds(pic.get());
  EXPECT_DOUBLE_EQ(b.width, 40);
  EXPECT_DOUBLE_EQ(b.height, 20);
  EXPECT_DOUBLE_EQ(b.y, 10);
}

}  // namespace
}  // namespace vomp::ui
