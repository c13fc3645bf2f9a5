/*
 * Keeps a packed set of sprites in parallel slot arrays and mirrors them into one vertex buffer.
 * allocate must come first: it sizes the arrays, the vertex array, the GPU buffer and a shared
 * quad index buffer. add, setColour and remove edit slots and widen the dirty range through
 * markChanged; upload rewrites only that range, and draw issues one indexed call over the first
 * count quads. Two arrays map handles to slots and back, so a handle stays valid while its sprite
 * moves between slots.
 */
#include "game/core/scene/SpriteBatch.h"

#include <climits>

#include "engine/core/System.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"

game_SpriteBatch::game_SpriteBatch() = default;

game_SpriteBatch::~game_SpriteBatch() = default;

void game_SpriteBatch::setImage(const ovix_Image__ref& img, jint w, jint h) {
  image = img;
  spriteWidth = w;
  spriteHeight = h;
  // Centred anchor: for an odd width 15 the quad spans -7 to 8.
  anchorX = w / 2;
  anchorY = h / 2;
}

void game_SpriteBatch::allocate(jint n) {
  game_fields::inRange(n, 0, kMaxCapacity, strings::spriteBatchCapacityOutOfRange);
  count = 0;
  // Keeps the old arrays for n == 0 or n below the capacity; an n equal to the capacity falls
  // through and rebuilds everything.
  if (n == 0 || (slotX && n < slotX->length)) return;
  slotX = newShortArray(n);
  slotY = newShortArray(n);
  slotTurn = newByteArray(n);
  slotColour = newIntArray(n);
  slotOfHandle = newShortArray(n);
  handleOfSlot = newShortArray(n);
  // Handles start as the identity, so the k-th add of a fresh batch gets handle k.
  for (jint i = 0; i < n; ++i) handleOfSlot->data[i] = static_cast<jshort>(i);
  if (!vertices) vertices = make<ovix_VertexArray>();
  // Four vertices per sprite, matching the six indices per sprite that draw uses.
  nativeVertexArrayAllocate(vertices, 4 * n, ovix_VertexFormat::kPositionColourUV);
  if (buffer) buffer->dispose();
  buffer = ovix_GL::createBuffer(4 * n, ovix_VertexFormat::kPositionColourUV, false);
  indexBuffer = ovix_Drawable::getQuadIndexBuffer(n);
  // A fresh batch has nothing to upload until a sprite is added.
  dirty = 0;
  markClean();
}

jint game_SpriteBatch::add(jint x, jint y, jint argb) { return addTurned(x, y, 1, 0, argb); }

jint game_SpriteBatch::addTurned(jint x, jint y, jint cos, jint sin, jint argb) {
  if (count >= getCapacity()) return -1;
  const jint s = count++;
  slotX->data[s] = static_cast<jshort>(x);
  slotY->data[s] = static_cast<jshort>(y);
  // Cos and sin, each -1 to 1, become nibbles 0 to 2: cos 0, sin 1 packs as 1 | 2 << 4 = 0x21.
  slotTurn->data[s] = static_cast<jbyte>((cos + 1) | ((sin + 1) << 4));
  slotColour->data[s] = argb;
  markChanged(s);
  // The handle parked in the slot just taken is handed out, so freed handles are reused, the most
  // recently freed first.
  const jint h = handleOfSlot->data[s];
  slotOfHandle->data[h] = static_cast<jshort>(s);
  return h;
}

bool game_SpriteBatch::isLive(jint handle) const noexcept {
  if (handle < 0 || handle >= getCapacity()) return false;
  const jint s = slotOfHandle->data[handle];
  // A handle parked past the live slots can still hold the slot it had: the slot must
  // hold it back.
  return s >= 0 && s < count && handleOfSlot->data[s] == handle;
}

void game_SpriteBatch::setColour(jint handle, jint argb) {
  if (!isLive(handle)) return;
  const jint s = slotOfHandle->data[handle];
  if (slotColour->data[s] == argb) return;
  slotColour->data[s] = argb;
  markChanged(s);
}

void game_SpriteBatch::remove(jint handle) {
  if (!isLive(handle)) return;
  // The last live sprite fills the hole, so slots 0 to count - 1 stay packed at the cost of one
  // slot copy.
  const jint last = --count;
  const jint s = slotOfHandle->data[handle];
  // When the removed sprite was last, nothing is rewritten: draw's index count shrinks with count,
  // so that quad is no longer drawn.
  if (s != last) {
    slotX->data[s] = slotX->data[last];
    slotY->data[s] = slotY->data[last];
    slotTurn->data[s] = slotTurn->data[last];
    slotColour->data[s] = slotColour->data[last];
    const jint moved = handleOfSlot->data[last];
    handleOfSlot->data[s] = static_cast<jshort>(moved);
    // The moved sprite's handle is pointed at its new slot so it stays live.
    slotOfHandle->data[moved] = static_cast<jshort>(s);
    markChanged(s);
  }
  // The freed handle is parked in the freed last slot for the next add; -1 makes isLive reject it
  // until then.
  slotOfHandle->data[handle] = -1;
  handleOfSlot->data[last] = static_cast<jshort>(handle);
}

void game_SpriteBatch::upload() {
  if (!dirty) return;
  ovix_Texture* texture = drawableTexture();
  if (!texture) return;
  const float tw = static_cast<float>(texture->getWidth());
  const float th = static_cast<float>(texture->getHeight());
  // UVs of the image's rectangle in its texture: x 32, width 16 in a 256-wide texture gives u0
  // 0.125 and u1 0.1875.
  const float u0 = static_cast<float>(image->getX()) / tw;
  const float v0 = static_cast<float>(image->getY()) / th;
  const float u1 = static_cast<float>(image->getX() + image->getWidth()) / tw;
  const float v1 = static_cast<float>(image->getY() + image->getHeight()) / th;
  const float left = static_cast<float>(-anchorX);
  const float top = static_cast<float>(-anchorY);
  const float right = static_cast<float>(spriteWidth - anchorX);
  const float bottom = static_cast<float>(spriteHeight - anchorY);
  // Unchanged slots lying between dirtyMin and dirtyMax are rewritten too.
  for (jint i = dirtyMin; i <= dirtyMax; ++i) {
    const jint turn = slotTurn->data[i];
    nativeVertexArraySetRotatedQuadColorUV(
        vertices, 4 * i, slotColour->data[i], slotX->data[i], slotY->data[i],
        static_cast<float>((turn & 0xF) - 1), static_cast<float>(((turn >> 4) & 0xF) - 1), left,
        top, right, bottom, u0, v0, u1, v1);
  }
  // Offsets and lengths count vertices: slots 3 to 5 upload 12 vertices from vertex 12.
  buffer->upload(vertices, 4 * dirtyMin, 4 * dirtyMin, 4 * (dirtyMax - dirtyMin + 1));
  dirty = 0;
  markClean();
}

void game_SpriteBatch::run() { upload(); }

void game_SpriteBatch::draw(const ovix_AffineFP__ref& transform) {
  if (count == 0) return;
  ovix_Texture* texture = drawableTexture();
  if (!texture) return;
  if (dirty) {
    // The batch posts itself so that run uploads later, and returns without drawing the buffer's
    // older contents.
    ovix_System::post(ovix_Object__ref(this));
    return;
  }
  ovix_GL::setTransform(transform);
  ovix_GL::setColor(-1);
  ovix_GL::setTexture(image->getTexture());
  ovix_GL::setIndexBuffer(indexBuffer);
  ovix_GL::setVertexBuffer(buffer, 0);
  // Six indices per live sprite; slots past count are never drawn.
  ovix_GL::drawElements(ovix_GL::kTriangles, 0, 6 * count);
}

void game_SpriteBatch::markChanged(jint slot) noexcept {
  dirty = 1;
  if (slot < dirtyMin) dirtyMin = slot;
  if (slot > dirtyMax) dirtyMax = slot;
}

void game_SpriteBatch::markClean() noexcept {
  // An empty range, so the next markChanged sets both ends to its slot.
  dirtyMin = INT_MAX;
  dirtyMax = INT_MIN;
}

ovix_Texture* game_SpriteBatch::drawableTexture() const noexcept {
  // Serves both upload and draw; the size check keeps the UV division in upload on positive sizes.
  if (!image || image->isTextureGone()) return nullptr;
  ovix_Texture* texture = image->getTexture().get();
  if (!texture || texture->getWidth() <= 0 || texture->getHeight() <= 0) return nullptr;
  return texture;
}
