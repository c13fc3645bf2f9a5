// The skeletal animation bank on the recording GL back end: reading part entries and
// channel counts, channel values, depth order and the inheritance flags, the mesh
// build (empty frames, shared frames, bounds), one indexed draw per frame, and banks
// whose counts and indices disagree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/Affine2f.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/PointFP.h"
#include "engine/graphics/RectFP.h"
#include "engine/graphics/Texture.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/FixedPoint.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/ThreadTime.h"

namespace ovix_test {
namespace {

using ovix_bundle::AnimationBankContent;
using ovix_bundle::AnimationChannel;
using ovix_bundle::AnimationPart;
using ovix_bundle::AnimationRecord;
using ovix_bundle::ChannelType;

// Builds a channel from its type and its (frame, value) keys; the key list is taken by value and
// moved in, so an rvalue argument is not copied twice.
AnimationChannel channel(ChannelType type, std::vector<ovix_bundle::AnimationKey> keys) {
  return AnimationChannel{type, std::move(keys)};
}

// The parts of the bank's first animation only; callers must already have pushed an animation, as
// the inconsistency test's base bank does.
std::vector<AnimationPart>& partsOf(AnimationBankContent& bank) { return bank.animations[0].parts; }

// Every test runs against the recording GL back end. SetUp installs the three-frame sprite atlas
// on one texture before any bank is loaded. TearDown clears the bank before it drops the texture
// and the base fixture.
class AnimationTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    // Sheet frames: 0 is 10 x 6, 1 is 4 x 4, 2 is 8 x 8, all on one 64 x 64 page.
    texture = ovix_GL::createTexture(64, 64, 4);
    installAnimationAtlas({{0, 0, 0, 10, 6}, {0, 10, 0, 4, 4}, {0, 16, 0, 8, 8}}, {{64, 64}},
                          texture);
    transform = make<ovix_AffineFP>();
  }
  void TearDown() override {
    clearAnimationBank();
    texture = nullptr;
    RecordingRendererTest::TearDown();
  }

  // Points at the ten-word record of part p in the shared part table; partBase is the animation's
  // word offset into it, so the third animation of the offsets test, at partBase 50, starts at
  // word 50.
  static const jint* part(const ovix_Animation__ref& a, jint p) {
    return ovix_Animation::partRecords->data + a->partBase + 10 * p;
  }
  // Frame records are three words each, at frameBase + 3 * f. The tests read word 0 as the quad
  // count in the top byte with the first vertex below it, and word 1 as the packed left and top
  // bounds. All three words are compared when frames are shared.
  static const jint* frame(const ovix_Animation__ref& a, jint f) {
    return ovix_Animation::frameRecords->data + a->frameBase + 3 * f;
  }
  // The colour bytes (R, G, B, A) of vertex v of the bank's vertex buffer.
  std::vector<uint8_t> vertexColour(jint v) {
    // Copies back everything the recorder holds for the shared vertex buffer. Vertices lie 20
    // bytes apart with the colour at bytes 8..11, so vertex 4 reads bytes 88..91.
    std::vector<uint8_t> bytes =
        gl.bufferBytes(static_cast<uint32_t>(ovix_Animation::sharedVertexBuffer->getName()));
    return {bytes.begin() + 20 * v + 8, bytes.begin() + 20 * v + 12};
  }

  ovix_Texture__ref texture;
  ovix_AffineFP__ref transform;
};

TEST_F(AnimationTest, PartEntriesReadDefaultsEveryFieldAndDegrees) {
  AnimationBankContent bank;
  // The three loop fields come back through getAttribute1..3 in that order, and frameCount through
  // getFrameCount.
  AnimationRecord a{.loopFirst = 1, .loopLast = 2, .loopCount = 3, .frameCount = 4};
  a.parts.push_back({.sheetFrame = 1, .pivotX = 2, .pivotY = -3});
  a.parts.push_back({.parent = 0,
                     .flags = 0x21,
                     .sheetFrame = 2,
                     .pivotX = -4,
                     .pivotY = 5,
                     .colour = 0x80112233,
                     .depth = -3,
                     .scaleX = 0x18000,
                     .scaleY = 0x8000,
                     .rotation = 90 << 16,
                     .x = 7 << 16,
                     .y = -9 << 16});
  a.parts.push_back({.sheetFrame = 0, .writeAllFields = true});
  bank.animations.push_back(a);
  loadAnimationBank(bank);

  ASSERT_EQ(ovix_Animation::getCount(), 1);
  auto anim = ovix_Animation::get(0);
  EXPECT_EQ(anim->getAttribute1(), 1);
  EXPECT_EQ(anim->getAttribute2(), 2);
  EXPECT_EQ(anim->getAttribute3(), 3);
  EXPECT_EQ(anim->getFrameCount(), 4);
  // The animation's own colour field starts at -1, independently of any part colour.
  EXPECT_EQ(anim->color, -1);
  // Layout traced from the three parts: word 0 holds the parent in the top byte (none is 0xFF),
  // the flags next and the sheet frame low. Word 1 packs pivot x high and pivot y low, so (2, -3)
  // is (2 << 16) | 0xFFFD. Word 2 is the colour, default -1. Word 3 is the depth in 16.16. Words 4
  // and 5 are the scales, default one. Word 6 is the rotation, words 7 and 8 are y and x, and word
  // 9 is channel data.
  const jint defaults[10] = {
      static_cast<jint>(0xFF000001), (2 << 16) | 0xFFFD, -1, 0, kOne, kOne, 0, 0, 0, 0};
  // The rotation is stored in radians: 90 degrees becomes 102944, half of 205888. Word 7 takes y
  // (-9) and word 8 takes x (7), in that order.
  const jint full[10] = {(0x21 << 16) | 2,
                         static_cast<jint>(0xFFFC0005),
                         static_cast<jint>(0x80112233),
                         -3 << 16,
                         0x18000,
                         0x8000,
                         102944,
                         -9 << 16,
                         7 << 16,
                         0};
  // Writing every field with its default value gives the same words as leaving them out, except
  // for the sheet frame and pivot, which this part sets to zero.
  const jint explicitDefaults[10] = {
      static_cast<jint>(0xFF000000), 0, -1, 0, kOne, kOne, 0, 0, 0, 0};
  for (int w = 0; w < 10; ++w) {
    EXPECT_EQ(part(anim, 0)[w], defaults[w]) << "word " << w;
    EXPECT_EQ(part(anim, 1)[w], full[w]) << "word " << w;
    EXPECT_EQ(part(anim, 2)[w], explicitDefaults[w]) << "word " << w;
  }
}

TEST_F(AnimationTest, ChannelCountsRunLengthIntoPartWords) {
  AnimationBankContent bank;
  AnimationRecord a;
  AnimationPart twoChannels{.sheetFrame = 0};
  twoChannels.channels = {channel(ChannelType::X, {{0, 0}}), channel(ChannelType::Y, {{0, 0}})};
  AnimationPart oneChannel{.sheetFrame = 0};
  oneChannel.channels = {channel(ChannelType::Depth, {{0, 0}})};
  a.parts = {twoChannels, {}, {}, {}, oneChannel};
  bank.animations.push_back(a);
  // Bytes 0x02, 0x82, 0x01: two channels, three parts without, one channel.
  bank.raw.channelCounts = std::vector<int8_t>{2, static_cast<int8_t>(0x82), 1};
  loadAnimationBank(bank);

  auto anim = ovix_Animation::get(0);
  // Word 9 keeps the channel count in its top byte and the index of the part's first channel below
  // it. Part 0 starts at channel 0, and part 4 at channel 2, after part 0's two.
  EXPECT_EQ(part(anim, 0)[9], 2 << 24);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(part(anim, p)[9], 0) << p;
  EXPECT_EQ(part(anim, 4)[9], (1 << 24) | 2);
}

TEST_F(AnimationTest, AnimationsTakeRunningOffsetsGroupsAndPartLookups) {
  AnimationBankContent bank;
  AnimationRecord a{.frameCount = 4};
  a.parts = {{.sheetFrame = 2}, {.sheetFrame = 1}, {.sheetFrame = 2}};
  AnimationRecord b{.frameCount = 5};
  b.parts = {{.sheetFrame = 0}, {.sheetFrame = 0}};
  AnimationRecord c{.frameCount = 1};
  c.parts = {{.sheetFrame = 1}};
  bank.animations = {a, b, c};
  // With groups {1, 2}, animation 0 falls in group 0 and animations 1 and 2 both in group 1, as
  // the table below expects.
  bank.groups = {1, 2};
  loadAnimationBank(bank);

  ASSERT_EQ(ovix_Animation::getCount(), 3);
  // Bases accumulate. a's three parts take words 0..29 and its four frames take words 0..11, so b
  // starts at 30 and 12. b's two parts and five frames then move c to 50 and 27.
  const jint partBases[] = {0, 30, 50}, frameBases[] = {0, 12, 27}, groups[] = {0, 1, 1};
  for (jint i = 0; i < 3; ++i) {
    auto anim = ovix_Animation::get(i);
    EXPECT_EQ(anim->index, i);
    EXPECT_EQ(anim->partBase, partBases[i]) << i;
    EXPECT_EQ(anim->frameBase, frameBases[i]) << i;
    EXPECT_EQ(anim->getGroup(), groups[i]) << i;
  }
  auto first = ovix_Animation::get(0);
  // findPart returns the first part showing the given sheet frame: parts 0 and 2 both show frame
  // 2, and 0 wins. Absent frames give -1.
  EXPECT_EQ(first->findPart(2), 0);
  EXPECT_EQ(first->findPart(1), 1);
  EXPECT_EQ(first->findPart(0), -1);
  // getPartImage reads a part's sheet frame by part index; index 3 is past the three parts and
  // gives -1, while get throws for indices outside 0..count-1.
  EXPECT_EQ(first->getPartImage(1), 1);
  EXPECT_EQ(first->getPartImage(3), -1);
  EXPECT_THROW(ovix_Animation::get(3), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_Animation::get(-1), java_lang_IndexOutOfBoundsException__ref);
}

// A handle kept across a second load answers as an empty animation instead of reading
// the new bank's smaller tables.
TEST_F(AnimationTest, AnAnimationKeptAcrossAReloadIsEmpty) {
  AnimationBankContent big;
  AnimationRecord a{.frameCount = 3};
  for (int p = 0; p < 6; ++p) a.parts.push_back({.sheetFrame = p % 3});
  big.animations = {a};
  loadAnimationBank(big);
  auto old = ovix_Animation::get(0);
  AnimationBankContent small;
  AnimationRecord b{.frameCount = 1};
  b.parts = {{.sheetFrame = 0}};
  small.animations = {b};
  loadAnimationBank(small);
  EXPECT_EQ(old->getPartCount(), 0);
  EXPECT_EQ(old->findPart(1), -1);
  EXPECT_EQ(old->getPartImage(5), -1);
  // Asking an emptied handle for a part's translation returns the origin rather than throwing.
  EXPECT_EQ(old->getPartTranslation(0, 5)->x, 0);
  size_t mark = gl.mark();
  old->drawFrame(0, transform);
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);
  EXPECT_EQ(ovix_Animation::get(0)->findPart(0), 0);
}

TEST_F(AnimationTest, ChannelsInterpolateLinearlyInWholeFrames) {
  AnimationBankContent bank;
  AnimationRecord a{.frameCount = 1};
  AnimationPart moving{.sheetFrame = 0};
  moving.channels = {channel(ChannelType::X, {{0, 0}, {10, 100}}),
                     channel(ChannelType::Y, {{0, 0}, {3, -10}, {7, 20}, {9, 20}})};
  a.parts = {moving};
  bank.animations.push_back(a);
  loadAnimationBank(bank);
  auto anim = ovix_Animation::get(0);

  // Before the first key a channel holds that key's value and after the last key it holds the last
  // one. Between two keys the value moves linearly and divides with truncation toward zero.
  const struct {
    jint frame, x, y;
  } cases[] = {
      {5, 50, 5},     // between keys; y: -10 + 30 * 2 / 4
      {-3, 0, 0},     // before the first key
      {12, 100, 20},  // after the last key
      {1, 10, -3},    // -10 / 3 truncates toward zero
      {3, 30, -10},   // on a key
      {8, 80, 20},
  };
  for (const auto& c : cases) {
    // getPartTranslation takes the frame first and the part second.
    ovix_PointFP__ref p = anim->getPartTranslation(c.frame, 0);
    EXPECT_EQ(p->x, c.x) << "frame " << c.frame;
    EXPECT_EQ(p->y, c.y) << "frame " << c.frame;
  }
}

TEST_F(AnimationTest, ColourAndRotationChannelsRewriteTheirBytesClamped) {
  AnimationBankContent bank;
  AnimationRecord a{.frameCount = 1};
  AnimationPart tinted{.sheetFrame = 0, .colour = 0xFF102030};
  tinted.channels = {
      channel(ChannelType::Alpha, {{0, 32768}}), channel(ChannelType::Red, {{0, 3 * kOne}}),
      channel(ChannelType::Green, {{0, 32768}}), channel(ChannelType::Blue, {{0, -kOne}}),
      channel(ChannelType::Rotation, {{0, 11796480}})};
  AnimationPart other{.sheetFrame = 0};
  other.channels = {channel(ChannelType::X, {{0, 0}, {4, 400}})};
  a.parts = {tinted, other};
  bank.animations.push_back(a);
  loadAnimationBank(bank);
  auto anim = ovix_Animation::get(0);

  // Evaluating a part's channels writes the results into that part's record, so after this query
  // part 1's word 8 holds 200.
  EXPECT_EQ(anim->getPartTranslation(2, 1)->x, 200);
  // Called only for its side effect: it runs part 0's channels for frame 0 and rewrites its colour
  // and rotation words.
  anim->getPartTranslation(0, 0);
  // Alpha 0.5 gives 127; red beyond 1 stays 255 and blue below 0 stays 0, neither
  // spilling into the next byte.
  EXPECT_EQ(static_cast<uint32_t>(part(anim, 0)[2]), 0x7FFF7F00u);
  // The rotation channel is given in 16.16 degrees, 180 << 16, and stored like the static field in
  // radians.
  EXPECT_EQ(part(anim, 0)[6], 205888);  // 180 degrees
  // Only the queried part's channels ran: part 1 keeps its frame-2 position.
  EXPECT_EQ(part(anim, 1)[8], 200);
}

TEST_F(AnimationTest, PartsDrawByDepthClassStablyAndClamped) {
  // kNone marks the cases where the last part gets no depth channel.
  constexpr int kNone = -1000;
  const struct {
    std::vector<int> depths;
    int channelDepthOfLast;  // 16.16, or kNone
    std::vector<int> order;
  } cases[] = {
      {{1, -1, 0}, kNone, {1, 2, 0}},
      {{0, 0, 0}, kNone, {0, 1, 2}},
      {{2, 2, -2, 2}, kNone, {2, 0, 1, 3}},
      {{100, 7, -100, -7}, kNone, {2, 3, 0, 1}},  // beyond -7..7: the outermost classes
      {{0, -7, 0}, -20 << 16, {1, 2, 0}},         // a channel's depth is clamped too
      {{0, 0}, -(1 << 15), {1, 0}},               // -0.5 falls in class -1
  };
  // Parts draw from the lowest depth class up, ties keep part order, and depths clamp to -7..7.
  // For example, {100, 7, -100, -7} becomes classes {7, 7, -7, -7}, giving order 2, 3, 0, 1.
  for (const auto& c : cases) {
    AnimationBankContent bank;
    AnimationRecord a;
    for (size_t i = 0; i < c.depths.size(); ++i) {
      // Colour 0xFF0000nn with nn = index + 1 lands in byte 2 of a vertex's colour, which maps
      // each built quad back to its part. The static depth is a whole number, while a channel's
      // depth below is 16.16.
      a.parts.push_back({.sheetFrame = 0,
                         .colour = 0xFF000000u | static_cast<uint32_t>(i + 1),
                         .depth = c.depths[i]});
    }
    if (c.channelDepthOfLast != kNone) {
      a.parts.back().channels = {channel(ChannelType::Depth, {{0, c.channelDepthOfLast}})};
    }
    bank.animations.push_back(a);
    loadAnimationBank(bank);
    // The built quads run in drawing order; each part's blue byte is its index + 1.
    for (size_t q = 0; q < c.order.size(); ++q) {
      EXPECT_EQ(vertexColour(static_cast<jint>(4 * q))[2], c.order[q] + 1)
          << "quad " << q << " of case starting with depth " << c.depths[0];
    }
  }
}

TEST_F(AnimationTest, ChildInheritsByItsFlags) {
  // Parent: scale 2, rotated 90 degrees, at (10, 0); child: at (5, 0) in its space.
  const struct {
    int flags;
    float a, b, c, d;
  } cases[] = {
      {0, 0, -2, 2, 0},     // full inheritance
      {0x40, 0, -1, 1, 0},  // the parent's rotation at the child's own scale
      {0x20, 2, 0, 0, 2},   // the parent's scale without its rotation
      {0x60, 1, 0, 0, 1},   // only the position
  };
  // Whatever the flags, the child's origin goes through the parent's full transform: (5, 0) turned
  // a quarter and doubled is (0, 10), and adding the parent's (10, 0) gives (10, 10). The flags
  // only drop the parent's scale (0x40) or rotation (0x20) from the child's linear part.
  for (const auto& c : cases) {
    AnimationBankContent bank;
    AnimationRecord a;
    a.parts.push_back({.sheetFrame = 0,
                       .scaleX = 2 * kOne,
                       .scaleY = 2 * kOne,
                       .rotation = 90 << 16,
                       .x = 10 << 16});
    a.parts.push_back({.parent = 0, .flags = c.flags, .sheetFrame = 1, .x = 5 << 16});
    bank.animations.push_back(a);
    loadAnimationBank(bank);
    auto out = make<ovix_Affine2f>();
    ovix_Animation::get(0)->getWorldTransform(1, out);
    EXPECT_NEAR(out->a, c.a, 1e-3) << "flags " << c.flags;
    EXPECT_NEAR(out->b, c.b, 1e-3) << "flags " << c.flags;
    EXPECT_NEAR(out->c, c.c, 1e-3) << "flags " << c.flags;
    EXPECT_NEAR(out->d, c.d, 1e-3) << "flags " << c.flags;
    EXPECT_NEAR(out->tx, 10, 1e-3) << "flags " << c.flags;
    EXPECT_NEAR(out->ty, 10, 1e-3) << "flags " << c.flags;
  }
}

TEST_F(AnimationTest, HiddenZeroScaledAndTransparentPartsMakeEmptyFrames) {
  const AnimationPart cases[] = {
      {.flags = 0x80, .sheetFrame = 0},
      {.sheetFrame = 0, .scaleX = 0},
      {.sheetFrame = 0, .scaleY = 0},
      {.sheetFrame = 0, .colour = 0x00FFFFFF},
  };
  // Each case fills both parts, so the frame builds no quad at all. With nothing built the
  // animation has no page or texture, neither draw call issues anything, and the bounds are all
  // zero.
  for (const AnimationPart& p : cases) {
    AnimationBankContent bank;
    AnimationRecord a;
    a.parts = {p, p};
    bank.animations.push_back(a);
    loadAnimationBank(bank);
    auto anim = ovix_Animation::get(0);
    EXPECT_EQ(frame(anim, 0)[0], 0);
    EXPECT_EQ(anim->page, -1);
    EXPECT_FALSE(anim->getTexture());
    size_t mark = gl.mark();
    anim->drawFrame(0, transform);
    anim->drawPart(0, 0, transform);
    EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);
    ovix_RectFP__ref r = anim->getFrameBounds(0);
    EXPECT_EQ(r->left | r->top | r->right | r->bottom, 0);
  }
}

TEST_F(AnimationTest, AlphaChannelEmptiesOneFrameAndAHiddenParentStillCarriesItsChild) {
  AnimationBankContent bank;
  AnimationRecord a{.frameCount = 2};
  AnimationPart parent{.flags = 0x80, .sheetFrame = 0, .x = 20 << 16};
  AnimationPart child{.parent = 0, .sheetFrame = 0, .x = 5 << 16};
  child.channels = {channel(ChannelType::Alpha, {{0, kOne}, {1, 0}})};
  a.parts = {parent, child};
  bank.animations.push_back(a);
  loadAnimationBank(bank);
  auto anim = ovix_Animation::get(0);

  // Frame 0 has the child at full alpha, and frame 1 fades it to 0, which leaves that frame empty.
  EXPECT_EQ(static_cast<uint32_t>(frame(anim, 0)[0]), 1u << 24);  // one quad from vertex 0
  EXPECT_EQ(frame(anim, 1)[0], 0);
  // The child's 10 x 6 picture at the parent-composed x = 25.
  ovix_RectFP__ref r = anim->getFrameBounds(0);
  EXPECT_EQ(r->left, 25 << 16);
  EXPECT_EQ(r->right, 35 << 16);
  // Only frame 0's quad was built, so the whole buffer holds four vertices: neither the hidden
  // parent nor the transparent frame adds any.
  EXPECT_EQ(ovix_Animation::sharedVertexBuffer->count, 4);
}

TEST_F(AnimationTest, FrameBoundsAreWholePixelsAroundTheQuads) {
  AnimationBankContent bank;
  AnimationRecord a{.frameCount = 1};
  // Sheet frame 0 is 10 x 6; with pivot (5, 3) it spans x -5..5, y -3..3.
  a.parts.push_back(
      {.sheetFrame = 0, .pivotX = 5, .pivotY = 3, .x = 0x648000, .y = -(20 << 16) - 0x4000});
  bank.animations.push_back(a);
  loadAnimationBank(bank);
  auto anim = ovix_Animation::get(0);

  // x 95.5 .. 105.5, y -23.25 .. -17.25.
  EXPECT_EQ(frame(anim, 0)[1],
            static_cast<jint>((95u << 16) | (static_cast<uint32_t>(-24) & 0xFFFF)));
  // Frame bounds widen outward to whole pixels, with left and top floored and right and bottom
  // ceiled, so 105.5 becomes 106 and -23.25 becomes -24.
  ovix_RectFP__ref r = anim->getFrameBounds(0);
  EXPECT_EQ(r->left, 95 << 16);
  EXPECT_EQ(r->top, -24 * 65536);
  EXPECT_EQ(r->right, 106 << 16);
  EXPECT_EQ(r->bottom, -17 * 65536);

  // Part bounds are not rounded; they follow the quad within two 16.16 units, so 0x5F8000 is 95.5.
  ovix_RectFP__ref own = anim->getPartBounds(0, 0);
  EXPECT_NEAR(own->left, 0x5F8000, 2);
  EXPECT_NEAR(own->right, 0x698000, 2);
  EXPECT_NEAR(own->top, -(23 << 16) - 0x4000, 2);
  EXPECT_NEAR(own->bottom, -(17 << 16) - 0x4000, 2);
  // Part 1 does not exist in this one-part animation, so its rectangle is all zero, and a negative
  // part index gives the origin as its translation.
  own = anim->getPartBounds(0, 1);
  EXPECT_EQ(own->left | own->top | own->right | own->bottom, 0);
  EXPECT_EQ(anim->getPartTranslation(0, -1)->x, 0);
}

TEST_F(AnimationTest, IdenticalFramesShareVerticesAcrossAnimations) {
  AnimationBankContent bank;
  // Frames 0 and 2 return to the same pose; frame 1 differs.
  AnimationRecord cycle{.frameCount = 3};
  AnimationPart swinging{.sheetFrame = 0, .colour = 0xFF808080};
  swinging.channels = {channel(ChannelType::X, {{0, 0}, {1, 10 << 16}, {2, 0}})};
  cycle.parts = {swinging, {.sheetFrame = 1, .y = 3 << 16}};
  // The same pose held, plus a transparent part that adds no quad and no checksum.
  AnimationRecord held{.frameCount = 2};
  held.parts = {{.sheetFrame = 0, .colour = 0xFF808080},
                {.sheetFrame = 1, .y = 3 << 16},
                {.sheetFrame = 2, .colour = 0x00FFFFFF}};
  // Same pictures but a different colour: not shared.
  AnimationRecord tinted{.frameCount = 1};
  tinted.parts = {{.sheetFrame = 0, .colour = 0xFF808081}, {.sheetFrame = 1, .y = 3 << 16}};
  bank.animations = {cycle, held, tinted};
  loadAnimationBank(bank);

  auto a = ovix_Animation::get(0), b = ovix_Animation::get(1), c = ovix_Animation::get(2);
  // Only three distinct two-quad poses are built: the cycle's frame 0 at vertex 0, its frame 1 at
  // vertex 8 and the tinted pose at vertex 16, 24 vertices in all. Every repeat of the first pose
  // reuses all three words of its frame record.
  const jint shared = frame(a, 0)[0];
  EXPECT_EQ(static_cast<uint32_t>(shared), 2u << 24);
  EXPECT_EQ(static_cast<uint32_t>(frame(a, 1)[0]), (2u << 24) | 8);
  for (const jint* f : {frame(a, 2), frame(b, 0), frame(b, 1)}) {
    EXPECT_EQ(f[0], shared);
    EXPECT_EQ(f[1], frame(a, 0)[1]);
    EXPECT_EQ(f[2], frame(a, 0)[2]);
  }
  EXPECT_EQ(static_cast<uint32_t>(frame(c, 0)[0]), (2u << 24) | 16);
  EXPECT_EQ(ovix_Animation::sharedVertexBuffer->count, 24);
  EXPECT_EQ(ovix_Animation::maxQuads, 2);
  EXPECT_EQ(b->vertexBuffer, ovix_Animation::sharedVertexBuffer.ref());
}

TEST_F(AnimationTest, EachFrameIsOneIndexedDraw) {
  AnimationBankContent bank;
  AnimationRecord single;
  single.parts = {{.sheetFrame = 1}};
  AnimationRecord moving{.frameCount = 2};
  AnimationPart slider{.sheetFrame = 0};
  slider.channels = {channel(ChannelType::X, {{0, 0}, {1, 4 << 16}})};
  moving.parts = {slider, {.sheetFrame = 1}, {.sheetFrame = 2}};
  bank.animations = {single, moving};
  loadAnimationBank(bank);
  auto anim = ovix_Animation::get(1);
  // Animation 0's single quad fills vertices 0..3, so animation 1's frame 0 starts at vertex 4.
  const uint32_t buffer = static_cast<uint32_t>(ovix_Animation::sharedVertexBuffer->getName());

  // Frame 1 starts after anim 0's quad and frame 0's three: vertex 16.
  const struct {
    jint frame, part;  // part -1: the whole frame
    jint firstVertex, indices;
  } cases[] = {
      {1, -1, 16, 18}, {-5, -1, 4, 18}, {99, -1, 16, 18}, {1, 2, 24, 6}, {0, 0, 4, 6},
  };
  // Out-of-range frames clamp to the nearest end: -5 draws frame 0 from vertex 4, and 99 draws
  // frame 1 from vertex 16. A part draw covers one quad, so part 2 of frame 1 starts at 16 + 2 * 4
  // = 24 with 6 indices.
  for (const auto& c : cases) {
    size_t mark = gl.mark();
    if (c.part < 0) {
      anim->drawFrame(c.frame, transform);
    } else {
      anim->drawPart(c.frame, c.part, transform);
    }
    std::vector<GLRecord> draws = gl.recordsSince(mark, GLCall::DrawElements);
    ASSERT_EQ(draws.size(), 1u) << gl.describeSince(mark);
    EXPECT_EQ(draws[0].i[0], ovix_GL::kTriangles);
    // Six indices per quad: three quads give 18.
    EXPECT_EQ(draws[0].i[1], c.indices);
    // The index offset stays 0; the frame's first vertex is given instead by the attribute pointer
    // offsets, 20 bytes per vertex, which the loop below checks.
    EXPECT_EQ(draws[0].i[3], 0);
    // 0x8892 is GL_ARRAY_BUFFER, which must hold the shared vertex buffer during the draw.
    EXPECT_EQ(gl.boundBuffer(0x8892), buffer);
    bool pointsAtFirst = false;
    for (const GLRecord& r : gl.recordsSince(mark, GLCall::VertexAttribPointer)) {
      pointsAtFirst |= r.i[5] == 20 * c.firstVertex;
    }
    EXPECT_TRUE(pointsAtFirst) << "frame " << c.frame << "\n" << gl.describeSince(mark);
    EXPECT_EQ(gl.boundTexture(0), static_cast<uint32_t>(texture->getName()));
  }
  size_t mark = gl.mark();
  anim->drawPart(1, 3, transform);
  anim->drawPart(1, -1, transform);
  // Part 3 is past the three parts, and part -1 is not a part, so neither call draws.
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), 0u);
}

TEST_F(AnimationTest, InconsistentBanksFailCleanlyWithTheirReason) {
  using Bank = AnimationBankContent;
  // Two parts over two frames; part 1 has an X channel of two keys.
  auto base = [] {
    Bank bank;
    AnimationRecord a{.frameCount = 2};
    a.parts = {{.sheetFrame = 0}, {.sheetFrame = 1}};
    a.parts[1].channels = {channel(ChannelType::X, {{0, 0}, {1, 5}})};
    bank.animations.push_back(a);
    return bank;
  };
  const struct {
    const char* what;
    // Each spoiler is a lambda without captures, so it converts to this plain function pointer and
    // the case table can stay a constant array.
    void (*spoil)(Bank&);
    const StaticRef<java_lang_String__ref>& message;
  } cases[] = {
      {"parent cycle", [](Bank& b) { partsOf(b)[0].parent = 1, partsOf(b)[1].parent = 0; },
       strings::animBankParentCycle},
      {"own parent", [](Bank& b) { partsOf(b)[1].parent = 1; }, strings::animBankParentCycle},
      {"parent outside the animation", [](Bank& b) { partsOf(b)[0].parent = 2; },
       strings::animBankBadParent},
      {"parent below -1", [](Bank& b) { partsOf(b)[0].parent = -5; }, strings::animBankBadParent},
      // The totals' cases write no channel counts, which would fail first.
      {"more parts than the total",
       [](Bank& b) { b.raw.totalParts = 1, b.raw.channelCounts = std::vector<int8_t>{}; },
       strings::animBankPartTotal},
      {"fewer parts than the total",
       [](Bank& b) { b.raw.totalParts = 3, b.raw.channelCounts = std::vector<int8_t>{}; },
       strings::animBankPartTotal},
      {"negative part total", [](Bank& b) { b.raw.totalParts = -1; }, strings::animBankPartTotal},
      {"frame total", [](Bank& b) { b.raw.totalFrames = 1; }, strings::animBankFrameTotal},
      {"huge frame total", [](Bank& b) { b.raw.totalFrames = 0x7FFFFFFF; },
       strings::animBankFrameTotal},
      {"channel counts past the parts",
       [](Bank& b) {
         b.raw.channelCounts = std::vector<int8_t>{static_cast<int8_t>(0x81), 0};
       },
       strings::animBankBadChannelCounts},
      {"channel counts past the lists",
       [](Bank& b) {
         // Part 0 gets no channels and part 1 claims two, but the base bank holds only one channel
         // list.
         b.raw.channelCounts = std::vector<int8_t>{0, 2};
       },
       strings::animBankBadChannelCounts},
      {"channel index outside the channels",
       [](Bank& b) { b.raw.channels = std::vector<int16_t>{}; }, strings::animBankBadChannel},
      {"key range outside the keys",
       [](Bank& b) {
         b.raw.channels = std::vector<int16_t>{(4 << 8) | 3, 0, 0};
       },
       strings::animBankBadChannel},
      {"channel without keys",
       [](Bank& b) {
         b.raw.channels = std::vector<int16_t>{4 << 8, 0, 0};
       },
       strings::animBankBadChannel},
      {"more parts than the draw order holds", [](Bank& b) { partsOf(b).resize(129); },
       strings::animBankTooManyParts},
      {"sheet frame outside the atlas", [](Bank& b) { partsOf(b)[1].sheetFrame = 3; },
       strings::animBankBadSheetFrame},
      {"shape of a sheet frame outside the atlas",
       [](Bank& b) {
         b.shapes = {{2, 1}, {3, 1}};
       },
       strings::animBankBadShape},
      {"shape origin outside the atlas",
       [](Bank& b) {
         b.shapeOrigins = {{40, 1}};
       },
       strings::animBankBadShape},
      {"groups beyond the animations",
       [](Bank& b) {
         b.groups = {1, 1};
       },
       strings::animBankBadGroups},
      {"cut short", [](Bank& b) { b.raw.truncateTo = 90; }, strings::animBankCutShort},
  };
  // Each case spoils a fresh copy of the base bank and must fail with its own message. The failure
  // must leave no animations, no part table and no shared vertex buffer behind.
  for (const auto& c : cases) {
    Bank bank = base();
    c.spoil(bank);
    setAnimationBank(ovix_bundle::writeAnimationBank(bank));
    try {
      ovix_Animation::load(false);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      EXPECT_TRUE(e->getMessage()->equals(c.message.ref())) << c.what;
    }
    EXPECT_EQ(ovix_Animation::getCount(), 0) << c.what;
    EXPECT_FALSE(ovix_Animation::partRecords) << c.what;
    EXPECT_FALSE(ovix_Animation::sharedVertexBuffer) << c.what;
  }
  // The same bank without a fault loads.
  loadAnimationBank(base());
  EXPECT_EQ(ovix_Animation::getCount(), 1);
}

TEST_F(AnimationTest, ASmallBankLoadsOrFailsInMilliseconds) {
  // 128 parts, each the parent of the next, over the most frames a record can state: a
  // bank of about a kilobyte asking for 8 million part-frames, each 128 parents deep.
  AnimationBankContent bank;
  AnimationRecord chain{.frameCount = 65535};
  // Parent p - 1 makes part 0 a root and hangs every later part from the one before, a chain 128
  // deep.
  for (int p = 0; p < 128; ++p) chain.parts.push_back({.parent = p - 1, .sheetFrame = p % 3});
  // One channel, so that frames are not alike.
  chain.parts[0].channels = {channel(ChannelType::X, {{0, 0}, {32767, 1000 * kOne}})};
  bank.animations.push_back(chain);
  const std::vector<uint8_t> bytes = ovix_bundle::writeAnimationBank(bank);
  ASSERT_LT(bytes.size(), 2000u);
  // Milliseconds elapsed since started, as threadMillis counts them.
  auto elapsed = [](int64_t started) { return threadMillis() - started; };
  setAnimationBank(bytes);
  int64_t started = threadMillis();
  try {
    ovix_Animation::load(false);
    ADD_FAILURE() << "loaded";
  } catch (const java_lang_IllegalArgumentException__ref& e) {
    EXPECT_TRUE(e->getMessage()->equals(strings::animBankTooManyPartFrames.ref()));
  }
  // The part-frame limit must reject the bank within 100 ms, before per-frame work could add up.
  EXPECT_LT(elapsed(started), 100);

  // As many frames as its size allows: every part's world transform is made once per
  // frame, however deep the chain.
  bank.animations[0].frameCount =
      static_cast<int>(ovix_Animation::kMaxPartFramesPerByte * bytes.size() / 128);
  setAnimationBank(ovix_bundle::writeAnimationBank(bank));
  started = threadMillis();
  ovix_Animation::load(false);
  EXPECT_LT(elapsed(started), 1000);
  EXPECT_EQ(ovix_Animation::get(0)->getFrameCount(), bank.animations[0].frameCount);
}

TEST_F(AnimationTest, MissingResourceOrAtlasSheetIsALoadError) {
  // An empty resource fails like a malformed one, with the same exception type.
  setAnimationBank({});
  EXPECT_THROW(ovix_Animation::load(false), java_lang_IllegalArgumentException__ref);
  AnimationBankContent bank;
  bank.animations.push_back({.parts = {{.sheetFrame = 0}}});
  setAnimationBank(ovix_bundle::writeAnimationBank(bank));
  // The bank itself is valid here, so removing the sprite sheets isolates the atlas check and its
  // own message.
  ovix_SpriteSheet::sheets = nullptr;
  try {
    ovix_Animation::load(false);
    ADD_FAILURE() << "loaded without an atlas";
  } catch (const java_lang_IllegalArgumentException__ref& e) {
    EXPECT_TRUE(e->getMessage()->equals(strings::animBankAtlasMissing.ref()));
  }
  EXPECT_EQ(ovix_Animation::getCount(), 0);
  ovix_Animation::ensureAtlas();  // still no sheet: nothing to load, no crash
  EXPECT_FALSE(ovix_Animation::getAtlas());
}

}  // namespace
}  // namespace ovix_test
