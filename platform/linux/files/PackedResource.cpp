/*
 * Turns a packed resource, a fixed header that states the unpacked size followed by a zlib stream,
 * into a newly allocated byte array of exactly that size. openResourceBytes maps a content path to
 * its file, reads the file whole and hands the bytes to unpackResource. Each failure returns a
 * null array and, when asked, a reason. The stated size is checked against the limit before
 * anything is allocated, and inflation must fill the array exactly.
 */
#include "platform/linux/files/PackedResource.h"

#include <zlib.h>

#include "engine/core/ResourceFormat.h"
#include "platform/linux/files/ContentPath.h"
#include "platform/linux/files/FileIO.h"
#include "runtime/Array.h"
#include "runtime/Natives.h"

namespace ovix_platform {
namespace {

// One inflate call over the whole stream into exactly `size` bytes at `out`. zlib's
// avail_in is 32 bits wide; no accepted resource comes near that.
bool inflateExactly(const uint8_t* in, size_t inLength, uint8_t* out, uint32_t size) {
  if (inLength > UINT32_MAX) return false;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = static_cast<uInt>(inLength);
  z.next_out = out;
  z.avail_out = size;
  // A single Z_FINISH call gets the whole input and an output exactly the stated size, so it
  // reaches Z_STREAM_END only when the stream is complete and fits; a stream longer than `size`
  // fills the output and stops short of its end.
  int rc = inflate(&z, Z_FINISH);
  // A stream that ends early also fails here: a stated 100 bytes with a stream of 90 reaches
  // Z_STREAM_END, but total_out is 90.
  bool ok = rc == Z_STREAM_END && z.total_out == size;
  inflateEnd(&z);
  return ok;
}

}  // namespace

byte__array__ref unpackResource(const uint8_t* bytes, size_t length, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return byte__array__ref();
  };
  constexpr uint32_t header = resource_format::kResourceHeaderSize;
  // At least one byte must follow the header, since the zlib stream cannot be empty.
  if (!bytes || length < header + 1) return fail("too short for a packed resource");
  const std::optional<uint32_t> stated = resource_format::statedSize(bytes);
  if (!stated) return fail("not a packed resource");
  const uint32_t size = *stated;
  // Checked before newByteArray, so a damaged size field never leads to an allocation.
  if (size > resource_format::kMaxUnpackedSize) {
    return fail("a stated size of " + std::to_string(size) + " bytes, more than " +
                std::to_string(resource_format::kMaxUnpackedSize));
  }
  byte__array__ref out = newByteArray(static_cast<jint>(size));
  // zlib wants somewhere to write even when nothing is to be written.
  uint8_t none = 0;
  uint8_t* target = size > 0 ? reinterpret_cast<uint8_t*>(out->data) : &none;
  if (!inflateExactly(bytes + header, length - header, target, size)) {
    return fail("damaged packed data (it does not unpack to its stated " + std::to_string(size) +
                " bytes)");
  }
  return out;
}

byte__array__ref openResourceBytes(const java_lang_String__ref& path, std::string* file,
                                   std::string* why) {
  std::optional<std::string> name = contentFilePath(path, resource_format::kResourceSuffix);
  if (!name) {
    if (why) {
      *why = javaStringToPlatformString(path) + resource_format::kResourceSuffix +
             ": not a content path";
    }
    return nullptr;
  }
  if (file) *file = *name;
  std::string reason;
  std::optional<std::vector<uint8_t>> packed = readWholeFile(*name, &reason);
  byte__array__ref bytes;
  // `bytes` stays null when the read failed, so the one check below covers both failures, and
  // `reason` then carries the message of whichever step stopped.
  if (packed) bytes = unpackResource(packed->data(), packed->size(), &reason);
  if (!bytes && why) *why = *name + ": " + reason;
  return bytes;
}

}  // namespace ovix_platform
