// The skeletal animation bank writer: animations of parts (atlas pictures placed by
// pivot, colour, depth, scale, rotation and position, optionally under a parent) with
// keyframe channels, written as the packed resource the engine loads.
//
// The writer lays out what it is given: values that do not fit their fields throw
// std::invalid_argument, but parent links, part and channel counts are written as they
// stand so that tests can make inconsistent banks; `validateAnimationBank` checks what
// the engine relies on, and the demo bundle passes every bank through it. The `Raw`
// overrides replace the counts the writer would derive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ovix_bundle {

// Part flags.
inline constexpr int kPartAdditive = 0x01;
inline constexpr int kPartNoShape = 0x10;
inline constexpr int kPartNoInheritedRotation = 0x20;
inline constexpr int kPartNoInheritedScale = 0x40;
inline constexpr int kPartHidden = 0x80;

// Channel types by the property they change; colour channels hold 16.16 fractions.
enum class ChannelType : int {
  Depth = 0,
  ScaleX = 1,
  ScaleY = 2,
  Rotation = 3,  // 16.16 degrees
  X = 4,
  Y = 5,
  Alpha = 6,
  Red = 7,
  Green = 8,
  Blue = 9,
};

struct AnimationKey {
  int frame = 0;
  int32_t value = 0;
};

struct AnimationChannel {
  ChannelType type = ChannelType::X;
  std::vector<AnimationKey> keys = {};  // ascending frames
};

struct AnimationPart {
  int parent = -1;
  int flags = 0;
  int sheetFrame = 0;
  int pivotX = 0;
  int pivotY = 0;
  uint32_t colour = 0xFFFFFFFF;  // ARGB, not premultiplied
  int depth = 0;                 // whole units
  int32_t scaleX = 0x10000;      // 16.16
  int32_t scaleY = 0x10000;
  int32_t rotation = 0;  // 16.16 degrees
  int32_t x = 0;         // 16.16 pixels
  int32_t y = 0;
  std::vector<AnimationChannel> channels = {};
  // Every optional field written even at its default.
  bool writeAllFields = false;
};

struct AnimationRecord {
  int loopFirst = 0;
  int loopLast = 0;
  int loopCount = 0;  // 0: endless
  int frameCount = 1;
  std::vector<AnimationPart> parts = {};
};

struct AnimationShapeEntry {
  int sheetFrame = 0;
  int32_t word = 0;
};

struct AnimationBankContent {
  std::vector<AnimationRecord> animations;
  // Animations per group, in order; empty: one group holding every animation.
  std::vector<int> groups;
  std::vector<int16_t> shapePoints;
  std::vector<AnimationShapeEntry> shapes;
  std::vector<AnimationShapeEntry> shapeOrigins;

  // Written in place of what the writer derives, to make malformed banks.
  struct Raw {
    std::optional<int32_t> totalParts;
    std::optional<int32_t> totalFrames;
    std::optional<std::vector<int8_t>> channelCounts;
    std::optional<std::vector<int16_t>> channels;  // 3 shorts per channel
    // Cuts the finished bank to this many bytes.
    std::optional<size_t> truncateTo;
  } raw;
};

// The bank's bytes (not packed).
std::vector<uint8_t> writeAnimationBank(const AnimationBankContent& bank);

// Empty when the bank suits the engine, else what is wrong (the first fault found):
// at most 128 parts per animation, parents inside their animation and without cycles,
// sheet frames below `sheetFrames`, depths -7 to 7, key frames ascending, group sums, at
// most 64 part-frames (frames times parts) per byte of the written bank.
std::string validateAnimationBank(const AnimationBankContent& bank, int sheetFrames);

}  // namespace ovix_bundle
