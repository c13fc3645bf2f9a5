// Natives of the class library: strtod_l in the C locale, and UTF-8 as the platform's
// text.
#include "runtime/Natives.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>  // Required for: newlocale(), strtod_l()

#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"

namespace {

// memmove copies correctly when source and destination ranges overlap in the same array. A count
// of zero or less copies nothing, and positions are not checked.
template <class E>
void copyElements(E* src, jint srcPos, E* dst, jint dstPos, jint count) {
  if (count <= 0) return;
  std::memmove(dst + dstPos, src + srcPos, static_cast<size_t>(count) * sizeof(E));
}

[[noreturn]] void outOfBounds() { throwNew<java_lang_IndexOutOfBoundsException>(); }

}  // namespace

void arraycopyBytes(const byte__array__ref& src, jint srcPos, const byte__array__ref& dst,
                    jint dstPos, jint count) {
  copyElements(src->data, srcPos, dst->data, dstPos, count);
}
void arraycopyChars(const char__array__ref& src, jint srcPos, const char__array__ref& dst,
                    jint dstPos, jint count) {
  copyElements(src->data, srcPos, dst->data, dstPos, count);
}
void arraycopyInts(const int__array__ref& src, jint srcPos, const int__array__ref& dst,
                   jint dstPos, jint count) {
  copyElements(src->data, srcPos, dst->data, dstPos, count);
}
void arraycopyInts(const float__array__ref& src, jint srcPos, const float__array__ref& dst,
                   jint dstPos, jint count) {
  copyElements(src->data, srcPos, dst->data, dstPos, count);
}
void arraycopyCharsToBuffer(const char__array__ref& src, jint srcPos,
                            const java_lang_StringBuffer__ref& dst, jint dstPos, jint count) {
  // Writes straight into the buffer's backing value array; nothing else in the buffer is changed
  // here.
  copyElements(src->data, srcPos, dst->value->data, dstPos, count);
}

java_lang_String__ref floatToJavaString(float f) {
  // to_chars with general format and precision 10 is printf's "%.10g" in the C locale.
  char buf[64];
  // to_chars writes no terminator, so r.ptr marks where the text ends and only those bytes become
  // the string.
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f), std::chars_format::general, 10);
  return jstrLatin1(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

double java_lang_Double::parseDouble(const java_lang_String__ref& s) {
  if (!s) throwNew<java_lang_NumberFormatException>();
  return parseDoubleUnits(s->view());
}

double java_lang_Double::parseDoubleUnits(std::u16string_view units) {
  // Units above U+00FF or a NUL would otherwise parse as a different text.
  if (units.size() > 64) throwNew<java_lang_NumberFormatException>();
  // At most 64 units are allowed through, so buf holds them plus the terminator at buf[64].
  char buf[65];
  jint n = 0;
  for (jchar u : units) {
    if (u == 0 || u > 0xFF) throwNew<java_lang_NumberFormatException>();
    // Each unit is at most 0xFF here, so narrowing keeps it as its Latin-1 byte.
    buf[n++] = static_cast<char>(u);
  }
  buf[n] = '\0';
  // Built once on the first call. Parsing in the C locale keeps '.' as the decimal point whatever
  // locale the process uses.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  char* end = nullptr;
  // strtod_l sets errno only on failure, so a stale ERANGE would otherwise reject a valid number.
  errno = 0;
  double v = strtod_l(buf, &end, cLocale);
  // Rejects out-of-range values, text with no number at all, and anything left over such as the
  // 'x' in "1.5x". Leading whitespace is skipped by strtod, but trailing whitespace throws.
  if (errno == ERANGE || end == buf || *end != '\0') throwNew<java_lang_NumberFormatException>();
  return v;
}

jint javaStringToCString(const java_lang_String__ref& s, char* buffer, size_t capacity) {
  return copyJavaStringBytes(s, buffer, capacity);
}

// Needs room for the terminator: a count of 5 needs a capacity of at least 6, and a smaller buffer
// throws before anything is written. Each unit keeps only its low byte, so U+0141 becomes 0x41.
jint copyJavaStringBytes(const java_lang_String__ref& s, char* buffer, size_t capacity) {
  size_t n = static_cast<size_t>(s->count);
  if (capacity < n + 1) outOfBounds();
  for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(s->view()[i] & 0xFF);
  buffer[n] = '\0';
  return s->count;
}

// Same low-byte mapping as copyJavaStringBytes, with no capacity limit.
std::string javaStringToMallocCString(const java_lang_String__ref& s) {
  std::string out;
  out.reserve(static_cast<size_t>(s->count));
  for (jchar u : s->view()) out.push_back(static_cast<char>(u & 0xFF));
  return out;
}

std::string javaStringToPlatformString(const java_lang_String__ref& s) {
  std::string out;
  std::u16string_view v = s->view();
  for (size_t i = 0; i < v.size(); ++i) {
    uint32_t c = v[i];
    // A high surrogate joins a following low one: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600, written as four bytes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < v.size() && v[i + 1] >= 0xDC00 && v[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (v[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    // The byte count is chosen by the code point's range. For example, U+00E9 takes the two-byte
    // branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {

// Decodes UTF-8; a malformed sequence becomes U+FFFD and decoding goes on.
std::u16string decodeUtf8(std::string_view text) {
  std::u16string out;
  size_t i = 0;
  // Checks both the bound and the 10xxxxxx pattern, so a sequence cut off at the end yields U+FFFD
  // and consumes only its lead byte.
  auto cont = [&](size_t k) {
    return k < text.size() && (static_cast<uint8_t>(text[k]) & 0xC0) == 0x80;
  };
  while (i < text.size()) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    uint32_t c = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC2 && b < 0xE0 && cont(i + 1)) {
      c = ((b & 0x1Fu) << 6) | (static_cast<uint8_t>(text[i + 1]) & 0x3Fu);
      len = 2;
    } else if (b >= 0xE0 && b < 0xF0 && cont(i + 1) && cont(i + 2)) {
      c = ((b & 0x0Fu) << 12) | ((static_cast<uint8_t>(text[i + 1]) & 0x3Fu) << 6) |
          (static_cast<uint8_t>(text[i + 2]) & 0x3Fu);
      len = 3;
      // An overlong form or an encoded surrogate still consumes all three bytes but yields U+FFFD.
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    } else if (b >= 0xF0 && b < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      c = ((b & 0x07u) << 18) | ((static_cast<uint8_t>(text[i + 1]) & 0x3Fu) << 12) |
          ((static_cast<uint8_t>(text[i + 2]) & 0x3Fu) << 6) |
          (static_cast<uint8_t>(text[i + 3]) & 0x3Fu);
      len = 4;
      // A lead byte of F4 can still exceed the Unicode range: F4 90 80 80 decodes to 0x110000 and
      // is replaced.
      if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
    }
    // Code points above the BMP become a surrogate pair, so 0x1F600 gives D83D DE00.
    if (c >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += len;
  }
  return out;
}

}  // namespace

java_lang_String__ref platformStringToJavaString(const char* text) {
  // A null pointer gives the empty string rather than a failure.
  if (!text) return jstr(u"");
  return jstr(decodeUtf8(text));
}

java_lang_String__ref platformStringRangeToJavaString(std::string_view text, jint start,
                                                      jint length) {
  // start and length count UTF-16 units of the decoded text, not bytes. length is compared with
  // the room left after start, so the sum is never formed and cannot overflow.
  std::u16string units = decodeUtf8(text);
  if (start < 0 || length < 0 || static_cast<size_t>(start) > units.size() ||
      static_cast<size_t>(length) > units.size() - static_cast<size_t>(start)) {
    outOfBounds();
  }
  return jstr(std::u16string_view(units).substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

java_lang_String__ref cStringToJavaString(const char* bytes) {
  // Each byte becomes the code unit of the same value; a null pointer gives the empty string.
  return jstrLatin1(bytes ? std::string_view(bytes) : std::string_view());
}

void nativeLog(const java_lang_String__ref& s) { nativeLog(javaStringToPlatformString(s)); }

void nativeLog(std::string_view utf8) {
  // The %.*s precision bounds the output to the view's size, so no terminator is needed, though
  // printing stops at any embedded NUL.
  std::fprintf(stderr, "[platform] %.*s\n", static_cast<int>(utf8.size()), utf8.data());
}
