/*
 * Checks that a List makes renderers just for the items near its view, reuses them while
 * scrolling, and handles drag, wheel, taps, paging, tiles and changed data. The fixture puts a new
 * list into a holder group, and the Row renderers made by the list's factory report back through
 * their text and a shared counter. The tests set layout, factory, data and size first and then run
 * a layout pass, after which rendererFor gives the row of an item in view or null for one far
 * outside it.
 */
#include "ui/List.h"

#include <gtest/gtest.h>

#include "ui/LayoutGroup.h"
#include "ui/LinearLayout.h"
#include "ui/MouseWheel.h"
#include "ui/TiledRowsLayout.h"
#include "ui/UiEvents.h"
#include "unit/ui/support/UiHarness.h"

namespace vomp::ui {
namespace {

// A fixed-size row that counts how often it was given an item.
class Row : public ListItemRenderer {
 public:
  // The counter is borrowed and may be null; if given, it must outlive the row. The size is the
  // one the row asks for, and the list may stretch it.
  static std::shared_ptr<Row> make(int* commits, double w = 100, double h = 40) {
    auto r = std::shared_ptr<Row>(new Row());
    r->commits_ = commits;
    r->w_ = w;
    r->h_ = h;
    return r;
  }
  // Text of the item committed last, which tells the items apart when a renderer is reused.
  std::string shown;

 protected:
  void commitData() override {
    shown = core::toText(data().get("id"));
    if (commits_) ++*commits_;
  }
  // Reports a fixed size, so the number of rows in view can be worked out from the list's height.
  void draw() override { setActualSize(w_, h_); }

 private:
  int* commits_ = nullptr;
  double w_ = 100, h_ = 40;
};

// Each id equals the item's index, so the text a row shows names the item it was given.
core::Value items(int n) {
  auto l = core::Value::list();
  for (int i = 0; i < n; ++i) l.push(core::Value::object({{"id", i}}));
  return l;
}

// The holder stands between root and list so that the list keeps the size a test sets.
struct ListFixture : ::testing::Test {
  testing::UiHarness h;
  LayoutGroupPtr holder = LayoutGroup::create();
  ListPtr list = List::create();
  int commits = 0;
  void SetUp() override {
    h.root->addChild(holder);
    holder->addChild(list);
  }
};

TEST_F(ListFixture, VerticalListMakesRenderersOnlyForRowsInViewAndReusesThem) {
  auto v = std::make_shared<VerticalLayout>();
  list->setLayout(v);
  list->setItemRendererFactory([this] { return Row::make(&commits); });
  list->setDataProvider(items(1000));
  list->setSize(300, 200);
  h.layout();
  // 200 / 40 = 5 rows in view, one spare on each side at most.
  EXPECT_LE(list->rendererCount(), 8u);
  ASSERT_TRUE(list->rendererFor(0));
  EXPECT_DOUBLE_EQ(list->rendererFor(0)->actualWidth(), 300);  // rows span the list
  EXPECT_DOUBLE_EQ(list->rendererFor(2)->y(), 80);
  list->scroller().setScrollPosition(0, 40 * 300);
  h.layout();
  // Counted in the middle of the data, where rows can be cut or spare at both ends. At the very
  // top there is nothing above, so a count taken there could be lower.
  const std::size_t made = list->rendererCount();
  EXPECT_LE(made, 9u);
  list->scroller().setScrollPosition(0, 40 * 500);
  h.layout();
  EXPECT_EQ(list->rendererCount(), made);  // reused, not new
  auto r = std::static_pointer_cast<Row>(list->rendererFor(502));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->shown, "502");
  // Renderer positions are relative to the view, not to the whole content: 502 * 40 - 500 * 40 =
  // 80, the same as row 2 had at the start.
  EXPECT_DOUBLE_EQ(r->y(), 80);
  EXPECT_EQ(list->rendererFor(0), nullptr);
}

TEST_F(ListFixture, DragScrollsAndWheelScrollsAndTapsSelectOnlyWhenAllowed) {
  list->setLayout(std::make_shared<VerticalLayout>());
  list->setItemRendererFactory([this] { return Row::make(&commits); });
  list->setDataProvider(items(50));
  list->setSize(300, 200);
  list->setIsSelectable(false);
  h.layout();
  h.drag({150, 150}, 0, -100, 5, 40);
  EXPECT_NEAR(list->scroller().scrollY(), 100, 1e-9);
  // Waits until the motion after the drag has ended, so that the wheel step is measured from a
  // resting position.
  h.frame(5000);
  const double y = list->scroller().scrollY();
  ASSERT_TRUE(dispatchMouseWheel(*h.stage, 150, 100, 0, 1));
  EXPECT_DOUBLE_EQ(list->scroller().scrollY(), y + list->scroller().wheelStep);
  int triggered = 0;
  list->addEventListener(events::TRIGGERED, [&](display::Event&) { ++triggered; });
  h.layout();
  // The division is cut to a whole index, and adding 1 skips a row that may be partly hidden at
  // the top. At an offset of 140, 140 / 40 + 1 = 4.5 gives row 4, which starts 20 below the top
  // edge.
  auto row = list->rendererFor(list->scroller().scrollY() / 40 + 1);
  ASSERT_TRUE(row);
  h.tap(*row);
  EXPECT_EQ(triggered, 1);
  // Turning selection off leaves the tap event working but keeps the index at -1.
  EXPECT_EQ(list->selectedIndex(), -1);
}

// A swipe of 60 is under half of the 300 page, so only its speed can turn the page. The slow drag
// of 100 goes further and still returns.
TEST_F(ListFixture, PagedListFlingTurnsOnePageAndReportsScrollEnd) {
  auto row = std::make_shared<HorizontalLayout>();
  list->setLayout(row);
  list->setSnapToPages(true);
  // Rows ask for 10 x 10, so a width of 300 can only come from the paging.
  list->setItemRendererFactory([this] { return Row::make(&commits, 10, 10); });
  list->setDataProvider(items(20));
  list->setSize(300, 200);
  h.layout();
  EXPECT_EQ(list->horizontalPageCount(), 20);
  EXPECT_EQ(list->horizontalPageIndex(), 0);
  // One item per page at the list's size.
  EXPECT_DOUBLE_EQ(list->rendererFor(0)->actualWidth(), 300);
  EXPECT_DOUBLE_EQ(list->rendererFor(1)->x(), 300);
  int ends = 0;
  list->addEventListener(events::SCROLL_COMPLETE, [&](display::Event&) { ++ends; });
  // A quick, short swipe to the left: a fling to the next page.
  h.drag({250, 100}, -60, 0, 3, 16);
  // Letting go only starts the move to the page; the event comes when the animation has finished.
  EXPECT_EQ(ends, 0);
  h.frame(1000);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(list->horizontalPageIndex(), 1);
  EXPECT_DOUBLE_EQ(list->scroller().scrollX(), 300);
  // A slow drag of less than half a page snaps back.
  h.drag({250, 100}, -100, 0, 10, 100);
  h.frame(1000);
  EXPECT_EQ(list->horizontalPageIndex(), 1);
  // Snapping back to the same page counts as a finished scroll too.
  EXPECT_EQ(ends, 2);
  // Animated scroll to a page from code, ending with the same event.
  list->scrollToPageIndex(4);
  // The page index still has its old value here, because the animation advances only with the
  // frames.
  EXPECT_EQ(list->horizontalPageIndex(), 1);
  h.frame(600);
  EXPECT_EQ(list->horizontalPageIndex(), 4);
  EXPECT_EQ(ends, 3);
  // No vertical scrolling in a paged list.
  h.drag({150, 150}, 0, -80, 5, 16);
  h.frame(1000);
  EXPECT_DOUBLE_EQ(list->scroller().scrollY(), 0);
  EXPECT_LE(list->rendererCount(), 6u);
}

// Ten items in three columns need four rows, so the content is 4 * 100 + 3 * 10 = 430 high and
// scrolls by 130. Item 9 opens the last row and so shares x = 60 with item 0.
TEST_F(ListFixture, TiledListThreeColumnsCentredWithFloatingScrollBar) {
  auto tiles = std::make_shared<TiledRowsLayout>();
  tiles->requestedColumnCount = 3;
  tiles->verticalGap = 10;
  list->setLayout(tiles);
  list->setItemRendererFactory([this] { return Row::make(&commits, 120, 100); });
  list->setScrollBarThumb(nullptr);
  list->setDataProvider(items(10));
  list->setSize(480, 300);
  h.layout();
  // 3 x 120 = 360 centred in 480.
  EXPECT_DOUBLE_EQ(list->rendererFor(0)->x(), 60);
  EXPECT_DOUBLE_EQ(list->rendererFor(2)->x(), 300);
  EXPECT_DOUBLE_EQ(list->rendererFor(3)->y(), 110);
  EXPECT_DOUBLE_EQ(list->scroller().maxScrollY(), 4 * 100 + 3 * 10 - 300);
  EXPECT_EQ(list->rendererFor(9)->x(), 60);
  // A short shop list sits in the middle of the view when asked.
  tiles->verticalAlign = VerticalAlign::Middle;
  list->setDataProvider(items(3));
  h.layout();
  // Three items fill one row of 100, centred in 300: (300 - 100) / 2 = 100.
  EXPECT_DOUBLE_EQ(list->rendererFor(0)->y(), 100);
}

TEST_F(ListFixture, ReplacingItemsRedrawsAndRefreshKeepsOrder) {
  list->setLayout(std::make_shared<VerticalLayout>());
  list->setItemRendererFactory([this] { return Row::make(&commits); });
  list->setDataProvider(items(3));
  list->setSize(100, 400);
  h.layout();
  list->dataProvider().at(1).set("id", "changed");
  // The item was changed in place, so the list has to be told. The row shows the new text at once,
  // with no layout pass in between.
  list->refreshItems();
  EXPECT_EQ(std::static_pointer_cast<Row>(list->rendererFor(1))->shown, "changed");
  list->setDataProvider(items(1));
  h.layout();
  // A shorter provider must also drop the renderers of items that no longer exist.
  EXPECT_EQ(list->rendererFor(1), nullptr);
  EXPECT_EQ(std::static_pointer_cast<Row>(list->rendererFor(0))->shown, "0");
}

}  // namespace
}  // namespace vomp::ui
