// The base of every drawable scene element: a transform built from a scale, a rotation
// and a position, with a tag, an ARGB colour, an additive flag and a visible flag. It
// reads these from the game data and rescales its position to the virtual screen; the
// subclasses draw. In a battle, owners link widgets into a draw layer through the
// widget's own link.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Forward.h"
#include "game/core/scene/Forward.h"

OVIX_REF_ARRAY(game_Widget);

struct game_Widget : ovix_Loadable {
  OVIX_CLASS(game_Widget, ovix_Loadable)

  // Presence bits of a widget record.
  static constexpr jint kHasScaleX = 1;
  static constexpr jint kHasScaleY = 2;
  static constexpr jint kHasRotation = 4;
  static constexpr jint kHasColour = 8;
  static constexpr jint kHasAdditive = 16;

  // The defaults and an identity transform.
  game_Widget();
  ~game_Widget() override;

  // Presence mask (5 bits of the bit stream), then scale x, scale y, rotation
  // in 16.16 degrees, x and y (always), colour, additive (a signed byte); what is absent
  // keeps its value.
  void read(const ovix_DataReader__ref& reader) override;

  // Before the first paint; subclasses load or build what they draw here.
  virtual void start() {}
  // Moves the position from a layout made for (oldWidth, oldHeight) to the
  // current virtual size; an old size of 0 puts that coordinate at 0.
  virtual void rescale(jint oldWidth, jint oldHeight);
  // Draws with the current graphics state; nothing here.
  virtual void paint() {}

  // The transform from cos, sin, the scales and the position: scaled, then rotated,
  // then moved.
  void applyTransform();
  jint getTag() const noexcept { return tag; }
  void setTag(jint t) noexcept { tag = t; }
  // The low byte of a becomes the colour's alpha.
  void setAlpha(jint a) noexcept;
  void setScale(jint s);
  void setScale2(jint sx, jint sy);
  // A 16.16 angle in radians.
  void setRotation(jint radians);
  void setPosition(jint px, jint py);
  void setAdditive(jint a) noexcept { additive = a; }
  void setVisible(bool v) noexcept { visible = v ? 1 : 0; }
  // The transform inputs, tag, colour, additive and visible flags of other; not the link
  // nor anything of a subclass.
  void copyFrom(const game_Widget& other);
  // While visible: the drawable takes the widget's colour and additive flag and draws
  // through the transform; nothing for a null drawable.
  void paintDrawable(const ovix_Drawable__ref& drawable);

  // The next widget of the same battle draw layer; null at the end and when unlinked.
  game_Widget__ref nextInLayer;
  jint scaleX = 0x10000;
  jint scaleY = 0x10000;
  jint cos = 0x10000;
  jint sin = 0;
  jint x = 0;
  jint y = 0;
  // Free for the owner.
  jint tag = 0;
  jint colour = -1;
  // The drawn alpha is alpha AND (additive - 1): 1 adds the light on, 0 blends normally.
  jint additive = 0;
  uint8_t visible = 1;
  ovix_AffineFP__ref transform;
};

// The copy operations of the pooled widget classes: a copy is an instance from the pool
// of the class prototype (which Self's class initialiser makes), initialised from the
// copied widget; a new instance has the construction values.
template <class Self>
struct game_PooledWidget : game_Widget {
  ovix_Loadable__ref clone() override {
    return ovix_Loadable::obtain(Self::prototype.ref(), ovix_Loadable__ref(this));
  }
  ovix_Loadable__ref newInstance() override { return make<Self>(); }
};
