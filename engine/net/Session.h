// The base of the two session kinds: the state every kind keeps, its operations in
// their slot order, the network tick's skeleton and the link endings both kinds share.
// A session runs as a task of the engine's task queue: each run is one tick and posts
// the next, so it ticks once per frame while it is active. Main thread.
//
// Session events: 1 matched (argument the new peer), 2 error (argument a text).
#pragma once

#include <functional>

#include "engine/core/EventSource.h"
#include "engine/net/Forward.h"

struct ovix_net_Session : ovix_EventSource {
  OVIX_CLASS(ovix_net_Session, ovix_EventSource)

  static constexpr jint kIdle = 1;
  static constexpr jint kSearching = 2;
  static constexpr jint kHandshake = 3;
  static constexpr jint kMatched = 4;

  static constexpr jint kEventMatched = 1;
  static constexpr jint kEventError = 2;

  // Reasons passed to onClosed.
  static constexpr jint kLost = 0;
  static constexpr jint kClosedByOther = 1;
  // The other side sent what the connection could not make sense of (an acknowledgement
  // of nothing sent, a gap in its stream): no silence, but no link either.
  static constexpr jint kUnreadable = 2;

  ovix_net_Session() : state(kIdle) {}

  // Whether this kind can work on the current network.
  virtual bool isAvailable() = 0;
  // State is searching.
  virtual bool isSearching() { return state == kSearching; }
  // Begins searching; failures are event 2.
  virtual void start(const ovix_net_GameInfo__ref& info) = 0;
  // Ends searching or the match without marking the peer disconnected.
  virtual void stop() = 0;
  // Ends the match, closing its connections with a notice to the other side,
  // and marks the peer disconnected.
  virtual void disconnect() = 0;
  // Queues the bytes between position and limit as one game-data message on
  // the matched player's connection; nothing without an open one.
  virtual void send(const ovix_PacketBuffer__ref& buffer) = 0;
  // One received message of a connection, payload valid during the call.
  virtual void onMessage(const ovix_net_Connection__ref& connection, jint type,
                         const ovix_PacketBuffer__ref& payload) = 0;
  // A connection closed itself (or the session rejected it); reason kLost,
  // kClosedByOther or kUnreadable.
  virtual void onClosed(const ovix_net_Connection__ref& connection, jint reason) = 0;

  // The tick's steps that differ by kind, in the order the tick calls them.
  // Whether the sockets are open; a tick that finds them closed ends the run.
  virtual bool hasSockets() = 0;
  // Reads the sockets, routes each datagram to its connection and ticks the
  // connections. An exception thrown here skips the rest of it for this tick.
  virtual void pollNetwork() = 0;
  // What a kind does every tick after the network, whatever happened in it.
  virtual void afterNetwork() {}
  // Closes the sockets and drops the interface; the tick that finds the
  // session idle calls it and posts no further run.
  virtual void closeSockets() = 0;
  // Whether the server this kind searches through is set; a kind that needs none says
  // true. Without it a search could only fail, so the screens start none.
  virtual bool isServerSet() { return true; }

  // The tick: counts it, runs the kind's steps, then closes the sockets when idle or
  // posts the next tick.
  void run() override;
  // Posts a tick unless one is already pending, so that however often a session is
  // started it ticks once per frame.
  void postTick();

  // A game-data message for the current peer: queued and reported as peer event 1. A
  // peer whose queue is full cannot take it although the other side already counts it
  // as received, so the link is ended as lost (the connection closed with a notice).
  void deliverToPeer(const ovix_net_Connection__ref& connection,
                     const ovix_PacketBuffer__ref& payload);
  // The end of a matched link: disconnect, then peer event 3 when the other side closed
  // it, else 2 (with the reason as its argument when the other side sent what could not
  // be read).
  void endLink(jint reason);
  // The current peer, if any, is no longer connected.
  void releasePeer();
  // Reads every datagram waiting on the socket into the buffer; each of 4 bytes or more
  // (a connection datagram) goes to `route` with its connection id read, the buffer's
  // position just past it. Shorter ones are dropped.
  static void drainDatagrams(
      ovix_net_DatagramSocket& socket, const ovix_PacketBuffer__ref& buffer,
      const std::function<void(jint id, const ovix_net_SocketAddress__ref& sender)>& route);
  // A 16-bit id from the random source other than `previous`, so that a late datagram of
  // the last search or join cannot pass for one of the new.
  static jint freshId(jint previous);

  jint tickCount = 0;
  jint state;
  bool tickPending = false;
  ovix_net_Peer__ref peer;  // the peer of the latest match
};
