#include "tools/battlesim/SimLibraries.h"

#include "game/core/GameCore.h"
#include "game/frontend/Frontend.h"
#include "platform/linux/files/LinuxFiles.h"
#include "platform/linux/graphics/GraphicsBackends.h"
#include "platform/linux/threads/PosixThreads.h"

namespace ovix_battlesim {

void registerLibraries() {
  // First: the thread back end serves the first lock the initialisers make.
  ovix_platform::installThreadBackend();
  ovix_platform::installFilesBackend();
  // The game data refuses pages whose pictures are not in the atlas, so the bundle's
  // images are decoded; nothing of them is ever drawn.
  static ovix_platform::LinuxImageBackend images;
  setImageBackend(&images);
  registerGameCoreAndEngineClasses();
  // The game data names front-end classes by type id.
  registerGameFrontend();
}

}  // namespace ovix_battlesim
