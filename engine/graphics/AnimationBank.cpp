// The loading half of the skeletal animation bank: the bank resource read and checked
// into the shared tables (the meshes are built by Animation.cpp).
#include "engine/graphics/Animation.h"

#include <cstdint>

#include "engine/core/DataReader.h"
#include "engine/core/ResourceNative.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Strings.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"

// load opens the bank only through this pointer; when it is null, or returns a null reader, load
// throws the missing-bank message with nativeResourceProblem's text appended.
ovix_DataReader__ref (*ovix_Animation::resourceOpener)(const java_lang_String__ref&) =
    &nativeOpenResource;

// Every check in the loader ends here, so a damaged bank surfaces as an IllegalArgumentException
// carrying one of the animBank messages; load catches it as a RuntimeException and unloads.
void ovix_Animation::damaged(const StaticRef<java_lang_String__ref>& message) {
  throwNew<java_lang_IllegalArgumentException>(message.ref());
}

namespace {

// The smallest part entry: sheet frame and pivot.
constexpr jint kMinPartEntryBytes = 6;

// Checks that channel list entries [first, first + count) name channels whose keys lie
// inside the key tables.
void checkChannelRun(jint first, jint count) {
  const short__array& lists = *ovix_Animation::channelLists.get();
  const short__array& table = *ovix_Animation::channels.get();
  if (first + count > lists.length) ovix_Animation::damaged(strings::animBankBadChannelCounts);
  for (jint k = first; k < first + count; ++k) {
    // Channel numbers are unsigned shorts. The channel table holds three shorts per channel: the
    // key count in the low byte, then the first key-time index and the first key-value index.
    jint c = lists.data[k] & 0xFFFF;
    // Channel c needs words 3c to 3c + 2, so channel 4 needs a table of at least 15 shorts.
    if (3 * c + 2 >= table.length) ovix_Animation::damaged(strings::animBankBadChannel);
    jint keys = table.data[3 * c] & 0xFF;
    jint firstTime = table.data[3 * c + 1] & 0xFFFF;
    jint firstValue = table.data[3 * c + 2] & 0xFFFF;
    // A channel with no keys is rejected, and its keys, counted from each first index, must end
    // inside keyTimes and keyValues.
    if (keys == 0 || firstTime + keys > ovix_Animation::keyTimes->length ||
        firstValue + keys > ovix_Animation::keyValues->length) {
      ovix_Animation::damaged(strings::animBankBadChannel);
    }
  }
}

// The run-length channel counts, in global part order, into word 9 of each part.
void readChannelCounts(const ovix_DataReader__ref& reader, jint totalParts) {
  jint entries = reader->readCompactLength();
  jint* records = ovix_Animation::partRecords->data;
  jint part = 0;
  jint listIndex = 0;
  for (jint i = 0; i < entries; ++i) {
    jint b = reader->readByte();
    // Each byte is either a count or a skip. A byte from 0 to 127 is the channel count of the next
    // part. A negative byte skips (b & 0x7F) + 1 parts, so -128 skips one and -1 skips 128.
    // Skipped parts get no word 9 written here.
    if (b >= 0) {
      if (part >= totalParts) ovix_Animation::damaged(strings::animBankBadChannelCounts);
      checkChannelRun(listIndex, b);
      // Word 9 keeps the first list entry in its low 24 bits and the count in its top byte: a part
      // with 3 channels starting at entry 40 gets 0x03000028. readPart later fills only words 0 to
      // 8, so this value survives.
      records[ovix_Animation::kPartWords * part + 9] = listIndex | (b << 24);
      part += 1;
      // Runs are consecutive: the next counted part starts where this part's channels end.
      listIndex += b;
    } else {
      part += (b & 0x7F) + 1;
      if (part > totalParts) ovix_Animation::damaged(strings::animBankBadChannelCounts);
    }
  }
}

// Shape entries (sheet frame, word) into one column of the shape table.
void readShapeEntries(const ovix_DataReader__ref& reader, jint count, jint column) {
  int__array& table = *ovix_Animation::shapeTable.get();
  for (jint i = 0; i < count; ++i) {
    jint frame = reader->readUnsignedShort();
    jint word = reader->readInt();
    // The table holds two ints per sheet frame, one per column; a frame listed twice keeps its
    // last word.
    if (2 * frame + 1 >= table.length) ovix_Animation::damaged(strings::animBankBadShape);
    table.data[2 * frame + column] = word;
  }
}

// One part entry into words 0 to 8 of its record; word 9 keeps the channel counts.
void readPart(const ovix_DataReader__ref& reader, jint* w, jint partCount) {
  // The nine presence bits decide which optional fields follow. Each read below consumes bytes, so
  // the reads must stay in stream order; moving a line misreads everything after it.
  jint bits = reader->readBits(9);
  jint parent = (bits & 0x01) ? reader->readByte() : -1;
  jint flags = (bits & 0x02) ? reader->readUnsignedByte() : 0;
  jint sheetFrame = reader->readUnsignedShort();
  jint pivotX = reader->readShort();
  jint pivotY = reader->readShort();
  // Parents are indices within this animation, with -1 meaning none. A later part may be the
  // parent, so cycles are looked for only once all parts are read.
  if (parent < -1 || parent >= partCount) ovix_Animation::damaged(strings::animBankBadParent);
  const ovix_SpriteSheet& sheet = *ovix_Animation::atlas.get();
  if (sheetFrame >= sheet.getFrameCount()) ovix_Animation::damaged(strings::animBankBadSheetFrame);
  // The frame's page must have both of its entries in getPageSizes, which holds two per page.
  jint page = sheet.getFramePages()->data[sheetFrame];
  if (!sheet.getPageSizes() || 2 * page + 1 >= sheet.getPageSizes()->length) {
    ovix_Animation::damaged(strings::animBankBadSheetFrame);
  }
  // Parent goes in the top byte, flags next and the sheet frame in the low 16 bits. The shifts are
  // unsigned, so -1 becomes 0xFF without signed overflow. Parent 3, flags 0x12 and frame 0x456
  // give 0x03120456.
  w[0] =
      static_cast<jint>((static_cast<uint32_t>(parent) << 24) |
                        (static_cast<uint32_t>(flags) << 16) | static_cast<uint32_t>(sheetFrame));
  // Pivot Y is masked so its sign does not spill into pivot X's half: pivots -2 and -1 give
  // 0xFFFEFFFF.
  w[1] = static_cast<jint>((static_cast<uint32_t>(pivotX) << 16) |
                           (static_cast<uint32_t>(pivotY) & 0xFFFF));
  w[2] = (bits & 0x04) ? reader->readInt() : -1;
  // The signed byte lands in the integer part of a 16.16 value, so 2 becomes 0x20000 and -1
  // becomes 0xFFFF0000.
  w[3] = (bits & 0x08) ? static_cast<jint>(static_cast<uint32_t>(reader->readByte()) << 16) : 0;
  // Words 4 and 5 default to one in 16.16. Word 6 is read in 16.16 degrees and kept in radians.
  w[4] = (bits & 0x10) ? reader->readInt() : ovix_FP::kOne;
  w[5] = (bits & 0x20) ? reader->readInt() : ovix_FP::kOne;
  w[6] = (bits & 0x40) ? ovix_FP::toRadians(reader->readInt()) : 0;
  // Bit 7 fills word 8 and bit 8 fills word 7, so in the stream word 8 comes first.
  w[8] = (bits & 0x80) ? reader->readInt() : 0;
  w[7] = (bits & 0x100) ? reader->readInt() : 0;
}

// The arithmetic right shift sign-extends the top byte, turning a stored 0xFF back into -1.
jint parentOf(const jint* records, jint partBase, jint p) noexcept {
  return records[partBase + ovix_Animation::kPartWords * p] >> 24;
}

// Parents lie inside the animation (checked per entry); here no chain may loop, which
// also bounds the depth of the world-transform recursion by the part count.
void checkParentChains(const ovix_Animation& anim) {
  const jint* records = ovix_Animation::partRecords->data;
  for (jint p = 0; p < anim.partCount; ++p) {
    jint q = parentOf(records, anim.partBase, p);
    // Walking up from p, reaching partCount ancestors means some part repeats. With two parts that
    // parent each other, the walk from part 0 visits 1, 0, 1 and fails at the third step; a part
    // that is its own parent fails at the second.
    for (jint steps = 0; q >= 0; ++steps) {
      if (steps >= anim.partCount) ovix_Animation::damaged(strings::animBankParentCycle);
      q = parentOf(records, anim.partBase, q);
    }
  }
}

void readAnimations(const ovix_DataReader__ref& reader, jint totalParts, jint totalFrames,
                    const int__array__ref& groups) {
  // The part-frame budget grows with the bank's size, kMaxPartFramesPerByte per byte of
  // reader->limit. The sums are 64-bit, so products of two unsigned shorts cannot overflow them.
  const int64_t maxPartFrames = int64_t{ovix_Animation::kMaxPartFramesPerByte} * reader->limit;
  int64_t partFrames = 0;
  jint count = reader->readUnsignedShort();
  ovix_Animation::animations = make<ovix_Animation__array>(count);
  int64_t partSum = 0;
  int64_t frameSum = 0;
  for (jint i = 0; i < count; ++i) {
    auto anim = make<ovix_Animation>();
    // Each animation is stored before its parts are read, so a failure leaves a partly built
    // array; load then unloads everything.
    ovix_Animation::animations->data[i] = anim;
    anim->index = i;
    anim->color = -1;
    anim->attribute1 = reader->readUnsignedByte();
    anim->attribute2 = reader->readUnsignedByte();
    anim->attribute3 = reader->readUnsignedByte();
    // Bases are word offsets into the shared records. They come from running counters that unload
    // resets to zero and that advance after each animation.
    anim->frameBase = ovix_Animation::nextFrameBase;
    anim->partBase = ovix_Animation::nextPartBase;
    anim->frameCount = reader->readUnsignedShort();
    anim->partCount = reader->readUnsignedShort();
    if (anim->partCount > ovix_Animation::kMaxParts) ovix_Animation::damaged(strings::animBankTooManyParts);
    partSum += anim->partCount;
    frameSum += anim->frameCount;
    partFrames += int64_t{anim->frameCount} * anim->partCount;
    if (partFrames > maxPartFrames) ovix_Animation::damaged(strings::animBankTooManyPartFrames);
    // These checks run before the parts are read, so readPart never writes past the partRecords
    // made for totalParts.
    if (partSum > totalParts) ovix_Animation::damaged(strings::animBankPartTotal);
    if (frameSum > totalFrames) ovix_Animation::damaged(strings::animBankFrameTotal);
    for (jint p = 0; p < anim->partCount; ++p) {
      readPart(reader,
               ovix_Animation::partRecords->data + anim->partBase + ovix_Animation::kPartWords * p,
               anim->partCount);
    }
    // Parents may point forward, so chains are checked only after every part of the animation has
    // been read.
    checkParentChains(*anim.get());
    ovix_Animation::nextFrameBase += ovix_Animation::kFrameWords * anim->frameCount;
    ovix_Animation::nextPartBase += ovix_Animation::kPartWords * anim->partCount;
  }
  // The declared totals must be met exactly, not only not exceeded.
  if (partSum != totalParts) ovix_Animation::damaged(strings::animBankPartTotal);
  if (frameSum != totalFrames) ovix_Animation::damaged(strings::animBankFrameTotal);
  jint next = 0;
  // Each group entry counts the next consecutive animations. Groups 2, 0, 3 over five animations
  // give group 0 to animations 0 and 1 and group 2 to animations 2 to 4. Animations past the last
  // group are not assigned here.
  for (jint j = 0; j < groups->length; ++j) {
    jint members = groups->data[j];
    if (members > count - next) ovix_Animation::damaged(strings::animBankBadGroups);
    for (jint k = 0; k < members; ++k) ovix_Animation::animations->data[next++]->group = j;
  }
}

void readBank(const ovix_DataReader__ref& reader) {
  // A leading table of unsigned shorts, its count first, is skipped unread.
  reader->skip(2 * reader->readUnsignedShort());
  reader->beginBits();
  // Header fields this loader does not use are still read, to keep the reader at the right offset.
  reader->readInt();
  jint totalParts = reader->readInt();
  reader->readInt();
  jint totalFrames = reader->readInt();
  reader->readInt();
  reader->readShort();
  reader->readShort();
  for (int i = 0; i < 3; ++i) reader->readInt();
  // Every part has an entry of at least six bytes in what follows.
  if (totalParts < 0 || totalParts > reader->available() / kMinPartEntryBytes ||
      totalParts > INT32_MAX / ovix_Animation::kPartWords) {
    ovix_Animation::damaged(strings::animBankPartTotal);
  }
  if (totalFrames < 0 || totalFrames > ovix_Animation::kMaxFrames) ovix_Animation::damaged(strings::animBankFrameTotal);
  // totalParts was bounded by the bytes left (600 bytes allow at most 100 parts) and by INT32_MAX
  // / kPartWords, so this size cannot overflow.
  ovix_Animation::partRecords = newIntArray(ovix_Animation::kPartWords * totalParts);
  ovix_Animation::frameRecords = newIntArray(ovix_Animation::kFrameWords * totalFrames);
  // Two words per atlas frame, one for each column readShapeEntries fills. The atlas is set by
  // load before readBank runs.
  ovix_Animation::shapeTable = newIntArray(2 * ovix_Animation::atlas->getFrameCount());

  // The key and channel tables must all be read before readChannelCounts, whose checks index them.
  ovix_Animation::keyTimes = reader->readShortArray();
  ovix_Animation::keyValues = reader->readIntArray();
  ovix_Animation::channels = reader->readShortArray();
  ovix_Animation::channelLists = reader->readShortArray();
  readChannelCounts(reader, totalParts);

  // Two more arrays are read and dropped to reach the shape points.
  reader->readShortArray();
  reader->readIntArray();
  ovix_Animation::shapePoints = reader->readShortArray();
  readShapeEntries(reader, reader->readCount(strings::animBankNegativeCount.ref()), 0);
  jint groupSets = reader->readCount(strings::animBankNegativeCount.ref());
  // Group sets are skipped; only the group sizes below are kept.
  for (jint i = 0; i < groupSets; ++i) reader->readUnsignedShort();
  jint groupCount = reader->readCount(strings::animBankNegativeCount.ref());
  int__array__ref groups = newIntArray(groupCount);
  for (jint i = 0; i < groupCount; ++i) groups->data[i] = reader->readUnsignedShort();
  readShapeEntries(reader, reader->readUnsignedShort(), 1);

  // Animations come last in the stream and use the totals and group sizes read above.
  readAnimations(reader, totalParts, totalFrames, groups);
}

}  // namespace

void ovix_Animation::unload() {
  // Animations fetched earlier outlive the bank: they must not index the next one's
  // tables, nor keep its vertex buffer.
  if (animations) {
    for (jint i = 0; i < animations->length; ++i) {
      if (ovix_Animation* a = animations->data[i].get()) {
        a->frameCount = 0;
        a->partCount = 0;
        a->page = -1;
        a->vertexBuffer = nullptr;
      }
    }
  }
  atlas = nullptr;
  animations = nullptr;
  partRecords = nullptr;
  frameRecords = nullptr;
  keyTimes = nullptr;
  keyValues = nullptr;
  channels = nullptr;
  channelLists = nullptr;
  shapeTable = nullptr;
  shapePoints = nullptr;
  // The next load lays its animations out from offset zero again.
  nextFrameBase = 0;
  nextPartBase = 0;
  sharedVertexBuffer = nullptr;
  quadIndexBuffer = nullptr;
  duplicateMap = nullptr;
  maxQuads = 0;
}

void ovix_Animation::load(bool loadPages) {
  // Unloading first means a reload never mixes tables from two banks.
  unload();
  try {
    // The atlas must be in place before readBank, which sizes the shape table and checks sheet
    // frames against it.
    atlas = ovix_SpriteSheet::find(strings::animationAtlasName);
    if (!atlas) damaged(strings::animBankAtlasMissing);
    if (loadPages) ensureAtlas();
    ovix_DataReader__ref reader =
        resourceOpener ? resourceOpener(strings::animationBankResourceName) : nullptr;
    if (!reader) {
      throwNew<java_lang_IllegalArgumentException>(strings::animBankMissing->concat(
          nativeResourceProblem(strings::animationBankResourceName)));
    }
    try {
      try {
        readBank(reader);
      } catch (const java_lang_IndexOutOfBoundsException__ref&) {
        damaged(strings::animBankCutShort);
      }
      // buildMeshes runs inside the same handler, so its RuntimeExceptions also pass through
      // addSourceTo.
      reader->close();
      buildMeshes();
    } catch (const java_lang_RuntimeException__ref& e) {
      reader->addSourceTo(e);
      throw;
    }
  } catch (const java_lang_RuntimeException__ref&) {
    // Any failure, from a damaged bank or elsewhere, ends with everything cleared rather than half
    // loaded.
    unload();
    throw;
  }
}
