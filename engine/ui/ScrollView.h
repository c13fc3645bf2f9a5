// A vertical column of children taller than the view, moved with the finger: a drag
// past a 6-pixel threshold scrolls, a release lets the content glide on and slow down,
// and a thin bar shows for a moment when the content moves or is laid out. The view
// keeps the whole gesture (it answers hit tests itself) and passes press, drag and
// release to the child under the finger, cancelling its click once the gesture scrolls.
// Children are laid out in content coordinates: shown scrollOffset pixels higher.
#pragma once

#include "engine/ui/Container.h"

struct ovix_ScrollView : ovix_Container {
  OVIX_CLASS(ovix_ScrollView, ovix_Container)

  static constexpr jint kThreshold = 6;
  static constexpr jint kBarColor = static_cast<jint>(0x80808080u);
  static constexpr jint kBarMillis = 360;
  static constexpr jint kBarAfterLayoutMillis = 180;  // added to the 360: 540 in all

  // The vertical linear layout every scroll view shares.
  static void clinit();

  // Focusable, stretched over its cell, the shared layout.
  ovix_ScrollView();

  jint getContentHeight() override { return contentHeight; }
  // Lays the children out in a column contentHeight tall.
  void layout() override;
  // The content measured with unlimited height, recorded, then limited to the offer.
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  ovix_Widget__ref widgetAt(jint, jint) override { return ovix_Widget__ref(this); }
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint x, jint y) override;
  void pointerDragged(jint x, jint y) override;
  // A pan: the content glides by dy / 2 pixels per frame.
  void scroll(jint dx, jint dy) override;
  // The children overlapping the view, clipped to its rows, then the bar.
  void paint() override;
  // The glide; the children get no update.
  void update() override;

  // Glides at speed / 2 pixels per frame.
  void fling(jint speed);
  jint getScrollOffset() const noexcept { return scrollOffset; }

  bool clipChildren = true;
  jint contentHeight = 0;
  jint scrollOffset = 0;
  ovix_Rect__ref viewRect;
  jint velocity = 0;  // 16.16 pixels per frame; positive moves the content down
  jint lastY = 0;
  jint dragVelocity = 0;
  ovix_Widget__ref target;
  bool scrolling = false;
  jint scrollbarShownAt = 0;

  static StaticRef<ovix_LinearLayout__ref> columnLayout;

 private:
  jint maxOffset() const noexcept;
};
