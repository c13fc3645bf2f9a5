#include "engine/net/Connection.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/core/CryptoBytes.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/NetworkInterface.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Session.h"
#include "engine/net/SocketAddress.h"
#include "runtime/Exceptions.h"

ovix_net_Connection::ovix_net_Connection(ovix_net_Session* session)
    : session(session), remoteAddress(make<ovix_net_SocketAddress>()) {}

void ovix_net_Connection::open(const ovix_net_NetworkInterface__ref& networkInterface,
                               const ovix_net_DatagramSocket__ref& socket,
                               const ovix_net_SocketAddress__ref& remote, jint id) {
  if (!sendBuffer) {
    sendBuffer = make<ovix_PacketBuffer>(kDatagramSize);
    receiveView = make<ovix_PacketBuffer>();
  }
  isOpen = true;
  state = kOpen;
  openings += 1;
  this->networkInterface = networkInterface;
  this->socket = socket;
  this->id = id & 0xFFFF;
  if (remote) remoteAddress->copyFrom(*remote);

  const jint linkRate = networkInterface ? networkInterface->linkRate : 0;
  bitsPerTick = linkRate <= 0 ? INT_MAX : linkRate * 1024 / 30;

  nextSendTick = 0;
  baseSequence = 0;
  receivedCount = 0;
  // Answered never, the connection closes 361 ticks after opening; answered once, after
  // 181 ticks of silence.
  lastReceiveTick = session->tickCount + kSilenceTicks;
  writeBigEndian16(static_cast<uint32_t>(this->id), sendBuffer->array->data);
  resetQueue();
}

void ovix_net_Connection::resetQueue() {
  sendBuffer->clear();
  sendBuffer->pos = kHeaderSize;
  pendingBytes = 0;
  pendingCount = 0;
}

void ovix_net_Connection::close(bool notice) {
  if (notice && state == kOpen && socket) {
    sendBuffer->clear();
    sendBuffer->putShort(id);
    sendBuffer->putShort(kCloseMarker);
    sendBuffer->flip();
    socket->send(sendBuffer, remoteAddress);
  }
  if (sendBuffer) resetQueue();
  isOpen = false;
  state = kClosed;
  networkInterface = nullptr;
  // Nothing can match the connection any more.
  remoteAddress->copyFrom(*ovix_net_SocketAddress::any.get());
}

void ovix_net_Connection::fail(bool notice, jint reason) {
  close(notice);
  session->onClosed(ovix_net_Connection__ref(this), reason);
}

void ovix_net_Connection::sendMessage(jint type, const ovix_PacketBuffer__ref& buffer) {
  if (state != kOpen) return;
  const jint n = buffer ? buffer->remaining() : 0;
  // A record's length is one byte: a longer payload cannot be sent, and is refused as
  // one that overflows the window is.
  if (n > kMaxPayload || kHeaderSize + pendingBytes + kRecordHeader + n > kDatagramSize) {
    fail(true, ovix_net_Session::kLost);
    return;
  }
  jbyte* out = sendBuffer->current();
  out[0] = static_cast<jbyte>(type);
  out[1] = static_cast<jbyte>(n);
  if (n > 0) std::memcpy(out + kRecordHeader, buffer->current(), static_cast<size_t>(n));
  sendBuffer->pos += kRecordHeader + n;
  if (pendingBytes == 0) nextSendTick = 0;
  pendingBytes += kRecordHeader + n;
  pendingCount += 1;
}

void ovix_net_Connection::tick() {
  if (state != kOpen) return;
  const jint t = session->tickCount;
  if (t - lastReceiveTick > kSilenceTicks) {
    fail(false, ovix_net_Session::kLost);
    return;
  }
  if (t < nextSendTick) return;

  jbyte* header = sendBuffer->array->data;
  writeBigEndian32(static_cast<uint32_t>(receivedCount), header + 2);
  writeBigEndian32(static_cast<uint32_t>(baseSequence), header + 6);
  writeBigEndian16(static_cast<uint32_t>(pendingCount), header + 10);
  // The records stay queued: every send carries them again until they are acknowledged.
  const jint end = sendBuffer->pos;
  sendBuffer->flip();
  socket->send(sendBuffer, remoteAddress);
  sendBuffer->clear();
  sendBuffer->pos = end;

  jint interval = kIdleInterval;
  if (pendingBytes > 0) {
    interval = std::clamp((8 * pendingBytes + 320) / bitsPerTick, kMinInterval, kMaxInterval);
  }
  nextSendTick = t + interval;
}

void ovix_net_Connection::receive(const ovix_PacketBuffer__ref& datagram) {
  if (state != kOpen || !datagram) return;
  ovix_PacketBuffer& in = *datagram;
  lastReceiveTick = session->tickCount;
  if (in.remaining() < kMinHeaderAfterId) {
    // Its content is not examined: anything this short is the other side's goodbye.
    fail(false, ovix_net_Session::kClosedByOther);
    return;
  }
  const jint ack = in.getInt();
  const jint base = in.getInt();
  const jint count = in.getShort();
  // Nothing unsent can be acknowledged, and the other side's stream has no gaps.
  if (ack > baseSequence + pendingCount || base > receivedCount) {
    fail(true, ovix_net_Session::kUnreadable);
    return;
  }
  if (ack > baseSequence) acknowledge(ack);

  const jint end = base + count;
  if (receivedCount >= end) {
    // A resend of what was all received: the other side needs the acknowledgement soon.
    if (count > 0 && receivedCount == end) nextSendTick = 0;
    return;
  }
  deliver(in, base, count);
}

bool ovix_net_Connection::carries(jint datagramId, const ovix_net_SocketAddress& sender) const noexcept {
  return state == kOpen && id == datagramId && remoteAddress->matches(sender);
}

void ovix_net_Connection::acknowledge(jint ack) {
  const jint d = ack - baseSequence;
  if (d == pendingCount) {
    resetQueue();
  } else {
    jbyte* records = sendBuffer->array->data;
    jint at = kHeaderSize;
    for (jint i = 0; i < d; ++i) at += kRecordHeader + static_cast<uint8_t>(records[at + 1]);
    const jint rest = sendBuffer->pos - at;
    std::memmove(records + kHeaderSize, records + at, static_cast<size_t>(rest));
    sendBuffer->pos = kHeaderSize + rest;
    pendingBytes = rest;
    pendingCount -= d;
  }
  baseSequence = ack;
}

void ovix_net_Connection::deliver(ovix_PacketBuffer& datagram, jint base, jint count) {
  const jbyte* bytes = datagram.array->data;
  jint at = datagram.pos;
  const jint stop = datagram.limit;
  const jint generation = openings;
  for (jint sequence = base; sequence < base + count; ++sequence) {
    // A record cut short ends the datagram here; what it and the rest held is not
    // counted, so the other side sends it again.
    if (stop - at < kRecordHeader) break;
    const jint type = static_cast<uint8_t>(bytes[at]);
    const jint n = static_cast<uint8_t>(bytes[at + 1]);
    if (stop - at - kRecordHeader < n) break;
    const jint payload = at + kRecordHeader;
    at = payload + n;
    if (sequence < receivedCount) continue;  // held already

    receivedCount = sequence + 1;
    receiveView->wrap(datagram.array, payload, n);
    try {
      session->onMessage(ovix_net_Connection__ref(this), type, receiveView);
    } catch (const java_lang_Exception__ref&) {
      // A message its handler could not read is lost alone.
    }
    // A handler that closed the connection, or closed and reopened it, owns the counters.
    if (openings != generation || state != kOpen) return;
  }
  if (pendingBytes == 0) nextSendTick = 0;
}
