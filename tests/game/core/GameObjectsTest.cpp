// The type-id factory over every id from -1 to 82: each id of the table makes a new
// object of its class, ids whose class comes later say so, and every other id is
// unknown; both messages end in the id. The front-end's ids go to its creator.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Strings.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/online/GameCenterConfig.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/FontSet.h"
#include "engine/text/NativeFont.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/LinkPromptScreen.h"
#include "game/core/GameObjects.h"
#include "game/core/Hooks.h"
#include "game/core/Strings.h"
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
#include "game/core/scene/AnimSprite.h"
#include "game/core/scene/DrawableWidget.h"
#include "game/core/scene/ImageWidget.h"
#include "game/core/scene/NamedNode.h"
#include "game/core/scene/RadialEffect.h"
#include "game/core/scene/RadialShape.h"
#include "game/core/scene/ResourceWidget.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/core/scene/Timeline.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "tests/game/core/GameDataFixture.h"

namespace {

using ovix_test::messageOf;

// Maps each id that the core factory handles on its own to the class it must make. Several ids
// share a class (22–25, 29–36, and 39–44 apart from 41). Ids absent here, such as 50 and 63, are
// expected to fail.
const std::map<jint, java_lang_Class*>& builtClasses() {
  static const std::map<jint, java_lang_Class*> classes = {
      {7, ovix_BitmapFont::classObject()},
      {8, ovix_NativeFont::classObject()},
      {9, ovix_FontSetTable::classObject()},
      {12, ovix_AnimCurve::classObject()},
      {17, ovix_GameCenterConfig::classObject()},
      {19, game_PageList::classObject()},
      {20, game_PageStyle::classObject()},
      {22, game_PageElement::classObject()},
      {23, game_PageElement::classObject()},
      {24, game_PageElement::classObject()},
      {25, game_PageElement::classObject()},
      {51, game_KindDef::classObject()},
      {52, game_Upgrade::classObject()},
      {53, game_SkillDef::classObject()},
      {54, game_WeightTable::classObject()},
      {56, game_PictureNode::classObject()},
      {68, game_SlideshowScreen::classObject()},
      // The toolkit's data-defined screens.
      {13, ovix_LinkListScreen::classObject()},
      {14, ovix_LinkPromptScreen::classObject()},
      {16, ovix_CarouselScreen::classObject()},
      {81, game_Sound::classObject()},
      // The computer player's.
      {26, game_AiDecision::classObject()},
      {27, game_Rule::classObject()},
      {29, game_LogicCondition::classObject()},
      {30, game_LogicCondition::classObject()},
      {31, game_LogicCondition::classObject()},
      {32, game_LogicCondition::classObject()},
      {33, game_LogicCondition::classObject()},
      {34, game_LogicCondition::classObject()},
      {35, game_LogicCondition::classObject()},
      {36, game_LogicCondition::classObject()},
      {37, game_ConstCondition::classObject()},
      {39, game_UnitCondition::classObject()},
      {40, game_UnitCondition::classObject()},
      {41, game_UnitSetCondition::classObject()},
      {42, game_UnitCondition::classObject()},
      {43, game_UnitCondition::classObject()},
      {44, game_UnitCondition::classObject()},
      {46, game_AggregateCondition::classObject()},
      {47, game_AggregateCondition::classObject()},
      {48, game_AggregateCondition::classObject()},
      // The battle's.
      {55, game_BattleScreen::classObject()},
      {57, game_BattleLayout::classObject()},
      {80, game_AnimStateSet::classObject()},
      {60, game_Unit::classObject()},
      {61, game_Projectile::classObject()},
      // The scene's (their own test checks what each makes).
      {64, game_NamedGroup::classObject()},
      {65, game_TaggedTextNode::classObject()},
      {66, game_TaggedNode::classObject()},
      {67, game_NamedNode::classObject()},
      {72, game_ImageWidget::classObject()},
      {73, game_AnimSprite::classObject()},
      {74, game_DrawableWidget::classObject()},
      {75, game_ResourceWidget::classObject()},
      {76, game_ScrollingBackground::classObject()},
      {77, game_RadialEffect::classObject()},
      {78, game_RadialShape::classObject()},
      {79, game_Timeline::classObject()},
  };
  return classes;
}


TEST(GameObjectsTest, EveryIdMakesItsClassOrNamesItselfInTheError) {
  // The core's own answers: without the front-end, its ids (50, 63) are unknown too.
  const FrontendObjectCreator frontEnd = setFrontendObjectCreator(nullptr);
  // The range runs from -1, below every listed id, to 82, one above the highest listed id (81).
  // This checks both edges of the table.
  for (jint id = -1; id <= 82; ++id) {
    SCOPED_TRACE(id);
    const auto built = builtClasses().find(id);
    if (built != builtClasses().end()) {
      // Each known id is created twice: once to check its class, and once more to prove that every
      // call builds a new object.
      ovix_Loadable__ref a = createGameObject(id);
      ovix_Loadable__ref b = createGameObject(id);
      EXPECT_EQ(a->getClass().get(), built->second);
      EXPECT_NE(a.get(), b.get()) << "two calls, two objects";
      // The named-node classes keep the id they were made under in their type-id byte.
      if (id >= 65 && id <= 67) {
        EXPECT_EQ(ref_cast<game_Behaviour__ref>(a)->typeId, id);
      }
      // Ids 29–36 all make game_LogicCondition, so only this code field tells them apart. For
      // example, id 31 must give code 31.
      if (isInstanceOf<game_Condition>(a)) {
        EXPECT_EQ(ref_cast<game_Condition__ref>(a)->code, id) << "the id is the node's operation";
      }
      // Ids 22–25 all make game_PageElement and are told apart only by kind.
      if (isInstanceOf<game_PageElement>(a)) {
        EXPECT_EQ(ref_cast<game_PageElement__ref>(a)->kind, id) << "the id is the element's kind";
      }
      continue;
    }
    // The expected message is the prefix followed by the decimal id. For example, id -1 gives the
    // prefix plus "-1".
    const std::string prefix = javaStringToPlatformString(strings::unknownTypeId);
    try {
      createGameObject(id);
      // This is reached only if no exception was thrown. An exception of another type escapes the
      // catch and fails the test.
      ADD_FAILURE() << "made an object";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      EXPECT_EQ(messageOf(e), prefix + std::to_string(id));
    }
  }
  setFrontendObjectCreator(frontEnd);
}

// Ids 50 and 63 are asked of the front-end's creator, and only they; without one, or
// when it answers null, they are unknown. Emptying the hooks keeps the creator.
TEST(GameObjectsTest, TheFrontEndsIdsGoToItsCreator) {
  const FrontendObjectCreator installed = setFrontendObjectCreator(nullptr);
  // This creator answers with an empty ref, to show that a null answer falls back to the
  // unknown-id error.
  const FrontendObjectCreator answersNull = [](jint) { return ovix_Loadable__ref(); };
  // This creator answers a WeightTable for any id, so a WeightTable result shows the front-end
  // answered. The core never maps 50 or 63 to that class.
  const FrontendObjectCreator makesWeights = [](jint) -> ovix_Loadable__ref {
    return make<game_WeightTable>();
  };
  const std::string unknown = javaStringToPlatformString(strings::unknownTypeId);
  const struct {
    const char* creator;
    FrontendObjectCreator make;
    jint id;
    // A null class means the case expects the error; in that case error holds the full expected
    // message.
    java_lang_Class* made;  // null: the error
    std::string error;
  } cases[] = {
      {"none", nullptr, 55, game_BattleScreen::classObject(), ""},
      {"none", nullptr, 50, nullptr, unknown + "50"},
      {"none", nullptr, 63, nullptr, unknown + "63"},
      {"null", answersNull, 50, nullptr, unknown + "50"},
      {"null", answersNull, 63, nullptr, unknown + "63"},
      {"test", makesWeights, 50, game_WeightTable::classObject(), ""},
      {"test", makesWeights, 63, game_WeightTable::classObject(), ""},
      {"test", makesWeights, 55, game_BattleScreen::classObject(), ""},
      {"test", makesWeights, 99, nullptr, unknown + "99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.creator) + " creator, id " + std::to_string(c.id));
    // Each case replaces the creator left by the previous case.
    setFrontendObjectCreator(c.make);
    if (c.made) {
      EXPECT_EQ(createGameObject(c.id)->getClass().get(), c.made);
      continue;
    }
    try {
      createGameObject(c.id);
      ADD_FAILURE() << "made an object";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      EXPECT_EQ(messageOf(e), c.error);
    }
  }
  // The last case leaves makesWeights installed. So 63 still making a WeightTable after clear()
  // proves that clearing the hooks leaves the creator in place.
  game_Hooks::clear();
  EXPECT_EQ(createGameObject(63)->getClass().get(), game_WeightTable::classObject());
  setFrontendObjectCreator(installed);
}

}  // namespace
