/*
 * Encodes lengths, strings, arrays and bit flags into the big-endian layouts the engine's data
 * reader expects, and converts UTF-8 source text to UTF-16 for the modified UTF-8 writer. Each
 * length is checked against its field before it is written, and one that does not fit throws
 * std::invalid_argument.
 */
#include "tools/bundle/DataWriter.h"

#include <stdexcept>

namespace ovix_bundle {
namespace {

[[noreturn]] void invalidData(const std::string& what) { throw std::invalid_argument("data writer: " + what); }

void checkShortLength(size_t n, const char* what) {
  if (n > 0xFFFF) invalidData(std::string(what) + " longer than 65535");
}

}  // namespace

// The three-byte form puts a bit-7 marker and length bits 8-14 in the first byte, bits 0-7 in the
// second and bits 15-22 in the third: 32768 (0x8000) gives 80 00 01. Up to 0x7FFF the plain
// two-byte form's first byte never has bit 7 set.
void DataWriter::compactLength(size_t n) {
  if (n > kMaxCompactLength) invalidData("compact length above 2^23 - 1");
  if (n <= 0x7FFF) {
    u16(static_cast<uint32_t>(n));
    return;
  }
  u8(0x80 | ((n >> 8) & 0x7F));
  u8(n & 0xFF);
  u8(n >> 15);
}

void DataWriter::string(std::string_view bytes) {
  checkShortLength(bytes.size(), "string");
  u16(static_cast<uint32_t>(bytes.size()));
  raw(bytes);
}

// Units 0x01-0x7F take one byte; U+0000 falls to the two-byte branch as C0 80; up to 0x7FF two
// bytes (U+00E9 gives C3 A9); the rest, surrogates included, three bytes. The length check runs on
// the encoded bytes.
void DataWriter::utf(std::u16string_view text) {
  std::vector<uint8_t> out;
  for (char16_t c : text) {
    if (c >= 0x0001 && c <= 0x007F) {
      out.push_back(static_cast<uint8_t>(c));
    } else if (c <= 0x07FF) {
      out.push_back(static_cast<uint8_t>(0xC0 | (c >> 6)));
      out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<uint8_t>(0xE0 | (c >> 12)));
      out.push_back(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
  }
  checkShortLength(out.size(), "encoded text");
  u16(static_cast<uint32_t>(out.size()));
  append(out);
}

void DataWriter::utf8(std::string_view text) { utf(utf16(text)); }

void DataWriter::byteArray(std::span<const uint8_t> values) {
  compactLength(values.size());
  append(values);
}

void DataWriter::shortArray(std::span<const int16_t> values) {
  compactLength(values.size());
  for (int16_t v : values) i16(v);
}

void DataWriter::intArray(std::span<const int32_t> values) {
  compactLength(values.size());
  for (int32_t v : values) i32(v);
}

void DataWriter::stringArray(std::span<const std::string> values) {
  checkShortLength(values.size(), "string array");
  u16(static_cast<uint32_t>(values.size()));
  for (const std::string& s : values) string(s);
}

// Bits fill each word from its lowest bit, and a new zero word starts whenever the count reaches a
// multiple of 32: writing 4 bits after 30 sets bits 30-31 of word 0 and bits 0-1 of a new word 1.
void BitWriter::bits(uint32_t value, int n) {
  if (n < 0 || n > 32) invalidData("bit count outside 0 to 32");
  for (int i = 0; i < n; ++i, ++count_) {
    if (count_ % 32 == 0) words_.push_back(0);
    if ((value >> i) & 1) {
      words_.back() = static_cast<int32_t>(static_cast<uint32_t>(words_.back()) | (1u << (count_ % 32)));
    }
  }
}

std::u16string utf16(std::string_view utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<uint8_t>(utf8[i]);
    // The lead byte gives the number of continuation bytes; a stray continuation byte or a byte of
    // 0xF8 and above throws.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || utf8.size() - i <= static_cast<size_t>(extra)) invalidData("invalid UTF-8");
    uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<uint8_t>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) invalidData("invalid UTF-8");
      cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) invalidData("invalid UTF-8");
    // Code points above U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
    // 0xD83D then 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace ovix_bundle
