/*
 * Connects the runtime to the files back end's resource loading. A resource that opens becomes a
 * data reader over its whole byte array. When one fails, the back end is asked again for the
 * reason.
 */
#include "engine/core/ResourceNative.h"

#include <string>

#include "engine/core/DataReader.h"
#include "engine/core/FilesBackend.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"

ovix_DataReader__ref nativeOpenResource(const java_lang_String__ref& path) {
  std::string file;
  byte__array__ref bytes = filesBackend().openResource(path, &file, nullptr);
  if (!bytes) return nullptr;
  // The reader spans the whole unpacked array, from 0 to its length.
  auto reader = make<ovix_DataReader>(bytes, 0, bytes->length);
  reader->source = platformStringToJavaString(file.c_str());
  return reader;
}

java_lang_String__ref nativeResourceProblem(const java_lang_String__ref& path) {
  std::string why;
  // Opened again only to learn why: the first attempt's reader was null.
  if (filesBackend().openResource(path, nullptr, &why) || why.empty()) {
    why = javaStringToPlatformString(path) + ": cannot be opened";
  }
  return platformStringToJavaString(why.c_str());
}

void nativeThrowResourceUnavailable(const java_lang_String__ref& path) {
  throwNew<java_lang_IllegalStateException>(nativeResourceProblem(path));
}
