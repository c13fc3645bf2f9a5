// The JSON facade of the web-service code: parsing with a fallback in place of every
// reading failure, typed getters with defaults, and the writer, which puts one member
// or element per line, indented with tabs. What it writes reads back through the reader
// to the same values (a whole Float reads back as an Integer). Main thread.
#pragma once

#include "engine/core/Forward.h"
#include "engine/net/Forward.h"
#include "runtime/Object.h"

struct ovix_net_JSONUtil : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_net_JSONUtil, java_lang_Object)

  // The first value of the text (whatever follows it is not read), or the fallback
  // when the text is null or any Exception is raised while reading.
  static java_lang_Object__ref parse(const java_lang_String__ref& text,
                                     const java_lang_Object__ref& fallback);
  // parse (text, null) when it gives a value of that kind, else null.
  static ovix_ObjectMap__ref parseObject(const java_lang_String__ref& text);
  static ovix_ObjectList__ref parseArray(const java_lang_String__ref& text);
  // The same, reading no more than the array's first `limit` elements.
  static ovix_ObjectList__ref parseArray(const java_lang_String__ref& text, jint limit);

  // The text of the key's value (ovix_System::valueOf), or the default when the map is
  // null, the key absent or its value null.
  static java_lang_String__ref getString(const ovix_ObjectMap__ref& map,
                                         const java_lang_String__ref& key);
  static java_lang_String__ref getStringOr(const ovix_ObjectMap__ref& map,
                                           const java_lang_String__ref& key,
                                           const java_lang_String__ref& fallback);
  // An Integer as it is; any other value's text read with a radix prefix ("0x1F", "#1F",
  // "0b101"; "010" is ten) and cut to its low 32 bits; the default when that text is no
  // number, or the map is null, the key absent or its value null.
  static jint getInt(const ovix_ObjectMap__ref& map, const java_lang_String__ref& key,
                     jint fallback);

  // The value's JSON text. A value of any other kind than maps, lists, strings, Booleans,
  // Bytes, Shorts, Integers, Longs, finite Floats and null, or containers nested more
  // than ovix_net_JSONTokener::kMaxDepth deep, throws IllegalArgumentException at any
  // depth; the builder then holds a partial text.
  static java_lang_String__ref toString(const java_lang_Object__ref& value);
  static ovix_StringBuilder__ref writeValue(const ovix_StringBuilder__ref& sb, jint depth,
                                            const java_lang_Object__ref& value);
  static void writeQuoted(const ovix_StringBuilder__ref& sb, const java_lang_String__ref& s);
  static void writeFloat(const ovix_StringBuilder__ref& sb, const java_lang_Float__ref& f);
  static void writeObject(const ovix_StringBuilder__ref& sb, jint depth,
                          const ovix_ObjectMap__ref& map);
  static void writeArray(const ovix_StringBuilder__ref& sb, jint depth,
                         const ovix_ObjectList__ref& list);
  // A line feed and n tabs.
  static void newLine(const ovix_StringBuilder__ref& sb, jint n);
};
