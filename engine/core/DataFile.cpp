/*
 * Checks and parses the master data file into a local Contents, then publishes it to the static
 * fields in one step, so a load that throws leaves the earlier values in place. Structural damage
 * throws IllegalStateException with a message, reads that run past the end are turned into the
 * same type, and the reader adds the source's name before any exception leaves.
 */
#include "engine/core/DataFile.h"

#include <string>

#include "engine/core/CRC32.h"
#include "engine/core/DataReader.h"
#include "engine/core/ResourceNative.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

StaticRef<java_lang_String__ref> ovix_DataFile::string1;
StaticRef<java_lang_String__ref> ovix_DataFile::string2;
StaticRef<java_lang_String__ref> ovix_DataFile::string3;
StaticRef<short__array__ref> ovix_DataFile::profiles;
StaticRef<java_lang_String__array__ref> ovix_DataFile::names;

namespace {

[[noreturn]] void damaged(const std::string& what) {
  throwNew<java_lang_IllegalStateException>(platformStringToJavaString(what.c_str()));
}

// Everything the file's tables give, committed only once the whole file has been read.
struct Contents {
  java_lang_String__ref headers[4];
  short__array__ref profiles;
  java_lang_String__array__ref names;
};

void readTables(ovix_DataReader& r, Contents& c) {
  // All four strings are read to move past them; loadFrom keeps only the last three.
  for (auto& header : c.headers) header = r.readString();
  jint p = r.readShort();
  // A zero or negative profile count leaves profiles null.
  if (p > 0) {
    c.profiles = newShortArray(8 * p);
    r.readShortsInto(c.profiles, 0, 8 * p);
  }
  jint m = r.readCount<java_lang_IllegalStateException>();
  // These entries are read only to move past them; nothing is kept.
  for (jint i = 0; i < m; ++i) {
    r.readString();
    r.readInt();
    r.readInt();
  }
  jint k = r.readCount<java_lang_IllegalStateException>();
  c.names = newStringArray(k);
  for (jint i = 0; i < k; ++i) c.names->data[i] = r.readString();
  jint j = r.readShort();
  // Sparse entries overwrite names read above; a repeated index keeps the last, and a negative
  // count reads none.
  for (jint i = 0; i < j; ++i) {
    jint index = r.readShort();
    java_lang_String__ref name = r.readString();
    if (index < 0 || index >= k) {
      damaged("a name at index " + std::to_string(index) + " outside the table of " +
              std::to_string(k));
    }
    c.names->data[index] = name;
  }
}

}  // namespace

void ovix_DataFile::load() {
  ovix_DataReader__ref reader = nativeOpenResource(strings::dataFileName);
  if (!reader) nativeThrowResourceUnavailable(strings::dataFileName);
  loadFrom(reader);
  reader->close();
}

void ovix_DataFile::loadFrom(const ovix_DataReader__ref& reader) {
  ovix_DataReader& r = *reader;
  jint start = r.position;
  jint size = r.available();
  Contents c;
  try {
    // The format's smallest file; anything shorter cannot hold the counts it must have.
    if (size < kMinSize) damaged("too short for a master data file");
    if (r.readUnsignedShort() != kMagic) damaged("not a master data file");
    // The field is unsigned 16-bit, so only a file of 65535 bytes or fewer can pass.
    if (jint stated = r.readUnsignedShort(); stated != size) {
      damaged("a stated size of " + std::to_string(stated) + " bytes, but it holds " +
              std::to_string(size));
    }
    jint stored = r.readInt();
    // The magic, size and checksum fields, 8 bytes, are left out: a 30-byte file sums bytes
    // start+8 to start+29, 22 in all.
    if (ovix_CRC32::crc(r.data, start + 8, size - 8) != stored) {
      damaged("a checksum that does not match its contents");
    }
    try {
      readTables(r, c);
    } catch (const java_lang_IllegalStateException__ref&) {
      // Damage already reported as IllegalStateException passes unchanged.
      throw;
    } catch (const java_lang_RuntimeException__ref& e) {
      // A count that runs past the end of the file: damage like any other.
      throwNew<java_lang_IllegalStateException>(e->getMessage());
    }
  } catch (const java_lang_RuntimeException__ref& e) {
    // Applies to every failure above, the converted ones included, before the same object is
    // rethrown.
    r.addSourceTo(e);
    throw;
  }
  // Reached only when everything was read and checked.
  string1 = c.headers[1];
  string2 = c.headers[2];
  string3 = c.headers[3];
  profiles = c.profiles;
  names = c.names;
}

java_lang_String__ref ovix_DataFile::getName(jint index) {
  const java_lang_String__array__ref& table = names;
  // Also fails before any successful load, while names is still null.
  if (!table || index < 0 || index >= table->length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  return table->data[index];
}
