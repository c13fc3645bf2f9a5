#include "engine/online/EngineOnline.h"

#include <iterator>

#include "engine/core/System.h"
#include "engine/online/GameCenter.h"
#include "engine/online/OnlineService.h"
#include "engine/online/ServiceCodec.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; their order comes from InitOrder.def.
const ovix_rt::ClassInit kInits[] = {
    OVIX_CLASS_INIT(ovix_ServiceCodec),
    OVIX_CLASS_INIT(ovix_OnlineService),
};

ovix_EventSource__ref gameCenter() { return ovix_GameCenter::getInstance(); }

}  // namespace

void registerEngineOnlineClasses() {
  ovix_rt::addClassInitialisers(kInits, std::size(kInits));
  ovix_System::services().gameCenter = &gameCenter;
}
