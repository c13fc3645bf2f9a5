#include "engine/core/EngineCore.h"

#include <iterator>

#include "engine/core/Base64.h"
#include "engine/core/CAST128.h"
#include "engine/core/DataBuffer.h"
#include "engine/core/DataReader.h"
#include "engine/core/MessageDigest.h"
#include "engine/core/RSASigner.h"
#include "engine/core/System.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "engine/core/Inits.def"
};

}  // namespace

void registerEngineCoreClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
