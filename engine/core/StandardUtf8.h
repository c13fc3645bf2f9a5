// Standard UTF-8, the text of what web services send: every character of Unicode, those
// beyond U+FFFF in four bytes, read into UTF-16 as surrogate pairs. The reader also takes
// what modified UTF-8 writes (U+0000 as C0 80, each surrogate in three bytes), so that a
// service writing that still reads as before. The game's own files stay modified UTF-8
// (ModifiedUtf8.h).
#pragma once

#include "runtime/Forward.h"

namespace standard_utf8 {

// Decodes len bytes into a new string. Each ill-formed part (a byte that cannot start a
// character, a sequence cut short, an overlong form other than C0 80, a value above
// U+10FFFF) becomes one U+FFFD: a bad byte spoils one character, never the text. len <= 0
// gives the empty string.
java_lang_String__ref decode(const jbyte* bytes, jint len);

}  // namespace standard_utf8
