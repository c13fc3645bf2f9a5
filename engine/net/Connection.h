// A reliable, ordered channel of small typed messages between a session's UDP socket
// and one remote address. There are no separate acknowledgements and no timers per
// message: every datagram carries the whole queue of unacknowledged records and the
// count of messages received in order, and the other side drops what that count covers.
// The owning session reads the socket, routes each datagram here and ticks the
// connection once per session tick. Main thread.
//
// Datagram (big-endian, at most 2048 bytes): u16 id, s32 ack (receivedCount), s32 base
// (baseSequence), s16 count (pendingCount), then the records: u8 type, u8 length n, n
// payload bytes. Close notice: u16 id, u16 0xDEAD. A datagram whose header cannot be true
// of the exchange closes the connection as unreadable.
#pragma once

#include "engine/core/Object.h"
#include "engine/net/Forward.h"

struct ovix_net_Connection : ovix_Object {
  OVIX_CLASS(ovix_net_Connection, ovix_Object)

  static constexpr jint kNeverOpened = 0;
  static constexpr jint kOpen = 1;
  static constexpr jint kClosed = 2;

  static constexpr jint kDatagramSize = 2048;
  static constexpr jint kHeaderSize = 12;
  static constexpr jint kRecordHeader = 2;
  static constexpr jint kMaxPayload = 255;
  static constexpr jint kCloseMarker = 0xDEAD;
  // A datagram with fewer bytes than this after its id is the other side's close notice.
  static constexpr jint kMinHeaderAfterId = 10;
  // Ticks of silence after which the connection is lost.
  static constexpr jint kSilenceTicks = 180;
  static constexpr jint kIdleInterval = 30;
  static constexpr jint kMinInterval = 4;
  static constexpr jint kMaxInterval = 10;

  // Closed (never opened), owned by `session`.
  explicit ovix_net_Connection(ovix_net_Session* session);

  // Starts a fresh exchange with the remote address (copied) under the 16-bit id.
  void open(const ovix_net_NetworkInterface__ref& networkInterface,
            const ovix_net_DatagramSocket__ref& socket,
            const ovix_net_SocketAddress__ref& remote, jint id);
  // Ends the exchange; with `notice` an open connection first sends the close notice.
  // Queued records are dropped. Never calls onClosed.
  void close(bool notice);
  // Queues the bytes between the buffer's position and limit (left unchanged) as one
  // message of the type (0-255). A payload above 255 bytes, or one that does not fit
  // the datagram, closes the connection with a notice and reports it lost. Ignored
  // unless open.
  void sendMessage(jint type, const ovix_PacketBuffer__ref& buffer);
  // Once per session tick, after the tick's datagrams were routed: the silence deadline,
  // then the periodic send.
  void tick();
  // A datagram matched to this connection, its position just past the id. Ignored
  // unless open. Never throws.
  void receive(const ovix_PacketBuffer__ref& datagram);
  // Whether a datagram with the id from the sender belongs here: open, with that id and
  // that remote address.
  bool carries(jint datagramId, const ovix_net_SocketAddress& sender) const noexcept;

  // The owner outlives its connections and holds them, so this is not counted.
  ovix_net_Session* session;
  ovix_net_NetworkInterface__ref networkInterface;
  ovix_net_DatagramSocket__ref socket;
  ovix_net_SocketAddress__ref remoteAddress;
  jint id = 0;
  bool isOpen = false;
  ovix_PacketBuffer__ref receiveView;
  jint state = kNeverOpened;
  jint bitsPerTick = 0;
  jint nextSendTick = 0;
  ovix_PacketBuffer__ref sendBuffer;
  jint pendingBytes = 0;
  jint baseSequence = 0;
  jint pendingCount = 0;
  jint lastReceiveTick = 0;
  jint receivedCount = 0;
  // Counts the opens, so that a delivery can tell that a handler closed and reopened
  // the connection under it.
  jint openings = 0;

 private:
  // Closes (with or without notice) and tells the owner.
  void fail(bool notice, jint reason);
  // Drops the records that `ack` covers.
  void acknowledge(jint ack);
  // Hands the records of the datagram from its position on to the owner, skipping those
  // already received. Counts only what was delivered or skipped.
  void deliver(ovix_PacketBuffer& datagram, jint base, jint count);
  // Write position back to just behind the header, no records.
  void resetQueue();
};
