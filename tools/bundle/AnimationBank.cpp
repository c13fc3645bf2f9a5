/*
 * Serialises an animation bank into the byte layout the engine's loader reads, and checks a bank
 * against that loader's rules. writeAnimationBank first gathers nine presence bits per part and
 * the flattened channel tables. It then writes a header, the key, channel and list tables, the
 * run-length channel counts, shapes, groups and shape origins, and last each animation with its
 * parts. The raw fields, when set, replace derived totals, channel tables or counts, or cut the
 * output short. validateAnimationBank reuses the writer to measure the bank for its work limit.
 */
#include "tools/bundle/AnimationBank.h"

#include <stdexcept>

#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {
namespace {

// Each range failure throws std::invalid_argument naming the field. The output buffer is local, so
// a failure yields no bytes.
void checkRange(int64_t v, int64_t lo, int64_t hi, const char* what) {
  if (v < lo || v > hi)
    throw std::invalid_argument(std::string("animation bank: ") + what + " out of range");
}

// The nine presence bits of a part entry: a field is written when it differs from the
// default the reader assumes.
uint32_t presenceBits(const AnimationPart& p) {
  // writeAllFields sets all nine bits, so even default values are written.
  if (p.writeAllFields) return 0x1FF;
  uint32_t bits = 0;
  if (p.parent != -1) bits |= 0x01;
  if (p.flags != 0) bits |= 0x02;
  if (p.colour != 0xFFFFFFFF) bits |= 0x04;
  if (p.depth != 0) bits |= 0x08;
  if (p.scaleX != 0x10000) bits |= 0x10;
  if (p.scaleY != 0x10000) bits |= 0x20;
  if (p.rotation != 0) bits |= 0x40;
  if (p.x != 0) bits |= 0x80;
  if (p.y != 0) bits |= 0x100;
  return bits;
}

void writePart(DataWriter& out, const AnimationPart& p, uint32_t bits) {
  // Every range is checked before any byte of the part is written, including fields whose bit is
  // clear.
  checkRange(p.parent, -128, 127, "parent");
  checkRange(p.flags, 0, 255, "part flags");
  checkRange(p.sheetFrame, 0, 0xFFFF, "sheet frame");
  checkRange(p.pivotX, -32768, 32767, "pivot x");
  checkRange(p.pivotY, -32768, 32767, "pivot y");
  checkRange(p.depth, -128, 127, "depth");
  if (bits & 0x01) out.i8(p.parent);
  if (bits & 0x02) out.u8(static_cast<uint32_t>(p.flags));
  // Sheet frame and pivots have no presence bit and are always written.
  out.u16(static_cast<uint32_t>(p.sheetFrame));
  out.i16(p.pivotX);
  out.i16(p.pivotY);
  if (bits & 0x04) out.i32(static_cast<int32_t>(p.colour));
  if (bits & 0x08) out.i8(p.depth);
  if (bits & 0x10) out.i32(p.scaleX);
  if (bits & 0x20) out.i32(p.scaleY);
  if (bits & 0x40) out.i32(p.rotation);
  if (bits & 0x80) out.i32(p.x);
  if (bits & 0x100) out.i32(p.y);
}

void writeShapeEntries(DataWriter& out, const std::vector<AnimationShapeEntry>& entries) {
  for (const AnimationShapeEntry& e : entries) {
    checkRange(e.sheetFrame, 0, 0xFFFF, "shape sheet frame");
    out.u16(static_cast<uint32_t>(e.sheetFrame));
    out.i32(e.word);
  }
}

// Channel data of the whole bank, flattened. keyTimes and keyValues run in parallel. channels
// holds three shorts per channel: type and key count packed, the first key's index and the first
// value's index. lists holds each channel's position in channels.
struct ChannelTables {
  std::vector<int16_t> keyTimes;
  std::vector<int32_t> keyValues;
  std::vector<int16_t> channels;
  std::vector<int16_t> lists;
  std::vector<int8_t> counts;  // run-length, global part order
};

ChannelTables channelTables(const AnimationBankContent& bank) {
  ChannelTables t;
  int zeroRun = 0;
  auto flushZeros = [&] {
    // Each 128 empty parts, or fewer at the end of a run, become one byte with the high bit set
    // and the run minus one below it. A run of 130 gives 0xFF, then 0x81.
    for (; zeroRun > 0; zeroRun -= 128) {
      int run = zeroRun < 128 ? zeroRun : 128;
      t.counts.push_back(static_cast<int8_t>(0x80 | (run - 1)));
    }
    zeroRun = 0;
  };
  // Parts are walked across all animations in order, so a run of empty parts can span two
  // animations.
  for (const AnimationRecord& a : bank.animations) {
    for (const AnimationPart& p : a.parts) {
      if (p.channels.empty()) {
        ++zeroRun;
        continue;
      }
      // A part with channels writes its count, 1 to 127, as a plain byte without the high bit that
      // marks a run.
      checkRange(static_cast<int64_t>(p.channels.size()), 0, 127, "channels per part");
      flushZeros();
      t.counts.push_back(static_cast<int8_t>(p.channels.size()));
      for (const AnimationChannel& c : p.channels) {
        checkRange(static_cast<int>(c.type), 0, 255, "channel type");
        checkRange(static_cast<int64_t>(c.keys.size()), 0, 255, "key count");
        // Both start indexes are checked before the channel is appended, because each is stored in
        // 16 bits.
        checkRange(static_cast<int64_t>(t.keyTimes.size()), 0, 0xFFFF, "key index");
        checkRange(static_cast<int64_t>(t.channels.size() / 3), 0, 0xFFFF, "channel index");
        t.lists.push_back(static_cast<int16_t>(t.channels.size() / 3));
        // Type in the high byte, key count in the low: type 3 with 5 keys packs to 0x0305.
        t.channels.push_back(static_cast<int16_t>((static_cast<int>(c.type) << 8) |
                                                  static_cast<int>(c.keys.size())));
        t.channels.push_back(static_cast<int16_t>(t.keyTimes.size()));
        t.channels.push_back(static_cast<int16_t>(t.keyValues.size()));
        for (const AnimationKey& k : c.keys) {
          checkRange(k.frame, -32768, 32767, "key frame");
          t.keyTimes.push_back(static_cast<int16_t>(k.frame));
          t.keyValues.push_back(k.value);
        }
      }
    }
  }
  // Writes out a run of empty parts left at the end of the bank.
  flushZeros();
  return t;
}

}  // namespace

std::vector<uint8_t> writeAnimationBank(const AnimationBankContent& bank) {
  checkRange(static_cast<int64_t>(bank.animations.size()), 0, 0xFFFF, "animation count");
  int64_t totalParts = 0;
  int64_t totalFrames = 0;
  BitWriter bits;
  // The presence bits go out before the tables, so they are gathered in this first pass.
  for (const AnimationRecord& a : bank.animations) {
    checkRange(a.frameCount, 0, 0xFFFF, "frame count");
    checkRange(static_cast<int64_t>(a.parts.size()), 0, 0xFFFF, "part count");
    totalParts += static_cast<int64_t>(a.parts.size());
    totalFrames += a.frameCount;
    for (const AnimationPart& p : a.parts) bits.bits(presenceBits(p), 9);
  }
  ChannelTables tables = channelTables(bank);

  DataWriter out;
  out.u16(0);  // the skipped table
  bits.writeTo(out);
  // Apart from the two totals, these header fields are written as zeros.
  out.i32(0);
  // A raw total, when given, replaces the counted one.
  out.i32(bank.raw.totalParts.value_or(static_cast<int32_t>(totalParts)));
  out.i32(0);
  out.i32(bank.raw.totalFrames.value_or(static_cast<int32_t>(totalFrames)));
  out.i32(0);
  out.u16(0);
  out.u16(0);
  out.zeros(12);
  out.shortArray(tables.keyTimes);
  out.intArray(tables.keyValues);
  out.shortArray(bank.raw.channels.value_or(tables.channels));
  out.shortArray(tables.lists);
  const std::vector<int8_t>& counts =
      bank.raw.channelCounts ? *bank.raw.channelCounts : tables.counts;
  // The counts are a compact length followed by single bytes, not a short array.
  out.compactLength(counts.size());
  for (int8_t b : counts) out.i8(b);
  out.shortArray(std::vector<int16_t>{});
  out.intArray(std::vector<int32_t>{});
  out.shortArray(bank.shapePoints);
  checkRange(static_cast<int64_t>(bank.shapes.size()), 0, 0x7FFF, "shape count");
  out.i16(static_cast<int32_t>(bank.shapes.size()));
  writeShapeEntries(out, bank.shapes);
  std::vector<int> groups = bank.groups;
  // With no groups given, one group holds every animation.
  if (groups.empty()) groups.push_back(static_cast<int>(bank.animations.size()));
  checkRange(static_cast<int64_t>(groups.size()), 0, 0x7FFF, "group count");
  out.i16(1);  // one group set holding every group
  // The group count is written twice: unsigned, then signed.
  out.u16(static_cast<uint32_t>(groups.size()));
  out.i16(static_cast<int32_t>(groups.size()));
  for (int g : groups) {
    checkRange(g, 0, 0xFFFF, "group size");
    out.u16(static_cast<uint32_t>(g));
  }
  checkRange(static_cast<int64_t>(bank.shapeOrigins.size()), 0, 0xFFFF, "shape origin count");
  out.u16(static_cast<uint32_t>(bank.shapeOrigins.size()));
  writeShapeEntries(out, bank.shapeOrigins);

  out.u16(static_cast<uint32_t>(bank.animations.size()));
  for (const AnimationRecord& a : bank.animations) {
    checkRange(a.loopFirst, 0, 255, "loop start");
    checkRange(a.loopLast, 0, 255, "loop end");
    checkRange(a.loopCount, 0, 255, "loop count");
    out.u8(static_cast<uint32_t>(a.loopFirst));
    out.u8(static_cast<uint32_t>(a.loopLast));
    out.u8(static_cast<uint32_t>(a.loopCount));
    out.u16(static_cast<uint32_t>(a.frameCount));
    out.u16(static_cast<uint32_t>(a.parts.size()));
    // presenceBits depends only on the part, so these bits match the ones already in the bit
    // stream.
    for (const AnimationPart& p : a.parts) writePart(out, p, presenceBits(p));
  }
  std::vector<uint8_t> bytes = out.take();
  // Truncation only shortens; a length at or above the size leaves the bytes whole.
  if (bank.raw.truncateTo && *bank.raw.truncateTo < bytes.size())
    bytes.resize(*bank.raw.truncateTo);
  return bytes;
}

// Returns the first problem as text, or empty when there is none. Animations are checked in order,
// and each part's fields before its channels.
std::string validateAnimationBank(const AnimationBankContent& bank, int sheetFrames) {
  for (size_t i = 0; i < bank.animations.size(); ++i) {
    const AnimationRecord& a = bank.animations[i];
    const std::string where = "animation " + std::to_string(i) + ": ";
    const int parts = static_cast<int>(a.parts.size());
    if (parts > 128) return where + "more than 128 parts";
    // The loop must satisfy loopFirst <= loopLast < frameCount: with 10 frames, 2..9 passes and
    // 2..10 fails.
    if (a.loopFirst > a.loopLast || a.loopLast >= a.frameCount)
      return where + "default loop outside its frames";
    for (int p = 0; p < parts; ++p) {
      const AnimationPart& part = a.parts[p];
      const std::string at = where + "part " + std::to_string(p) + ": ";
      // -1 means no parent; any other parent must index a part of the same animation.
      if (part.parent < -1 || part.parent >= parts) return at + "parent outside the animation";
      if (part.sheetFrame < 0 || part.sheetFrame >= sheetFrames)
        return at + "sheet frame outside the atlas";
      if (part.depth < -7 || part.depth > 7) return at + "depth outside -7..7";
      int q = part.parent;
      // Walks up the parent chain. Taking as many steps as there are parts means the chain loops:
      // parts 0 and 1 that name each other fail after 2 steps.
      for (int steps = 0; q >= 0; ++steps, q = a.parts[q].parent) {
        if (steps >= parts) return at + "parent cycle";
      }
      for (const AnimationChannel& c : part.channels) {
        if (c.keys.empty()) return at + "channel without keys";
        for (size_t k = 1; k < c.keys.size(); ++k) {
          // Key frames must rise strictly, so two keys on the same frame fail too.
          if (c.keys[k].frame <= c.keys[k - 1].frame) return at + "key frames not ascending";
        }
      }
    }
  }
  // The engine's loader refuses a bank that asks for more part-frames than this per byte
  // of its own, so that damaged bytes cannot ask for unbounded work.
  constexpr int64_t kMaxPartFramesPerByte = 64;
  int64_t partFrames = 0;
  for (const AnimationRecord& a : bank.animations) {
    // Frames times parts per animation, summed in 64 bits: 100 frames of 10 parts add 1000.
    partFrames += int64_t{a.frameCount} * static_cast<int64_t>(a.parts.size());
  }
  // Measures the written bytes after any raw truncation. A writer range error throws from here
  // instead of returning a message. A 2000-byte bank allows 128000 part-frames.
  if (partFrames > kMaxPartFramesPerByte * static_cast<int64_t>(writeAnimationBank(bank).size())) {
    return "more part-frames than 64 per byte of the bank";
  }
  int64_t grouped = 0;
  for (int g : bank.groups) grouped += g;
  // Given groups must sum to the animation count. An empty list passes, because the writer then
  // makes one group of all animations.
  if (!bank.groups.empty() && grouped != static_cast<int64_t>(bank.animations.size())) {
    return "groups do not add up to the animation count";
  }
  return {};
}

}  // namespace ovix_bundle
