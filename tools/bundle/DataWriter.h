// Big-endian byte writer for the bundle's formats: the byte order and encodings the
// engine's data reader expects (compact lengths, one-byte strings, modified UTF-8,
// typed arrays), and the writer of the bit streams that carry presence flags.
//
// Values the reader could not read back (a length beyond its field, a character that
// does not fit a byte) throw std::invalid_argument instead of being truncated.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ovix_bundle {

class DataWriter {
 public:
  // The largest compact length: three bytes hold 23 bits.
  static constexpr uint32_t kMaxCompactLength = (1u << 23) - 1;

  void u8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void u16(uint32_t v) {
    u8(v >> 8);
    u8(v);
  }
  void i16(int32_t v) { u16(static_cast<uint32_t>(v)); }
  void i32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    u16(u >> 16);
    u16(u);
  }
  void raw(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  void append(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

  void boolean(bool v) { u8(v ? 1 : 0); }
  void i8(int32_t v) { u8(static_cast<uint32_t>(v)); }
  // Two bytes up to 0x7FFF, else three (bit 7 of the first byte set).
  void compactLength(size_t n);
  // An unsigned 16-bit length, then one byte per character.
  void string(std::string_view bytes);
  // An unsigned 16-bit length, then modified UTF-8: each UTF-16 unit on its own,
  // U+0000 as C0 80, so surrogate pairs stay two three-byte sequences.
  void utf(std::u16string_view text);
  // The same for UTF-8 source text, converted to UTF-16 first (invalid UTF-8 throws).
  void utf8(std::string_view text);
  // A compact length, then the elements.
  void byteArray(std::span<const uint8_t> values);
  void shortArray(std::span<const int16_t> values);
  void intArray(std::span<const int32_t> values);
  // An unsigned 16-bit count, then that many strings.
  void stringArray(std::span<const std::string> values);

  size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// A bit stream as the reader takes it: bit k of the stream is bit (k mod 32) of word
// (k / 32); written into a DataWriter as an int array.
class BitWriter {
 public:
  void bit(bool v) { bits(v ? 1 : 0, 1); }
  // The low n bits of value (n from 0 to 32), the lowest first.
  void bits(uint32_t value, int n);

  size_t bitCount() const { return count_; }
  const std::vector<int32_t>& words() const { return words_; }
  void writeTo(DataWriter& out) const { out.intArray(words_); }

 private:
  std::vector<int32_t> words_;
  size_t count_ = 0;
};

// UTF-8 to UTF-16; invalid UTF-8 throws std::invalid_argument.
std::u16string utf16(std::string_view utf8);

}  // namespace ovix_bundle
