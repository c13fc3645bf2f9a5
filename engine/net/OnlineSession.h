// The online session: matches two players anywhere through a rendezvous server, then
// connects them directly. It looks the server's name up on a thread of the resolver's,
// sends a join request over a reliable connection to the server, and takes the reply:
// its side, the id of the peer connection and the addresses of both players. It then
// opens a second connection straight to the other player on the same socket; when both
// have exchanged a hello, the game gets the peer. Main thread.
//
// Join request (message 1 to the server; big-endian): s32 0x19732531, u8 2, the name and
// the client info (each u16 length + modified UTF-8), u8 param2, u8 param1, s32 gameId,
// s32 rating, s32 param3, the own address (u16 4, four address bytes, u16 port): at most
// 255 bytes. Reply (message 2 from the server, 35 bytes): s8 side, u16 peer connection
// id, then addresses A1, A2 (side 0's reported and observed), B1, B2 (side 1's), each in
// that 8-byte form. On the peer connection: 3 hello (empty), 4 game data.
#pragma once

#include "engine/net/Session.h"

struct ovix_net_OnlineSession : ovix_net_Session {
  OVIX_CLASS(ovix_net_OnlineSession, ovix_net_Session)

  static constexpr jint kMagic = 0x19732531;
  static constexpr jint kVersion = 2;
  static constexpr jint kJoin = 1;
  static constexpr jint kReply = 2;
  static constexpr jint kHello = 3;
  static constexpr jint kGameData = 4;
  static constexpr jint kReplySize = 35;
  static constexpr jint kSendBufferSize = 256;
  // Bytes of the device identifier's digest that the client info carries.
  static constexpr jint kDeviceDigestBytes = 16;

  // The singleton, made on first use with the name; later calls ignore the name.
  static ovix_net_OnlineSession__ref getInstance(const java_lang_String__ref& name);
  // Forgets the singleton.
  static void clinit();
  static StaticRef<ovix_net_OnlineSession__ref> instance;

  // Idle, with its client info, buffers and both connections. One process may run two.
  explicit ovix_net_OnlineSession(const java_lang_String__ref& name);

  // The local interface has an IPv4 address.
  bool isAvailable() override;
  // A rendezvous server of the player's own is set.
  bool isServerSet() override;
  void start(const ovix_net_GameInfo__ref& info) override;
  void stop() override;
  void disconnect() override;
  void send(const ovix_PacketBuffer__ref& buffer) override;
  // The server's address from the resolver.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  void onMessage(const ovix_net_Connection__ref& connection, jint type,
                 const ovix_PacketBuffer__ref& payload) override;
  void onClosed(const ovix_net_Connection__ref& connection, jint reason) override;
  bool hasSockets() override;
  // Every datagram to its connection, then the peer's and the server's connection ticks.
  void pollNetwork() override;
  void closeSockets() override;

  // The client info's last part: the first bytes of a digest of the device identifier in
  // lower-case hex. The identifier keys the web service's signatures, so it never leaves
  // the device as it is.
  static java_lang_String__ref deviceDigest(const java_lang_String__ref& deviceId);

  java_lang_String__ref name;
  java_lang_String__ref clientInfo;
  ovix_PacketBuffer__ref receiveBuffer;
  ovix_PacketBuffer__ref sendBuffer;
  ovix_net_NetworkInterface__ref networkInterface;
  ovix_net_DatagramSocket__ref socket;
  ovix_net_SocketAddress__ref ownAddress;
  ovix_net_Connection__ref serverConnection;
  // None until the server's name resolved; kept for the life of the session.
  ovix_net_SocketAddress__ref serverAddress;
  // The look-up under way; null once it reported.
  ovix_net_Resolver__ref resolver;
  ovix_net_GameInfo__ref gameInfo;
  ovix_net_Connection__ref peerConnection;
  // A1, A2, B1, B2 of the latest reply.
  ovix_net_SocketAddress__ref replyAddresses[4];

 private:
  // Binds the socket to the local interface; event 2 and false when it cannot.
  bool openSocket();
  // Composes the join request and opens the server connection under a new id with it.
  void sendJoin();
  // The reply: the other player's address, the peer and the hello. False for a reply
  // that names no address this session may send to.
  bool takeReply(ovix_PacketBuffer& reply);
  // The address of the other player's pair that this side connects to.
  const ovix_net_SocketAddress__ref& chooseAddress(jint side) const;
  // Not the any-address, a broadcast or a multicast address, nor a loopback address
  // unless the server is on loopback too; and a port of 1 to 65535.
  bool mayGreet(const ovix_net_SocketAddress& address) const;
  // Both connections closed, with a notice when open.
  void closeLinks();
  // The search ends: idle, then event 2 with the text.
  void fail(const java_lang_String__ref& text);
};
