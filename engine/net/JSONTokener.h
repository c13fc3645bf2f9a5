// The JSON reader: one text turned into the engine's values (objects into ovix_ObjectMap,
// arrays into ovix_ObjectList, strings, the shared Boolean constants, Integer, Long or
// Float, and null for the null literal). Besides strict JSON it reads a lenient syntax:
// '#', '//' and '/* */' comments, single-quoted strings, unquoted words, '=' and '=>'
// after a key, ';' between members and elements, trailing separators and empty array
// slots. Syntax errors throw ovix_net_JSONException; malformed numbers and hexadecimal
// escapes throw NumberFormatException from the number parsers. Objects place their keys
// by a hash the sender cannot predict, so that no text makes them slow to fill. Main
// thread; one tokener reads one text once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/net/Forward.h"
#include "runtime/Object.h"

struct ovix_net_JSONTokener : java_lang_Object {
  OVIX_CLASS(ovix_net_JSONTokener, java_lang_Object)

  // Deeper nesting fails the read instead of exhausting the stack.
  static constexpr jint kMaxDepth = 256;
  static constexpr jint kWholeArray = 0x7FFFFFFF;

  // Makes the shared empty list.
  static void clinit();
  // Every empty array of every read is this one list: users treat read lists as
  // read-only.
  static StaticRef<ovix_ObjectList__ref> emptyList;

  explicit ovix_net_JSONTokener(const java_lang_String__ref& text) : source(text) {}

  // The unit at index, advancing; at the end 0, without advancing.
  jchar next();
  // The next n units; the substring-bounds error unless at least one unit remains after
  // them.
  java_lang_String__ref nextChars(jint n);
  // The next unit outside white space and comments; 0 at the end.
  jchar nextClean();
  // The rest of a string after its opening quote, up to the same quote.
  java_lang_String__ref nextString(jchar quote);
  // One value of any kind.
  java_lang_Object__ref nextValue();
  // An object or an array that starts at the next unit outside white space. An array's
  // read ends after `limit` elements, and what follows them is not read.
  ovix_ObjectMap__ref nextObject();
  ovix_ObjectList__ref nextArray(jint limit = kWholeArray);
  // The exception for a message (not thrown): the message, the position and the text.
  ovix_net_JSONException__ref syntaxError(const java_lang_String__ref& message) const;

  java_lang_String__ref source;
  jint index = 0;

 private:
  struct Nesting;

  // Undoes the last read. A read at the end moved nothing, so undoing it moves nothing:
  // stepping back onto real text there would read it again for ever.
  void back();
  void skipLine();
  // A String of the units. Short texts share char arrays of kSharedTextUnits, as
  // substrings share theirs: one allocation for each instead of three, and a text keeps
  // at most its array's few kilobytes alive.
  java_lang_String__ref textOf(std::u16string_view units);
  // The map of the members from `first` on, which leave the stack.
  ovix_ObjectMap__ref mapOfMembers(size_t first);
  [[noreturn]] void fail(const StaticRef<java_lang_String__ref>& message) const;

  static constexpr jint kSharedTextUnits = 2048;

  jint readsAtEnd = 0;  // reads at the end not yet undone; index is then the length
  jint depth = 0;       // objects and arrays being read
  std::u16string scratch;       // the units of a string with escapes, as they are read
  char__array__ref sharedText;  // where the next short text goes
  jint sharedTextUsed = 0;
  // Key and value of each member of the objects being read, innermost last. An object's
  // map is made at its end, at the size its members need: grown by doubling instead, it
  // would be rehashed at every step.
  std::vector<java_lang_Object__ref> members;
};
