// Colour helpers and the placing operations of drawables.
#include "engine/graphics/Drawable.h"

#include <gtest/gtest.h>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Matrix4f.h"
#include "engine/graphics/RenderState.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

struct Premultiply {
  uint32_t argb;
  jint additive;
  uint32_t expected;
};

TEST(DrawableColourTest, PremultiplyTable) {
  const Premultiply cases[] = {
      {0x80FF0000u, 0, 0x80800000u},  // alpha 128, red 255 -> red 128
      {0x80FF0000u, 1, 0x00800000u},  // additive clears the alpha only
      {0xFFFFFFFFu, 0, 0xFFFFFFFFu},
      {0x00FFFFFFu, 0, 0x00000000u},
      {0x01FF8040u, 0, 0x01010100u},  // (64 + 127) / 255 rounds down to 0
      {0x7F0102FFu, 0, 0x7F00017Fu},
      // Other flag values mask the alpha with additive - 1: a data byte 0xFF (-1) clears
      // bit 0 only, 2 keeps bit 0 only.
      {0xFFFFFFFFu, -1, 0xFEFFFFFFu},
      {0x81FF0000u, 2, 0x01810000u},
  };
  for (const Premultiply& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(ovix_Drawable::premultiply(static_cast<jint>(c.argb), c.additive)),
              c.expected)
        << std::hex << c.argb << " additive " << c.additive;
  }
  EXPECT_EQ(static_cast<uint32_t>(ovix_Drawable::colorWithAlpha(static_cast<jint>(0xABFF0000u), 0x180, false)),
            0x80800000u);
  EXPECT_EQ(static_cast<uint32_t>(ovix_Drawable::grey(0x140)), 0x40404040u);
  EXPECT_EQ(static_cast<uint32_t>(ovix_Drawable::greyAlpha(0x40, 0x80)), 0x80404040u);
}

// A drawable that records how often it drew and the model transform it drew with.
struct Probe : ovix_Drawable {
  void draw() override {
    ++draws;
    const ovix_Matrix4f& m = *ovix_RenderState::modelMatrix.get();
    for (int i = 0; i < 16; ++i) seen[i] = m.m[i];
  }
  int draws = 0;
  float seen[16] = {};
};

struct AnchorCase {
  jint anchor;
  float x, y;
};

class DrawableTest : public RecordingRendererTest {};

TEST_F(DrawableTest, AnchorTable) {
  // A 5 x 3 drawable placed at (10, 10): halves by arithmetic shift of the size.
  const AnchorCase cases[] = {
      {0, 10, 10},          {0x10 | 0x20, 8, 9}, {2 | 8, 5, 7},
      {0x10 | 2, 8, 10},    // centre wins over right
      {0x20 | 8, 10, 9},    // and over bottom
      {2 | 0x20, 5, 9},
  };
  for (const AnchorCase& c : cases) {
    auto ref = make<Probe>();
    auto* p = static_cast<Probe*>(ref.get());
    p->width = 5;
    p->height = 3;
    p->drawAnchored(c.anchor, 10.0f, 10.0f);
    EXPECT_EQ(p->draws, 1);
    EXPECT_FLOAT_EQ(p->seen[3], c.x) << "anchor " << c.anchor;
    EXPECT_FLOAT_EQ(p->seen[7], c.y) << "anchor " << c.anchor;
  }
}

TEST_F(DrawableTest, AnchoredTransformAppliesTheAnchorBeforeRotation) {
  auto ref = make<Probe>();
  auto* p = static_cast<Probe*>(ref.get());
  p->width = 10;
  p->height = 4;
  auto t = make<ovix_AffineFP>();
  t->setRotateScale(0, 0x10000, 0x10000, 0x10000);  // a quarter turn: (x, y) -> (-y, x)
  t->setTranslation(1 << 16, 2 << 16);
  p->drawAnchoredTransformed(100 << 16, 50 << 16, 0x10 | 0x20, t);
  // The anchor offset (-5, -2) turns into (2, -5), then both translations add.
  EXPECT_FLOAT_EQ(p->seen[3], 103.0f);
  EXPECT_FLOAT_EQ(p->seen[7], 47.0f);
  // The caller's transform is untouched.
  EXPECT_EQ(t->tx, 1 << 16);
  EXPECT_EQ(t->ty, 2 << 16);
}

}  // namespace
}  // namespace ovix_test
