// The local-network session: finds another player on the same network without a server.
// Every searching player broadcasts an announcement every 50 ticks; a player that hears a
// fitting one (same session name and game id) answers over a reliable connection, and a
// four-message handshake on it decides the match: the announcer becomes side 0, the
// player that answered side 1. Game data then travels as messages of type 5 on that
// connection. Main thread.
//
// Announcement (to the broadcast address, port 35497; big-endian): s32 0xFACE2009, u8 2,
// u8 name length n, the name (the low byte of each character), s32 game id, u16 session
// id. Handshake messages on the connection (id = the announcer's session id): 1 answerer
// → announcer (u8 param2, u8 param1, s32 gameId, s32 param3), 2 announcer → answerer,
// 3 answerer → announcer, 4 announcer → answerer, all but the first empty.
#pragma once

#include "engine/net/Session.h"

struct ovix_net_LANSession : ovix_net_Session {
  OVIX_CLASS(ovix_net_LANSession, ovix_net_Session)

  static constexpr jint kPort = 35497;
  static constexpr jint kMagic = static_cast<jint>(0xFACE2009u);
  static constexpr jint kVersion = 2;
  static constexpr jint kPoolSize = 8;
  static constexpr jint kAnnounceInterval = 50;
  static constexpr jint kNever = 0x7FFFFFFF;
  // Magic, version, name length, game id and session id around the name.
  static constexpr jint kAnnouncementOverhead = 12;
  // The name length is one byte.
  static constexpr jint kMaxNameLength = 255;

  static constexpr jint kAnswer = 1;
  static constexpr jint kAccept = 2;
  static constexpr jint kConfirm = 3;
  static constexpr jint kConfirmed = 4;
  static constexpr jint kGameData = 5;

  // The singleton, made on first use with the name; later calls ignore the name.
  static ovix_net_LANSession__ref getInstance(const java_lang_String__ref& name);
  static StaticRef<ovix_net_LANSession__ref> instance;

  // Idle, with its buffers and its pool of connections; the name (cut to 255 characters)
  // is what announcements must carry. One process may run two.
  explicit ovix_net_LANSession(const java_lang_String__ref& name);

  // The local interface has a broadcast address.
  bool isAvailable() override;
  void start(const ovix_net_GameInfo__ref& info) override;
  void stop() override;
  void disconnect() override;
  void send(const ovix_PacketBuffer__ref& buffer) override;
  void onMessage(const ovix_net_Connection__ref& connection, jint type,
                 const ovix_PacketBuffer__ref& payload) override;
  void onClosed(const ovix_net_Connection__ref& connection, jint reason) override;
  bool hasSockets() override;
  // One announcement read, then every connection datagram, then the connection ticks.
  void pollNetwork() override;
  // The announcement when due.
  void afterNetwork() override;
  void closeSockets() override;

  java_lang_String__ref name;
  ovix_PacketBuffer__ref receiveBuffer;
  ovix_PacketBuffer__ref sendBuffer;
  ovix_net_NetworkInterface__ref networkInterface;
  ovix_net_DatagramSocket__ref announceSocket;
  ovix_net_DatagramSocket__ref listenSocket;
  ovix_net_SocketAddress__ref ownAddress;
  ovix_net_SocketAddress__ref broadcastAddress;
  ovix_net_GameInfo__ref gameInfo;
  // The connection of the handshake from state 3 on, then of the match: its loss in the
  // handshake sends the search on, in the match it ends the link.
  ovix_net_Connection__ref matchedConnection;
  jint sessionId = 0;
  jint nextAnnounceTick = kNever;
  jint connectionCount = 0;
  // The pool, made once; entries at or past connectionCount are closed.
  ovix_net_Connection__ref connections[kPoolSize];

 private:
  // Binds both sockets to the local interface; event 2 and false when it cannot.
  bool openSockets();
  void handleAnnouncement(ovix_PacketBuffer& datagram, const ovix_net_SocketAddress__ref& sender);
  // A connection datagram in receiveBuffer, its id read.
  void takeDatagram(jint id, const ovix_net_SocketAddress__ref& sender);
  // The next free pool entry opened to the sender under the id; null when all 8 are busy.
  ovix_net_Connection__ref newConnection(const ovix_net_SocketAddress__ref& sender, jint id);
  // The active, open connection with the id and remote address; null when none.
  ovix_net_Connection__ref findConnection(jint id, const ovix_net_SocketAddress& remote) const;
  // Moves closed entries behind the active ones.
  void compact();
  // Closes every active connection with a notice and empties the active set.
  void closeAll();
  // Tells the session the connection was closed by the other side, then closes it with a
  // notice, so that the other player sees it closed.
  void reject(const ovix_net_Connection__ref& connection);
  // True in the state a handshake message expects; else the connection is rejected.
  bool inState(const ovix_net_Connection__ref& connection, jint expected);
  // Message 1: false when the connection loses to a crossed handshake and was rejected.
  bool settleCrossedHandshake(const ovix_net_Connection__ref& connection);
  // State 3 with the connection as the handshake's, announcing no more.
  void enterHandshake(const ovix_net_Connection__ref& connection);
  // State 4 on the connection, every other one rejected, a new peer of the side and
  // event 1.
  void match(const ovix_net_Connection__ref& connection, jint side);
  // Queues an empty message of the type.
  void queueEmpty(const ovix_net_Connection__ref& connection, jint type);
  // The datagram carries this session's name, a byte per character.
  bool nameMatches(const ovix_PacketBuffer& datagram, jint at, jint length) const;
};
