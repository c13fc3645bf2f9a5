// The demo bundle's scene: the game data loads after the atlas and the animation bank,
// its menu scene starts, updates and paints, and damaged copies of the game data load
// or throw, what loads running as far as it can (the sanitizers watch every step).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "engine/text/FontSet.h"
#include "game/core/GameObjects.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/scene/AnimSprite.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/scene/ImageWidget.h"
#include "game/core/scene/NamedNode.h"
#include "game/core/scene/RadialEffect.h"
#include "game/core/scene/RadialShape.h"
#include "game/core/scene/ResourceWidget.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/core/scene/Timeline.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "engine/core/Strings.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/support/BuildPaths.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

template <class T>
typename T::ref firstOf(const ovix_Loadable__array__ref& table) {
  for (jint i = 0; i < table->length; ++i) {
    if (isInstanceOf<T>(table->data[i])) return ref_cast<typename T::ref>(table->data[i]);
  }
  return nullptr;
}

// Runs what a loaded table holds as the game would: timelines start, update and paint,
// nodes start, take their box and draw into the layers, which are painted.
void runScene(const ovix_Loadable__array__ref& table, int updates) {
  for (jint i = 0; i < table->length; ++i) {
    const ovix_Loadable__ref& o = table->data[i];
    if (isInstanceOf<game_Timeline>(o)) {
      auto t = ref_cast<game_Timeline__ref>(o);
      t->start();
      for (int u = 0; u < updates; ++u) t->update();
      t->paintChildren();
    } else if (isInstanceOf<game_NamedNode>(o)) {
      auto n = ref_cast<game_NamedNode__ref>(o);
      n->start();
      n->onAdded();
      n->draw();
    }
  }
  game_BattleScreen::paintLayerLists();
  game_BattleScreen::clearLayers();
}

class DemoSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    loadDemoContent();
    ovix_ObjectFactory::setCreator(&createGameObject);
  }
  void TearDown() override {
    ovix_FontSetTable::current = nullptr;
    SceneTest::TearDown();
  }
};

TEST_F(DemoSceneTest, TheMenuSceneLoadsStartsUpdatesAndPaints) {
  ovix_Loadable::loadObjects(strings::gameDataResourceName);
  const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
  ASSERT_TRUE(isInstanceOf<game_Timeline>(ovix_Loadable::get(ovix_bundlegen::kMenuSceneEntry)));
  auto timeline = ref_cast<game_Timeline__ref>(ovix_Loadable::get(ovix_bundlegen::kMenuSceneEntry));
  ASSERT_EQ(timeline->children->length, 8);
  EXPECT_TRUE(isInstanceOf<game_ScrollingBackground>(timeline->getChild(0)));
  EXPECT_TRUE(isInstanceOf<game_ImageWidget>(timeline->getChild(1)));
  EXPECT_TRUE(isInstanceOf<game_AnimSprite>(timeline->getChild(2)));
  EXPECT_TRUE(isInstanceOf<game_ResourceWidget>(timeline->getChild(3)));
  EXPECT_EQ(timeline->getChild(4)->additive, 1);
  EXPECT_TRUE(isInstanceOf<game_RadialEffect>(timeline->getChild(7)));
  EXPECT_EQ(timeline->tracks->length, 5);
  auto sprite = ref_cast<game_AnimSprite__ref>(timeline->getChild(2));
  EXPECT_TRUE(sprite->getSpriteSet());  // the bank was there before the data

  auto group = firstOf<game_NamedGroup>(table);
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->groupName->equals(jstr(u"scene.nodes")));
  auto sign = firstOf<game_TaggedTextNode>(table);
  ASSERT_TRUE(sign);
  EXPECT_TRUE(sign->extra);
  EXPECT_EQ(sign->option, 2);

  timeline->start();
  for (int i = 0; i < 30; ++i) timeline->update();
  EXPECT_FALSE(timeline->getChild(6)->visible);
  EXPECT_EQ(static_cast<uint32_t>(timeline->getChild(5)->colour) >> 24, 0x80u);
  auto ring = ref_cast<game_RadialEffect__ref>(timeline->getChild(7));
  EXPECT_TRUE(ring->shape->isBuilt());
  const size_t mark = gl.mark();
  timeline->paintChildren();
  // Seven children draw (the background, the image widgets and the decoded picture one
  // strip each, the knight and the ring one indexed draw each); the hidden one does not.
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 5u);
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 2u);
  runScene(table, 5);
}

TEST_F(DemoSceneTest, DamagedCopiesOfTheGameDataLoadOrThrow) {
  const Bytes data = unpackedResourceFile(std::string(ovix_build::bundleDir) + "/game.rsc");
  ASSERT_FALSE(data.empty());
  loadDamagedGameData(data, 24680,
                      [](const ovix_Loadable__array__ref& table) { runScene(table, 3); });
}

}  // namespace
}  // namespace ovix_test
