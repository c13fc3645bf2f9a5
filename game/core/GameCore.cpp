#include "game/core/GameCore.h"

#include <iterator>

#include "game/core/data/Constants.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; their order comes from InitOrder.def.
const ovix_rt::ClassInit kInits[] = {
    OVIX_CLASS_INIT(game_Constants),
};

}  // namespace

void registerGameCoreClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
