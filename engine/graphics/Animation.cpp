/*
 * Holds the loaded animation bank in static tables and turns it into geometry, then draws from
 * that geometry. buildMeshes walks every animation; buildFrames evaluates each frame's channels
 * into the shared part records, orders the parts, and writes one coloured, textured quad per
 * visible part into a native vertex array. Frames whose quads match an earlier frame's reuse its
 * vertices. Each frame record keeps the first vertex, the quad count and whole-pixel bounds, and
 * the draw calls use only these records, the shared vertex buffer and the quad index buffer. The
 * scratch objects from clinit, the part records and g_worlds are shared by every animation and
 * query, so calls must not interleave.
 */
#include "engine/graphics/Animation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/CRC32.h"
#include "engine/core/IntIntMap.h"
#include "engine/graphics/Affine2f.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/PointFP.h"
#include "engine/graphics/RectF.h"
#include "engine/graphics/RectFP.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/graphics/Strings.h"

StaticRef<ovix_SpriteSheet__ref> ovix_Animation::atlas;
StaticRef<ovix_Animation__array__ref> ovix_Animation::animations;
StaticRef<int__array__ref> ovix_Animation::partRecords;
StaticRef<int__array__ref> ovix_Animation::frameRecords;
StaticRef<short__array__ref> ovix_Animation::keyTimes;
StaticRef<int__array__ref> ovix_Animation::keyValues;
StaticRef<short__array__ref> ovix_Animation::channels;
StaticRef<short__array__ref> ovix_Animation::channelLists;
StaticRef<int__array__ref> ovix_Animation::shapeTable;
StaticRef<short__array__ref> ovix_Animation::shapePoints;
jint ovix_Animation::nextFrameBase = 0;
jint ovix_Animation::nextPartBase = 0;
StaticRef<ovix_GLBuffer__ref> ovix_Animation::sharedVertexBuffer;
StaticRef<ovix_GLBuffer__ref> ovix_Animation::quadIndexBuffer;
StaticRef<ovix_IntIntMap__ref> ovix_Animation::duplicateMap;
jint ovix_Animation::maxQuads = 0;
StaticRef<ovix_RectF__ref> ovix_Animation::scratchRectF;
StaticRef<ovix_RectFP__ref> ovix_Animation::scratchBounds;
StaticRef<ovix_PointFP__ref> ovix_Animation::scratchPoint;
StaticRef<ovix_AffineFP__ref> ovix_Animation::scratchPartTransform;
StaticRef<ovix_Affine2f__ref> ovix_Animation::scratchWorld;
StaticRef<ovix_Affine2f__ref> ovix_Animation::scratchLocal;
StaticRef<int__array__ref> ovix_Animation::depthCounts;
StaticRef<int__array__ref> ovix_Animation::depthStarts;
StaticRef<byte__array__ref> ovix_Animation::drawOrder;

namespace {

// Subtraction modulo 2^32, so key values at opposite ends of the int range give a wrapped
// difference instead of signed overflow.
inline jint wrapSub(jint a, jint b) noexcept {
  return static_cast<jint>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}


// Feeds the four bytes of w, most significant first, into a running CRC-32 (no final
// complement: the value only keys the duplicate map).
inline jint crcWord(const jint* table, jint crc, jint w) noexcept {
  for (int shift = 24; shift >= 0; shift -= 8) {
    jint byte = (w >> shift) & 0xFF;
    crc = table[(crc ^ byte) & 0xFF] ^ static_cast<jint>(static_cast<uint32_t>(crc) >> 8);
  }
  return crc;
}

inline jint floorToInt(float v) noexcept { return arith::f2i(std::floor(v)); }
inline jint ceilToInt(float v) noexcept { return arith::f2i(std::ceil(v)); }

}  // namespace

void ovix_Animation::clinit() {
  // Clears the bank first, so every table starts null and getCount reports 0 until a bank is set.
  unload();
  scratchRectF = make<ovix_RectF>();
  scratchBounds = make<ovix_RectFP>();
  scratchPoint = make<ovix_PointFP>();
  scratchPartTransform = make<ovix_AffineFP>();
  scratchWorld = make<ovix_Affine2f>();
  scratchLocal = make<ovix_Affine2f>();
  depthCounts = newIntArray(kDepthClasses);
  depthStarts = newIntArray(kDepthClasses);
  // One byte per part index; getDrawOrder reads each entry back with & 0xFF, so the indices 0..127
  // of kMaxParts come out unchanged.
  drawOrder = newByteArray(kMaxParts);
}

void ovix_Animation::ensureAtlas() {
  if (!atlas) atlas = ovix_SpriteSheet::find(strings::animationAtlasName);
  // The pages are loaded on every call, including when the sheet was already found.
  if (atlas) atlas->loadPages();
}

ovix_Animation__ref ovix_Animation::get(jint n) {
  // With no bank getCount is 0, so every n throws.
  if (n < 0 || n >= getCount()) throwNew<java_lang_IndexOutOfBoundsException>();
  return animations->data[n];
}

jint ovix_Animation::getCount() noexcept { return animations ? animations->length : 0; }

ovix_Animation::~ovix_Animation() = default;

// The record layout, as this file reads it. Word 0 holds the sheet frame in bits 0-15, the flags
// in bits 16-23 and the parent part as a signed byte (so -1 means no parent). Word 1 holds the
// pivot x and y as signed halves, word 2 the ARGB colour and word 3 the 16.16 depth. Words 4 and 5
// hold the scales, word 6 the rotation in radians, word 7 y and word 8 x. Word 9 holds the channel
// count in its top byte and the first channel-list entry below it. Nothing is range checked.
jint& ovix_Animation::partWord(jint p, jint w) const noexcept {
  return partRecords->data[partBase + kPartWords * p + w];
}

jint ovix_Animation::frameRecord(jint frame) const noexcept {
  if (!frameRecords || frameCount <= 0) return -1;
  // A frame past either end is clamped to it. For example, with frameCount 10, frame 15 uses
  // record frameBase + 27; a record that would run past the table gives -1.
  jint f = std::clamp(frame, 0, frameCount - 1);
  jint r = frameBase + kFrameWords * f;
  return r + kFrameWords <= frameRecords->length ? r : -1;
}

ovix_Texture__ref ovix_Animation::getTexture() {
  if (page < 0 || !atlas) return nullptr;
  ovix_Image__ref image = atlas->getPageImage(page);
  return image ? image->getTexture() : nullptr;
}

jint ovix_Animation::getPartImage(jint p) const noexcept {
  if (p < 0 || p >= partCount || !partRecords) return -1;
  return partWord(p, 0) & 0xFFFF;
}

jint ovix_Animation::findPart(jint sheetFrame) const noexcept {
  if (!partRecords) return -1;
  // A linear scan in part order, so the lowest matching part wins.
  for (jint p = 0; p < partCount; ++p) {
    if ((partWord(p, 0) & 0xFFFF) == sheetFrame) return p;
  }
  return -1;
}

// --- keyframes ---

jint ovix_Animation::evaluateChannel(jint frame, jint firstTime, jint firstValue, jint keyCount) {
  const jshort* t = keyTimes->data + firstTime;
  const jint* v = keyValues->data + firstValue;
  // Times before the first key or after the last one hold the end value, so no extrapolation
  // happens.
  if (frame <= t[0]) return v[0];
  if (frame >= t[keyCount - 1]) return v[keyCount - 1];
  jint lo = 0;
  jint hi = keyCount - 1;
  // Bisection keeps t[lo] <= frame < t[hi] and stops when lo and hi are neighbours.
  while (hi - lo > 1) {
    jint mid = (lo + hi) >> 1;
    if (t[mid] <= frame) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  // The product is 64-bit because a 32-bit value difference times a frame offset overflows 32
  // bits. For keys (0, 0) and (10, 0x10000) at frame 4, the product is 262144, the step is 26214
  // and the result is about 0.4.
  int64_t product = static_cast<int64_t>(wrapSub(v[lo + 1], v[lo])) * (frame - t[lo]);
  // Times that do not ascend give a zero or negative span; the safe quotient keeps
  // such a bank from trapping.
  jint step = static_cast<jint>(arith::div64(product, t[lo + 1] - t[lo]));
  // The step is added in unsigned arithmetic so an overflowing sum wraps instead of being
  // undefined.
  return static_cast<jint>(static_cast<uint32_t>(v[lo]) + static_cast<uint32_t>(step));
}

void ovix_Animation::applyChannels(jint p, jint frame) {
  // Each channel is 3 shorts in channels: a head (type in the high byte, key count in the low
  // byte), the index of its first key time and the index of its first key value.
  jint list = partWord(p, 9);
  jint count = static_cast<jint>(static_cast<uint32_t>(list) >> 24);
  jint first = list & 0xFFFFFF;
  jint& colour = partWord(p, 2);
  for (jint k = 0; k < count; ++k) {
    jint c = channelLists->data[first + k] & 0xFFFF;
    jint head = channels->data[3 * c] & 0xFFFF;
    jint v = evaluateChannel(frame, channels->data[3 * c + 1] & 0xFFFF,
                             channels->data[3 * c + 2] & 0xFFFF, head & 0xFF);
    jint type = head >> 8;
    // A colour byte is a 0..1 fraction times 255; values outside 0..1 would spill into
    // the neighbouring bytes.
    jint level = std::clamp(v, 0, ovix_FP::kOne) * 255;
    // Writes go straight into the shared part record, so the values stay in place until this
    // part's channels are evaluated again.
    switch (type) {
      case kDepth:
        partWord(p, 3) = v;
        break;
      case kScaleX:
        partWord(p, 4) = v;
        break;
      case kScaleY:
        partWord(p, 5) = v;
        break;
      case kRotation:
        partWord(p, 6) = ovix_FP::toRadians(v);
        break;
      case kPositionX:
        partWord(p, 8) = v;
        break;
      case kPositionY:
        partWord(p, 7) = v;
        break;
      case kAlpha:
        colour =
            (colour & 0x00FFFFFF) | static_cast<jint>(static_cast<uint32_t>(level >> 16) << 24);
        break;
      case kRed:
        // level's bits 16-23 are already the red position, so masking off its low half is enough.
        colour = (colour & ~0xFF0000) | (level & ~0xFFFF);
        break;
      case kGreen:
        colour = (colour & ~0xFF00) | ((level >> 16) << 8);
        break;
      case kBlue:
        colour = (colour & ~0xFF) | (level >> 16);
        break;
      default:
        break;
    }
  }
}

// --- the mesh build ---

byte__array__ref ovix_Animation::getDrawOrder(bool byDepth) {
  jbyte* order = drawOrder->data;
  if (!byDepth) {
    for (jint p = 0; p < partCount; ++p) order[p] = static_cast<jbyte>(p);
    return drawOrder;
  }
  jint* counts = depthCounts->data;
  jint* starts = depthStarts->data;
  // A counting sort over the depth classes. It keeps part order within a class, so equal depths
  // draw in record order.
  std::fill_n(counts, kDepthClasses, 0);
  auto depthClass = [this](jint p) {
    // Uses the integer part of the 16.16 depth plus 7. For example, depth -2.5 (0xFFFD8000) >> 16
    // is -3, which gives class 4.
    return std::clamp((partWord(p, 3) >> 16) + 7, 0, kDepthClasses - 1);
  };
  for (jint p = 0; p < partCount; ++p) counts[depthClass(p)] += 1;
  starts[0] = 0;
  // starts[k] is the first slot of class k: the running total of the counts of the lower classes.
  for (jint k = 1; k < kDepthClasses; ++k) starts[k] = starts[k - 1] + counts[k - 1];
  for (jint p = 0; p < partCount; ++p) order[starts[depthClass(p)]++] = static_cast<jbyte>(p);
  return drawOrder;
}

void ovix_Animation::getWorldTransform(jint p, const ovix_Affine2f__ref& out) {
  jint parent = partWord(p, 0) >> 24;
  // Recursion fills out with the root's transform first, so each placeInParent call multiplies
  // onto its parent's full world transform.
  if (parent >= 0) getWorldTransform(parent, out);
  placeInParent(p, out);
}

void ovix_Animation::placeInParent(jint p, const ovix_Affine2f__ref& out) {
  // Part words are 16.16 values, and multiplying by 1/65536 gives floats.
  const float unit = 1.0f / 65536.0f;
  float sx = static_cast<float>(partWord(p, 4)) * unit;
  float sy = static_cast<float>(partWord(p, 5)) * unit;
  float x = static_cast<float>(partWord(p, 8)) * unit;
  float y = static_cast<float>(partWord(p, 7)) * unit;
  float angle = static_cast<float>(partWord(p, 6)) * unit;
  float cs = std::cos(angle);
  float sn = std::sin(angle);
  jint word0 = partWord(p, 0);
  jint parent = word0 >> 24;
  if (parent < 0) {
    out->setRotateScale(sx, sy, cs, sn);
    out->setTranslation(x, y);
    return;
  }
  const ovix_Affine2f__ref& local = scratchLocal.ref();
  local->setRotateScale(sx, sy, cs, sn);
  local->setTranslation(x, y);
  // out = parent world * local, so the part's own transform is applied first.
  out->concatenate(out, local);
  jint flags = (word0 >> 16) & (kNoInheritedRotation | kNoInheritedScale);
  // Keeps the accumulated scale (the lengths of the two columns) but puts the part's own rotation
  // in place of the inherited one.
  if (flags == kNoInheritedRotation) {
    float scaleX = std::sqrt(out->a * out->a + out->c * out->c);
    float scaleY = std::sqrt(out->b * out->b + out->d * out->d);
    out->setRotateScale(scaleX, scaleY, cs, sn);
  } else if (flags == kNoInheritedScale) {
    // Keeps the inherited angle, recovered from the product's linear part, with the part's own
    // scale.
    float rot = std::atan2(-out->b, out->d);
    out->setRotateScale(sx, sy, std::cos(rot), std::sin(rot));
  } else if (flags != 0) {
    // With both flags, the part uses only its own rotation and scale for the linear part.
    out->setRotateScale(sx, sy, cs, sn);
  }
}

namespace {

// The world transforms of the frame being built, each part's made once from its
// parent's: a chain of parents costs one product per part, not one per ancestor. A
// part's entry holds when its stamp is the frame's.
struct FrameWorlds {
  // Each row holds a, b, tx, c, d, ty, in that order.
  float m[ovix_Animation::kMaxParts][6];
  jint stamp[ovix_Animation::kMaxParts];
  jint frame;
};

constinit FrameWorlds g_worlds{};

}  // namespace

void ovix_Animation::getFrameWorldTransform(jint p, const ovix_Affine2f__ref& out) {
  float* m = g_worlds.m[p];
  ovix_Affine2f& w = *out.get();
  // A hit means this part's world transform was already made for the current frame, possibly while
  // a child was being placed.
  if (g_worlds.stamp[p] == g_worlds.frame) {
    w.a = m[0], w.b = m[1], w.tx = m[2], w.c = m[3], w.d = m[4], w.ty = m[5];
    return;
  }
  jint parent = partWord(p, 0) >> 24;
  if (parent >= 0) getFrameWorldTransform(parent, out);
  placeInParent(p, out);
  // Caching after the recursion also caches each ancestor, so siblings reuse their parent's entry.
  m[0] = w.a, m[1] = w.b, m[2] = w.tx, m[3] = w.c, m[4] = w.d, m[5] = w.ty;
  g_worlds.stamp[p] = g_worlds.frame;
}

void ovix_Animation::buildMeshes() {
  int64_t frames = 0;
  int64_t partFrames = 0;
  // The totals are kept in 64 bits so that large frame and part counts cannot overflow while
  // summing.
  for (jint i = 0; i < getCount(); ++i) {
    const ovix_Animation& anim = *animations->data[i].get();
    frames += anim.frameCount;
    partFrames += static_cast<int64_t>(anim.frameCount) * anim.partCount;
  }
  // Room for every part of every frame, but never more than a frame record can index;
  // a bank that needs more after sharing fails below.
  jint capacity = static_cast<jint>(std::min<int64_t>(4 * partFrames, kMaxVertices));
  auto va = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(va, capacity, kVertexFormat);
  // A short allocation ends the load as a damaged bank, before any frame is built.
  if (va->count != capacity) damaged(strings::animBankTooManyVertices);
  duplicateMap = make<ovix_IntIntMap>(static_cast<jint>(std::min<int64_t>(frames, kMaxFrames)), 50);
  jint cursor = 0;
  // This zeroes every stamp and the frame counter. buildFrames bumps the counter before its first
  // lookup, so a zero stamp never matches, and since the counter keeps growing across animations,
  // entries left by an earlier animation never match either.
  g_worlds = FrameWorlds{};
  try {
    for (jint i = 0; i < getCount(); ++i) cursor = animations->data[i]->buildFrames(va, cursor);
  } catch (const java_lang_RuntimeException__ref&) {
    nativeVertexArrayFree(va);
    duplicateMap = nullptr;
    throw;
  }
  duplicateMap = nullptr;
  // The buffer is sized to the vertices actually written, which shared frames have reduced.
  sharedVertexBuffer = ovix_GL::createBuffer(cursor, kVertexFormat, false);
  if (cursor > 0) sharedVertexBuffer->upload(va, 0, 0, cursor);
  nativeVertexArrayFree(va);
  for (jint i = 0; i < getCount(); ++i) animations->data[i]->vertexBuffer = sharedVertexBuffer;
  // One index buffer long enough for the largest frame's quads serves every draw.
  quadIndexBuffer = ovix_Drawable::getQuadIndexBuffer(maxQuads);
}

jint ovix_Animation::buildFrames(const ovix_VertexArray__ref& va, jint cursor) {
  const jint* crcTable = ovix_CRC32::getTable()->data;
  const ovix_SpriteSheet& sheet = *atlas.get();
  const jshort* rects = sheet.getFrameRects()->data;
  const jshort* pages = sheet.getFramePages()->data;
  const jshort* pageSizes = sheet.getPageSizes()->data;
  jint* records = frameRecords->data;
  const ovix_Affine2f__ref& world = scratchWorld.ref();
  for (jint j = 0; j < frameCount; ++j) {
    jint r = frameBase + kFrameWords * j;
    jint depths = 0;
    for (jint p = 0; p < partCount; ++p) {
      // Only parts that have channels are evaluated; the others keep their record values.
      if (static_cast<uint32_t>(partWord(p, 9)) >> 24 != 0) applyChannels(p, j);
    }
    for (jint p = 0; p < partCount; ++p) depths |= partWord(p, 3);
    ++g_worlds.frame;  // the channels have moved the parts: no transform holds
    // Depth sorting is used only when some part has a nonzero depth.
    const jbyte* order = getDrawOrder(depths != 0)->data;
    jint start = cursor;
    jint crc = -1;
    for (jint i = 0; i < partCount; ++i) {
      jint p = order[i] & 0xFF;
      jint word0 = partWord(p, 0);
      jint flags = (word0 >> 16) & 0xFF;
      jint argb = partWord(p, 2);
      // Hidden parts, zero-scale parts and fully transparent parts add no quad and do not enter
      // the checksum.
      if ((flags & kHidden) || partWord(p, 4) == 0 || partWord(p, 5) == 0 ||
          (static_cast<uint32_t>(argb) >> 24) == 0) {
        continue;
      }
      // Four vertices must fit: the check needs cursor + 4 <= count.
      if (cursor > va->count - 4) damaged(strings::animBankTooManyVertices);
      getFrameWorldTransform(p, world);
      jint colour = ovix_Drawable::premultiply(argb, (flags & kAdditive) != 0);
      jint s = word0 & 0xFFFF;
      jint fx = rects[4 * s], fy = rects[4 * s + 1], fw = rects[4 * s + 2], fh = rects[4 * s + 3];
      jint g = pages[s];
      float pw = static_cast<float>(pageSizes[2 * g]);
      float ph = static_cast<float>(pageSizes[2 * g + 1]);
      jint pivot = partWord(p, 1);
      jint px = pivot >> 16;
      // The pivot's x is the arithmetic high half and y is the sign-extended low half, so both may
      // be negative.
      jint py = static_cast<jshort>(pivot & 0xFFFF);
      // A page stored with no size cannot be sampled; its quads get coordinates 0.
      auto u = [pw](jint n) { return pw > 0.0f ? static_cast<float>(n) / pw : 0.0f; };
      auto v = [ph](jint n) { return ph > 0.0f ? static_cast<float>(n) / ph : 0.0f; };
      // The quad's corners sit relative to the pivot, so the pivot maps to the part's world
      // origin.
      nativeVertexArraySetTransformedQuadColorUV(
          va, cursor, world, colour, static_cast<float>(-px), static_cast<float>(-py),
          static_cast<float>(fw - px), static_cast<float>(fh - py), u(fx), v(fy), u(fx + fw),
          v(fy + fh));
      crc = crcWord(crcTable, crc, s);
      crc = crcWord(crcTable, crc, colour);
      crc = crcWord(crcTable, crc, pivot);
      // The floats are hashed by their bit patterns, so only identical transforms give identical
      // checksums.
      for (float f : {world->a, world->b, world->tx, world->c, world->d, world->ty}) {
        crc = crcWord(crcTable, crc, std::bit_cast<jint>(f));
      }
      cursor += 4;
      // The animation's page becomes the page of the last quad written; drawRange binds this one
      // texture for every quad.
      page = g;
    }
    jint n = cursor - start;
    // A frame that draws nothing leaves its record unwritten here.
    if (n == 0) continue;
    jint quads = n / 4;
    maxQuads = std::max(maxQuads, quads);
    // getOrPut returns the record already stored for this checksum, or stores r and returns it.
    jint e = duplicateMap->getOrPut(crc, r);
    // The checksum only picks a candidate. Sharing also needs the same quad count and identical
    // vertices, so a collision keeps its own vertices.
    if (e != r && static_cast<jint>(static_cast<uint32_t>(records[e]) >> 24) == quads &&
        nativeVertexArrayRangeEquals(va, start, records[e] & 0xFFFFFF, n)) {
      records[r] = records[e];
      records[r + 1] = records[e + 1];
      records[r + 2] = records[e + 2];
      // Rewinding the cursor lets the next frame overwrite the duplicate vertices.
      cursor = start;
      continue;
    }
    float ltrb[4] = {};
    nativeVertexArrayBounds(va, ltrb, start, n);
    ovix_RectF& bounds = *scratchRectF.get();
    bounds.left = ltrb[0];
    bounds.top = ltrb[1];
    bounds.right = ltrb[2];
    bounds.bottom = ltrb[3];
    // The first vertex fits the low 24 bits because the capacity is at most kMaxVertices, and the
    // count of at most 128 quads fits the top byte.
    records[r] = start | (quads << 24);
    // Left and top are floored and packed as 16-bit halves. For example, left -3.2 floors to -4
    // and becomes 0xFFFC in the high half.
    records[r + 1] = static_cast<jint>((static_cast<uint32_t>(floorToInt(bounds.left)) << 16) |
                                       (static_cast<uint32_t>(floorToInt(bounds.top)) & 0xFFFF));
    records[r + 2] = static_cast<jint>((static_cast<uint32_t>(ceilToInt(bounds.right)) << 16) |
                                       (static_cast<uint32_t>(ceilToInt(bounds.bottom)) & 0xFFFF));
  }
  return cursor;
}

// --- drawing and queries ---

void ovix_Animation::drawFrame(jint frame, const ovix_AffineFP__ref& t) {
  jint r = frameRecord(frame);
  if (r < 0) return;
  uint32_t w = static_cast<uint32_t>(frameRecords->data[r]);
  // A top byte of 0 means the record has no quads.
  if (w < (1u << 24)) return;
  ovix_GL::setTransform(t);
  // Six indices per quad: two triangles.
  drawRange(static_cast<jint>(w & 0xFFFFFF), static_cast<jint>(w >> 24) * 6);
}

void ovix_Animation::drawPart(jint frame, jint q, const ovix_AffineFP__ref& t) {
  jint r = frameRecord(frame);
  if (r < 0) return;
  uint32_t w = static_cast<uint32_t>(frameRecords->data[r]);
  if (q < 0 || q >= static_cast<jint>(w >> 24)) return;
  ovix_GL::setTransform(t);
  // Quad q starts 4 vertices per quad after the frame's first vertex.
  drawRange(static_cast<jint>(w & 0xFFFFFF) + 4 * q, 6);
}

void ovix_Animation::drawRange(jint firstVertex, jint indexCount) {
  ovix_Texture__ref texture = getTexture();
  ovix_GL::setColor(color);
  ovix_GL::setTexture(texture);
  ovix_GL::setIndexBuffer(quadIndexBuffer);
  // The vertex buffer is bound at the frame's first vertex, so the shared quad indices start at 0.
  ovix_GL::setVertexBuffer(vertexBuffer, firstVertex);
  ovix_GL::drawElements(ovix_GL::kTriangles, 0, indexCount);
}

ovix_RectFP__ref ovix_Animation::getFrameBounds(jint frame) {
  ovix_RectFP& out = *scratchBounds.get();
  jint r = frameRecord(frame);
  jint w1 = r < 0 ? 0 : frameRecords->data[r + 1];
  jint w2 = r < 0 ? 0 : frameRecords->data[r + 2];
  // Each 16-bit half becomes a 16.16 integer. For example, w1 = 0xFFFC0002 gives left 0xFFFC0000
  // (-4.0) and top 0x00020000 (2.0).
  out.left = w1 & ~0xFFFF;
  out.top = static_cast<jint>(static_cast<uint32_t>(w1) << 16);
  out.right = w2 & ~0xFFFF;
  out.bottom = static_cast<jint>(static_cast<uint32_t>(w2) << 16);
  return scratchBounds;
}

ovix_RectFP__ref ovix_Animation::getPartBounds(jint frame, jint p) {
  ovix_RectFP& out = *scratchBounds.get();
  if (p < 0 || p >= partCount || !partRecords || !atlas) {
    out.left = out.top = out.right = out.bottom = 0;
    return scratchBounds;
  }
  // This writes the frame's channel values into the shared part record, as the mesh build does.
  if (static_cast<uint32_t>(partWord(p, 9)) >> 24 != 0) applyChannels(p, frame);
  const ovix_AffineFP__ref& t = scratchPartTransform.ref();
  // Uses only the part's own rotation, scale and position, in 16.16, without its parents.
  t->setRotateScale(partWord(p, 6), partWord(p, 4), partWord(p, 5));
  t->setTranslation(partWord(p, 8), partWord(p, 7));
  jint s = partWord(p, 0) & 0xFFFF;
  if (s >= atlas->getFrameCount()) {  // the atlas was replaced since loading
    out.left = out.top = out.right = out.bottom = 0;
    return scratchBounds;
  }
  const jshort* rect = atlas->getFrameRects()->data + 4 * s;
  jint pivot = partWord(p, 1);
  jint px = pivot >> 16;
  jint py = static_cast<jshort>(pivot & 0xFFFF);
  // The shift is done in unsigned arithmetic so that negative pixel offsets become 16.16 values
  // without undefined behaviour.
  auto fixed = [](jint v) { return static_cast<jint>(static_cast<uint32_t>(v) << 16); };
  out.setTransformedBounds(t, fixed(-px), fixed(-py), fixed(rect[2] - px), fixed(rect[3] - py));
  return scratchBounds;
}

ovix_PointFP__ref ovix_Animation::getPartTranslation(jint frame, jint p) {
  ovix_PointFP& out = *scratchPoint.get();
  if (p < 0 || p >= partCount || !partRecords) {
    out.x = out.y = 0;
    return scratchPoint;
  }
  // This leaves the part record at this frame's values, which later queries then see.
  if (static_cast<uint32_t>(partWord(p, 9)) >> 24 != 0) applyChannels(p, frame);
  out.x = partWord(p, 8);
  out.y = partWord(p, 7);
  return scratchPoint;
}
