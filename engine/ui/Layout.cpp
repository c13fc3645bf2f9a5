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
    child->getPreferredSize(size, availW - pH, availH - pV);
    if (w == 0) w = size->x + pH;
    if (h == 0) h = size->y + pV;
  }
  size->x = w + mH;
  size->y = h + mV;
}

void ovix_Layout::placeChild(const ovix_Widget__ref& child, jint x, jint y, jint cellWidth,
                             jint cellHeight) {
  measureChild(child, sharedSize, cellWidth, cellHeight);
  const jint mw = sharedSize->x;
  const jint mh = sharedSize->y;
  const jint fw = std::min(mw, cellWidth);
  const jint fh = std::min(mh, cellHeight);
  const ovix_Style& s = *child->style.get();
  jint width = mw - s.marginLeft - s.marginRight;
  switch (s.hAlign) {
    case ovix_Style::kCenter:
      x += arith::div(cellWidth - fw, 2);
      break;
    case ovix_Style::kLeft:
      break;
    case ovix_Style::kRight:
      x += cellWidth - fw;
      break;
    case ovix_Style::kStretch:
      width = cellWidth - s.marginLeft - s.marginRight;
      break;
    default:
      return;
  }
  jint height = mh - s.marginTop - s.marginBottom;
  switch (s.vAlign) {
    case ovix_Style::kCenter:
      y += arith::div(cellHeight - fh, 2);
      break;
    case ovix_Style::kTop:
      break;
    case ovix_Style::kBottom:
      y += cellHeight - fh;
      break;
    case ovix_Style::kStretch:
      height = cellHeight - s.marginTop - s.marginBottom;
      break;
    default:
      return;
  }
  child->setBounds(x + s.marginLeft, y + s.marginTop, width, height);
}

ovix_Layout::Area ovix_Layout::paddedArea(const ovix_Container& c) noexcept {
  const ovix_Style& s = *c.style.get();
  return Area{c.x + s.paddingLeft, c.y + s.paddingTop, c.width - s.paddingLeft - s.paddingRight,
              c.height - s.paddingTop - s.paddingBottom};
}
