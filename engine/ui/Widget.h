// The base of the retained-mode widget toolkit: bounds in absolute virtual-screen
// pixels (kept as 16 bits each), a style for the layout managers, an action id fired to
// the listeners, and the press, visibility and focus flags. Containers hold children;
// the widget root at the top of a tree owns the focus and takes the screen's input.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/EventSource.h"
#include "engine/ui/Forward.h"

struct ovix_Widget : ovix_EventSource {
  OVIX_CLASS(ovix_Widget, ovix_EventSource)

  // The fire key; the screen base maps the whole key set.
  static constexpr jint kKeyFire = 7;

  ovix_Widget();
  ~ovix_Widget() override;

  // The shared rectangle of getBounds and the press-highlight painter.
  static void clinit();

  // The scroll view answers the height of its content.
  virtual jint getContentHeight() { return height; }
  // Stores the bounds, then lays the widget out.
  virtual void setBounds(jint x, jint y, jint width, jint height);
  // Containers shrink to their children.
  virtual void pack() {}
  // Containers run their layout manager.
  virtual void layout() {}
  // The size the widget wants within the offer, written as (x = width,
  // y = height); every concrete widget overrides it.
  virtual void getPreferredSize(const ovix_Rect__ref& /*size*/, jint /*maxWidth*/,
                                jint /*maxHeight*/) {}
  // The widget a point addresses (containers look into their children).
  virtual ovix_Widget__ref widgetAt(jint x, jint y);
  // Whether the widget takes the key while it has the focus.
  virtual bool acceptsKey(jint key) { return key == kKeyFire; }
  // The fire key fires the id.
  virtual void keyPressed(jint key);
  virtual void keyReleased(jint /*key*/) {}
  // A focusable widget becomes pressed; a release inside after a press
  // fires the id.
  virtual void pointerPressed(jint x, jint y);
  virtual void pointerReleased(jint x, jint y);
  virtual void pointerDragged(jint /*x*/, jint /*y*/) {}
  // The scroll view glides; nothing here.
  virtual void scroll(jint /*dx*/, jint /*dy*/) {}
  virtual void keyTyped(jint /*character*/) {}
  virtual void paint() {}
  // Once per frame through the tree.
  virtual void update() {}

  jint getId() const noexcept { return id; }
  void setId(jint newId) noexcept { id = newId; }
  // The parent is not counted: a child never keeps its container alive, so a dropped
  // tree is freed. Containers clear the link when they let a child go or die.
  ovix_Widget__ref getParent() const { return ovix_Widget__ref(parent); }
  void setParent(ovix_Widget* p) noexcept { parent = p; }
  // The topmost ancestor; the widget itself without a parent.
  ovix_Widget* getRoot() noexcept;
  const ovix_Style__ref& getStyle() const noexcept { return style; }
  void setStyle(const ovix_Style__ref& s) { style = s; }
  bool isVisible() const noexcept { return visible; }
  void setVisible(bool v) noexcept { visible = v; }
  bool isFocusable() const noexcept { return focusable; }
  void setFocusable(bool f) noexcept { focusable = f; }
  bool isPressed() const noexcept { return pressed; }
  jint getPressTime() const noexcept { return pressTime; }
  jint getX() const noexcept { return x; }
  jint getY() const noexcept { return y; }
  jint getWidth() const noexcept { return width; }
  jint getHeight() const noexcept { return height; }
  // The bounds in sharedRect, valid until the next call.
  ovix_Rect__ref getBounds();
  // Right and bottom edges excluded.
  bool contains(jint px, jint py) const noexcept;
  // The tree hangs under a widget root.
  bool isAttached();
  // Becomes the focus of its tree's root; nothing outside a rooted tree.
  void requestFocus();

  // Bit `key` of the mask; keys from 31 on never match.
  static bool isKeyInMask(jint key, jint mask) noexcept;
  // The press highlight of the widget, from its press time.
  static void drawPressHighlight(ovix_Widget& widget);
  // 2D drawing with the drawing origin added.
  static void fillRect(jint argb, jint x, jint y, jint width, jint height);
  static void drawLine(jint argb, jint x1, jint y1, jint x2, jint y2);

  jint id = 0;
  bool pressed = false;
  bool visible = true;
  bool focusable = false;
  jint pressTime = 0;
  // Bounds keep their low 16 bits and read back sign-extended.
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  ovix_Widget* parent = nullptr;
  ovix_Style__ref style;
  // The next sibling of the parent's update pass; set only while the pass runs.
  ovix_Widget__ref updateLink;

  static StaticRef<ovix_Rect__ref> sharedRect;
  // The one painter of every widget's press highlight.
  static StaticRef<ovix_PressHighlight__ref> pressHighlight;
  // Added to every widget's bounds when it draws; the scroll view shifts originY while
  // its children paint.
  static jint originX;
  static jint originY;
};
