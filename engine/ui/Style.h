// How a widget wants to be sized and placed in the cell a layout manager offers it: a
// size mode and value per axis, an alignment per axis, margins outside and padding
// inside. Styles are shared, never copied: changing one changes every widget holding it.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Forward.h"

struct ovix_Style : ovix_Object {
  OVIX_CLASS(ovix_Style, ovix_Object)

  // Size modes.
  static constexpr jint kFixed = 0;
  static constexpr jint kPercent = 1;
  static constexpr jint kWrapOrWeight = 2;  // value 0 wraps the content, above 0 a weight

  // Alignment codes, one set for both axes; a code of the other axis (or any other
  // value) leaves the widget unplaced.
  static constexpr jint kCenter = 0;
  static constexpr jint kLeft = 1;
  static constexpr jint kRight = 2;
  static constexpr jint kTop = 3;
  static constexpr jint kBottom = 4;
  static constexpr jint kStretch = 5;

  // The shared styles NONE, DEFAULT and FILL.
  static void clinit();

  static ovix_Style__ref create(jint hAlign, jint vAlign);

  void setWidth(jint value, jint mode) noexcept {
    width = value;
    widthMode = mode;
  }
  void setHeight(jint value, jint mode) noexcept {
    height = value;
    heightMode = mode;
  }
  void setMargins(jint top, jint right, jint bottom, jint left) noexcept;
  void setPadding(jint all) noexcept { setPadding2(all, all); }
  void setPadding2(jint vertical, jint horizontal) noexcept;

  jint widthMode = kWrapOrWeight;
  jint heightMode = kWrapOrWeight;
  jint width = 0;
  jint height = 0;
  jint hAlign = kCenter;
  jint vAlign = kCenter;
  jint marginTop = 0;
  jint marginRight = 0;
  jint marginBottom = 0;
  jint marginLeft = 0;
  jint paddingTop = 0;
  jint paddingRight = 0;
  jint paddingBottom = 0;
  jint paddingLeft = 0;

  // A marker: the fill layout leaves children holding this very object where they are.
  static StaticRef<ovix_Style__ref> NONE;
  // The style of every new widget.
  static StaticRef<ovix_Style__ref> DEFAULT;
  // Stretched over the whole cell.
  static StaticRef<ovix_Style__ref> FILL;
};
