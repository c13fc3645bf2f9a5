/*
 * Checks vertex format codes: each of the eight nibbles names one attribute's code, getStride sums
 * their sizes, getOffsets gives eight running byte offsets, getCode reads one nibble and
 * getComponents the count of components its code carries. Codes 12 to 15 have no size and no
 * components.
 */
#include "engine/graphics/VertexFormat.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/Array.h"

namespace {

// Copies the offsets array so whole lists can be compared.
std::vector<jint> offsetsOf(jint format) {
  int__array__ref a = ovix_VertexFormat::getOffsets(format);
  return std::vector<jint>(a->data, a->data + a->length);
}

TEST(VertexFormat, StridesOfTheSystemsFormats) {
  EXPECT_EQ(ovix_VertexFormat::getStride(0), 2);
  EXPECT_EQ(ovix_VertexFormat::getStride(0x0002), 8);
  EXPECT_EQ(ovix_VertexFormat::getStride(0x2002), 16);
  EXPECT_EQ(ovix_VertexFormat::getStride(0x2092), 20);
  // Every code's size counts: 1 float, 4 half floats, 16 floats.
  EXPECT_EQ(ovix_VertexFormat::getStride(0x00A81), 4 + 8 + 64);
}

// Attribute i is nibble i: 0x2092 is position (2), colour (9), nothing, texture
// coordinates (2), so the coordinates are attribute 3, at byte 12.
TEST(VertexFormat, OffsetsAccumulateThePrecedingSizes) {
  EXPECT_EQ(offsetsOf(0x2092), (std::vector<jint>{0, 8, 12, 12, 20, 20, 20, 20}));
  EXPECT_EQ(offsetsOf(0x2002), (std::vector<jint>{0, 8, 8, 8, 16, 16, 16, 16}));
  EXPECT_EQ(offsetsOf(0), (std::vector<jint>{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(VertexFormat, CodesAndComponents) {
  EXPECT_EQ(ovix_VertexFormat::getCode(0x2092, 0), 2);
  EXPECT_EQ(ovix_VertexFormat::getCode(0x2092, 1), 9);
  EXPECT_EQ(ovix_VertexFormat::getCode(0x2092, 3), 2);
  EXPECT_EQ(ovix_VertexFormat::getCode(0x2092, 8), 2);  // i taken modulo 8
  // Attribute 7 is the top nibble, so 0xF0000000 gives 15.
  EXPECT_EQ(ovix_VertexFormat::getCode(static_cast<jint>(0xF0000000u), 7), 15);
  EXPECT_EQ(ovix_VertexFormat::getComponents(0x2092, 1), 4);
  // Nibble 1 of 0x2002 is 0, an absent attribute with no components.
  EXPECT_EQ(ovix_VertexFormat::getComponents(0x2002, 1), 0);
  EXPECT_EQ(ovix_VertexFormat::getComponents(0x0008, 0), 4);
}

TEST(VertexFormat, CodesWithoutAnEntryCountAsAbsent) {
  for (jint code = 12; code <= 15; ++code) {
    // Stride 8 is that of the position code 2 alone, so the high code adds nothing.
    EXPECT_EQ(ovix_VertexFormat::getStride(code << 4 | 2), 8) << code;
    EXPECT_EQ(ovix_VertexFormat::getComponents(code, 0), 0) << code;
  }
}

}  // namespace
