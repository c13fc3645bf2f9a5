/*
 * Helpers for text sprites. A string is turned into a character buffer, and the buffer's first
 * count characters go to the subclass's setChars with the alignment.
 */
#include "engine/text/TextSprite.h"

#include "engine/core/StringBuilder.h"
#include "engine/text/Font.h"

void ovix_TextSprite::setFont(const ovix_Font__ref& f) { font = f; }

ovix_TextSprite__ref ovix_TextSprite::setCharsFromString(const java_lang_String__ref& s,
                                                         jint align) {
  return setCharsFromBuffer(ovix_Font::toCharBuffer(s), align);
}

ovix_TextSprite__ref ovix_TextSprite::setCharsFromBuffer(const ovix_StringBuilder__ref& buffer,
                                                         jint align) {
  return setChars(buffer->value, 0, buffer->count, align);
}
