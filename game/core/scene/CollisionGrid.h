// Finds which battle objects touch: a hierarchical spatial hash whose levels 5 to 8 have
// square cells of 32, 64, 128 and 256 pixels. Each object is stored at the level its
// size fits; every pass rebuilds the cells from the current boxes, collects candidate
// pairs and tests their boxes and category bits, and a contact fires event 3 on the
// object with the other as argument. Once the node pool, the buckets and the arrays
// have reached the peak load, a pass allocates nothing.
#pragma once

#include "game/core/battle/Behaviour.h"
#include "game/core/scene/Forward.h"
#include "runtime/Array.h"

OVIX_REF_ARRAY(game_NodeQueue);

// One registration of one object in one cell.
struct game_GridNode : java_lang_Object {
  OVIX_CLASS(game_GridNode, java_lang_Object)

  game_GridNode__ref next;
  game_Behaviour__ref entry;
  jint cellX = 0;
  jint cellY = 0;
  jint cellLevel = 0;
};

// An intrusive first-in first-out list of nodes.
struct game_NodeQueue : java_lang_Object {
  OVIX_CLASS(game_NodeQueue, java_lang_Object)

  // The head, which keeps its next link; null when empty.
  game_GridNode__ref poll();
  void add(const game_GridNode__ref& node);
  // Appends other's whole chain; other itself is left as it is.
  void addAll(const game_NodeQueue& other);

  // For a bucket: the pass in which it was last emptied.
  jint stamp = 0;
  game_GridNode__ref head;
  game_GridNode__ref tail;
};

struct game_CollisionGrid : java_lang_Object {
  OVIX_CLASS(game_CollisionGrid, java_lang_Object)

  static constexpr jint kMinLevel = 5;
  static constexpr jint kMaxLevel = 8;
  static constexpr jint kBuckets = 256;

  // Makes the node pool that every grid shares.
  static void clinit();

  game_CollisionGrid();

  // Stores the object at the level that fits its box; an object that is not collidable
  // or has an empty box is not stored (grid slot -1).
  void insert(const game_Behaviour__ref& obj);
  // Takes a stored object out of its level; its grid slot becomes -1, so a second call
  // does nothing. An object the grid does not hold at its slot is left alone.
  void remove(const game_Behaviour__ref& obj);
  // One pass: candidate pairs from the cells, then the box and category tests, firing
  // the collision event. A handler may remove objects: their later pairs are skipped.
  void collide();
  // 5 for extents 1 to 32, 6 up to 64, 7 up to 128, 8 beyond; -1 for 0 or less.
  static jint levelForSize(jint extent) noexcept;
  // The bucket of a cell. Cells that share one are told apart by their nodes.
  static jint bucketIndex(jint cx, jint cy, jint level) noexcept;

  // Passes run.
  jint stamp = 0;
  game_NodeQueue__array__ref buckets;
  // Entries used in pairs, two per pair.
  jint pairCount = 0;
  game_Behaviour__array__ref pairs;
  int__array__ref levelCounts;
  // Only levels 5 to 8 are used.
  game_Behaviour__array__ref levelObjects[kMaxLevel + 1];

  // Free nodes, shared by every grid; nodes are never freed.
  static StaticRef<game_NodeQueue__ref> nodePool;
  // Nodes made so far, by every grid.
  static jint nodesMade;

 private:
  void walk(game_Behaviour* obj, jint level);
  game_NodeQueue* bucket(jint cx, jint cy, jint level);
  void testCell(game_Behaviour* obj, jint cx, jint cy, jint level, game_NodeQueue* b);
  void registerCell(game_Behaviour* obj, jint cx, jint cy, jint level, game_NodeQueue* b);
  void addPair(game_Behaviour* first, game_Behaviour* second);
  void narrowPhase();
};
