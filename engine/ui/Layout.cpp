/*
 * Holds the sizing and placing shared by every layout manager. measureChild turns a child's style
 * and an offered cell into the child's outer size. placeChild measures the child that way and then
 * sets its bounds by alignment and margins. Both write through one static size rectangle, created
 * by clinit, which is read right after each measuring call.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/graphics/Rect.h"
#include "engine/ui/Container.h"
#include "engine/ui/Style.h"
#include "runtime/Arith.h"

StaticRef<ovix_Rect__ref> ovix_Layout::sharedSize;

void ovix_Layout::clinit() { sharedSize = make<ovix_Rect>(); }

namespace {

// The size along one axis from its mode and value: fixed, percentage of what is
// available, or 0 (wrap content or weight: measured).
jint modeSize(jint mode, jint value, jint available) {
  if (mode == ovix_Style::kFixed) return std::min(value, available);
  // A percentage of the available space: 50 of 300 gives 150.
  if (mode == ovix_Style::kPercent) return arith::div(value * available, 100);
  return 0;
}

}  // namespace

void ovix_Layout::measureChild(const ovix_Widget__ref& child, const ovix_Rect__ref& size,
                               jint offeredWidth, jint offeredHeight) {
  const ovix_Style& s = *child->style.get();
  const jint mH = s.marginLeft + s.marginRight;
  const jint mV = s.marginTop + s.marginBottom;
  const jint pH = s.paddingLeft + s.paddingRight;
  const jint pV = s.paddingTop + s.paddingBottom;
  const jint availW = offeredWidth - mH;
  const jint availH = offeredHeight - mV;
  jint w = modeSize(s.widthMode, s.width, availW);
  jint h = modeSize(s.heightMode, s.height, availH);
  if (w == 0 || h == 0) {
    // When either axis is measured, the child is offered the space inside margins and padding; an
    // axis already sized keeps its value.
    child->getPreferredSize(size, availW - pH, availH - pV);
    if (w == 0) w = size->x + pH;
    if (h == 0) h = size->y + pV;
  }
  // The outer size adds the margins. With margins 4 and 4, padding 2 and 2, an offer of 100 and a
  // child answering 40: availW is 92, the child is offered 88, w is 44, and the outer width is 52.
  size->x = w + mH;
  size->y = h + mV;
}

namespace {

// One axis of placeChild: moves `pos` and sets `size` inside a cell by the alignment;
// false for a code that does not belong to the axis.
bool alignAxis(jint align, jint leadCode, jint trailCode, jint cell, jint measured,
               jint marginLead, jint marginTrail, jint& pos, jint& size) {
  const jint fitted = std::min(measured, cell);
  // measured includes the margins, so this is the size inside them: 52 less 4 and 4 gives 44.
  size = measured - marginLead - marginTrail;
  if (align == ovix_Style::kCenter) {
    // Centred in the cell: a cell of 100 with a measured 40 moves 30. A measured size wider than
    // the cell counts as the cell, so nothing moves before the cell's start.
    pos += arith::div(cell - fitted, 2);
  } else if (align == trailCode) {
    pos += cell - fitted;
  } else if (align == ovix_Style::kStretch) {
    size = cell - marginLead - marginTrail;
  } else if (align != leadCode) {
    return false;
  }
  return true;
}

}  // namespace

void ovix_Layout::placeChild(const ovix_Widget__ref& child, jint x, jint y, jint cellWidth,
                             jint cellHeight) {
  measureChild(child, sharedSize, cellWidth, cellHeight);
  const ovix_Style& s = *child->style.get();
  jint width = 0, height = 0;
  if (!alignAxis(s.hAlign, ovix_Style::kLeft, ovix_Style::kRight, cellWidth, sharedSize->x,
                 s.marginLeft, s.marginRight, x, width) ||
      !alignAxis(s.vAlign, ovix_Style::kTop, ovix_Style::kBottom, cellHeight, sharedSize->y,
                 s.marginTop, s.marginBottom, y, height)) {
    return;
  }
  child->setBounds(x + s.marginLeft, y + s.marginTop, width, height);
}

void ovix_Layout::setSize(const ovix_Rect__ref& size, jint width, jint height) {
  size->x = width;
  size->y = height;
}

ovix_Layout::Area ovix_Layout::paddedArea(const ovix_Container& c) noexcept {
  const ovix_Style& s = *c.style.get();
  return Area{c.x + s.paddingLeft, c.y + s.paddingTop, c.width - s.paddingLeft - s.paddingRight,
              c.height - s.paddingTop - s.paddingBottom};
}
