#include "game/core/scene/CollisionGrid.h"

#include <bit>
#include <cstdint>

StaticRef<game_NodeQueue__ref> game_CollisionGrid::nodePool;
jint game_CollisionGrid::nodesMade = 0;

namespace {

constexpr jint kFirstPairs = 32;
constexpr jint kFirstLevelObjects = 16;

// The categories (high half) and the mask (low half) of an object's bits.
jint categories(const game_Behaviour& o) noexcept {
  return static_cast<jint>(static_cast<uint32_t>(o.collisionBits) >> 16);
}
jint mask(const game_Behaviour& o) noexcept { return o.collisionBits & 0xFFFF; }

// The same entries at the same indexes, in an array twice as long.
game_Behaviour__array__ref doubled(const game_Behaviour__array__ref& a) {
  auto grown = make<game_Behaviour__array>(2 * a->length);
  for (jint i = 0; i < a->length; ++i) grown->data[i] = a->data[i];
  return grown;
}

}  // namespace

jint game_CollisionGrid::bucketIndex(jint cx, jint cy, jint level) noexcept {
  // A multiplicative mix of the cell and its level. (cx XOR cy) alone would put a whole
  // screen of 32-pixel cells into 64 of the buckets and every level into the same ones;
  // the chains, which every test walks, would be four times as long. The pairs and their
  // order do not depend on which cells share a bucket.
  const uint32_t h = static_cast<uint32_t>(cx) * 0x9E3779B1u ^
                     static_cast<uint32_t>(cy) * 0x85EBCA77u ^
                     static_cast<uint32_t>(level) * 0xC2B2AE3Du;
  return static_cast<jint>(h >> 24) & (kBuckets - 1);
}

game_GridNode__ref game_NodeQueue::poll() {
  game_GridNode__ref node = head;
  if (!node) return node;
  if (head == tail) {
    head = nullptr;
    tail = nullptr;
  } else {
    head = node->next;
  }
  return node;
}

void game_NodeQueue::add(const game_GridNode__ref& node) {
  if (!head) {
    head = node;
  } else {
    tail->next = node;
  }
  tail = node;
}

void game_NodeQueue::addAll(const game_NodeQueue& other) {
  if (!other.head) return;
  if (!head) {
    head = other.head;
  } else {
    tail->next = other.head;
  }
  tail = other.tail;
}

void game_CollisionGrid::clinit() {
  nodePool = make<game_NodeQueue>();
  nodesMade = 0;
}

game_CollisionGrid::game_CollisionGrid()
    : buckets(make<game_NodeQueue__array>(kBuckets)),
      pairs(make<game_Behaviour__array>(kFirstPairs)),
      levelCounts(newIntArray(kMaxLevel + 1)) {
  for (auto& level : levelObjects) level = make<game_Behaviour__array>(kFirstLevelObjects);
}

jint game_CollisionGrid::levelForSize(jint extent) noexcept {
  if (extent <= 0) return -1;
  // log2 of the smallest power of two >= extent.
  const jint level = static_cast<jint>(std::bit_width(static_cast<uint32_t>(extent) - 1u));
  if (level < kMinLevel) return kMinLevel;
  return level > kMaxLevel ? kMaxLevel : level;
}

void game_CollisionGrid::insert(const game_Behaviour__ref& obj) {
  if (!obj->collidable) {
    obj->gridSlot = -1;
    return;
  }
  const jint w = obj->maxX - obj->minX;
  const jint h = obj->maxY - obj->minY;
  const jint level = levelForSize(w > h ? w : h);
  if (level < 0) {
    obj->gridSlot = -1;
    return;
  }
  obj->gridLevel = level;
  jint& count = levelCounts->data[level];
  if (count == levelObjects[level]->length) levelObjects[level] = doubled(levelObjects[level]);
  levelObjects[level]->data[count] = obj;
  obj->gridSlot = count;
  count += 1;
}

void game_CollisionGrid::remove(const game_Behaviour__ref& obj) {
  const jint level = obj->gridLevel;
  const jint slot = obj->gridSlot;
  if (slot < 0 || level < kMinLevel || level > kMaxLevel) return;
  const jint n = levelCounts->data[level];
  game_Behaviour__array& objects = *levelObjects[level];
  if (slot >= n || objects.data[slot] != obj) return;
  game_Behaviour__ref last = objects.data[n - 1];
  last->gridSlot = slot;
  objects.data[slot] = last;
  objects.data[n - 1] = nullptr;
  obj->gridSlot = -1;
  levelCounts->data[level] = n - 1;
}

void game_CollisionGrid::collide() {
  stamp += 1;
  pairCount = 0;
  for (jint level = kMaxLevel; level >= kMinLevel; --level) {
    const game_Behaviour__array& objects = *levelObjects[level];
    for (jint i = 0; i < levelCounts->data[level]; ++i) walk(objects.data[i].get(), level);
  }
  narrowPhase();
}

void game_CollisionGrid::walk(game_Behaviour* obj, jint level) {
  obj->pairMark = -1;
  jint x0 = obj->minX >> level, y0 = obj->minY >> level;
  jint x1 = obj->maxX >> level, y1 = obj->maxY >> level;
  for (jint cy = y0; cy <= y1; ++cy) {
    for (jint cx = x0; cx <= x1; ++cx) {
      game_NodeQueue* b = bucket(cx, cy, level);
      testCell(obj, cx, cy, level, b);
      registerCell(obj, cx, cy, level, b);
    }
  }
  // Coarser objects were walked first and registered in their cells: meet them there.
  while (level < kMaxLevel) {
    level += 1;
    x0 >>= 1;
    y0 >>= 1;
    x1 >>= 1;
    y1 >>= 1;
    for (jint cy = y0; cy <= y1; ++cy) {
      for (jint cx = x0; cx <= x1; ++cx) testCell(obj, cx, cy, level, bucket(cx, cy, level));
    }
  }
}

game_NodeQueue* game_CollisionGrid::bucket(jint cx, jint cy, jint level) {
  game_NodeQueue__ref& slot = buckets->data[bucketIndex(cx, cy, level)];
  if (!slot) slot = make<game_NodeQueue>();
  game_NodeQueue* b = slot.get();
  // Emptied lazily, when first touched in a pass: its nodes go back to the pool.
  if (b->stamp != stamp) {
    nodePool->addAll(*b);
    b->stamp = stamp;
    b->head = nullptr;
    b->tail = nullptr;
  }
  return b;
}

void game_CollisionGrid::testCell(game_Behaviour* obj, jint cx, jint cy, jint level,
                                  game_NodeQueue* b) {
  // The obj's bits with the halves swapped: its mask against the other's categories
  // and its categories against the other's mask, in one test.
  const uint32_t own = static_cast<uint32_t>(obj->collisionBits);
  const jint swapped = static_cast<jint>((own >> 16) | (own << 16));
  for (game_GridNode* node = b->head.get(); node; node = node->next.get()) {
    if (node->cellX != cx || node->cellY != cy || node->cellLevel != level) continue;
    game_Behaviour* other = node->entry.get();
    if (other->pairMark == obj->drawId) continue;
    if ((other->collisionBits & swapped) == 0) continue;
    other->pairMark = obj->drawId;
    addPair(obj, other);
  }
}

void game_CollisionGrid::registerCell(game_Behaviour* obj, jint cx, jint cy, jint level,
                                      game_NodeQueue* b) {
  game_GridNode__ref node = nodePool->poll();
  if (node) {
    node->next = nullptr;
  } else {
    node = make<game_GridNode>();
    nodesMade += 1;
  }
  node->cellX = cx;
  node->cellY = cy;
  node->cellLevel = level;
  node->entry = game_Behaviour__ref(obj);
  b->add(node);
}

void game_CollisionGrid::addPair(game_Behaviour* first, game_Behaviour* second) {
  if (pairCount == pairs->length) pairs = doubled(pairs);
  pairs->data[pairCount] = game_Behaviour__ref(first);
  pairs->data[pairCount + 1] = game_Behaviour__ref(second);
  pairCount += 2;
}

void game_CollisionGrid::narrowPhase() {
  for (jint k = 0; k + 1 < pairCount; k += 2) {
    // Held here: a handler may drop the objects' other references.
    game_Behaviour__ref a = pairs->data[k];
    game_Behaviour__ref b = pairs->data[k + 1];
    if (a->drawId == 0 || b->drawId == 0) continue;
    if (!(b->minX < a->maxX && b->maxX > a->minX && b->minY < a->maxY && b->maxY > a->minY)) {
      continue;
    }
    if (categories(*a) & mask(*b)) a->fireEvent(game_Behaviour::kCollisionEvent, b);
    if (categories(*b) & mask(*a)) b->fireEvent(game_Behaviour::kCollisionEvent, a);
  }
}
