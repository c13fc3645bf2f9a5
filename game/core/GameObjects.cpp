/*
 * Turns the game data's type ids into new, empty objects. createGameObject asks up to four makers
 * in turn and returns the first non-null answer: the front-end's creator (only for ids 50 and 63,
 * and only when one is installed), the text library's factory, the scene factory, and finally this
 * file's switch over the AI, page, data and battle classes. When every maker declines, it throws
 * IllegalArgumentException carrying the id. The front-end creator is one file-level pointer,
 * replaced only through setFrontendObjectCreator.
 */
#include "game/core/GameObjects.h"

#include <iterator>

#include "engine/core/Strings.h"
#include "engine/online/GameCenterConfig.h"
#include "engine/text/EngineText.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/LinkPromptScreen.h"
#include "game/core/SceneFactory.h"
#include "game/core/ai/AggregateCondition.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/ai/Rule.h"
#include "game/core/ai/UnitCondition.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/Projectile.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/SkillDef.h"
#include "game/core/data/Sound.h"
#include "game/core/data/Upgrade.h"
#include "game/core/data/WeightTable.h"
#include "game/core/pages/PageElement.h"
#include "game/core/pages/PageList.h"
#include "game/core/pages/PageStyle.h"
#include "game/core/pages/SlideshowScreen.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

namespace {

// Null until setFrontendObjectCreator installs one; holds a single creator at a time.
FrontendObjectCreator frontendCreator = nullptr;

// Ids whose classes live in the front-end, which makes them through its creator.
bool isFrontendId(jint typeId) { return typeId == 50 || typeId == 63; }

// The last maker asked. It returns null for an id it does not list, which leaves the exception to
// createGameObject.
ovix_Loadable__ref createDataObject(jint typeId) {
  switch (typeId) {
    case 26:
      return make<game_AiDecision>();
    case 27:
      return make<game_Rule>();
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
      // The condition classes keep their id: it is the node's operation.
      return make<game_LogicCondition>(typeId);
    case 37:
      return make<game_ConstCondition>(typeId);
    case 39:
    case 40:
    case 42:
    case 43:
    case 44:
      return make<game_UnitCondition>(typeId);
    // Id 41 sits inside the unit-condition range but makes the unit-set variant, which also keeps
    // its id.
    case 41:
      return make<game_UnitSetCondition>(typeId);
    case 46:
    case 47:
    case 48:
      return make<game_AggregateCondition>(typeId);
    case 13:
      return make<ovix_LinkListScreen>();
    case 14:
      return make<ovix_LinkPromptScreen>();
    case 16:
      return make<ovix_CarouselScreen>();
    case 17:
      return make<ovix_GameCenterConfig>();
    case 19:
      return make<game_PageList>();
    case 20:
      return make<game_PageStyle>();
    // The page-element ids are named constants. If one of them equalled an id listed elsewhere in
    // this switch, the duplicate case label would fail to compile.
    case game_PageElement::kText2:
    case game_PageElement::kText1:
    case game_PageElement::kSpacer:
    case game_PageElement::kImage:
      // One class for the four element kinds: the id is the kind its record is read as.
      return make<game_PageElement>(typeId);
    case 51:
      return make<game_KindDef>();
    case 52:
      return make<game_Upgrade>();
    case 53:
      return make<game_SkillDef>();
    case 54:
      return make<game_WeightTable>();
    case 55:
      return make<game_BattleScreen>();
    case 56:
      return make<game_PictureNode>();
    case 57:
      return make<game_BattleLayout>();
    case 60:
      return make<game_Unit>();
    case 61:
      return make<game_Projectile>();
    case 68:
      return make<game_SlideshowScreen>();
    case 80:
      return make<game_AnimStateSet>();
    case 81:
      return make<game_Sound>();
    // Ids such as 38 or 45 that no case lists end here with null.
    default:
      return nullptr;
  }
}

}  // namespace

// Returning the replaced creator lets a test put back whatever was installed before it.
FrontendObjectCreator setFrontendObjectCreator(FrontendObjectCreator creator) {
  FrontendObjectCreator previous = frontendCreator;
  frontendCreator = creator;
  return previous;
}

// The front-end is asked first, and only for its two ids. If its creator is missing or answers
// null, the id still passes through the other three makers. For example, 63 with no creator
// installed ends in the exception unless one of the others happens to know it.
ovix_Loadable__ref createGameObject(jint typeId) {
  if (isFrontendId(typeId) && frontendCreator) {
    if (ovix_Loadable__ref object = frontendCreator(typeId)) return object;
  }
  if (ovix_Loadable__ref object = createTextObject(typeId)) return object;
  if (ovix_Loadable__ref object = createSceneObject(typeId)) return object;
  if (ovix_Loadable__ref object = createDataObject(typeId)) return object;
  // The message is the unknown-type-id text followed by the id in decimal; for example, id 99 ends
  // in "99".
  throwNew<java_lang_IllegalArgumentException>(
      strings::unknownTypeId.ref()->concat(java_lang_String::valueOfInt(typeId)));
}
