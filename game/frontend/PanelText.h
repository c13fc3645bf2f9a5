// What the front-end's panels and map share: text sprites made from a font of the table
// in a colour, laid out from a text or a number, and measured (a missing font, game data
// without it, gives no sprite, which lays out and measures as empty); and the modal
// panels' dimmed screen, stretched frame and pulsing header.
#pragma once

#include "engine/text/Forward.h"
#include "runtime/Object.h"
#include "runtime/String.h"

struct game_PanelText {
  // A sprite of font n in the colour (premultiplied here); null without the font.
  static ovix_TextSprite__ref sprite(jint font, jint argb);
  static void setText(const ovix_TextSprite__ref& sprite, const java_lang_String__ref& text,
                      jint align);
  // The decimal form, with "+" before values above 0 when signed.
  static void setNumber(const ovix_TextSprite__ref& sprite, jint value, bool withPlus);
  static jint width(const ovix_TextSprite__ref& sprite);
  static jint height(const ovix_TextSprite__ref& sprite);

  static constexpr jint kDim = static_cast<jint>(0xA0000000);
  static constexpr jint kFrameImage = 24;
  static constexpr jint kMinHeight = 256;
  static constexpr jint kPulseCurveEntry = 54;
  // The top edge of a modal panel on the virtual screen; it does not follow the height.
  static jint panelTop();
  // The dimmed screen, image 24 stretched to `height` with its top at panelTop(), and
  // the header (when given) pulsing on the curve, standing on the frame. Allocates
  // nothing.
  static void paintModalFrame(jint height, const ovix_TextSprite__ref& header);
  // The sprite scaled by the curve's value now, its anchor point at (x, y), so that it
  // swells round that point. Allocates nothing.
  static void paintPulsing(const ovix_TextSprite__ref& sprite, jint x, jint y, jint anchor);
};
