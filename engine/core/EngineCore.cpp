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

// The initialisers of this library that do work; their order comes from InitOrder.def.
const ovix_rt::ClassInit kInits[] = {
    OVIX_CLASS_INIT(ovix_System),
    OVIX_CLASS_INIT(ovix_DataBuffer),
    OVIX_CLASS_INIT(ovix_DataReader),
    OVIX_CLASS_INIT(ovix_CAST128),
    OVIX_CLASS_INIT(ovix_RSASigner),
    OVIX_CLASS_INIT(ovix_SHA256Digest),
    OVIX_CLASS_INIT(ovix_Base64),
};

}  // namespace

void registerEngineCoreClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
