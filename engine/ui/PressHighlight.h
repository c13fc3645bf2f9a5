// The toolkit's touch feedback: a faint bar with rounded ends that grows from the
// widget's centre outward over 96 ms of game clock and shows while the widget is held
// and until 169 ms after the press. One painter serves every widget; its rounded end is
// one mesh, rebuilt through the task queue when a widget of another height is pressed.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Forward.h"

struct ovix_PressHighlight : ovix_Object {
  OVIX_CLASS(ovix_PressHighlight, ovix_Object)

  static constexpr jint kGrowMillis = 96;
  static constexpr jint kShowMillis = 169;
  // Alpha 0: under premultiplied blending it adds its light to what lies beneath.
  static constexpr jint kColor = 0x00111111;

  ovix_PressHighlight();

  // Paints the highlight of one widget pressed at pressTime. At a height the mesh was
  // not built for, draws nothing and has the mesh rebuilt before a later frame.
  void draw(ovix_Widget& widget, jint pressTime);
  // The queued rebuild at the pending height.
  void run() override;

  ovix_PillMesh__ref mesh;
  jint pendingHeight = 0;
  bool buildPosted = false;
};
