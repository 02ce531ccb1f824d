/*
 * Places items by the distances in their LayoutData, one axis at a time. layout() first settles
 * the box, measuring the content for a side passed as NaN, and then goes over the items in rounds,
 * holding an item back until the siblings it is anchored to have been placed. placeAxis() reads a
 * sibling's current bounds, so this order is what makes an anchored edge right.
 */
#include "ui/AnchorLayout.h"

#include <algorithm>
#include <set>

#include "ui/LayoutItems.h"

namespace vomp::ui {

namespace li = layoutitems;

namespace {

bool set(double v) {
  return LayoutData::set(v);
}

// The part of one axis an item's data speaks about.
struct Axis {
  double start, end, center, percent;
  std::shared_ptr<display::DisplayObject> startAnchor, endAnchor;
};

// An anchor whose sibling no longer exists locks to null, and the distance then counts from the
// box edge.
Axis axisOf(const LayoutData& d, bool horizontal) {
  if (horizontal)
    return {d.left,
            d.right,
            d.horizontalCenter,
            d.percentWidth,
            d.leftAnchor.lock(),
            d.rightAnchor.lock()};
  return {d.top,           d.bottom,           d.verticalCenter,
          d.percentHeight, d.topAnchor.lock(), d.bottomAnchor.lock()};
}

// Lays out one axis of one item inside a box side of `box` (known).
void placeAxis(const display::DisplayObjectPtr& o, const Axis& a, bool horizontal, double box) {
  auto bounds = [&](const std::shared_ptr<display::DisplayObject>& s) {
    return s->getBounds(o->parent());
  };
  // With left = 10 and a sibling spanning 20 to 120, the start edge is 130. NaN marks an edge that
  // was not given.
  const double startEdge = set(a.start)
                               ? (a.startAnchor ? (horizontal ? bounds(a.startAnchor).right()
                                                              : bounds(a.startAnchor).bottom())
                                                : 0) +
                                     a.start
                               : NAN;
  const double endEdge =
      set(a.end)
          ? (a.endAnchor ? (horizontal ? bounds(a.endAnchor).x : bounds(a.endAnchor).y) : box) -
                a.end
          : NAN;
  auto size = [&] { return horizontal ? li::width(o) : li::height(o); };
  auto setSize = [&](double v) {
    horizontal ? li::setWidth(o, std::max(0.0, v)) : li::setHeight(o, std::max(0.0, v));
  };
  // Two known edges win over a percentage: 130 and 385 give a size of 255. Edges that cross give
  // 0, not a negative size.
  if (set(startEdge) && set(endEdge))
    setSize(endEdge - startEdge);
  else if (set(a.percent) && set(box))
    setSize(box * a.percent / 100);
  // Read back after sizing, so the position follows the size the item reports.
  const double s = size();
  const display::Rect b = o->getBounds(o->parent());
  double pos = horizontal ? b.x : b.y;
  if (set(startEdge))
    pos = startEdge;
  else if (set(endEdge))
    pos = endEdge - s;
  else if (set(a.center) && set(box))
    pos = (box - s) / 2 + a.center;
  if (horizontal)
    li::place(o, pos, o->getBounds(o->parent()).y);
  else
    li::place(o, o->getBounds(o->parent()).x, pos);
}

}  // namespace

LayoutResult AnchorLayout::layout(const std::vector<display::DisplayObjectPtr>& all, double width,
                                  double height) {
  std::vector<display::DisplayObjectPtr> items;
  for (auto& o : all)
    if (li::included(o)) items.push_back(o);

  // Without a box side, the content decides it: the widest reach of any item.
  auto measure = [&](bool horizontal) {
    // An item with only right = 15 and a width of 100 needs 115; one with no distance on this axis
    // counts from where it stands.
    double m = 0;
    for (auto& o : items) {
      const LayoutData* d = li::dataOf(o);
      const Axis a = d ? axisOf(*d, horizontal) : Axis{NAN, NAN, NAN, NAN, nullptr, nullptr};
      const double s = horizontal ? li::width(o) : li::height(o);
      const display::Rect b = o->getBounds(o->parent());
      const double start =
          set(a.start) ? a.start : (set(a.end) || set(a.center) ? 0 : (horizontal ? b.x : b.y));
      m = std::max(m, start + s + (set(a.end) ? a.end : 0));
    }
    return m;
  };
  const double boxW = std::isnan(width) ? measure(true) : width;
  const double boxH = std::isnan(height) ? measure(false) : height;

  std::set<const display::DisplayObject*> pending;
  for (auto& o : items) pending.insert(o.get());
  auto ready = [&](const display::DisplayObjectPtr& o) {
    const LayoutData* d = li::dataOf(o);
    if (!d) return true;
    // Only siblings still pending hold an item back; an anchor to itself or to an object outside
    // this layout does not.
    for (auto* w : {&d->leftAnchor, &d->rightAnchor, &d->topAnchor, &d->bottomAnchor})
      if (auto s = w->lock(); s && s != o && pending.count(s.get())) return false;
    return true;
  };
  // If each of three items is anchored to the next in the list, one is placed per round, so as
  // many rounds as items are enough for a chain.
  for (std::size_t round = 0; !pending.empty() && round <= items.size(); ++round) {
    for (auto& o : items) {
      if (!pending.count(o.get())) continue;
      // The last round places whatever is left (anchors in a cycle).
      if (round < items.size() && !ready(o)) continue;
      if (const LayoutData* d = li::dataOf(o)) {
        placeAxis(o, axisOf(*d, true), true, boxW);
        placeAxis(o, axisOf(*d, false), false, boxH);
      }
      // Items without layout data are taken off too, or those anchored to them would wait until
      // the last round.
      pending.erase(o.get());
    }
  }
  double cw = 0, ch = 0;
  for (auto& o : items) {
    const display::Rect b = o->getBounds(o->parent());
    cw = std::max(cw, b.right());
    ch = std::max(ch, b.bottom());
  }
  // measure() does not follow sibling anchors, so a measured side also takes the reach after
  // placing: left = 10 from a sibling ending at 120, width 50, counts as 60 there but reaches 180.
  return {std::isnan(width) ? std::max(cw, boxW) : cw,
          std::isnan(height) ? std::max(ch, boxH) : ch};
}

}  // namespace vomp::ui
