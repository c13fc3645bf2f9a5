// The byte ring that holds a peer's incoming messages: records of one length byte and
// up to 255 payload bytes. 256 spare bytes behind the capacity let a record that starts
// before it run past it, so records never wrap. Main thread.
#pragma once

#include "engine/net/Forward.h"
#include "runtime/Object.h"

struct ovix_net_MessageQueue : java_lang_Object {
  OVIX_CLASS(ovix_net_MessageQueue, java_lang_Object)

  static constexpr jint kMaxRecord = 255;
  static constexpr jint kSlack = 256;

  explicit ovix_net_MessageQueue(jint capacity);

  // Copies the buffer's bytes from its position to its limit as one record, leaving the
  // buffer as it was; false, with the queue unchanged, when there is no room or the
  // message is longer than a record holds.
  bool put(const ovix_PacketBuffer__ref& buffer);
  // Points the view at the oldest record and returns it; null when empty.
  ovix_PacketBuffer__ref peek(const ovix_PacketBuffer__ref& view);
  // As peek, and removes the record.
  ovix_PacketBuffer__ref take(const ovix_PacketBuffer__ref& view);

  jint capacity;
  byte__array__ref data;
  jint count = 0;
  jint head = 0;
  jint tail = 0;

 private:
  // The ring offset after a record of n bytes that starts at `at`.
  jint advance(jint at, jint n) const noexcept;
};
