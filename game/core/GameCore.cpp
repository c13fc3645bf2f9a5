/*
 * Hands the static initialisers of the game core's classes to the class registry. The registry
 * then runs them by rank. A second entry point registers the seven engine libraries first and the
 * game core last, so a program built on the game core needs only one call, made before
 * initClassRegistry.
 */
#include "game/core/GameCore.h"

#include <iterator>

#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "engine/graphics/EngineGraphics.h"
#include "engine/net/EngineNet.h"
#include "engine/online/EngineOnline.h"
#include "engine/text/EngineText.h"
#include "engine/ui/EngineUI.h"

#include "game/core/RecordStore.h"
#include "game/core/Util.h"
#include "game/core/ai/AggregateCondition.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/BattleTrace.h"
#include "game/core/battle/Effect.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/Projectile.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Constants.h"
#include "game/core/data/KindDef.h"
#include "game/core/scene/AnimSprite.h"
#include "game/core/scene/CollisionGrid.h"
#include "game/core/scene/DrawableWidget.h"
#include "game/core/scene/ImageWidget.h"
#include "game/core/scene/NamedNode.h"
#include "game/core/scene/RadialShape.h"
#include "game/core/scene/ResourceWidget.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/core/scene/Timeline.h"
#include "runtime/ClassRegistry.h"

namespace {

// The initialisers of this library that do work; the registry runs them by rank.
const ovix_rt::ClassInit kInits[] = {
#include "game/core/Inits.def"
};

}  // namespace

// The table's length comes from std::size, so adding an entry to Inits.def needs no change here.
void registerGameCoreClasses() { ovix_rt::addClassInitialisers(kInits, std::size(kInits)); }

// Order of hand-over: core, graphics, audio, text, net, online and UI, then the game core's own
// initialisers.
void registerGameCoreAndEngineClasses() {
  registerEngineCoreClasses();
  registerEngineGraphicsClasses();
  registerEngineAudioClasses();
  registerEngineTextClasses();
  registerEngineNetClasses();
  registerEngineOnlineClasses();
  registerEngineUIClasses();
  registerGameCoreClasses();
}
