// The radial shape and effect at the call level: element positions scaled at read, the
// mesh's turned and scaled quads with their atlas coordinates, one build shared by the
// effects, culling at the screen's edges, the alpha cleared, one placement inside a
// timeline, and what is refused at read or draws nothing.
#include "game/core/scene/RadialEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Texture.h"
#include "game/core/scene/RadialShape.h"
#include "game/core/scene/Timeline.h"
#include "runtime/Exceptions.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/FixedPoint.h"

namespace ovix_test {
namespace {

using ovix_bundle::AnimationPart;
using ovix_bundle::AnimationRecord;
using ovix_bundle::CurveRecord;
using ovix_bundle::RadialElement;
using ovix_bundle::RadialShapeRecord;
using ovix_bundle::SceneRef;
using ovix_bundle::SceneTable;
using ovix_bundle::TimelineRecord;
using ovix_bundle::WidgetRecord;

// Places a radial effect at whole design pixels, converted to 16.16. id holds the table index of
// the shape it uses. The colour defaults to opaque white.
WidgetRecord effectOn(int shape, int x, int y, uint32_t colour = 0xFFFFFFFFu) {
  return WidgetRecord{.typeId = ovix_bundle::kRadialEffectTypeId,
                      .x = x * kOne,
                      .y = y * kOne,
                      .colour = colour,
                      .id = shape};
}

class RadialEffectTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The tests below expect design positions to map 512 to 480 and 300 to 270 at this size.
    setVirtualSize(960, 540);
    // Sheet frame 0: a 20 x 10 picture at (8, 16) of a 64 x 32 page; frame 1: 8 x 8 at
    // (40, 0). Animation 0: part 0 shows frame 0 around its centre, so its rectangle is
    // (-10, -5, 10, 5); part 1 shows frame 1 from its corner, 30 pixels right.
    page = ovix_GL::createTexture(64, 32, ovix_TextureFormat::kRgba);
    installAnimationAtlas({{0, 8, 16, 20, 10}, {0, 40, 0, 8, 8}}, {{64, 32}}, page);
    ovix_bundle::AnimationBankContent bank;
    bank.animations.push_back(AnimationRecord{
        .parts = {AnimationPart{.sheetFrame = 0, .pivotX = 10, .pivotY = 5},
                  AnimationPart{.sheetFrame = 1, .x = 30 * kOne}}});
    loadAnimationBank(bank);
  }
  // Drops the bank and the page so the next test installs its own.
  void TearDown() override {
    clearAnimationBank();
    page = nullptr;
    SceneTest::TearDown();
  }

  ovix_Texture__ref page;
};

TEST_F(RadialEffectTest, DesignPositionsAreScaledToTheScreen) {
  SceneTable scene;
  const int shape = scene.add(RadialShapeRecord{.elements = {RadialElement{.x = 512, .y = 300},
                                                             RadialElement{.x = -1024, .y = 600}}});
  scene.add(effectOn(shape, 512, 300));
  auto objects = readScene(scene);
  auto s = ref_cast<game_RadialShape__ref>(objects->data[0]);
  auto effect = ref_cast<game_RadialEffect__ref>(objects->data[1]);
  // x scales by 960/1024 and y by 540/600: 512 becomes 480, 300 becomes 270, -1024 becomes -960
  // and 600 becomes 540.
  EXPECT_EQ(s->elementX->data[0], 480);
  EXPECT_EQ(s->elementY->data[0], 270);
  EXPECT_EQ(s->elementX->data[1], -960);
  EXPECT_EQ(s->elementY->data[1], 540);
  // The effect keeps its design position. Only start places x, y and the transform's translation
  // on the screen.
  EXPECT_EQ(effect->designX, 512 * kOne);
  effect->start();
  EXPECT_EQ(effect->x, 480 * kOne);
  EXPECT_EQ(effect->y, 270 * kOne);
  EXPECT_EQ(effect->transform->tx, 480 * kOne);
}

TEST_F(RadialEffectTest, MeshPlacesTurnedAndScaledPartsWithTheirAtlasCoordinates) {
  SceneTable scene;
  // The first element is turned 90 degrees and doubled with part 0. The second is part 1 at the
  // origin, with no turn or scale.
  const int shape = scene.add(RadialShapeRecord{
      .elements = {RadialElement{.x = 512, .y = 300, .angle = 90, .scale = 200, .part = 0},
                   RadialElement{.x = 0, .y = 0, .part = 1}}});
  scene.add(effectOn(shape, 0, 0));
  auto objects = readScene(scene);
  auto effect = ref_cast<game_RadialEffect__ref>(objects->data[1]);
  effect->start();
  const game_RadialShape& s = *effect->shape;
  ASSERT_TRUE(s.isBuilt());
  const std::vector<Vertex> v = verticesOf(gl, s.vertexBuffer);
  // Four vertices per element, in element order.
  ASSERT_EQ(v.size(), 8u);
  // Turned a quarter and doubled around (480, 270): corner (-10, -5) lands at
  // (480 + 10, 270 - 20), and the others follow.
  const float expectedXY[4][2] = {{490, 250}, {490, 290}, {470, 250}, {470, 290}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].x, expectedXY[i][0], 1e-4) << i;
    EXPECT_NEAR(v[i].y, expectedXY[i][1], 1e-4) << i;
  }
  // Frame 0 covers (8, 16) to (28, 26) on the 64 by 32 page, so its corners are those values over
  // the page size.
  EXPECT_EQ(v[0].u, 8.0f / 64);
  EXPECT_EQ(v[0].v, 16.0f / 32);
  EXPECT_EQ(v[3].u, 28.0f / 64);
  EXPECT_EQ(v[3].v, 26.0f / 32);
  // The second element: part 1 from its corner at (30, 0), unturned.
  EXPECT_EQ(v[4].x, 30.0f);
  // Part 1's 8 by 8 frame spans x 30 to 38 and y 0 to 8. Its right u is (40 + 8) / 64.
  EXPECT_EQ(v[7].x, 38.0f);
  EXPECT_EQ(v[7].y, 8.0f);
  EXPECT_EQ(v[7].u, 48.0f / 64);
  // The bounds join both quads in 16.16. Left 30 and top 0 come from the second element; right 490
  // and bottom 290 come from the first.
  EXPECT_EQ(s.boundsLeft, 30 * kOne);
  EXPECT_EQ(s.boundsTop, 0);
  EXPECT_EQ(s.boundsRight, 490 * kOne);
  EXPECT_EQ(s.boundsBottom, 290 * kOne);

  const size_t mark = gl.mark();
  effect->paint();
  auto draws = gl.recordsSince(mark, GLCall::DrawElements);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].i[0], 4);       // triangles
  EXPECT_EQ(draws[0].i[1], 2 * 6);   // six indices per element
}

// Two effects name the same shape table entry.
TEST_F(RadialEffectTest, EffectsSharingAShapeBuildItOnce) {
  SceneTable scene;
  const int shape = scene.add(RadialShapeRecord{.elements = {RadialElement{.x = 100, .y = 100}}});
  scene.add(effectOn(shape, 10, 10));
  scene.add(effectOn(shape, 500, 300, 0xFF00FF00u));
  auto objects = readScene(scene);
  auto first = ref_cast<game_RadialEffect__ref>(objects->data[1]);
  auto second = ref_cast<game_RadialEffect__ref>(objects->data[2]);
  size_t mark = gl.mark();
  first->start();
  const ovix_GLBuffer__ref built = first->shape->vertexBuffer;
  ASSERT_TRUE(built);
  mark = gl.mark();
  second->start();
  // The second start creates and fills no buffer, and reuses the first one's.
  EXPECT_EQ(gl.countSince(mark, GLCall::GenBuffer), 0u);
  EXPECT_EQ(gl.countSince(mark, GLCall::BufferSubData), 0u);
  EXPECT_EQ(second->shape->vertexBuffer.get(), built.get());
  mark = gl.mark();
  first->paint();
  second->paint();
  // Sharing the build, each effect still issues its own draw.
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 2u);
}

TEST_F(RadialEffectTest, DrawnOnlyWhenTheTransformedBoundsMeetTheScreen) {
  SceneTable scene;
  // One part around the design origin: bounds (-10, -5) to (10, 5).
  const int shape = scene.add(RadialShapeRecord{.elements = {RadialElement{}}});
  scene.add(effectOn(shape, 0, 0));
  auto effect = ref_cast<game_RadialEffect__ref>(readScene(scene)->data[1]);
  effect->start();
  struct Case {
    const char* name;
    jint x, y;  // 16.16 position of the effect
    bool drawn;
  };
  // Bounds that touch a screen edge still draw: x -10 puts the right edge at 0, and x 970 puts the
  // left edge at 960. One 16.16 unit further out culls.
  const Case cases[] = {
      {"inside", 100 * kOne, 100 * kOne, true},
      {"right edge on the left edge", -10 * kOne, 100 * kOne, true},
      {"just left of the screen", -10 * kOne - 1, 100 * kOne, false},
      {"left edge on the right edge", 970 * kOne, 100 * kOne, true},
      {"just right of the screen", 970 * kOne + 1, 100 * kOne, false},
      {"bottom edge on the top edge", 100 * kOne, -5 * kOne, true},
      {"just above the screen", 100 * kOne, -5 * kOne - 1, false},
      {"just below the screen", 100 * kOne, 545 * kOne + 1, false},
  };
  for (const Case& c : cases) {
    // Moved directly in 16.16 after start, bypassing design scaling.
    effect->setPosition(c.x, c.y);
    const size_t mark = gl.mark();
    effect->paint();
    EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), c.drawn ? 1u : 0u) << c.name;
  }
}

TEST_F(RadialEffectTest, ColourIsDrawnWithItsAlphaClearedSoTheLightAdds) {
  SceneTable scene;
  const int shape = scene.add(RadialShapeRecord{.elements = {RadialElement{.x = 100, .y = 100}}});
  scene.add(effectOn(shape, 0, 0, 0xFF336699u));
  auto effect = ref_cast<game_RadialEffect__ref>(readScene(scene)->data[1]);
  effect->setVisible(false);  // not consulted
  effect->start();
  // Start clears the top byte: 0xFF336699 becomes 0x00336699, and that value reaches the draw
  // unchanged.
  EXPECT_EQ(static_cast<uint32_t>(effect->colour), 0x00336699u);
  const size_t mark = gl.mark();
  effect->paint();
  EXPECT_EQ(colourAtEachDraw(gl, mark), (std::vector<uint32_t>{0x00336699u}));
}

TEST_F(RadialEffectTest, EffectInATimelineIsPlacedOnceForEachScreenSize) {
  SceneTable scene;
  const int shape = scene.add(RadialShapeRecord{.elements = {RadialElement{}}});
  const int effect = scene.add(effectOn(shape, 512, 300));
  // The timeline refers to the effect by table index rather than inlining it.
  scene.add(TimelineRecord{.loopLength = 10, .children = {SceneRef::to(effect)}});
  auto objects = readScene(scene);
  auto timeline = ref_cast<game_Timeline__ref>(objects->data[2]);
  auto e = ref_cast<game_RadialEffect__ref>(objects->data[1]);
  timeline->start();  // starts the child, then rescales it from the design size
  EXPECT_EQ(e->x, 480 * kOne);
  EXPECT_EQ(e->y, 270 * kOne);
  // After the resize, rescaling works from the design position again: 512 becomes 640 and 300
  // becomes 360, not scaled from 480.
  setVirtualSize(1280, 720);
  timeline->rescaleChildren();
  EXPECT_EQ(e->x, 640 * kOne);
  EXPECT_EQ(e->y, 360 * kOne);
}

TEST_F(RadialEffectTest, ElementCountsOutsideTheIndexRangeAndEffectsOnOtherClassesAreRefused) {
  // Counts of -1 and 16385 throw at read, while 16384 is accepted below, so the upper bound is
  // inclusive.
  for (const int count : {-1, 16385}) {
    SceneTable scene;
    scene.add(RadialShapeRecord{.rawElementCount = count});
    EXPECT_THROW(readScene(scene), java_lang_IllegalArgumentException__ref) << count;
  }
  SceneTable most;
  most.add(RadialShapeRecord{.elements = std::vector<RadialElement>(16384)});
  EXPECT_EQ(readEntry<game_RadialShape>(most, 0)->elementX->length, 16384);

  SceneTable onCurve;
  // The effect's id points at a curve entry rather than a shape, and the read refuses it.
  const int curve = onCurve.add(CurveRecord{.times = {0, 1}, .values = {0, 1}});
  onCurve.add(effectOn(curve, 0, 0));
  EXPECT_THROW(readScene(onCurve), java_lang_IllegalArgumentException__ref);
}

TEST_F(RadialEffectTest, ShapesWithoutAnAnimationOrTextureOrBuildDrawNothing) {
  SceneTable scene;
  const int inBank = scene.add(RadialShapeRecord{.elements = {RadialElement{.x = 100, .y = 100}}});
  // Animation 5 is outside the bank, which holds only animation 0.
  const int outside = scene.add(RadialShapeRecord{.animation = 5, .elements = {RadialElement{}}});
  scene.add(effectOn(inBank, 0, 0));
  scene.add(effectOn(outside, 0, 0));
  auto objects = readScene(scene);
  auto neverStarted = ref_cast<game_RadialEffect__ref>(objects->data[2]);
  auto noAnimation = ref_cast<game_RadialEffect__ref>(objects->data[3]);
  size_t mark = gl.mark();
  // Painting before start finds no build and draws nothing.
  neverStarted->paint();
  EXPECT_NO_THROW(noAnimation->start());
  EXPECT_FALSE(noAnimation->shape->isBuilt());
  noAnimation->paint();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);

  // An atlas whose page has no texture: nothing to build with.
  installAnimationAtlas({{0, 8, 16, 20, 10}}, {{64, 32}});
  ovix_bundle::AnimationBankContent bank;
  bank.animations.push_back(AnimationRecord{.parts = {AnimationPart{}}});
  loadAnimationBank(bank);
  auto bare = ref_cast<game_RadialShape__ref>(readScene(scene)->data[0]);
  // Building without a texture leaves the shape unbuilt, and a direct draw of it then issues no
  // call.
  bare->build();
  EXPECT_FALSE(bare->isBuilt());
  mark = gl.mark();
  bare->draw(neverStarted->transform, -1);
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);
}

}  // namespace
}  // namespace ovix_test
