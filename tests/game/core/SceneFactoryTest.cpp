// The scene's part of the type-id factory: the class of each id, the id kept by the
// node classes, and null for every id that is not the scene's.
#include "game/core/SceneFactory.h"

#include <gtest/gtest.h>

#include "engine/graphics/AnimCurve.h"
#include "game/core/scene/AnimSprite.h"
#include "game/core/scene/DrawableWidget.h"
#include "game/core/scene/ImageWidget.h"
#include "game/core/scene/NamedNode.h"
#include "game/core/scene/RadialEffect.h"
#include "game/core/scene/RadialShape.h"
#include "game/core/scene/ResourceWidget.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/core/scene/Timeline.h"

namespace ovix_test {
namespace {

TEST(SceneFactoryTest, EachIdMakesItsClass) {
  struct Case {
    jint typeId;
    java_lang_Class* cls;
    jint keptId;  // the node classes' type-id byte; 0 for the rest
  };
  const Case cases[] = {
      {12, ovix_AnimCurve::classObject(), -1},
      {64, game_NamedGroup::classObject(), 0},
      {65, game_TaggedTextNode::classObject(), 65},
      {66, game_TaggedNode::classObject(), 66},
      {67, game_NamedNode::classObject(), 67},
      {72, game_ImageWidget::classObject(), -1},
      {73, game_AnimSprite::classObject(), -1},
      {74, game_DrawableWidget::classObject(), -1},
      {75, game_ResourceWidget::classObject(), -1},
      {76, game_ScrollingBackground::classObject(), -1},
      {77, game_RadialEffect::classObject(), -1},
      {78, game_RadialShape::classObject(), -1},
      {79, game_Timeline::classObject(), 0},
  };
  for (const Case& c : cases) {
    ovix_Loadable__ref a = createSceneObject(c.typeId);
    ASSERT_TRUE(a) << c.typeId;
    EXPECT_EQ(a->getClass().get(), c.cls) << c.typeId;
    if (c.keptId >= 0) {
      EXPECT_EQ(static_cast<game_Behaviour*>(a.get())->typeId, c.keptId) << c.typeId;
    }
    EXPECT_NE(createSceneObject(c.typeId).get(), a.get());
  }
  for (jint other : {0, 7, 9, 11, 13, 63, 68, 71, 80, 81, 82, -1, 0x7FFF}) {
    EXPECT_FALSE(createSceneObject(other)) << other;
  }
}

}  // namespace
}  // namespace ovix_test
