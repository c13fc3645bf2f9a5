/*
 * Installs the Linux back ends one after another, the thread back end first and Game Center last.
 * The function holds no state of its own and only fixes the order of the calls.
 */
#include "platform/linux/LinuxBackends.h"

#include "platform/linux/audio/AudioBackends.h"
#include "platform/linux/files/LinuxFiles.h"
#include "platform/linux/gamecenter/LinuxGameCenter.h"
#include "platform/linux/graphics/GraphicsBackends.h"
#include "platform/linux/http/CurlHttp.h"
#include "platform/linux/net/LinuxNet.h"
#include "platform/linux/text/TextRenderer.h"
#include "platform/linux/threads/PosixThreads.h"

namespace ovix_platform {

void installLinuxBackends() {
  installThreadBackend();
  installFilesBackend();
  installGraphicsBackends();
  installTextBackend();
  installAudioBackends();
  installLinuxNet();
  installHttpBackend();
  installGameCenterBackend();
}

}  // namespace ovix_platform
