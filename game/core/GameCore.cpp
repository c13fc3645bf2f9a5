#include "game/core/GameCore.h"

#include <iterator>

#include "game/core/RecordStore.h"
#include "game/core/Util.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/data/Constants.h"
#include "game/core/data/KindDef.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; their order comes from InitOrder.def.
const ovix_rt::ClassInit kInits[] = {
    OVIX_CLASS_INIT(game_Constants),
    OVIX_CLASS_INIT(game_KindDef),
    OVIX_CLASS_INIT(game_RecordStore),
    OVIX_CLASS_INIT(game_ItemSlot),
    OVIX_CLASS_INIT(game_Util),
};

}  // namespace

void registerGameCoreClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }
