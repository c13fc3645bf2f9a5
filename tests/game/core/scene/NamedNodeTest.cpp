// Named nodes and groups: what they read, the box and the draw layer they give their
// child in a battle, and the pooled copy a node makes of itself and its child.
#include "game/core/scene/NamedNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Localization.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/scene/DrawableWidget.h"
#include "game/core/scene/ImageWidget.h"
#include "game/core/scene/Timeline.h"
#include "runtime/String.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/support/FixedPoint.h"

namespace ovix_test {
namespace {

using ovix_bundle::NamedGroupRecord;
using ovix_bundle::NamedNodeRecord;
using ovix_bundle::SceneRef;
using ovix_bundle::SceneTable;
using ovix_bundle::WidgetRecord;

// Builds a drawable-widget record. x and y are stored as given in 16.16, so callers multiply by
// kOne for whole pixels.
WidgetRecord drawableAt(int32_t x, int32_t y) {
  return WidgetRecord{.typeId = ovix_bundle::kDrawableWidgetTypeId, .x = x, .y = y};
}

// Adds nothing to SceneTest. The tests rely on its readScene, readEntry and recorded gl calls.
class NamedNodeTest : public SceneTest {};

TEST_F(NamedNodeTest, NodesAndGroupsReadTheirFields) {
  SceneTable scene;
  const int widget = scene.add(drawableAt(0, 0));
  // The child is a reference to the widget's table index, so the node must hold that same object,
  // as the check after the reads confirms.
  const int plain = scene.add(NamedNodeRecord{.name = "plain", .child = SceneRef::to(widget)});
  // The child is inlined and so read in place. byteValue 0xF0 is expected back as -16, a signed
  // byte. extra names the widget's entry. slotValue and marker are not in the record, yet read as
  // 0 and -1.
  const int tagged = scene.add(NamedNodeRecord{.typeId = ovix_bundle::kTaggedTextNodeTypeId,
                                               .name = "full",
                                               .child = SceneRef::inlined(drawableAt(kOne, 0)),
                                               .firstValue = -300,
                                               .secondValue = 7,
                                               .byteValue = 0xF0,
                                               .text = "text",
                                               .extra = widget,
                                               .option = 9});
  // Gives neither extra nor option, so the node reads them as null and 0.
  const int bare = scene.add(NamedNodeRecord{.typeId = ovix_bundle::kTaggedTextNodeTypeId,
                                             .name = "bare",
                                             .child = SceneRef::inlined(drawableAt(0, 0)),
                                             .text = ""});
  // Mixes a reference to an earlier entry with an inlined widget. The members keep that order.
  const int group = scene.add(NamedGroupRecord{
      .name = "group", .members = {SceneRef::to(plain), SceneRef::inlined(drawableAt(0, 0))}});
  auto objects = readScene(scene);

  auto node = ref_cast<game_NamedNode__ref>(objects->data[plain]);
  EXPECT_TRUE(node->getName()->equals(jstr(u"plain")));
  EXPECT_EQ(node->getChild().get(), objects->data[widget].get());
  // A child held by reference reports tag 1, just as the inlined child of the tagged node does.
  EXPECT_EQ(node->getChild()->getTag(), 1);

  auto full = ref_cast<game_TaggedTextNode__ref>(objects->data[tagged]);
  EXPECT_EQ(full->getChild()->x, kOne);
  EXPECT_EQ(full->getChild()->getTag(), 1);
  EXPECT_EQ(full->firstValue, -300);
  EXPECT_EQ(full->secondValue, 7);
  EXPECT_EQ(full->byteValue, -16);
  EXPECT_TRUE(full->text->equals(jstr(u"text")));
  EXPECT_EQ(full->extra.get(), objects->data[widget].get());
  EXPECT_EQ(full->option, 9);
  EXPECT_EQ(full->slotValue, 0);
  EXPECT_EQ(full->marker, -1);

  auto none = ref_cast<game_TaggedTextNode__ref>(objects->data[bare]);
  EXPECT_FALSE(none->extra);
  EXPECT_EQ(none->option, 0);

  auto g = ref_cast<game_NamedGroup__ref>(objects->data[group]);
  EXPECT_TRUE(g->groupName->equals(jstr(u"group")));
  ASSERT_EQ(g->members->length, 2);
  EXPECT_EQ(g->members->data[0].get(), objects->data[plain].get());
  EXPECT_TRUE(isInstanceOf<game_DrawableWidget>(g->members->data[1]));
}

// A node's box and its draw into battle layer 1.
TEST_F(NamedNodeTest, BoxAroundTheChildAndDrawLayerOne) {
  SceneTable scene;
  // The child sits at 100.5 by 40 pixels, given in 16.16.
  scene.add(NamedNodeRecord{.name = "a", .child = SceneRef::inlined(drawableAt(100 * kOne + kOne / 2, 40 * kOne))});
  scene.add(NamedNodeRecord{.name = "b", .child = SceneRef::inlined(drawableAt(0, 0))});
  scene.add(NamedNodeRecord{.name = "hidden", .child = SceneRef::inlined(drawableAt(0, 0))});
  auto objects = readScene(scene);
  auto a = ref_cast<game_NamedNode__ref>(objects->data[0]);
  auto b = ref_cast<game_NamedNode__ref>(objects->data[1]);
  auto hidden = ref_cast<game_NamedNode__ref>(objects->data[2]);

  a->onAdded();
  // The expected box is the child's position in whole pixels (100.5 drops to 100; 40 stays 40),
  // widened by 10 each way: 90 to 110 and 30 to 50.
  EXPECT_EQ(a->minX, 90);
  EXPECT_EQ(a->minY, 30);
  EXPECT_EQ(a->maxX, 110);
  EXPECT_EQ(a->maxY, 50);

  // The battle draws the newest object first, so the older one's widget heads the layer
  // and is painted first.
  hidden->getChild()->setVisible(false);
  // The hidden node's child is invisible, so it joins no list. a, drawn last, heads layer 1 and
  // links to b, whose next stays null.
  b->draw();
  hidden->draw();
  a->draw();
  EXPECT_EQ(game_BattleScreen::layerHeads->data[1].get(), a->getChild().get());
  EXPECT_EQ(a->getChild()->nextInLayer.get(), b->getChild().get());
  EXPECT_FALSE(b->getChild()->nextInLayer);
  // Named nodes draw only into layer 1, so every other head stays empty.
  for (jint layer = 0; layer < game_BattleScreen::kLayers; ++layer) {
    if (layer == 1) continue;
    EXPECT_FALSE(game_BattleScreen::layerHeads->data[layer]) << layer;
  }
  // Clearing empties each head and also cuts the nextInLayer links between widgets.
  game_BattleScreen::clearLayers();
  EXPECT_FALSE(game_BattleScreen::layerHeads->data[1]);
  EXPECT_FALSE(a->getChild()->nextInLayer);  // unlinked, so no old list stays alive
}

TEST_F(NamedNodeTest, LayersPaintInOrderFromTheirHeads) {
  // An atlas with one quad gives these image widgets something to draw.
  installImageAtlas(1);
  const uint32_t colours[] = {0xFF000001u, 0xFF000002u, 0xFF000003u};
  SceneTable scene;
  for (uint32_t c : colours) scene.add(WidgetRecord{.colour = c});
  auto objects = readScene(scene);
  // Entry 0 and entry 2 both go to layer 3, entry 1 to layer 0. The later addition of entry 2 to
  // layer 8 is out of range and must leave the earlier list alone.
  game_BattleScreen::addToLayer(ref_cast<game_Widget__ref>(objects->data[0]), 3);
  game_BattleScreen::addToLayer(ref_cast<game_Widget__ref>(objects->data[1]), 0);
  game_BattleScreen::addToLayer(ref_cast<game_Widget__ref>(objects->data[2]), 3);
  game_BattleScreen::addToLayer(ref_cast<game_Widget__ref>(objects->data[2]), 8);  // no layer 8
  const size_t mark = gl.mark();
  game_BattleScreen::paintLayerLists();
  // Layer 0 paints first (entry 1's colour 2). Layer 3 then paints newest first: entry 2 (colour
  // 3), then entry 0 (colour 1).
  EXPECT_EQ(colourAtEachDraw(gl, mark),
            (std::vector<uint32_t>{0xFF000002u, 0xFF000003u, 0xFF000001u}));
}

// A widget that notes, when released, whether the node holding it was back in its pool.
struct ReleaseProbe : game_DrawableWidget {
  // The log is shared with every clone, so a probe copied along with its node still records into
  // the test's vector.
  explicit ReleaseProbe(std::vector<std::string>* log) : log(log) {}
  // Returning a probe here makes a node's clone carry a probe child too.
  ovix_Loadable__ref clone() override { return make<ReleaseProbe>(log); }
  void release() override {
    // The node counts as pooled only when the prototype's pool link already points at it when the
    // child is released.
    const bool nodePooled = game_NamedNode::prototype->poolLink.get() == node;
    log->push_back(nodePooled ? "child after node" : "child before node");
    game_DrawableWidget::release();
  }
  std::vector<std::string>* log;
  // Left null by the constructor. The test sets it after cloning to the node that holds this
  // probe.
  Object* node = nullptr;
};

// Cloning a tagged text node yields a plain named node with a new copy of the child.
TEST_F(NamedNodeTest, CopyIsAPlainNodeWithACopiedChildReleasedFirst) {
  SceneTable scene;
  scene.add(NamedNodeRecord{.typeId = ovix_bundle::kTaggedTextNodeTypeId,
                            .name = "sign",
                            .child = SceneRef::inlined(drawableAt(3 * kOne, 4 * kOne)),
                            .firstValue = 5,
                            .text = "t",
                            .option = 2});
  auto source = readEntry<game_TaggedTextNode>(scene, 0);
  // Set after the read, to show the clone copies the current value rather than the record's.
  source->collisionBits = 0x00010002;
  auto copy = ref_cast<game_NamedNode__ref>(source->clone());
  EXPECT_EQ(copy->getClass().get(), game_NamedNode::classObject());
  EXPECT_EQ(copy->typeId, 65);
  EXPECT_EQ(copy->collisionBits, 0x00010002);
  EXPECT_TRUE(copy->getName()->equals(jstr(u"sign")));
  ASSERT_TRUE(copy->getChild());
  // The child is a distinct object that keeps the source child's 16.16 position.
  EXPECT_NE(copy->getChild().get(), source->getChild().get());
  EXPECT_TRUE(isInstanceOf<game_DrawableWidget>(copy->getChild()));
  EXPECT_EQ(copy->getChild()->x, 3 * kOne);
  copy->release();

  std::vector<std::string> log;
  auto probe = make<ReleaseProbe>(&log);
  // A plain node given the probe as its child directly, with no scene read.
  auto holder = make<game_NamedNode>();
  holder->child = probe;
  auto pooled = ref_cast<game_NamedNode__ref>(holder->clone());
  // Tells the copied probe which node holds it, so its release can check the pool.
  static_cast<ReleaseProbe*>(pooled->getChild().get())->node = pooled.get();
  pooled->release();
  // The one entry shows the child is released while its node is not yet pooled. Afterwards the
  // node heads the pool.
  EXPECT_EQ(log, (std::vector<std::string>{"child before node"}));
  EXPECT_EQ(game_NamedNode::prototype->poolLink.get(), pooled.get());
}

TEST_F(NamedNodeTest, PooledCopyStartsOutsideTheBattleWithAnEmptyBoxAndNoListeners) {
  SceneTable scene;
  scene.add(NamedNodeRecord{.name = "n", .child = SceneRef::inlined(drawableAt(50 * kOne, 50 * kOne))});
  auto source = readEntry<game_NamedNode>(scene, 0);
  auto first = ref_cast<game_NamedNode__ref>(source->clone());
  EXPECT_FALSE(first->isAdded());
  // isAdded follows drawId: setting drawId to nonzero makes it true.
  first->drawId = 7;
  EXPECT_TRUE(first->isAdded());
  first->onAdded();
  first->gridSlot = 3;
  first->addListener(make<ovix_EventListener>());
  Object* seen = first.get();
  // Release puts the node back in the pool. Dropping the test's reference leaves the pool as its
  // only holder.
  first->release();
  first = nullptr;

  auto second = ref_cast<game_NamedNode__ref>(source->clone());
  // The next clone reuses the pooled object, so every value set before must have been reset.
  ASSERT_EQ(second.get(), seen);
  EXPECT_EQ(second->drawId, 0);
  EXPECT_EQ(second->gridSlot, 0);
  EXPECT_EQ(second->minX | second->minY | second->maxX | second->maxY, 0);
  EXPECT_FALSE(second->hasListeners());
  EXPECT_EQ(second->typeId, 67);
  second->release();
}

}  // namespace
}  // namespace ovix_test
