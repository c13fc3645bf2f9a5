/*
 * Keeps hit areas as flat records of kFields shorts in one growable array, the first six holding
 * id, x, y, width, height and enabled. Lookups by id go through indexOf, which returns the first
 * match, so a duplicate id from add or insertFirst shadows later records. hitTest scans in order
 * and returns the id of the first enabled record holding the point, so earlier records win where
 * rectangles overlap.
 */
#include "game/core/battle/HotspotList.h"

#include <algorithm>

#include "game/core/Util.h"

game_HotspotList::game_HotspotList(jint capacity)
    : records(newShortArray(std::max(capacity, 1) * kFields)) {}

void game_HotspotList::ensureRoom() {
  // A full array doubles: room for 4 records grows to room for 8.
  if ((count + 1) * kFields <= records->length) return;
  short__array__ref grown = newShortArray(records->length * 2);
  // Only the used records are copied into the new array.
  std::copy_n(records->data, count * kFields, grown->data);
  records = grown;
}

void game_HotspotList::write(jint i, jint id, jint x, jint y, jint w, jint h, jint enabled) {
  jshort* r = records->data + i * kFields;
  // Every value is narrowed to 16 bits; ids or coordinates outside the jshort range wrap.
  r[0] = static_cast<jshort>(id);
  r[1] = static_cast<jshort>(x);
  r[2] = static_cast<jshort>(y);
  r[3] = static_cast<jshort>(w);
  r[4] = static_cast<jshort>(h);
  r[5] = static_cast<jshort>(enabled);
}

void game_HotspotList::add(jint id, jint enabled) {
  ensureRoom();
  // add stores an empty rectangle at 0,0, for setRect or put to fill later.
  write(count++, id, 0, 0, 0, 0, enabled);
}

void game_HotspotList::addRect(jint id, jint x, jint y, jint w, jint h) {
  ensureRoom();
  write(count++, id, x, y, w, h, 1);
}

void game_HotspotList::insertFirst(jint id, jint x, jint y, jint w, jint h) {
  ensureRoom();
  // Copying from the back keeps the overlapping ranges intact, moving every record up one slot
  // before slot 0 is written.
  std::copy_backward(records->data, records->data + count * kFields,
                     records->data + (count + 1) * kFields);
  write(0, id, x, y, w, h, 1);
  ++count;
}

jint game_HotspotList::indexOf(jint id) const {
  // The id is narrowed the same way as when stored, so a wrapped id still matches.
  const jshort key = static_cast<jshort>(id);
  for (jint i = 0; i < count; ++i) {
    if (records->data[i * kFields] == key) return i;
  }
  return -1;
}

void game_HotspotList::put(jint id, jint x, jint y, jint w, jint h, jint enabled) {
  const jint i = indexOf(id);
  if (i < 0) {
    addRect(id, x, y, w, h);
  } else {
    // An existing record takes the given enabled flag, while a new one made by addRect is always
    // enabled.
    write(i, id, x, y, w, h, enabled);
  }
}

void game_HotspotList::setRect(jint id, jint x, jint y, jint w, jint h) {
  const jint i = indexOf(id);
  // The record's enabled flag is kept; an unknown id is ignored.
  if (i >= 0) write(i, id, x, y, w, h, records->data[i * kFields + 5]);
}

void game_HotspotList::setEnabled(jint id, bool enabled) {
  const jint i = indexOf(id);
  if (i >= 0) records->data[i * kFields + 5] = enabled ? 1 : 0;
}

bool game_HotspotList::isEnabled(jint id) const {
  const jint i = indexOf(id);
  // Only bit 0 of the stored flag counts.
  return i >= 0 && (records->data[i * kFields + 5] & 1) != 0;
}

void game_HotspotList::remove(jint id) {
  const jint i = indexOf(id);
  if (i < 0) return;
  // Later records move down one slot, keeping their order; only the first record with the id is
  // removed.
  std::copy(records->data + (i + 1) * kFields, records->data + count * kFields,
            records->data + i * kFields);
  --count;
}

bool game_HotspotList::contains(jint i, jint px, jint py) const {
  if (i < 0 || i >= count) return false;
  const jshort* r = records->data + i * kFields;
  return game_Util::pointInRect(px, py, r[1], r[2], r[3], r[4]);
}

jint game_HotspotList::hitTest(jint x, jint y) const {
  for (jint i = 0; i < count; ++i) {
    if ((records->data[i * kFields + 5] & 1) != 0 && contains(i, x, y)) {
      // The result is the record's id, not its index.
      return records->data[i * kFields];
    }
  }
  return -1;
}
