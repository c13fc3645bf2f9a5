#include "engine/net/EngineNet.h"

#include <iterator>

#include "engine/net/JSONTokener.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/SocketAddress.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; their order comes from InitOrder.def.
const ovix_rt::ClassInit kInits[] = {
    OVIX_CLASS_INIT(ovix_net_SocketAddress),
    OVIX_CLASS_INIT(ovix_PacketBuffer),
    OVIX_CLASS_INIT(ovix_net_JSONTokener),
};

}  // namespace

void registerEngineNetClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
