#include "engine/core/ResourceNative.h"

#include "engine/core/DataReader.h"
#include "platform/linux/files/PackedResource.h"

ovix_DataReader__ref nativeOpenResource(const java_lang_String__ref& path) {
  byte__array__ref bytes = ovix_platform::openResourceBytes(path);
  if (!bytes) return nullptr;
  return make<ovix_DataReader>(bytes, 0, bytes->length);
}
