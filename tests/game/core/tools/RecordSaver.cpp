// The subject of the record kill test: saves record 0 over and over, alternating two
// payloads, until it is killed. Says "saved" on its standard output after the first
// save. Arguments: the documents folder and the device identifier.
#include <unistd.h>

#include <cstdio>

#include "engine/core/DataBuffer.h"
#include "engine/core/System.h"
#include "game/core/RecordStore.h"
#include "platform/linux/Libraries.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Natives.h"
#include "runtime/StringConstants.h"
#include "tests/game/core/tools/RecordSaver.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <documents folder> <device identifier>\n", argv[0]);
    return 2;
  }
  ovix_platform::filesConfig().documentsFolder = argv[1];
  ovix_platform::registerLibraries();
  initStringConstants();
  initClassRegistry();
  ovix_System::deviceId = platformStringToJavaString(argv[2]);

  game_RecordStore__ref store = make<game_RecordStore>(1024);
  for (unsigned i = 0;; ++i) {
    ovix_DataBuffer__ref writer = store->begin();
    for (int j = 0; j < ovix_test::kSaverPayloadSize; ++j) {
      writer->writeByte(ovix_test::saverPayloadByte(i % 2, j));
    }
    if (!store->save(0)) return 1;
    if (i == 0 && write(STDOUT_FILENO, "saved\n", 6) != 6) return 1;
  }
}
