// The program's entry point on Linux. Until the window and the frame loop exist it
// runs the start-up that needs neither: the aux-release hook, the string constants and
// the class registry with every static initialiser, then the bundle's master data file;
// it reports what it did.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/AuxRecords.h"
#include "engine/core/DataFile.h"
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/StringConstants.h"

namespace {

void usage() {
  std::printf(
      "usage: ovix-game [--bundle DIR]\n"
      "  --bundle DIR  the content folder (default: the demo bundle of the build)\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string bundle = OVIX_DEFAULT_BUNDLE_DIR;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--bundle") == 0 && i + 1 < argc) {
      bundle = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0) {
      usage();
      return 0;
    } else {
      usage();
      return 2;
    }
  }
  ovix_platform::filesConfig().resourcesFolder = bundle;

  installAuxReleaseHook();
  registerEngineCoreClasses();
  registerEngineGraphicsClasses();
  initStringConstants();
  initClassRegistry();
  std::printf("runtime started: %zu string constants, %zu classes, %zu static initialisers run\n",
              ovix_rt::stringConstantCount(), ovix_rt::kClassCount,
              ovix_rt::initialisersRun().size());

  try {
    ovix_DataFile::load();
  } catch (const java_lang_Exception__ref& e) {
    nativeLog(std::string("cannot load the master data file from ") + bundle + ": " +
              javaStringToPlatformString(e->toString()));
    return 1;
  }
  short__array__ref profiles = ovix_DataFile::getProfiles();
  std::printf("master data file loaded from %s: %d screen-profile values\n", bundle.c_str(),
              profiles ? profiles->length : 0);
  return 0;
}
