// Many copies of one image, each at its own position with its own colour and quarter
// turn, drawn in one indexed draw call. Sprites are added and removed by handle while
// the live ones stay packed in slots 0 .. count - 1 (a removal moves the last sprite
// into the hole); only the range of slots changed since the last upload is rewritten
// into the GPU buffer. A draw that finds changes posts the upload to the task queue and
// shows nothing that frame; owners wanting the changes drawn at once upload first.
//
//   batch->setImage(image, 16, 16);
//   batch->allocate(256);
//   jint h = batch->add(100, 40, 0xFFFFFFFF);
//   batch->setColour(h, 0xFF808080);
//   batch->upload();
//   batch->draw(transform);
#pragma once

#include "engine/core/Object.h"
#include "engine/graphics/Forward.h"
#include "game/core/scene/Forward.h"

struct game_SpriteBatch : ovix_Object {
  OVIX_CLASS(game_SpriteBatch, ovix_Object)

  // Four 16-bit indexed vertices per sprite; handles and slots are 16-bit too.
  static constexpr jint kMaxCapacity = 16384;

  // Empty, no capacity, no image.
  game_SpriteBatch();
  ~game_SpriteBatch() override;

  // The image every sprite shows, at w x h pixels centred on the sprite's position.
  void setImage(const ovix_Image__ref& image, jint w, jint h);
  // Empties the batch with room for n sprites. A smaller n than the capacity (or 0)
  // keeps the arrays and buffers; a larger one makes them anew. Outside 0 to 16384:
  // IllegalArgumentException.
  void allocate(jint n);
  // An unturned sprite; its handle, or -1 (nothing changed) when the batch is full.
  jint add(jint x, jint y, jint argb);
  // A sprite turned by (cos, sin), each -1, 0 or 1; its handle, or -1 when full.
  jint addTurned(jint x, jint y, jint cos, jint sin, jint argb);
  // Nothing for a handle that is not live (removed, never handed out, outside the
  // capacity) or a colour already held.
  void setColour(jint handle, jint argb);
  // Nothing for a handle that is not live.
  void remove(jint handle);
  // Writes the changed range of slots into the buffer; nothing while clean or without an
  // image texture.
  void upload();
  // The upload, when posted to the task queue.
  void run() override;
  // Every live sprite through the transform in one call; while changes wait for their
  // upload, the upload is posted and nothing is drawn. Nothing without sprites or an
  // image texture.
  void draw(const ovix_AffineFP__ref& transform);

  jint getCount() const noexcept { return count; }
  jint getCapacity() const noexcept { return slotX ? slotX->length : 0; }
  // True when the handle names a sprite in the batch now.
  bool isLive(jint handle) const noexcept;

  jint spriteWidth = 0;
  jint spriteHeight = 0;
  jint anchorX = 0;
  jint anchorY = 0;
  ovix_Image__ref image;
  jint count = 0;
  short__array__ref slotX;
  short__array__ref slotY;
  // Low nibble cos + 1, high nibble sin + 1.
  byte__array__ref slotTurn;
  int__array__ref slotColour;
  // -1 for a removed handle.
  short__array__ref slotOfHandle;
  // Beyond count: the free handles, the next one to hand out first.
  short__array__ref handleOfSlot;
  ovix_GLBuffer__ref indexBuffer;
  ovix_GLBuffer__ref buffer;
  ovix_VertexArray__ref vertices;
  uint8_t dirty = 0;
  jint dirtyMin = 0;
  jint dirtyMax = 0;

 private:
  void markChanged(jint slot) noexcept;
  void markClean() noexcept;
  // The image's texture when it can be drawn; null otherwise.
  ovix_Texture* drawableTexture() const noexcept;
};
