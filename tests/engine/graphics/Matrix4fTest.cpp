/*
 * Checks the float 4 x 4 matrix. A new one is the identity, and setOrtho fills a row-major
 * orthographic projection; on any empty range it throws IllegalArgumentException and keeps the old
 * contents. toArray copies sixteen values and throws on a short or null array. equals compares as
 * floats, hashCode uses the bit patterns, and toString lists rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/graphics/Matrix4f.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

namespace {

void expectElements(const ovix_Matrix4f& m, const float (&expected)[16]) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], expected[i]) << "element " << i;
}

TEST(Matrix4fTest, NewMatrixIsTheIdentity) {
  auto m = make<ovix_Matrix4f>();
  expectElements(*m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(Matrix4fTest, OrthoProjectionIsRowMajorWithTranslationInTheLastColumn) {
  auto m = make<ovix_Matrix4f>();
  // l 0, r 480, b 320, t 0, n 1, f 3: scales 2 / 480, 2 / (0 - 320) and -2 / (3 - 1) = -1;
  // translations -(480 + 0) / 480 = -1, -(0 + 320) / -320 = 1 and -(3 + 1) / 2 = -2.
  m->setOrtho(0, 480, 320, 0, 1, 3);
  expectElements(*m, {2.0f / 480, 0, 0, -1,  //
                      0, -2.0f / 320, 0, 1,  //
                      0, 0, -1, -2,          //
                      0, 0, 0, 1});
}

TEST(Matrix4fTest, DisplayProjectionMapsVirtualCornersToClipCorners) {
  // The display's projection: origin top left, y growing downwards.
  auto m = make<ovix_Matrix4f>();
  m->setOrtho(0, 960, 540, 0, -1, 1);
  // Applies the first two rows to (x, y, 0, 1), giving clip x and y.
  auto clip = [&](float x, float y) {
    return std::pair(m->m[0] * x + m->m[1] * y + m->m[3], m->m[4] * x + m->m[5] * y + m->m[7]);
  };
  EXPECT_EQ(clip(0, 0), std::pair(-1.0f, 1.0f));
  EXPECT_EQ(clip(960, 540), std::pair(1.0f, -1.0f));
}

TEST(Matrix4fTest, DegenerateOrthoThrowsAndKeepsThePreviousContents) {
  struct Range {
    float l, r, b, t, n, f;
  };
  // Each range has equal ends on one axis: x, then y, then depth.
  const Range degenerate[] = {{5, 5, 0, 1, 0, 1}, {0, 1, 2, 2, 0, 1}, {0, 1, 0, 1, 3, 3}};
  for (const Range& d : degenerate) {
    auto m = make<ovix_Matrix4f>();
    m->setOrtho(0, 480, 320, 0, 1, 3);
    auto before = make<ovix_Matrix4f>();
    before->setOrtho(0, 480, 320, 0, 1, 3);
    EXPECT_THROW(m->setOrtho(d.l, d.r, d.b, d.t, d.n, d.f),
                 java_lang_IllegalArgumentException__ref);
    EXPECT_TRUE(m->equals(before));
  }
}

TEST(Matrix4fTest, ToArrayCopiesRowMajorAndRejectsAShortArray) {
  auto m = make<ovix_Matrix4f>();
  m->setOrtho(0, 480, 320, 0, 1, 3);
  auto dst = newFloatArray(17);
  dst->data[16] = 42;
  m->toArray(dst);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(dst->data[i], m->m[i]);
  EXPECT_EQ(dst->data[16], 42);

  auto shortArray = newFloatArray(15);
  EXPECT_THROW(m->toArray(shortArray), java_lang_IndexOutOfBoundsException__ref);
  // Nothing is written into a short array before the throw.
  EXPECT_EQ(shortArray->data[0], 0.0f);
  EXPECT_THROW(m->toArray(nullptr), java_lang_IndexOutOfBoundsException__ref);
}

TEST(Matrix4fTest, EqualsComparesAsFloatsAndHashUsesTheBits) {
  auto a = make<ovix_Matrix4f>();
  auto b = make<ovix_Matrix4f>();
  EXPECT_TRUE(a->equals(b));
  EXPECT_EQ(a->hashCode(), b->hashCode());
  // Identity: four elements of 0x3F800000, twelve zeros.
  EXPECT_EQ(a->hashCode(), 0);

  // +0 and -0 are equal as floats, but their bit patterns give different hashes.
  b->m[1] = -0.0f;  // +0 and -0 compare equal, but their bits differ
  EXPECT_TRUE(a->equals(b));
  EXPECT_NE(a->hashCode(), b->hashCode());

  // NaN never equals itself, so the matrix is unequal even to itself.
  b->m[1] = NAN;
  EXPECT_FALSE(b->equals(b));

  EXPECT_FALSE(a->equals(nullptr));
  EXPECT_FALSE(a->equals(jstr(u"matrix")));
}

TEST(Matrix4fTest, ToStringListsTheElementsInRowOrder) {
  auto m = make<ovix_Matrix4f>();
  m->m[3] = 2.5f;
  // Whole numbers print with no decimal part; rows are separated by "; ".
  EXPECT_EQ(std::u16string(m->toString()->view()),
            u"[1, 0, 0, 2.5; 0, 1, 0, 0; 0, 0, 1, 0; 0, 0, 0, 1]");
}

}  // namespace
