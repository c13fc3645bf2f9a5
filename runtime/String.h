// The one text type of the system: an immutable range of UTF-16 code units over a char
// array that substrings and constants share.
#pragma once

#include <string_view>

#include "runtime/Object.h"

struct java_lang_String : java_lang_Object {
  OVIX_CLASS(java_lang_String, java_lang_Object)

  // Copies count units from value[offset]; a bad range throws RuntimeException.
  java_lang_String(const char__array__ref& value, jint offset, jint count);
  // Widens bytes[offset .. offset+length) one to one (ISO 8859-1); no range test.
  java_lang_String(const byte__array__ref& bytes, jint offset, jint length);
  // Shares the given array.
  java_lang_String(jint offset, jint count, const char__array__ref& value);

  static java_lang_String__ref newShared(const char__array__ref& value, jint offset, jint count);

  jint length() const noexcept { return count; }
  jchar charAt(jint index) const noexcept { return value->data[offset + index]; }
  void getChars(jint srcBegin, jint srcEnd, const char__array__ref& dst, jint dstBegin) const;

  jint hashCode() override;
  bool equals(const java_lang_Object__ref& other) override;
  java_lang_String__ref toString() override;

  bool equalsIgnoreCase(const java_lang_String__ref& other) const;
  bool regionMatches(bool ignoreCase, jint toffset, const java_lang_String__ref& other,
                     jint ooffset, jint len) const;
  bool startsWithAt(const java_lang_String__ref& prefix, jint toffset) const;
  bool startsWith(const java_lang_String__ref& prefix) const { return startsWithAt(prefix, 0); }

  jint indexOf(jint ch) const { return indexOfFrom(ch, 0); }
  jint indexOfFrom(jint ch, jint from) const;
  jint indexOfString(const java_lang_String__ref& s) const { return indexOfStringFrom(s, 0); }
  jint indexOfStringFrom(const java_lang_String__ref& s, jint from) const;
  static jint indexOfChars(const jchar* source, jint sourceOffset, jint sourceCount,
                           const jchar* target, jint targetOffset, jint targetCount, jint from);

  java_lang_String__ref substring(jint begin, jint end);
  java_lang_String__ref substringFrom(jint begin) { return substring(begin, count); }
  java_lang_String__ref concat(const java_lang_String__ref& other);
  java_lang_String__ref replace(jchar oldChar, jchar newChar);
  java_lang_String__ref trim();
  char__array__ref toCharArray() const;

  static java_lang_String__ref valueOf(const java_lang_Object__ref& obj);
  static java_lang_String__ref valueOfInt(jint i);
  static java_lang_String__ref valueOfLong(jlong l);
  static java_lang_String__ref valueOfFloat(float f);
  static java_lang_String__ref concatObject(const java_lang_String__ref& s,
                                            const java_lang_Object__ref& obj);

  // The code units in use, for code of our own that reads them in bulk.
  std::u16string_view view() const noexcept {
    return count > 0 ? std::u16string_view(value->data + offset, static_cast<size_t>(count))
                     : std::u16string_view();
  }

  jint count = 0;
  jint offset = 0;
  char__array__ref value;
  jint hash = 0;

 private:
  java_lang_String__ref self() { return java_lang_String__ref(this); }
};

// New strings from C++ text: UTF-16 as it stands, or bytes widened one to one.
java_lang_String__ref jstr(std::u16string_view text);
java_lang_String__ref jstrLatin1(std::string_view bytes);
