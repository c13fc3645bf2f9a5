/*
 * Serialises MasterData into one byte vector. The tables go into a separate body writer first, so
 * that the body's length and CRC-32 are known before anything else is written. An 8-byte header
 * (magic, total length, CRC) is then written in front of the body. Each table is prefixed by a
 * signed 16-bit count, except the four headers, whose number is fixed by the array.
 */
#include "tools/bundle/MasterDataFile.h"

#include <zlib.h>

#include <stdexcept>

#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {
namespace {

constexpr uint32_t kMagic = 0xACDC;
constexpr size_t kHeaderSize = 8;
constexpr size_t kMaxCount = 32767;
constexpr size_t kMaxFile = 65535;

[[noreturn]] void invalidMasterFile(const std::string& what) {
  throw std::invalid_argument("master data file: " + what);
}

// Counts are written as signed 16-bit values, so anything above 32767 throws instead of reading
// back as a negative number.
void count(DataWriter& out, size_t n, const char* what) {
  if (n > kMaxCount) invalidMasterFile(std::string("too many ") + what);
  out.i16(static_cast<int32_t>(n));
}

}  // namespace

std::vector<uint8_t> writeMasterDataFile(const MasterData& data) {
  DataWriter body;
  for (const std::string& h : data.headers) body.string(h);
  count(body, data.profiles.size(), "profiles");
  for (const ScreenProfile& p : data.profiles) {
    for (int16_t v : p) body.i16(v);
  }
  count(body, data.entries.size(), "entries");
  for (const MasterDataEntry& e : data.entries) {
    body.string(e.name);
    body.i32(e.a);
    body.i32(e.b);
  }
  count(body, data.names.size(), "names");
  for (const std::string& n : data.names) body.string(n);
  count(body, data.sparseNames.size(), "sparse names");
  for (const SparseName& s : data.sparseNames) {
    // The index is checked against the name table written just above, so each sparse name lands on
    // a slot that exists.
    if (s.index < 0 || static_cast<size_t>(s.index) >= data.names.size()) {
      invalidMasterFile("sparse index outside the name table");
    }
    body.i16(s.index);
    body.string(s.name);
  }
  // The length field counts the header too: a 100-byte body gives 108. The limit is 65535 because
  // that is the most a u16 holds.
  size_t total = kHeaderSize + body.size();
  if (total > kMaxFile) invalidMasterFile("larger than 65535 bytes");
  const std::vector<uint8_t>& rest = body.bytes();
  uLong crc = crc32(0L, rest.data(), static_cast<uInt>(rest.size()));
  DataWriter out;
  out.u16(kMagic);
  out.u16(static_cast<uint32_t>(total));
  out.i32(static_cast<int32_t>(static_cast<uint32_t>(crc)));
  out.append(rest);
  return out.take();
}

}  // namespace ovix_bundle
