// The widget base: what a record's presence mask reads, the transform it builds, the
// rescale from the design screen, the copy of the base fields and the drawn alpha of
// the additive flag.
#include "game/core/scene/Widget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/graphics/AffineFP.h"
#include "game/core/scene/DrawableWidget.h"
#include "game/core/scene/ImageWidget.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/support/FixedPoint.h"

namespace ovix_test {
namespace {

using ovix_bundle::SceneTable;
using ovix_bundle::WidgetRecord;

class WidgetTest : public SceneTest {};

// An absent field must read as its default: scale kOne, cosine kOne and sine 0, white, not
// additive. Rotation 180 gives a cosine within 8 of -kOne, and an additive byte 0xFF reads back as
// -1.
TEST_F(WidgetTest, PresenceMaskReadsOnlyTheFlaggedFields) {
  struct Case {
    const char* name;
    std::optional<int32_t> scaleX, scaleY, rotation;
    std::optional<uint32_t> colour;
    std::optional<int> additive;
    jint expectScaleX, expectScaleY, expectCos, expectSin;
    uint32_t expectColour;
    jint expectAdditive;
  };
  const Case cases[] = {
      {"mask 0", {}, {}, {}, {}, {}, kOne, kOne, kOne, 0, 0xFFFFFFFF, 0},
      {"scale x", 3 * kOne, {}, {}, {}, {}, 3 * kOne, kOne, kOne, 0, 0xFFFFFFFF, 0},
      {"scale y", {}, kOne / 2, {}, {}, {}, kOne, kOne / 2, kOne, 0, 0xFFFFFFFF, 0},
      {"rotation 180", {}, {}, 180 * kOne, {}, {}, kOne, kOne, -kOne, 0, 0xFFFFFFFF, 0},
      {"colour", {}, {}, {}, 0x80FF0000u, {}, kOne, kOne, kOne, 0, 0x80FF0000u, 0},
      {"additive 0xFF", {}, {}, {}, {}, 0xFF, kOne, kOne, kOne, 0, 0xFFFFFFFF, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneTable scene;
    // The id after the widget fields shows that exactly the flagged values were read.
    scene.add(WidgetRecord{.typeId = ovix_bundle::kDrawableWidgetTypeId,
                           .scaleX = c.scaleX,
                           .scaleY = c.scaleY,
                           .rotation = c.rotation,
                           .x = 12 * kOne + kOne / 2,
                           .y = -3 * kOne,
                           .colour = c.colour,
                           .additive = c.additive,
                           .id = 4321});
    auto w = readEntry<game_DrawableWidget>(scene, 0);
    EXPECT_EQ(w->imageId, 4321);
    EXPECT_EQ(w->scaleX, c.expectScaleX);
    EXPECT_EQ(w->scaleY, c.expectScaleY);
    EXPECT_NEAR(w->cos, c.expectCos, 8);
    EXPECT_NEAR(w->sin, c.expectSin, 8);
    EXPECT_EQ(static_cast<uint32_t>(w->colour), c.expectColour);
    EXPECT_EQ(w->additive, c.expectAdditive);
    EXPECT_EQ(w->transform->tx, 12 * kOne + kOne / 2);
    EXPECT_EQ(w->transform->ty, -3 * kOne);
    EXPECT_EQ(w->visible, 1);
  }
}

// The x scale is applied before the turn, so the turned x axis keeps length 2. The tolerance of 16
// allows for the fixed-point sine.
TEST_F(WidgetTest, NinetyDegreesTurnsTheXAxisDownTheScreen) {
  SceneTable scene;
  scene.add(WidgetRecord{.typeId = ovix_bundle::kDrawableWidgetTypeId,
                         .scaleX = 2 * kOne,
                         .rotation = 90 * kOne});
  auto w = readEntry<game_DrawableWidget>(scene, 0);
  const ovix_AffineFP& t = *w->transform;
  EXPECT_NEAR(t.a, 0, 16);
  EXPECT_NEAR(t.c, 2 * kOne, 16);  // (1, 0) maps to (0, 2): down
  EXPECT_NEAR(t.b, -kOne, 16);     // (0, 1) maps to (-1, 0): left
  EXPECT_NEAR(t.d, 0, 16);
}

// Both image widgets draw atlas entry 1. The byte 0xFF draws alpha 0xFE with the colour bytes
// kept, while additive 1 draws alpha 0 with the colour bytes kept.
TEST_F(WidgetTest, AdditiveByteFFKeepsTheAlphaWithBitZeroCleared) {
  installImageAtlas(2);
  SceneTable scene;
  scene.add(WidgetRecord{.colour = 0xFFFFFFFFu, .additive = 0xFF, .id = 1});
  scene.add(WidgetRecord{.colour = 0xFF808080u, .additive = 1, .id = 1});
  auto objects = readScene(scene);
  const size_t mark = gl.mark();
  for (jint i = 0; i < 2; ++i) ref_cast<game_ImageWidget__ref>(objects->data[i])->paint();
  const std::vector<uint32_t> colours = colourAtEachDraw(gl, mark);
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0], 0xFEFFFFFFu);
  EXPECT_EQ(colours[1], 0x00808080u);  // additive: the light adds on
}

// From 1024 x 600 to 2048 x 1200 the position doubles, 100.5 to 201 and 40 to 80, in both the
// fields and the transform. An old size of 0 x 0 puts the widget at the origin.
TEST_F(WidgetTest, RescaleMovesThePositionFromTheOldSize) {
  auto w = make<game_DrawableWidget>();
  w->setScale(3 * kOne);
  w->setPosition(100 * kOne + kOne / 2, 40 * kOne);
  setVirtualSize(2048, 1200);
  w->rescale(1024, 600);
  EXPECT_EQ(w->x, 201 * kOne);
  EXPECT_EQ(w->y, 80 * kOne);
  EXPECT_EQ(w->transform->tx, 201 * kOne);
  EXPECT_EQ(w->transform->ty, 80 * kOne);
  EXPECT_EQ(w->transform->a, 3 * kOne);  // scale untouched
  w->rescale(0, 0);
  EXPECT_EQ(w->x, 0);
  EXPECT_EQ(w->y, 0);
  EXPECT_EQ(w->transform->tx, 0);
}

// setAlpha keeps the low byte of 0x1C0, so 0xC0 replaces the alpha of 0x80102030. The copy takes
// tag, colour, additive, visibility and the transform, but not the layer link, and imageId stays
// 0.
TEST_F(WidgetTest, CopyFromTakesTagColourAndTransformButNotTheLink) {
  auto source = make<game_DrawableWidget>();
  source->setScale2(2 * kOne, 3 * kOne);
  source->setRotation(0);
  source->setPosition(7 * kOne, 9 * kOne);
  source->setTag(42);
  source->colour = static_cast<jint>(0x80102030u);
  source->setAlpha(0x1C0);  // the low byte only
  source->setAdditive(1);
  source->setVisible(false);
  source->nextInLayer = make<game_DrawableWidget>();
  source->imageId = 77;

  auto copy = make<game_DrawableWidget>();
  copy->copyFrom(*source);
  EXPECT_EQ(copy->getTag(), 42);
  EXPECT_EQ(static_cast<uint32_t>(copy->colour), 0xC0102030u);
  EXPECT_EQ(copy->additive, 1);
  EXPECT_EQ(copy->visible, 0);
  EXPECT_EQ(copy->transform->a, 2 * kOne);
  EXPECT_EQ(copy->transform->d, 3 * kOne);
  EXPECT_EQ(copy->transform->tx, 7 * kOne);
  EXPECT_EQ(copy->transform->ty, 9 * kOne);
  EXPECT_FALSE(copy->nextInLayer);
  EXPECT_EQ(copy->imageId, 0);
}

}  // namespace
}  // namespace ovix_test
