/*
 * Formats rectangles as their four edges between open and close texts, for both RectF and RectFP.
 */
#include "engine/graphics/RectF.h"

#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "engine/graphics/Strings.h"

java_lang_String__ref rectEdgesText(float left, float top, float right, float bottom) {
  auto text = make<java_lang_StringBuffer>(48);
  text->append(strings::rectTextOpen);
  const float edges[4] = {left, top, right, bottom};
  // Edges come in the order left, top, right, bottom, with a separator between each pair.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text->append(strings::rectTextSeparator);
    text->append(java_lang_String::valueOfFloat(edges[i]));
  }
  text->append(strings::rectTextClose);
  return text->toString();
}

java_lang_String__ref ovix_RectF::toString() { return rectEdgesText(left, top, right, bottom); }
