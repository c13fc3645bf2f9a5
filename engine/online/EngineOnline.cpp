#include "engine/online/EngineOnline.h"

#include <iterator>

#include "engine/core/System.h"
#include "engine/online/GameCenter.h"
#include "engine/online/OnlineService.h"
#include "engine/online/ServiceCodec.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "engine/online/Inits.def"
};

ovix_GameCenter__ref gameCenter() { return ovix_GameCenter::getInstance(); }

}  // namespace

void registerEngineOnlineClasses() {
  ovix_rt::addClassInitialisers(kInits, std::size(kInits));
  ovix_System::services().gameCenter.install(&gameCenter);
}
