// The skeletal animation bank: every sprite animation of the game, read once from one
// packed resource. An animation is a run of frames over a fixed set of parts (atlas
// pictures placed by pivot, colour, depth, scale, rotation and position, optionally
// under a parent part); keyframe channels rewrite the parts from frame to frame.
//
// The whole cost is paid at load time: every frame is evaluated once and turned into
// coloured, textured quads in one static vertex buffer for the whole bank, identical
// frames sharing their vertices. Drawing a frame is one indexed draw call.
//
// The bank is outside data: every count and index in it is checked against the table
// it indexes while loading, and an inconsistent bank throws IllegalArgumentException
// whose message says what is wrong; nothing is left half loaded.
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"
#include "runtime/Array.h"

OVIX_REF(ovix_Animation, ovix_Object);
OVIX_ARRAY_REF(ovix_Animation);

struct ovix_Animation : ovix_Object {
  OVIX_CLASS(ovix_Animation, ovix_Object)

  // Part flags (bits 16-23 of a part record's word 0).
  static constexpr jint kAdditive = 0x01;
  static constexpr jint kNoShape = 0x10;
  static constexpr jint kNoInheritedRotation = 0x20;
  static constexpr jint kNoInheritedScale = 0x40;
  static constexpr jint kHidden = 0x80;

  // Channel types, by the property they rewrite.
  static constexpr jint kDepth = 0;
  static constexpr jint kScaleX = 1;
  static constexpr jint kScaleY = 2;
  static constexpr jint kRotation = 3;
  static constexpr jint kPositionX = 4;
  static constexpr jint kPositionY = 5;
  static constexpr jint kAlpha = 6;
  static constexpr jint kRed = 7;
  static constexpr jint kGreen = 8;
  static constexpr jint kBlue = 9;

  static constexpr jint kPartWords = 10;
  static constexpr jint kFrameWords = 3;
  // The draw-order buffer's size, and so the most parts an animation may have.
  static constexpr jint kMaxParts = 128;
  // Depth classes -7 to 7; depths beyond them draw in the outermost class.
  static constexpr jint kDepthClasses = 15;
  // A frame record holds its first vertex in 24 bits.
  static constexpr jint kMaxVertices = 1 << 24;
  // A bank may ask for at most this many part-frames (a frame count times a part count,
  // summed over its animations) per byte of its own: the mesh build's work grows with
  // them, and a few damaged bytes could otherwise ask for billions.
  static constexpr jint kMaxPartFramesPerByte = 64;
  // Bounds what a damaged header can make the loader allocate for frame records; far
  // beyond any real bank.
  static constexpr jint kMaxFrames = 1 << 22;
  static constexpr jint kVertexFormat = 0x2092;

  // The scratch objects of the build and of the queries.
  static void clinit();

  // Loads the whole bank: the atlas sheet, the bank resource, then every frame's mesh.
  // Throws IllegalArgumentException (with a message) for a missing resource or sheet, a
  // bank cut short or one whose counts and indices disagree; the bank is then empty.
  static void load(bool loadPages);
  // Finds the atlas sheet again when there is none and loads its pages.
  static void ensureAtlas();
  // The animation n; IndexOutOfBoundsException outside the bank.
  static ovix_Animation__ref get(jint n);
  static const ovix_SpriteSheet__ref& getAtlas() noexcept { return atlas.ref(); }
  static jint getCount() noexcept;
  // Back to no bank (every table null, totals 0).
  static void unload();
  // The bank is damaged: throws IllegalArgumentException with the message.
  [[noreturn]] static void damaged(const StaticRef<java_lang_String__ref>& message);

  ~ovix_Animation() override;

  jint getFrameCount() const noexcept { return frameCount; }
  jint getPartCount() const noexcept { return partCount; }
  jint getAttribute1() const noexcept { return attribute1; }
  jint getAttribute2() const noexcept { return attribute2; }
  jint getAttribute3() const noexcept { return attribute3; }
  jint getGroup() const noexcept { return group; }
  // The texture of the atlas page with the animation's pictures; null when the animation
  // draws nothing or the page is not loaded.
  ovix_Texture__ref getTexture();
  // The sheet frame of part p; -1 for a part outside the animation.
  jint getPartImage(jint p) const noexcept;
  // The first part (in part order) showing that sheet frame, or -1.
  jint findPart(jint sheetFrame) const noexcept;

  // A frame number above the last means the last frame, a negative one frame 0.
  void drawFrame(jint frame, const ovix_AffineFP__ref& t);
  // Only quad q of the frame, quads counted in drawing order; nothing outside them.
  void drawPart(jint frame, jint q, const ovix_AffineFP__ref& t);
  // Whole-pixel 16.16 edges of the frame's quads; all 0 for a frame that draws nothing.
  // The result is shared and overwritten by the next call.
  ovix_RectFP__ref getFrameBounds(jint frame);
  // The bounds of the part's picture under its own transform (not its parents') at that
  // frame, after its channels; empty for a part outside the animation. Shared result.
  ovix_RectFP__ref getPartBounds(jint frame, jint part);
  // The part's position at that frame after its channels; (0, 0) for a part outside the
  // animation. Shared result.
  ovix_PointFP__ref getPartTranslation(jint frame, jint part);

  // --- the build and its steps ---
  static void buildMeshes();
  // Builds every frame of this animation into va from vertex `cursor` on; the new cursor.
  jint buildFrames(const ovix_VertexArray__ref& va, jint cursor);
  // Evaluates each channel of part p at the frame into its part record.
  void applyChannels(jint p, jint frame);
  // The value of a channel's keys at the frame, linear between keys.
  static jint evaluateChannel(jint frame, jint firstTime, jint firstValue, jint keyCount);
  // The part indices in drawing order (the shared 128-byte array): part order, or a
  // stable sort by depth class, lower depths first.
  byte__array__ref getDrawOrder(bool byDepth);
  // The part's transform in the animation's space, through its parents.
  void getWorldTransform(jint p, const ovix_Affine2f__ref& out);
  // The same within the mesh build, where each part's is made once per frame.
  void getFrameWorldTransform(jint p, const ovix_Affine2f__ref& out);
  // Part p's transform from its parent's world transform in `out` (a part without a
  // parent ignores it), by the part's inheritance flags.
  void placeInParent(jint p, const ovix_Affine2f__ref& out);
  void drawRange(jint firstVertex, jint indexCount);

  jint index = 0;
  jint group = 0;
  jint frameCount = 0;
  jint partCount = 0;
  jint attribute1 = 0;
  jint attribute2 = 0;
  jint attribute3 = 0;
  jint page = -1;
  jint frameBase = 0;
  jint partBase = 0;
  ovix_GLBuffer__ref vertexBuffer;
  jint color = -1;

  // The bank.
  static StaticRef<ovix_SpriteSheet__ref> atlas;
  static StaticRef<ovix_Animation__array__ref> animations;
  static StaticRef<int__array__ref> partRecords;
  static StaticRef<int__array__ref> frameRecords;
  static StaticRef<short__array__ref> keyTimes;
  static StaticRef<int__array__ref> keyValues;
  static StaticRef<short__array__ref> channels;
  static StaticRef<short__array__ref> channelLists;
  // Two ints per atlas sheet frame: its collision shape and the shape's origin. Kept
  // for the game; nothing here reads them.
  static StaticRef<int__array__ref> shapeTable;
  static StaticRef<short__array__ref> shapePoints;
  static jint nextFrameBase;
  static jint nextPartBase;

  // The meshes: one vertex buffer that every animation's vertexBuffer refers to.
  static StaticRef<ovix_GLBuffer__ref> sharedVertexBuffer;
  static StaticRef<ovix_GLBuffer__ref> quadIndexBuffer;
  // Frame checksum to frame record index; exists only during the build.
  static StaticRef<ovix_IntIntMap__ref> duplicateMap;
  static jint maxQuads;

  // Scratch objects.
  static StaticRef<ovix_RectF__ref> scratchRectF;
  static StaticRef<ovix_RectFP__ref> scratchBounds;
  static StaticRef<ovix_PointFP__ref> scratchPoint;
  static StaticRef<ovix_AffineFP__ref> scratchPartTransform;
  static StaticRef<ovix_Affine2f__ref> scratchWorld;
  static StaticRef<ovix_Affine2f__ref> scratchLocal;
  static StaticRef<int__array__ref> depthCounts;
  static StaticRef<int__array__ref> depthStarts;
  static StaticRef<byte__array__ref> drawOrder;

  // Where the bank resource comes from; tests replace it.
  static ovix_DataReader__ref (*resourceOpener)(const java_lang_String__ref& name);

 private:
  // The frame record's index for a frame number, clamped into the animation.
  jint frameRecord(jint frame) const noexcept;
  // Word w of part p's record.
  jint& partWord(jint p, jint w) const noexcept;
};

OVIX_REF_ARRAY(ovix_Animation);
