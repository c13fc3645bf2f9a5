/*
 * Parses text through a fresh ovix_net_JSONTokener, gets typed values out of maps, and writes
 * values back as JSON text. parse and the limited parseArray turn every Exception into a fallback
 * or null, and the other parse methods build on parse. Writing starts in writeValue, which picks a
 * branch by runtime type and recurses through writeObject and writeArray with the depth one
 * higher. Checking that depth against kMaxDepth bounds the writer's recursion as the reader bounds
 * its nesting. No state is kept between calls; each call passes the one builder down and appends
 * to it.
 */
#include "engine/net/JSONUtil.h"

#include <cmath>

#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/System.h"
#include "engine/net/JSONTokener.h"
#include "engine/net/Strings.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/NumberText.h"
#include "runtime/String.h"

java_lang_Object__ref ovix_net_JSONUtil::parse(const java_lang_String__ref& text,
                                               const java_lang_Object__ref& fallback) {
  // A null text never reaches a tokener, so it cannot throw.
  if (!text) return fallback;
  try {
    // A new tokener for each call, since one tokener reads one text once.
    return make<ovix_net_JSONTokener>(text)->nextValue();
  } catch (const java_lang_Exception__ref&) {
    return fallback;
  }
}

ovix_ObjectMap__ref ovix_net_JSONUtil::parseObject(const java_lang_String__ref& text) {
  java_lang_Object__ref value = parse(text, nullptr);
  // Any value of another kind, such as a top-level array or string, gives null, as the fallback
  // does.
  if (!isInstanceOf<ovix_ObjectMap>(value)) return nullptr;
  return ref_cast<ovix_ObjectMap__ref>(value);
}

ovix_ObjectList__ref ovix_net_JSONUtil::parseArray(const java_lang_String__ref& text) {
  java_lang_Object__ref value = parse(text, nullptr);
  if (!isInstanceOf<ovix_ObjectList>(value)) return nullptr;
  return ref_cast<ovix_ObjectList__ref>(value);
}

ovix_ObjectList__ref ovix_net_JSONUtil::parseArray(const java_lang_String__ref& text,
                                                   jint limit) {
  if (!text) return nullptr;
  try {
    // nextArray is called directly, so text that does not open with '[' after white space throws
    // and gives null.
    return make<ovix_net_JSONTokener>(text)->nextArray(limit);
  } catch (const java_lang_Exception__ref&) {
    return nullptr;
  }
}

java_lang_String__ref ovix_net_JSONUtil::getString(const ovix_ObjectMap__ref& map,
                                                   const java_lang_String__ref& key) {
  return getStringOr(map, key, nullptr);
}

java_lang_String__ref ovix_net_JSONUtil::getStringOr(const ovix_ObjectMap__ref& map,
                                                     const java_lang_String__ref& key,
                                                     const java_lang_String__ref& fallback) {
  if (!map) return fallback;
  java_lang_Object__ref value = map->get(key);
  // A value of another kind comes back as its text rather than as null.
  return value ? ovix_System::valueOf(value) : fallback;
}

jint ovix_net_JSONUtil::getInt(const ovix_ObjectMap__ref& map, const java_lang_String__ref& key,
                               jint fallback) {
  if (!map) return fallback;
  java_lang_Object__ref value = map->get(key);
  if (!value) return fallback;
  // An Integer is taken as it is, with no round trip through its text.
  if (isInstanceOf<java_lang_Integer>(value)) {
    return ref_cast<java_lang_Integer__ref>(value)->intValue();
  }
  try {
    // The cast keeps the low 32 bits: a Long of 4294967297 (2^32 + 1) gives 1.
    return static_cast<jint>(ovix_NumberText::parseLongRadix(value->toString(), 0));
  } catch (const java_lang_NumberFormatException__ref&) {
    return fallback;
  }
}

java_lang_String__ref ovix_net_JSONUtil::toString(const java_lang_Object__ref& value) {
  ovix_StringBuilder__ref sb = make<ovix_StringBuilder>(16);
  writeValue(sb, 0, value);
  return sb->toString();
}

ovix_StringBuilder__ref ovix_net_JSONUtil::writeValue(const ovix_StringBuilder__ref& sb,
                                                      jint depth,
                                                      const java_lang_Object__ref& value) {
  if (!value) {
    sb->appendString(strings::nullText);
  } else if (isInstanceOf<java_lang_String>(value)) {
    writeQuoted(sb, ref_cast<java_lang_String__ref>(value));
  } else if (isInstanceOf<java_lang_Boolean>(value)) {
    sb->appendBoolean(ref_cast<java_lang_Boolean__ref>(value)->booleanValue());
  } else if (isInstanceOf<java_lang_Byte>(value)) {
    sb->appendInt(ref_cast<java_lang_Byte__ref>(value)->byteValue());
  } else if (isInstanceOf<java_lang_Short>(value)) {
    sb->appendInt(ref_cast<java_lang_Short__ref>(value)->shortValue());
  } else if (isInstanceOf<java_lang_Integer>(value)) {
    sb->appendInt(ref_cast<java_lang_Integer__ref>(value)->intValue());
  } else if (isInstanceOf<java_lang_Long>(value)) {
    ovix_NumberText::appendLongDecimal(sb, ref_cast<java_lang_Long__ref>(value)->longValue());
  } else if (isInstanceOf<java_lang_Float>(value)) {
    writeFloat(sb, ref_cast<java_lang_Float__ref>(value));
  } else if (isInstanceOf<ovix_ObjectMap>(value)) {
    writeObject(sb, depth, ref_cast<ovix_ObjectMap__ref>(value));
  } else if (isInstanceOf<ovix_ObjectList>(value)) {
    writeArray(sb, depth, ref_cast<ovix_ObjectList__ref>(value));
  } else {
    throwNew<java_lang_IllegalArgumentException>();
  }
  return sb;
}

void ovix_net_JSONUtil::writeQuoted(const ovix_StringBuilder__ref& sb,
                                    const java_lang_String__ref& s) {
  // A null string and an empty one are written as the same constant text.
  if (!s || s->length() == 0) {
    sb->appendString(strings::jsonEmptyString);
    return;
  }
  sb->appendChar(u'"');
  // Starts at 0, so a '/' at the start of a string is never escaped.
  jchar previous = 0;
  for (const jchar c : s->view()) {
    switch (c) {
      case 8: sb->appendString(strings::jsonEscapeBackspace); break;
      case 9: sb->appendString(strings::jsonEscapeTab); break;
      case 10: sb->appendString(strings::jsonEscapeLineFeed); break;
      case 12: sb->appendString(strings::jsonEscapeFormFeed); break;
      case 13: sb->appendString(strings::jsonEscapeReturn); break;
      case u'"':
      case u'\\':
        sb->appendChar(u'\\');
        sb->appendChar(c);
        break;
      case u'/':
        // "</" is escaped so that the text can stand inside an HTML script element.
        if (previous == u'<') sb->appendChar(u'\\');
        sb->appendChar(c);
        break;
      default:
        // Other control units below 32 become a hex escape padded with '0' to four digits; every
        // unit from 32 up, non-ASCII included, is copied as it is.
        if (c < 32) {
          sb->appendString(strings::jsonHexEscape);
          sb->appendHexPadded(c, u'0', 4);
        } else {
          sb->appendChar(c);
        }
        break;
    }
    previous = c;
  }
  sb->appendChar(u'"');
}

void ovix_net_JSONUtil::writeFloat(const ovix_StringBuilder__ref& sb,
                                   const java_lang_Float__ref& f) {
  // An infinity or NaN has no JSON text: written, it would read back as a word or fail
  // the whole read.
  if (!std::isfinite(f->floatValue())) throwNew<java_lang_IllegalArgumentException>();
  java_lang_String__ref text = f->toString();
  jint end = text->length();
  // Trailing zeros are cut only when there is a '.' and no exponent: in "1.0E10" the zero at the
  // end belongs to the exponent. For "2.0", end goes 3 → 2 at the zero, then 1 at the '.', giving
  // "2". "1.50" gives "1.5".
  if (text->indexOf(u'.') > 0 && text->indexOf(u'e') < 0 && text->indexOf(u'E') < 0) {
    while (end > 1 && text->charAt(end - 1) == u'0') --end;
    if (text->charAt(end - 1) == u'.') --end;
  }
  sb->appendRange(text, 0, end);
}

void ovix_net_JSONUtil::writeObject(const ovix_StringBuilder__ref& sb, jint depth,
                                    const ovix_ObjectMap__ref& map) {
  // Checked before anything of the container is written. toString starts at depth 0, so 256 nested
  // containers are written and a 257th throws.
  if (depth >= ovix_net_JSONTokener::kMaxDepth) throwNew<java_lang_IllegalArgumentException>();
  if (map->isEmpty()) {
    sb->appendString(strings::jsonEmptyObject);
    return;
  }
  // Members are written in the order of the map's own key array, each value looked up again by its
  // key.
  java_lang_Object__array__ref keys = map->keys();
  sb->appendChar(u'{');
  for (jint i = 0; i < keys->length; ++i) {
    if (i > 0) sb->appendChar(u',');
    newLine(sb, depth + 1);
    const java_lang_Object__ref& key = keys->data[i];
    // A key of any kind is written as its text, so it reads back as a string key.
    writeQuoted(sb, ovix_System::valueOf(key));
    sb->appendChar(u':');
    writeValue(sb, depth + 1, map->get(key));
  }
  // The closing brace goes on its own line at the container's depth, its members one tab deeper.
  newLine(sb, depth);
  sb->appendChar(u'}');
}

void ovix_net_JSONUtil::writeArray(const ovix_StringBuilder__ref& sb, jint depth,
                                   const ovix_ObjectList__ref& list) {
  if (depth >= ovix_net_JSONTokener::kMaxDepth) throwNew<java_lang_IllegalArgumentException>();
  if (list->isEmpty()) {
    sb->appendString(strings::jsonEmptyArray);
    return;
  }
  sb->appendChar(u'[');
  for (jint i = 0; i < list->size(); ++i) {
    if (i > 0) sb->appendString(strings::jsonElementSeparator);
    newLine(sb, depth + 1);
    writeValue(sb, depth + 1, list->get(i));
  }
  newLine(sb, depth);
  sb->appendChar(u']');
}

void ovix_net_JSONUtil::newLine(const ovix_StringBuilder__ref& sb, jint n) {
  // Unit 10 is the line feed, unit 9 the tab.
  sb->appendChar(10);
  for (jint i = 0; i < n; ++i) sb->appendChar(9);
}
