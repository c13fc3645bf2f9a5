// An ordered list of rectangular touch areas, each with an id and an enabled flag: a
// press resolves to the id of the first enabled area that contains it. Lookups by id
// take the first record with that id. The list grows when full, keeping its order.
#pragma once

#include "game/core/Forward.h"
#include "runtime/Object.h"

struct game_HotspotList : java_lang_Object {
  OVIX_CLASS(game_HotspotList, java_lang_Object)

  // Shorts per record: id, x, y, w, h, enabled (bit 0).
  static constexpr jint kFields = 6;

  // Room for `capacity` records before the first growth.
  explicit game_HotspotList(jint capacity);

  void clear() noexcept { count = 0; }
  // Appends {id, 0, 0, 0, 0, enabled}.
  void add(jint id, jint enabled);
  // Appends {id, x, y, w, h, 1}.
  void addRect(jint id, jint x, jint y, jint w, jint h);
  // Puts {id, x, y, w, h, 1} in front of every record, so it wins over them.
  void insertFirst(jint id, jint x, jint y, jint w, jint h);
  // Replaces the rectangle and flag of the record with id in its place, else appends
  // {id, x, y, w, h, 1}.
  void put(jint id, jint x, jint y, jint w, jint h, jint enabled);
  // Replaces the rectangle of the record with id, keeping its flag; nothing when absent.
  void setRect(jint id, jint x, jint y, jint w, jint h);
  void setEnabled(jint id, bool enabled);
  // False when there is no record with id.
  bool isEnabled(jint id) const;
  // Removes the first record with id; the later ones move forward.
  void remove(jint id);
  // The id of the first enabled record containing (x, y); -1 when none.
  jint hitTest(jint x, jint y) const;
  // x <= px < x + w and y <= py < y + h for record i; false for no such record.
  bool contains(jint i, jint px, jint py) const;
  // The index of the first record with id, or -1.
  jint indexOf(jint id) const;

  short__array__ref records;
  jint count = 0;

 private:
  // Room for one more record, growing the storage when full.
  void ensureRoom();
  void write(jint i, jint id, jint x, jint y, jint w, jint h, jint enabled);
};
