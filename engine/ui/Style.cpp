/*
 * Creates the three shared styles and sets style fields in one call each: alignment when a style
 * is created, margins in top, right, bottom, left order, and padding as one vertical and one
 * horizontal value.
 */
#include "engine/ui/Style.h"

StaticRef<ovix_Style__ref> ovix_Style::NONE;
StaticRef<ovix_Style__ref> ovix_Style::DEFAULT;
StaticRef<ovix_Style__ref> ovix_Style::FILL;

void ovix_Style::clinit() {
  // NONE and DEFAULT hold the same default values; only object identity tells them apart.
  NONE = make<ovix_Style>();
  DEFAULT = make<ovix_Style>();
  FILL = create(kStretch, kStretch);
}

ovix_Style__ref ovix_Style::create(jint hAlign, jint vAlign) {
  ovix_Style__ref s = make<ovix_Style>();
  s->hAlign = hAlign;
  s->vAlign = vAlign;
  return s;
}

void ovix_Style::setMargins(jint top, jint right, jint bottom, jint left) noexcept {
  marginTop = top;
  marginRight = right;
  marginBottom = bottom;
  marginLeft = left;
}

void ovix_Style::setPadding2(jint vertical, jint horizontal) noexcept {
  paddingTop = paddingBottom = vertical;
  paddingRight = paddingLeft = horizontal;
}
