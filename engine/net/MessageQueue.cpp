/*
 * Keeps length-prefixed records in one byte array. put writes a record at tail, peek points a view
 * at the record at head, and take moves head past it. count tells an empty ring from a full one
 * when head equals tail.
 */
#include "engine/net/MessageQueue.h"

#include <cstdint>
#include <cstring>

#include "engine/net/PacketBuffer.h"

ovix_net_MessageQueue::ovix_net_MessageQueue(jint capacity)
    : capacity(capacity), data(newByteArray(capacity + kSlack)) {}

jint ovix_net_MessageQueue::advance(jint at, jint n) const noexcept {
  // E.g. with capacity 100, a 20-byte record at 90 ends at 110, inside the slack, so the next
  // record starts at 0.
  const jint next = at + n + 1;
  return next >= capacity ? 0 : next;
}

bool ovix_net_MessageQueue::put(const ovix_PacketBuffer__ref& buffer) {
  const jint n = buffer ? buffer->remaining() : -1;
  if (n < 0 || n > kMaxRecord) return false;
  // While records are held and tail equals head, the ring is full. When tail is behind head, the
  // new record's length byte and payload must end before head.
  const bool room = count == 0 || tail > head || (tail < head && tail + n < head);
  if (!room) return false;
  data->data[tail] = static_cast<jbyte>(n);
  if (n > 0) std::memcpy(data->data + tail + 1, buffer->current(), static_cast<size_t>(n));
  count += 1;
  tail = advance(tail, n);
  return true;
}

ovix_PacketBuffer__ref ovix_net_MessageQueue::peek(const ovix_PacketBuffer__ref& view) {
  if (count == 0 || !view) return nullptr;
  const jint n = static_cast<uint8_t>(data->data[head]);
  view->wrap(data, head + 1, n);
  return view;
}

ovix_PacketBuffer__ref ovix_net_MessageQueue::take(const ovix_PacketBuffer__ref& view) {
  ovix_PacketBuffer__ref message = peek(view);
  if (!message) return nullptr;
  count -= 1;
  head = advance(head, message->remaining());
  return message;
}
