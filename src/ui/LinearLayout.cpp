/*
 * Places items in one row or column with a single routine: the direction decides which side is
 * major and which is minor, and the lambdas map these to width and height. Sizes across are set
 * first, then the percentage items share what the fixed ones leave along the row, and a last pass
 * places everything. On a side given as NaN, percentages have no effect and the content decides.
 */
#include "ui/LinearLayout.h"

#include <algorithm>

#include "ui/LayoutItems.h"

namespace vomp::ui {

namespace li = layoutitems;

LayoutResult LinearLayout::layout(const std::vector<display::DisplayObjectPtr>& all, double width,
                                  double height) {
  const bool horiz = direction_ == Direction::Horizontal;
  std::vector<display::DisplayObjectPtr> items;
  for (auto& o : all)
    if (li::included(o)) items.push_back(o);

  // Major axis runs along the row (x for a horizontal layout), minor across it.
  const double padMajorStart = horiz ? paddingLeft : paddingTop;
  const double padMajorEnd = horiz ? paddingRight : paddingBottom;
  const double padMinorStart = horiz ? paddingTop : paddingLeft;
  const double padMinorEnd = horiz ? paddingBottom : paddingRight;
  const double boxMajor = horiz ? width : height;
  const double boxMinor = horiz ? height : width;
  // NaN passes through the subtraction, so an open side still tests as NaN below.
  const double availMajor = boxMajor - padMajorStart - padMajorEnd;
  const double availMinor = boxMinor - padMinorStart - padMinorEnd;
  const bool justifyMinor =
      horiz ? verticalAlign == VerticalAlign::Justify : horizontalAlign == HorizontalAlign::Justify;

  auto major = [&](const display::DisplayObjectPtr& o) {
    return horiz ? li::width(o) : li::height(o);
  };
  auto minor = [&](const display::DisplayObjectPtr& o) {
    return horiz ? li::height(o) : li::width(o);
  };
  auto setMajor = [&](const display::DisplayObjectPtr& o, double v) {
    horiz ? li::setWidth(o, v) : li::setHeight(o, v);
  };
  auto setMinor = [&](const display::DisplayObjectPtr& o, double v) {
    horiz ? li::setHeight(o, v) : li::setWidth(o, v);
  };
  auto pctMajor = [&](const display::DisplayObjectPtr& o) {
    const LayoutData* d = li::dataOf(o);
    // An object that is not a control has no layout data and so counts as a fixed item.
    return d ? (horiz ? d->percentWidth : d->percentHeight) : NAN;
  };
  auto pctMinor = [&](const display::DisplayObjectPtr& o) {
    const LayoutData* d = li::dataOf(o);
    return d ? (horiz ? d->percentHeight : d->percentWidth) : NAN;
  };

  // Across: full size or a share of it.
  if (!std::isnan(availMinor)) {
    // This comes before measuring along the row, since a new width can change an item's height, as
    // with a wrapped label in a column.
    for (auto& o : items) {
      if (justifyMinor)
        setMinor(o, std::max(0.0, availMinor));
      else if (LayoutData::set(pctMinor(o)))
        setMinor(o, std::max(0.0, availMinor * pctMinor(o) / 100));
    }
  }

  // Along: fixed items first, then the shares of what remains.
  const double gaps = items.empty() ? 0 : gap * static_cast<double>(items.size() - 1);
  if (!std::isnan(availMajor)) {
    double fixed = 0, pctTotal = 0;
    for (auto& o : items) {
      const double p = pctMajor(o);
      if (LayoutData::set(p))
        pctTotal += std::max(0.0, p);
      else
        fixed += major(o);
    }
    const double remaining = std::max(0.0, availMajor - gaps - fixed);
    // With 300 available, gaps of 20 and fixed items of 80, 200 remain: shares of 50 and 25 become
    // 100 and 50, leaving 50 free. Shares of 100 and 100 add up to 200, so shrink is 0.5 and each
    // takes 100.
    const double shrink = pctTotal > 100 ? 100 / pctTotal : 1;
    for (auto& o : items) {
      const double p = pctMajor(o);
      if (LayoutData::set(p)) setMajor(o, remaining * std::max(0.0, p) / 100 * shrink);
    }
  }

  // Sizes are read back rather than taken from the shares, as a control's minimum can make it
  // larger than its share.
  double total = gaps, maxMinor = 0;
  for (auto& o : items) {
    total += major(o);
    maxMinor = std::max(maxMinor, minor(o));
  }
  double offset = 0;
  // Alignment along the row needs spare room; a row that overflows starts at the leading padding.
  if (!std::isnan(availMajor) && total < availMajor) {
    const double free = availMajor - total;
    if (horiz) {
      if (horizontalAlign == HorizontalAlign::Center)
        offset = free / 2;
      else if (horizontalAlign == HorizontalAlign::Right)
        offset = free;
    } else {
      if (verticalAlign == VerticalAlign::Middle)
        offset = free / 2;
      else if (verticalAlign == VerticalAlign::Bottom)
        offset = free;
    }
  }
  // With no box across, items align within the largest of them.
  const double minorSpace = std::isnan(availMinor) ? maxMinor : availMinor;
  double pos = padMajorStart + offset;
  for (auto& o : items) {
    const double m = minor(o);
    double across = padMinorStart;
    const double free = minorSpace - m;
    if (horiz) {
      if (verticalAlign == VerticalAlign::Middle)
        across += free / 2;
      else if (verticalAlign == VerticalAlign::Bottom)
        across += free;
    } else {
      if (horizontalAlign == HorizontalAlign::Center)
        across += free / 2;
      else if (horizontalAlign == HorizontalAlign::Right)
        across += free;
    }
    if (horiz)
      li::place(o, pos, across);
    else
      li::place(o, across, pos);
    pos += major(o) + gap;
  }

  // Reports what the content takes, without the alignment offset: items and gaps of 100 with
  // padding 6 give 112 even in a box of 300.
  const double contentMajor = padMajorStart + total + padMajorEnd;
  const double contentMinor = padMinorStart + maxMinor + padMinorEnd;
  return horiz ? LayoutResult{contentMajor, contentMinor}
               : LayoutResult{contentMinor, contentMajor};
}

}  // namespace vomp::ui
