// The online session on real loopback sockets against the rendezvous stand-in, ticked by
// the test between frames: the join and the reply on the wire, the choice of the peer
// address, the hello exchange, every way a search ends without a match, rejoining, and
// messages through the lossy relay. Every session reports 127.0.0.2 as its own address.
#include "engine/net/OnlineSession.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/System.h"
#include "engine/net/Connection.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/GameInfo.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/RendezvousServer.h"
#include "engine/net/SocketAddress.h"
#include "platform/linux/net/LinuxNet.h"
#include "runtime/String.h"
#include "tests/support/net/LossyRelay.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/PreloadedResolver.h"
#include "tests/support/net/RendezvousStandIn.h"
#include "tests/support/net/SessionLog.h"

namespace ovix_test {
namespace {

using namespace std::chrono_literals;
using OnlineBase = ovix_net_Session;

constexpr uint32_t kOnlineOwnHost = 0x7F000002;
constexpr uint32_t kOnlineBroadcast = 0x7FFFFFFF;
constexpr jint kOnlineGameId = 2;
// The frame limit `runUntil` uses when a test gives none.
constexpr int kOnlineFrameLimit = 800;
// The error text every way of losing the server is checked against.
const std::string kServerLostText = "the match server could not be reached";

std::vector<ovix_net::InterfaceAddress> onlineTestInterface() {
  return {{true, kOnlineOwnHost, true, kOnlineBroadcast}};
}

// The values reappear in the join: the last two 4-byte big-endian ints are the rating, 1500 as
// 0x05DC, and `param3`, 5.
ovix_net_GameInfo__ref onlineGameInfo(jint rating = 1500) {
  ovix_net_GameInfo__ref info = make<ovix_net_GameInfo>();
  info->param1 = 2;
  info->param2 = 3;
  info->gameId = kOnlineGameId;
  info->rating = rating;
  info->param3 = 5;
  return info;
}

// A session and the log attached to it; `operator->` lets tests write `p->state` straight on the
// session.
struct OnlinePlayer {
  ovix_net_OnlineSession__ref session;
  SessionLog__ref log;
  ovix_net_OnlineSession* operator->() const { return session.get(); }
};

class OnlineSessionTest : public ::testing::Test {
 protected:
  // Sessions get the one fake interface and sockets that record what is sent, and the rendezvous
  // setting is saved for `TearDown`.
  void SetUp() override {
    ovix_net::netBackends().interfaces.install(&onlineTestInterface);
    ovix_net::netBackends().sockets.install(&recorder_);
    saved_ = ovix_net::rendezvousServer();
  }

  // Every session added is shut down and one more frame runs before the saved rendezvous setting
  // is put back, so no test leaves its server for the next.
  void TearDown() override {
    for (OnlinePlayer& p : players_) shutDownSession(*p.session);
    frame();
    ovix_net::rendezvousServer() = saved_;
  }

  // Adds a session without starting it; `started` also starts it with the default game info.
  OnlinePlayer& add(const std::string& name = "duel") {
    OnlinePlayer p;
    p.session = make<ovix_net_OnlineSession>(jstrLatin1(name));
    p.log = SessionLog::attach(*p.session);
    players_.push_back(p);
    return players_.back();
  }
  OnlinePlayer& started(const std::string& name = "duel") {
    OnlinePlayer& p = add(name);
    p->start(onlineGameInfo());
    return p;
  }

  // The stand-in in front of every session made after this.
  RendezvousStandIn& serve(const StandInSwitches& switches = {}) {
    server_ = std::make_unique<RendezvousStandIn>(switches);
    pointAt(server_->port());
    return *server_;
  }
  static void pointAt(int port) {
    // Given as text, so the host still goes through the look-up backend.
    ovix_net::rendezvousServer().host = "127.0.0.1";
    ovix_net::rendezvousServer().port = port;
  }

  // One frame, then the stand-in's and the relay's ticks.
  void frame() {
    runFrame();
    if (server_) server_->tick();
    if (relay_) relay_->tick();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // `done` is checked before each frame, so a condition already true costs no frame; the result is
  // `done()` once more, false when `limit` frames pass without it.
  bool runUntil(const std::function<bool()>& done, int limit = kOnlineFrameLimit) {
    for (int i = 0; i < limit && !done(); ++i) frame();
    return done();
  }
  static bool matched(const OnlinePlayer& p) { return p->state == OnlineBase::kMatched; }

  ScopedNetSlots slots_;
  // Passes every call to the POSIX sockets and keeps each sent datagram in `sent`, which tests
  // read and clear.
  RecordingSockets recorder_{ovix_platform::posixSockets()};
  ovix_net::RendezvousServer saved_;
  std::unique_ptr<RendezvousStandIn> server_;
  std::unique_ptr<LossyRelay> relay_;
  std::deque<OnlinePlayer> players_;  // stable references
};

// The statics the client info is made of, set for one test.
class ClientFacts {
 public:
  // The member initializer of `saved_` runs before this body, so the old values are captured
  // before being overwritten and put back by the destructor.
  ClientFacts() {
    ovix_System::deviceId = jstrLatin1("0123456789abcdef0123456789abcdef");
    ovix_DataFile::string1 = jstrLatin1("ovix");
    ovix_DataFile::string2 = jstrLatin1("1.0");
    ovix_DataFile::string3 = jstrLatin1("demo");
  }
  ~ClientFacts() {
    ovix_System::deviceId = saved_[0];
    ovix_DataFile::string1 = saved_[1];
    ovix_DataFile::string2 = saved_[2];
    ovix_DataFile::string3 = saved_[3];
  }

 private:
  java_lang_String__ref saved_[4] = {ovix_System::deviceId, ovix_DataFile::string1,
                                     ovix_DataFile::string2, ovix_DataFile::string3};
};

// A 2-byte big-endian length and then the raw bytes: "duel" becomes {0, 4, 'd', 'u', 'e', 'l'}.
Bytes utfBytes(const std::string& text) {
  Bytes b;
  appendBig(b, static_cast<uint32_t>(text.size()), 2);
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

void appendBytes(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// Eight bytes: a 2-byte length of 4, the 4-byte address and the 2-byte port, all big-endian.
Bytes endpointBytes(uint32_t address, int port) {
  Bytes b;
  appendBig(b, 4, 2);
  appendBig(b, address, 4);
  appendBig(b, static_cast<uint32_t>(port), 2);
  return b;
}

TEST_F(OnlineSessionTest, TheJoinAndTheReplyAreReadByteForByte) {
  ClientFacts facts;
  UdpProbe server;
  pointAt(server.port());
  OnlinePlayer& p = started("duel");
  std::optional<Datagram> join;
  // At most ten frames for the join to reach the probe, which is polled without waiting.
  for (int i = 0; i < 10 && !join; ++i) {
    frame();
    join = server.receive(0);
  }
  ASSERT_TRUE(join);
  const std::optional<ConnectionDatagram> in = readConnectionDatagram(join->bytes);
  ASSERT_TRUE(in);
  ASSERT_EQ(in->records.size(), 1u);
  EXPECT_EQ(in->records[0].type, ovix_net_OnlineSession::kJoin);
  // The header texts and a digest of the device identifier (the first 16 bytes of
  // SHA-256 over a fixed text and the identifier), never the identifier itself.
  Bytes expected{0x19, 0x73, 0x25, 0x31, 2};
  // The session's name, given to `add` through `started`.
  appendBytes(expected, utfBytes("duel"));
  // The three header texts and the digest, joined by '|'.
  appendBytes(expected, utfBytes("ovix|1.0|demo|4db97b83f849601a7609f049792f25bf"));
  appendBytes(expected, {3, 2, 0, 0, 0, 2, 0, 0, 0x05, 0xDC, 0, 0, 0, 5});
  appendBytes(expected, endpointBytes(kOnlineOwnHost, p->ownAddress->port));
  EXPECT_EQ(in->records[0].payload, expected);
  // The join leaves from the same port it names, so the server can answer either way.
  EXPECT_EQ(join->port, p->ownAddress->port);
  // Whatever a reply names, the socket reaches one player or no one.
  int broadcast = 1;
  socklen_t size = sizeof broadcast;
  ASSERT_EQ(getsockopt(p->socket->descriptor, SOL_SOCKET, SO_BROADCAST, &broadcast, &size), 0);
  EXPECT_EQ(broadcast, 0);

  // Side 1 connects to pair A; A2 and B2 lie on two hosts, so to A2.
  UdpProbe a2(0x7F00000A);
  // A side byte of 1, the peer connection id 0xBEEF and four endpoints: 3 + 4 × 8 = 35 bytes.
  Bytes reply{1, 0xBE, 0xEF};
  appendBytes(reply, endpointBytes(0x7F000009, 1111));
  appendBytes(reply, endpointBytes(a2.host(), a2.port()));
  appendBytes(reply, endpointBytes(0x7F00000B, 3333));
  appendBytes(reply, endpointBytes(0x7F00000C, 4444));
  ASSERT_EQ(reply.size(), 35u);
  // Answered under the join's own connection id, as one record of type 2.
  server.sendTo(connectionDatagram(in->id, 1, 0, 1, {{2, reply}}), join->port, join->address);
  frame();
  // One frame is enough for the reply to move the session into the handshake.
  EXPECT_EQ(p->state, OnlineBase::kHandshake);
  const jint expectedAddresses[4][2] = {
      {0x7F000009, 1111}, {0x7F00000A, a2.port()}, {0x7F00000B, 3333}, {0x7F00000C, 4444}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p->replyAddresses[i]->address, expectedAddresses[i][0]) << i;
    EXPECT_EQ(p->replyAddresses[i]->port, expectedAddresses[i][1]) << i;
  }
  EXPECT_EQ(p->peerConnection->id, 0xBEEF);
  EXPECT_EQ(p->peer->getSide(), 1);
  // The server hears a close notice instead of a further acknowledgement.
  std::optional<Datagram> notice = server.receive(100);
  ASSERT_TRUE(notice);
  // After the reply the server connection is closed, and the probe hears the close notice for the
  // join's id.
  EXPECT_EQ(notice->bytes, closeNotice(in->id));

  std::optional<Datagram> hello = a2.receive(100);
  ASSERT_TRUE(hello);
  // The hello is a type-3 record with no payload under the peer connection id 0xBEEF; the same
  // record sent back from A2 completes the match.
  EXPECT_EQ(hello->bytes, connectionDatagram(0xBEEF, 0, 0, 1, {{3, {}}}));
  a2.sendTo(connectionDatagram(0xBEEF, 1, 0, 1, {{3, {}}}), hello->port, hello->address);
  frame();
  EXPECT_TRUE(matched(p));
  EXPECT_EQ(p.log->matchedSide(), 1);
}

TEST_F(OnlineSessionTest, EachSideConnectsToTheOtherPairsFirstOrSecondAddress) {
  // Whether A2 and B2 share a host decides between the reported and the observed addresses, so
  // both layouts are run.
  for (const bool sameHost : {true, false}) {
    SCOPED_TRACE(sameHost ? "A2 and B2 on one host: the reported addresses"
                          : "A2 and B2 on two hosts: the observed addresses");
    // b2 takes a2's host only when `sameHost` is set.
    UdpProbe a1(0x7F00000B), a2(0x7F00000C), b1(0x7F00000D), b2(sameHost ? 0x7F00000C : 0x7F00000E);
    StandInSwitches switches;
    switches.rewrite[0] = Endpoint{a1.host(), a1.port()};
    switches.rewrite[1] = Endpoint{a2.host(), a2.port()};
    switches.rewrite[2] = Endpoint{b1.host(), b1.port()};
    switches.rewrite[3] = Endpoint{b2.host(), b2.port()};
    serve(switches);
    OnlinePlayer& first = started();
    // Two frames let the first session join before the second, so it becomes side 0.
    frames(2);
    OnlinePlayer& second = started();
    ASSERT_TRUE(runUntil([&] {
      return first->state == OnlineBase::kHandshake && second->state == OnlineBase::kHandshake;
    }));
    EXPECT_EQ(first->peer->getSide(), 0);
    EXPECT_EQ(second->peer->getSide(), 1);
    // Side 0 goes to pair B, side 1 to pair A.
    const UdpProbe& forFirst = sameHost ? b1 : b2;
    const UdpProbe& forSecond = sameHost ? a1 : a2;
    EXPECT_EQ(first->peerConnection->remoteAddress->port, forFirst.port());
    EXPECT_EQ(second->peerConnection->remoteAddress->port, forSecond.port());
    frames(2);
    std::optional<Datagram> hello = forFirst.receive(100);
    ASSERT_TRUE(hello);
    // The hello leaves from the session's own port.
    EXPECT_EQ(hello->port, first->ownAddress->port);
    hello = forSecond.receive(100);
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->port, second->ownAddress->port);
    shutDownSession(*first.session);
    shutDownSession(*second.session);
  }
}

TEST_F(OnlineSessionTest, AHelloBeforeTheReplyIsDroppedAndTheResentOneMatches) {
  StandInSwitches switches;
  switches.holdSecondReply = 20;
  serve(switches);
  OnlinePlayer& a = started();
  frames(2);
  OnlinePlayer& b = started();
  int hellosBeforeReply = 0;
  ASSERT_TRUE(runUntil([&] {
    // The recorder's count before this frame; a datagram after it sent to b's port while b is
    // still searching is a hello b cannot take yet.
    const size_t mark = recorder_.sent.size();
    const bool waiting = b->state == OnlineBase::kSearching;
    frame();
    for (size_t i = mark; i < recorder_.sent.size(); ++i) {
      if (waiting && recorder_.sent[i].port == b->ownAddress->port) ++hellosBeforeReply;
    }
    return matched(a) && matched(b);
  }));
  // At least two shows that side 0 kept sending its hello rather than giving up after the first
  // was dropped.
  EXPECT_GE(hellosBeforeReply, 2) << "side 0 resent its hello while side 1 still joined";
  EXPECT_EQ(a.log->matchedSide(), 0);
  EXPECT_EQ(b.log->matchedSide(), 1);
}

TEST_F(OnlineSessionTest, ASilentServerIsLost361TicksAfterTheJoin) {
  StandInSwitches switches;
  switches.silent = true;
  RendezvousStandIn& server = serve(switches);
  OnlinePlayer& p = started();
  // The tick at which the server connection opens is taken as the moment of the join.
  ASSERT_TRUE(runUntil([&] { return p->serverConnection->isOpen; }, 5));
  const jint joined = p->tickCount;
  // The 400-frame limit leaves room past the 361 ticks.
  ASSERT_TRUE(runUntil([&] { return p->state == OnlineBase::kIdle; }, 400));
  const std::vector<SessionLog::Entry> errors = p.log->sessionEvents(OnlineBase::kEventError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].tick, joined + 361);
  EXPECT_EQ(errors[0].text, kServerLostText);
  EXPECT_EQ(server.joins().size(), 1u) << "resent, and taken once";
}

// Answers every name with 0, which the session takes as an unknown host.
uint32_t unknownHost(const std::string&) { return 0; }

// The reply cut to 34 bytes is one short of the 35 a full reply has; each other case makes every
// peer endpoint in the reply unusable.
TEST_F(OnlineSessionTest, ASearchThatCannotBeAnsweredEndsWithServerLost) {
  const struct {
    const char* name;
    bool unresolvable;
    int cut;
    std::optional<Endpoint> peer;
  } cases[] = {
      {"an unresolvable server name", true, -1, std::nullopt},
      {"a reply of 34 bytes", false, 34, std::nullopt},
      {"the any-address", false, -1, Endpoint{0, 4000}},
      {"the broadcast address", false, -1, Endpoint{0xFFFFFFFF, 4000}},
      {"the local broadcast address", false, -1, Endpoint{kOnlineBroadcast, 4000}},
      {"a multicast address", false, -1, Endpoint{0xE0000001, 4000}},
      {"port 0", false, -1, Endpoint{0x7F000001, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<OnlinePlayer*> searching;
    if (c.unresolvable) {
      ovix_net::netBackends().lookUpHost.install(&unknownHost);
      ovix_net::rendezvousServer().host = "rendezvous.test";
      searching.push_back(&started());
    } else {
      StandInSwitches switches;
      switches.cutReplyTo = c.cut;
      // All four endpoints get the same value, so whichever pair a side chooses, the address it
      // reads is the bad one.
      for (std::optional<Endpoint>& r : switches.rewrite) r = c.peer;
      serve(switches);
      searching.push_back(&started());
      searching.push_back(&started());
    }
    // The look-up runs on a thread: frames a millisecond apart, two seconds at most.
    for (int i = 0; i < 2000; ++i) {
      frame();
      bool allIdle = true;
      // The loop stops early only once every searching session is idle.
      for (OnlinePlayer* p : searching) allIdle = allIdle && (*p)->state == OnlineBase::kIdle;
      if (allIdle) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (OnlinePlayer* p : searching) {
      EXPECT_EQ((*p)->state, OnlineBase::kIdle);
      const std::vector<SessionLog::Entry> errors = p->log->sessionEvents(OnlineBase::kEventError);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].text, kServerLostText);
      // Ending the search leaves the peer connection closed.
      EXPECT_FALSE((*p)->peerConnection->isOpen);
      shutDownSession(*p->session);
    }
    server_.reset();
  }
}

// The child's part: the built-in server name, under .invalid, ends the search at the
// next frame as an unknown name does, and nothing is looked up. Disabled, so that only
// the test below runs it.
TEST_F(OnlineSessionTest, DISABLED_ChildTheBuiltInServerIsNeverLookedUp) {
  // Finds nothing unless this process was started with the loopback resolver preloaded.
  std::optional<PreloadedResolver> resolver = PreloadedResolver::find();
  ASSERT_TRUE(resolver) << "only OnlineSessionTest.TheBuiltInServerNameLeavesNoQuery runs it, with "
                        << "the loopback resolver preloaded";
  // A default-built setting holds the built-in server name, and the platform look-up is put back
  // in place of any test backend.
  ovix_net::rendezvousServer() = ovix_net::RendezvousServer{};
  ovix_net::netBackends().lookUpHost.install(&ovix_platform::lookUpHost);
  OnlinePlayer& p = started();
  // Frames a millisecond apart, time for a look-up on a thread to report.
  for (int i = 0; i < 200 && p->state != OnlineBase::kIdle; ++i) {
    frame();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(resolver->started(), 0);
  ASSERT_EQ(p->state, OnlineBase::kIdle);
  // At most two ticks shows the look-up's report ended the search, well before the 361 ticks a
  // silent server takes.
  EXPECT_LE(p->tickCount, 2) << "ended by the look-up's report, not by a silent server";
  const std::vector<SessionLog::Entry> errors = p.log->sessionEvents(OnlineBase::kEventError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, kServerLostText);
  // The failed look-up leaves the session with no server address.
  EXPECT_FALSE(p->serverAddress);
  // A second search does not look it up either.
  p->start(onlineGameInfo());
  ASSERT_TRUE(runUntil([&] { return p->state == OnlineBase::kIdle; }, 5));
  EXPECT_EQ(resolver->started(), 0);
  // Not one datagram was sent by any session in this process.
  EXPECT_TRUE(recorder_.sent.empty());
  EXPECT_TRUE(resolver->waitUntilIdle());
}

TEST_F(OnlineSessionTest, TheBuiltInServerNameLeavesNoQuery) {
  // Runs only the disabled child test, in a process with the resolver preloaded, and requires the
  // run to come back with no text.
  EXPECT_EQ(runWithPreloadedResolver("OnlineSessionTest.DISABLED_ChildTheBuiltInServerIsNeverLookedUp", 0ms), "");
}

// Sockets that show the sessions a rendezvous server on another machine: datagrams to
// `away` at the stand-in's port reach the stand-in on loopback, and its datagrams come
// back from `away`.
class ServerElsewhere final : public ovix_net::SocketBackend {
 public:
  // `away` and `port` name where the sessions believe the server is; every call goes on to
  // `inner`.
  ServerElsewhere(ovix_net::SocketBackend& inner, uint32_t away, int port)
      : inner_(inner), away_(away), port_(port) {}
  int open(uint32_t address, int port, bool allowBroadcast, bool reuseAddress,
           int* boundPort) override {
    return inner_.open(address, port, allowBroadcast, reuseAddress, boundPort);
  }
  void close(int descriptor) override { inner_.close(descriptor); }
  int send(int descriptor, const void* bytes, int length, uint32_t address, int port) override {
    const bool toServer = address == away_ && port == port_;
    return inner_.send(descriptor, bytes, length, toServer ? kLoopback : address, port);
  }
  int receive(int descriptor, void* bytes, int room, uint32_t* address, int* port) override {
    const int n = inner_.receive(descriptor, bytes, room, address, port);
    if (n >= 0 && *address == kLoopback && *port == port_) *address = away_;
    return n;
  }

 private:
  ovix_net::SocketBackend& inner_;
  uint32_t away_;
  int port_;
};

TEST_F(OnlineSessionTest, OnlyAServerOnLoopbackMaySendThePlayersThere) {
  constexpr uint32_t kElsewhere = 0xC6336407;  // 198.51.100.7, a documentation address
  for (const bool serverOnLoopback : {true, false}) {
    SCOPED_TRACE(serverOnLoopback ? "the server on loopback" : "the server elsewhere");
    RendezvousStandIn& server = serve();
    ServerElsewhere elsewhere(recorder_, kElsewhere, server.port());
    ScopedNetSlots keep;  // goes before `elsewhere` does
    if (!serverOnLoopback) {
      ovix_net::netBackends().sockets.install(&elsewhere);
      // The dotted form of `kElsewhere`, so the look-up yields the address `elsewhere` redirects.
      ovix_net::rendezvousServer().host = "198.51.100.7";
    }
    // Cleared so only this pass's datagrams are checked below.
    recorder_.sent.clear();
    OnlinePlayer& a = started();
    frames(2);
    OnlinePlayer& b = started();
    // The stand-in pairs them at their loopback addresses.
    ASSERT_TRUE(runUntil([&] {
      // Either outcome ends the wait, so the pass with the server elsewhere does not run to the
      // frame limit.
      return (matched(a) && matched(b)) || (a->state == OnlineBase::kIdle && b->state == OnlineBase::kIdle);
    }));
    EXPECT_EQ(server.joins().size(), 2u);
    for (OnlinePlayer* p : {&a, &b}) {
      if (serverOnLoopback) {
        EXPECT_TRUE(matched(*p));
      } else {
        EXPECT_EQ((*p)->state, OnlineBase::kIdle);
        const std::vector<SessionLog::Entry> errors = p->log->sessionEvents(OnlineBase::kEventError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, kServerLostText);
      }
    }
    // Elsewhere: nothing but the server's datagrams, no hello to this machine.
    const bool onlyToServer = std::all_of(recorder_.sent.begin(), recorder_.sent.end(), [&](const Datagram& d) {
      return d.address == kLoopback && d.port == server.port();
    });
    EXPECT_EQ(onlyToServer, !serverOnLoopback);
    shutDownSession(*a.session);
    shutDownSession(*b.session);
  }
}

TEST_F(OnlineSessionTest, APeerSilentInTheHandshakeJoinsAgainAfter361Ticks) {
  UdpProbe dead(0x7F00000B);
  StandInSwitches switches;
  // Every reply names a probe that never answers, so each handshake goes unanswered.
  for (std::optional<Endpoint>& r : switches.rewrite) r = Endpoint{dead.host(), dead.port()};
  RendezvousStandIn& server = serve(switches);
  OnlinePlayer& a = started();
  OnlinePlayer& b = started();
  ASSERT_TRUE(runUntil([&] { return a->state == OnlineBase::kHandshake; }));
  const jint connecting = a->tickCount;
  ASSERT_TRUE(runUntil([&] { return a->state == OnlineBase::kSearching; }, 400));
  EXPECT_EQ(a->tickCount, connecting + 361);
  // Four joins means each of the two sessions has joined a second time.
  ASSERT_TRUE(runUntil([&] { return server.joins().size() == 4; }, 10));
  // A join after a failed handshake uses a connection id other than the first one's.
  EXPECT_NE(server.joins()[2].connectionId, server.joins()[0].connectionId);
  EXPECT_TRUE(a.log->sessionEvents(OnlineBase::kEventError).empty());
  EXPECT_TRUE(b.log->sessionEvents(OnlineBase::kEventError).empty());
}

TEST_F(OnlineSessionTest, StartingWhileJoiningClosesWithANoticeAndJoinsUnderANewId) {
  StandInSwitches switches;
  switches.neverPair = true;
  RendezvousStandIn& server = serve(switches);
  OnlinePlayer& p = started();
  ASSERT_TRUE(runUntil([&] { return server.joins().size() == 1; }, 10));
  frames(3);
  EXPECT_EQ(p->serverConnection->pendingCount, 0) << "the join was acknowledged";
  p->start(onlineGameInfo());
  ASSERT_TRUE(runUntil([&] { return server.joins().size() == 2; }, 10));
  EXPECT_EQ(server.noticesHeard(), 1);
  EXPECT_NE(server.joins()[1].connectionId, server.joins()[0].connectionId);
  EXPECT_EQ(server.clients(), 1u);
  // Kept alive by the server's acknowledgements, the join waits on.
  frames(400);
  EXPECT_EQ(p->state, OnlineBase::kSearching);
}

TEST_F(OnlineSessionTest, AServerThatClosesAfterTheJoinEndsTheSearch) {
  StandInSwitches switches;
  switches.closeAfterAck = true;
  serve(switches);
  OnlinePlayer& p = started();
  ASSERT_TRUE(runUntil([&] { return p->state == OnlineBase::kIdle; }, 20));
  const std::vector<SessionLog::Entry> errors = p.log->sessionEvents(OnlineBase::kEventError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, kServerLostText);
}

TEST_F(OnlineSessionTest, DisconnectTellsTheOtherSideAtOnce) {
  serve();
  OnlinePlayer& a = started();
  OnlinePlayer& b = started();
  ASSERT_TRUE(runUntil([&] { return matched(a) && matched(b); }));
  a->disconnect();
  // Three frames are enough for the other side to hear of it; no timeout is waited out.
  frames(3);
  ASSERT_EQ(b.log->peerEvents(ovix_net_Peer::kEventClosed).size(), 1u);
  EXPECT_EQ(b->state, OnlineBase::kIdle);
  EXPECT_FALSE(b->peer->connected);
  EXPECT_FALSE(a->peer->connected);
}

TEST_F(OnlineSessionTest, NumberedMessagesThroughTheLossyRelayArriveOnceAndInOrder) {
  relay_ = std::make_unique<LossyRelay>(
      RelayFaults{.seed = 11, .drop = 0.2, .duplicate = 0.1, .truncate = 0.02, .maxDelay = 4});
  // Side 0 talks to pair B, which names the relay's first port; side 1 to pair A.
  StandInSwitches switches;
  switches.rewrite[0] = switches.rewrite[1] = Endpoint{kLoopback, relay_->portB()};
  switches.rewrite[2] = switches.rewrite[3] = Endpoint{kLoopback, relay_->portA()};
  serve(switches);
  OnlinePlayer& a = started();
  frames(2);
  OnlinePlayer& b = started();
  ASSERT_TRUE(runUntil([&] { return matched(a) && matched(b); }, 2000));

  constexpr int kMessages = 200;
  OnlinePlayer* sides[2] = {&a, &b};
  int sent[2] = {0, 0};
  for (int i = 0; i < 6000; ++i) {
    for (int d = 0; d < 2; ++d) {
      ovix_net_OnlineSession& s = *sides[d]->session;
      // Messages are queued only while under 1500 bytes are unacknowledged, so the sender waits
      // for the lossy link instead of flooding it.
      while (sent[d] < kMessages && s.peerConnection->pendingBytes < 1500) {
        ovix_PacketBuffer__ref m = s.peer->getSendBuffer();
        m->clear();
        m->putInt(sent[d]++);
        m->flip();
        s.peer->send(m);
      }
    }
    frame();
    if (a.log->peerEvents(1).size() == kMessages && b.log->peerEvents(1).size() == kMessages) break;
  }
  for (OnlinePlayer* p : sides) {
    const std::vector<SessionLog::Entry> got = p->log->peerEvents(ovix_net_Peer::kEventMessage);
    ASSERT_EQ(got.size(), static_cast<size_t>(kMessages));
    for (int n = 0; n < kMessages; ++n) {
      // Each payload is the 4-byte big-endian count; below 200 the first two bytes stay 0, so
      // message 199 is {0, 0, 0, 199}.
      ASSERT_EQ(got[n].payload, (Bytes{0, 0, static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)}));
    }
  }
  // Both counts above 0 show the relay really dropped and duplicated datagrams on the way.
  EXPECT_GT(relay_->counts().dropped, 0);
  EXPECT_GT(relay_->counts().duplicated, 0);
}

TEST_F(OnlineSessionTest, AJoinOverOneMessageGivesTheSocketFailureTextWhereverItIsSent) {
  serve();
  // A name of 240 characters makes the join larger than one message can hold.
  OnlinePlayer& p = add(std::string(240, 'n'));
  p->start(onlineGameInfo());
  // The first failure arrives with the look-up's report, after which the server address is known.
  ASSERT_TRUE(runUntil([&] { return p->state == OnlineBase::kIdle; }, 5)) << "from the look-up's report";
  ASSERT_TRUE(p->serverAddress);
  // With the address known, `start` fails at once with the same text.
  p->start(onlineGameInfo());
  EXPECT_EQ(p->state, OnlineBase::kIdle) << "from start";
  const std::vector<SessionLog::Entry> errors = p.log->sessionEvents(OnlineBase::kEventError);
  ASSERT_EQ(errors.size(), 2u);
  for (const SessionLog::Entry& e : errors) {
    EXPECT_EQ(e.text, "the network socket could not be opened");
  }
  // Neither attempt put a join on the wire.
  EXPECT_TRUE(server_->joins().empty());
}

}  // namespace
}  // namespace ovix_test
