// The animation bank writer: the presence bits and run-length channel counts it derives,
// the validator's verdicts, and values that do not fit their fields.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "tests/support/ByteReader.h"
#include "tools/bundle/AnimationBank.h"

namespace {

using ovix_bundle::AnimationBankContent;
using ovix_bundle::AnimationChannel;
using ovix_bundle::AnimationPart;
using ovix_bundle::AnimationRecord;
using ovix_bundle::ChannelType;

// Builds an X channel with n keys, where key i sits at frame i with value i * 10; xKeys(3) holds
// frames 0, 1 and 2.
AnimationChannel xKeys(int n) {
  AnimationChannel c{ChannelType::X, {}};
  for (int i = 0; i < n; ++i) c.keys.push_back({i, i * 10});
  return c;
}

TEST(AnimationBankTest, PresenceBitsAndChannelCountRuns) {
  AnimationBankContent bank;
  AnimationRecord a;
  a.parts.resize(100);
  a.parts[0] = {.sheetFrame = 3, .pivotX = 1};
  a.parts[1] = {.sheetFrame = 3, .writeAllFields = true};
  // With writeAllFields, part 1 reads back as 0x1FF, all nine presence bits set. Part 2 sets
  // parent, rotation and y and reads back as 0x141.
  a.parts[2] = {.parent = 0, .sheetFrame = 3, .rotation = 45 << 16, .y = 1};
  AnimationRecord b;
  b.parts.resize(32);
  b.parts[30].channels = {xKeys(2), xKeys(1), xKeys(3)};
  bank.animations = {a, b};

  ovix_DataReader__ref r = ovix_test::readerOver(ovix_bundle::writeAnimationBank(bank));
  // Skips a leading table of 16-bit entries whose count comes first.
  r->skip(2 * r->readUnsignedShort());
  r->beginBits();
  EXPECT_EQ(r->readBits(9), 0);
  EXPECT_EQ(r->readBits(9), 0x1FF);
  EXPECT_EQ(r->readBits(9), 0x141);
  r->readInt();
  // The two animations hold 100 + 32 parts.
  EXPECT_EQ(r->readInt(), 132);  // total parts
  r->readInt();
  EXPECT_EQ(r->readInt(), 2);  // total frames
  r->skip(4 + 4 + 12);
  // The three channels hold 2 + 1 + 3 = 6 keys.
  EXPECT_EQ(r->readShortArray()->length, 6);  // key times
  EXPECT_EQ(r->readIntArray()->length, 6);    // key values
  short__array__ref channels = r->readShortArray();
  // Three shorts per channel. The third channel's entry starts at index 6, and its 3 points past
  // the 2 + 1 keys of the first two channels.
  ASSERT_EQ(channels->length, 9);
  EXPECT_EQ(channels->data[6], (4 << 8) | 3);  // the third channel: type, key count
  EXPECT_EQ(channels->data[7], 3);             // its first key time
  EXPECT_EQ(r->readShortArray()->length, 3);   // channel lists
  // 130 parts without channels span two runs (128 and 2), then 3 channels, then 1 part.
  ASSERT_EQ(r->readCompactLength(), 4);
  // A run of n parts without channels is written as 0x80 | (n - 1): 128 becomes 0xFF (-1), 2
  // becomes 0x81 (-127) and 1 becomes 0x80 (-128). A part with channels writes its count, here 3.
  const jint counts[] = {-1, -127, 3, -128};
  for (jint c : counts) EXPECT_EQ(r->readByte(), c);
}

TEST(AnimationBankTest, ValidatorNamesTheFault) {
  auto valid = [] {
    AnimationBankContent bank;
    AnimationRecord a{.loopLast = 1, .frameCount = 2};
    a.parts = {{.sheetFrame = 0}, {.parent = 0, .sheetFrame = 1, .depth = 7}};
    a.parts[1].channels = {xKeys(3)};
    bank.animations = {a};
    return bank;
  };
  // An empty verdict means valid. The 2 is the atlas frame count, so the sheet frame 2 in the
  // cases below is one past it.
  EXPECT_EQ(ovix_bundle::validateAnimationBank(valid(), 2), "");
  const struct {
    const char* fault;
    void (*spoil)(AnimationBankContent&);
  } cases[] = {
      {"more than 128 parts", [](AnimationBankContent& b) { b.animations[0].parts.resize(129); }},
      {"default loop outside its frames",
       [](AnimationBankContent& b) { b.animations[0].loopLast = 2; }},
      {"parent outside the animation",
       [](AnimationBankContent& b) { b.animations[0].parts[0].parent = 2; }},
      {"parent cycle", [](AnimationBankContent& b) { b.animations[0].parts[0].parent = 1; }},
      {"sheet frame outside the atlas",
       [](AnimationBankContent& b) { b.animations[0].parts[1].sheetFrame = 2; }},
      {"depth outside -7..7", [](AnimationBankContent& b) { b.animations[0].parts[1].depth = -8; }},
      {"channel without keys",
       [](AnimationBankContent& b) { b.animations[0].parts[1].channels[0].keys.clear(); }},
      {"key frames not ascending",
       [](AnimationBankContent& b) { b.animations[0].parts[1].channels[0].keys[2].frame = 1; }},
      {"groups do not add up", [](AnimationBankContent& b) { b.groups = {2}; }},
      {"more part-frames than 64 per byte",
       [](AnimationBankContent& b) { b.animations[0].frameCount = 60000; }},
  };
  // Each case starts from a fresh valid bank, so each verdict meets exactly one fault. For
  // example, loopLast 2 lies outside frames 0..1, and making part 0 the child of part 1, which is
  // already its child, closes a cycle.
  for (const auto& c : cases) {
    AnimationBankContent bank = valid();
    c.spoil(bank);
    const std::string verdict = ovix_bundle::validateAnimationBank(bank, 2);
    EXPECT_NE(verdict.find(c.fault), std::string::npos) << c.fault << ": " << verdict;
  }
}

// Each spoiled value lies just past its field's range: sheet frame 0x10000, parent 128, 256 keys,
// loop count 256.
TEST(AnimationBankTest, ValuesOutsideTheirFieldsThrow) {
  const struct {
    const char* what;
    void (*spoil)(AnimationBankContent&);
  } cases[] = {
      {"sheet frame",
       [](AnimationBankContent& b) { b.animations[0].parts[0].sheetFrame = 0x10000; }},
      {"pivot", [](AnimationBankContent& b) { b.animations[0].parts[0].pivotX = 40000; }},
      {"depth", [](AnimationBankContent& b) { b.animations[0].parts[0].depth = 200; }},
      {"parent", [](AnimationBankContent& b) { b.animations[0].parts[0].parent = 128; }},
      {"key count",
       [](AnimationBankContent& b) { b.animations[0].parts[0].channels = {xKeys(256)}; }},
      {"channels per part",
       [](AnimationBankContent& b) { b.animations[0].parts[0].channels.assign(128, xKeys(1)); }},
      {"frame count", [](AnimationBankContent& b) { b.animations[0].frameCount = 0x10000; }},
      {"loop count", [](AnimationBankContent& b) { b.animations[0].loopCount = 256; }},
  };
  for (const auto& c : cases) {
    AnimationBankContent bank;
    bank.animations.push_back({.parts = {{.sheetFrame = 0}}});
    // The unspoiled one-part bank writes cleanly, so the throw that follows comes from the spoiled
    // value alone.
    EXPECT_NO_THROW(ovix_bundle::writeAnimationBank(bank)) << c.what;
    c.spoil(bank);
    EXPECT_THROW(ovix_bundle::writeAnimationBank(bank), std::invalid_argument) << c.what;
  }
}

}  // namespace
