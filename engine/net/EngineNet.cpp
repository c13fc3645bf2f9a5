#include "engine/net/EngineNet.h"

#include <iterator>

#include "engine/net/JSONTokener.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/SocketAddress.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "engine/net/Inits.def"
};

}  // namespace

void registerEngineNetClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
