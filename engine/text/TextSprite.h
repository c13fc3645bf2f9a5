// The base of text sprites: a drawable that holds one laid-out text of its font, with an
// optional palette that colour codes choose from and optional tab stops. The text
// itself is not kept, only its layout.
#pragma once

#include "engine/graphics/Drawable.h"
#include "engine/text/Forward.h"
#include "runtime/Array.h"

struct ovix_TextSprite : ovix_Drawable {
  OVIX_CLASS(ovix_TextSprite, ovix_Drawable)

  // Stores the font; subclasses keep a typed copy and call this one.
  virtual void setFont(const ovix_Font__ref& font);
  // Lays out chars[start .. start + length) with the alignment bits (the
  // drawing anchors: 0x10 centres, 2 right-aligns the lines of a multi-line text);
  // returns this sprite.
  virtual ovix_TextSprite__ref setChars(const char__array__ref& chars, jint start,
                                        jint length, jint align) = 0;

  const ovix_Font__ref& getFont() const noexcept { return font; }
  void setPalette(const int__array__ref& colors) { palette = colors; }
  // Copies s into the font's shared char buffer, then setCharsFromBuffer.
  ovix_TextSprite__ref setCharsFromString(const java_lang_String__ref& s, jint align);
  ovix_TextSprite__ref setCharsFromBuffer(const ovix_StringBuilder__ref& buffer, jint align);

  ovix_Font__ref font;
  // x positions for the tabs of each line, in order; set by owners, never here.
  int__array__ref tabStops;
  // ARGB colours chosen by colour codes; element 0 is the colour at the start.
  int__array__ref palette;
};
