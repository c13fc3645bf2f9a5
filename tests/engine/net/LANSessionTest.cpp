// The local-network session on real loopback sockets: two sessions of one process find
// each other through 127.255.255.255:35497, and raw far ends play a player where a test
// needs exact messages (the handshake's table, a duplicated announcement, a vanishing
// partner, a full pool, malformed announcements). Every session reports 127.0.0.2 as
// its own address; each test's session name is unique to it, so that no other run on
// the machine can pair with it.
#include "engine/net/LANSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Connection.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/GameInfo.h"
#include "engine/net/MessageQueue.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/SocketAddress.h"
#include "platform/linux/net/LinuxNet.h"
#include "runtime/String.h"
#include "tests/support/net/FarEnd.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/PortLock.h"
#include "tests/support/net/SessionLog.h"

namespace {

using namespace ovix_test;

constexpr uint32_t kOwnHost = 0x7F000002;
constexpr uint32_t kFarHost = 0x7F000003;
constexpr uint32_t kBroadcast = 0x7FFFFFFF;
constexpr int kPort = ovix_net_LANSession::kPort;
constexpr jint kGameId = 1;
// Enough frames for any match or loss these tests wait for.
constexpr int kFrameLimit = 600;

std::vector<ovix_net::InterfaceAddress> oneInterface() {
  return {{true, kOwnHost, true, kBroadcast}};
}

std::string uniqueName() {
  static int count = 0;
  return "lan-test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

ovix_net_GameInfo__ref gameInfo(jint gameId) {
  ovix_net_GameInfo__ref info = make<ovix_net_GameInfo>();
  info->param1 = 2;
  info->param2 = 2;
  info->gameId = gameId;
  info->param3 = 7;
  return info;
}

bool isNotice(const Datagram& d) {
  return d.bytes.size() == 4 && d.bytes[2] == 0xDE && d.bytes[3] == 0xAD;
}

struct Player {
  ovix_net_LANSession__ref session;
  SessionLog__ref log;
  ovix_net_LANSession* operator->() const { return session.get(); }
};

class LANSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ovix_net::netBackends().interfaces.install(&oneInterface);
    ovix_net::netBackends().sockets.install(&recorder_);
    name_ = uniqueName();
  }

  void TearDown() override {
    for (Player& p : players_) shutDownSession(*p.session);
    runFrame();
  }

  Player& add(const std::string& name) {
    Player p;
    p.session = make<ovix_net_LANSession>(jstrLatin1(name));
    p.log = SessionLog::attach(*p.session);
    players_.push_back(p);
    return players_.back();
  }
  Player& started(const std::string& name, jint gameId = kGameId) {
    Player& p = add(name);
    p->start(gameInfo(gameId));
    return p;
  }

  static bool runUntil(const std::function<bool()>& done, int frames = kFrameLimit) {
    for (int i = 0; i < frames && !done(); ++i) runFrame();
    return done();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
  }
  static bool matched(const Player& p) { return p->state == ovix_net_Session::kMatched; }

  // The datagrams sent since the mark.
  std::vector<Datagram> sentSince(size_t mark) const {
    return {recorder_.sent.begin() + static_cast<long>(mark), recorder_.sent.end()};
  }

  // A far end that talks to the player's connection socket under the id.
  static void point(FarEnd& far, const Player& p, int id) {
    far.connect(kOwnHost, p->ownAddress->port, id);
  }

  // The port every local-network session of the machine listens on, held first and let go
  // last.
  PortLock port_{ovix_net_LANSession::kPort};
  ScopedNetSlots slots_;
  RecordingSockets recorder_{ovix_platform::posixSockets()};
  std::string name_;
  std::deque<Player> players_;  // stable references
};

TEST_F(LANSessionTest, AnnouncesEvery50TicksByteForByteAndIgnoresItsOwnBroadcast) {
  Player& a = started(name_);
  frames(120);
  std::vector<Datagram> announcements;
  for (const Datagram& d : recorder_.sent) {
    if (d.port == kPort) announcements.push_back(d);
  }
  ASSERT_EQ(announcements.size(), 3u) << "ticks 1, 51 and 101";
  EXPECT_EQ(announcements[0].address, kBroadcast);
  EXPECT_EQ(announcements[0].bytes, announcement(name_, kGameId, a->sessionId));
  EXPECT_EQ(announcements[2].bytes, announcements[0].bytes);
  // Its own announcements came back on the listening socket and opened nothing.
  EXPECT_EQ(a->state, ovix_net_Session::kSearching);
  EXPECT_EQ(a->connectionCount, 0);
  EXPECT_EQ(a->ownAddress->address, static_cast<jint>(kOwnHost));
  EXPECT_EQ(a->ownAddress->port, a->announceSocket->getPort());
}

struct MatchCase {
  const char* name;
  int framesApart;
  // A stray datagram queued on both listening sockets makes both players hear each
  // other's first announcement in one frame: each answers the other.
  bool crossed;
};

TEST_F(LANSessionTest, TwoPlayersMatchAsSidesZeroAndOneAndTheLinkLasts) {
  const MatchCase cases[] = {{"one frame apart", 1, false},
                             {"thirty frames apart", 30, false},
                             {"crossed handshakes in one frame", 0, true}};
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = uniqueName();
    Player& a = started(name);
    frames(c.framesApart);
    Player& b = started(name);
    const jint ids[2] = {a->sessionId, b->sessionId};
    const size_t mark = recorder_.sent.size();
    if (c.crossed) FarEnd(kFarHost).broadcastRaw({1, 2, 3});
    ASSERT_TRUE(runUntil([&] { return matched(a) && matched(b); }, 200));
    bool noticeBeforeMatch = false;
    for (const Datagram& d : sentSince(mark)) noticeBeforeMatch = noticeBeforeMatch || isNotice(d);
    EXPECT_EQ(noticeBeforeMatch, c.crossed) << "the losing handshake of a crossing is closed";
    // No handshake was lost on the way: a crossing settles on one of its two.
    EXPECT_EQ(a->sessionId, ids[0]);
    EXPECT_EQ(b->sessionId, ids[1]);
    EXPECT_EQ(a.log->matchedSide() + b.log->matchedSide(), 1);

    // Game data both ways, and the match outlasts every connection's silence deadline.
    ovix_PacketBuffer__ref out = ovix_net_Peer::newBuffer();
    out->put(0x42);
    out->flip();
    a->peer->send(out);
    b->peer->send(out);
    frames(250);
    EXPECT_TRUE(matched(a) && matched(b));
    EXPECT_EQ(a.log->peerEvents(ovix_net_Peer::kEventMessage).size(), 1u);
    EXPECT_EQ(b.log->peerEvents(ovix_net_Peer::kEventMessage).size(), 1u);
    shutDownSession(*a.session);
    shutDownSession(*b.session);
  }
}

TEST_F(LANSessionTest, AnotherNameOrGameIdNeverMatches) {
  Player& a = started(name_);
  Player& otherName = started(name_ + "x");
  Player& otherGame = started(name_, kGameId + 256);
  frames(160);
  for (const Player* p : {&a, &otherName, &otherGame}) {
    EXPECT_EQ((*p)->state, ovix_net_Session::kSearching);
    EXPECT_EQ((*p)->connectionCount, 0);
  }
}

// One row of the handshake's table: a message of the type reaches a session in the
// state, and what the session answers and becomes.
struct Row {
  const char* name;
  jint state;
  jint type;
  jint answer;     // the message type sent back, 0 for none
  bool notice;     // the connection is rejected with a close notice
  jint nextState;
  jint peerEvent;  // fired on the peer, 0 for none
};

TEST_F(LANSessionTest, HandshakeMessagesFollowTheStateTable) {
  using S = ovix_net_Session;
  const Row rows[] = {
      {"1 while searching", S::kSearching, 1, 2, false, S::kHandshake, 0},
      {"2 while searching", S::kSearching, 2, 3, false, S::kHandshake, 0},
      {"3 while searching", S::kSearching, 3, 0, true, S::kSearching, 0},
      {"4 while searching", S::kSearching, 4, 0, true, S::kSearching, 0},
      {"1 from another player in the handshake", S::kHandshake, 1, 2, false, S::kHandshake, 0},
      // The partner's refusal sends the search on.
      {"2 in the handshake", S::kHandshake, 2, 0, true, S::kSearching, 0},
      {"3 in the handshake", S::kHandshake, 3, 4, false, S::kMatched, 0},
      {"4 in the handshake", S::kHandshake, 4, 0, false, S::kMatched, 0},
      {"5 in the handshake", S::kHandshake, 5, 0, false, S::kHandshake, 0},
      // Each handshake message ends a match as the other player's close: the link's
      // end is reported.
      {"1 when matched", S::kMatched, 1, 0, true, S::kIdle, ovix_net_Peer::kEventClosed},
      {"2 when matched", S::kMatched, 2, 0, true, S::kIdle, ovix_net_Peer::kEventClosed},
      {"3 when matched", S::kMatched, 3, 0, true, S::kIdle, ovix_net_Peer::kEventClosed},
      {"4 when matched", S::kMatched, 4, 0, true, S::kIdle, ovix_net_Peer::kEventClosed},
      {"5 when matched", S::kMatched, 5, 0, false, S::kMatched, ovix_net_Peer::kEventMessage},
  };
  const Bytes answerPayload{2, 2, 0, 0, 0, 1, 0, 0, 0, 0};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Player& p = started(uniqueName());
    runFrame();
    FarEnd partner(kFarHost);
    point(partner, p, p->sessionId);
    // A second player whose connection opened during the search and whose message 1
    // comes while the first one's handshake is under way.
    FarEnd other(kFarHost);
    point(other, p, p->sessionId);
    const bool fromOther = r.type == 1 && r.state == S::kHandshake;
    if (fromOther) other.sendRaw(connectionDatagram(p->sessionId, 0, 0, 0));
    if (r.state >= S::kHandshake) {
      partner.send(1, answerPayload);
      ASSERT_TRUE(runUntil([&] { return p->state == S::kHandshake; }, 5));
      EXPECT_EQ(partner.take(100), (std::vector<WireRecord>{{2, {}}}));
    }
    if (r.state == S::kMatched) {
      partner.send(3);
      ASSERT_TRUE(runUntil([&] { return matched(p); }, 5));
      EXPECT_EQ(partner.take(100), (std::vector<WireRecord>{{4, {}}}));
    }
    const jint idBefore = p->sessionId;
    FarEnd& from = fromOther ? other : partner;
    from.send(r.type, r.type == 1 ? answerPayload : Bytes{9});
    frames(3);
    const std::vector<WireRecord> answers = from.take(50);
    EXPECT_EQ(answers.empty() ? 0 : answers[0].type, r.answer);
    EXPECT_EQ(from.closed, r.notice);
    EXPECT_EQ(p->state, r.nextState);
    const std::vector<SessionLog::Entry> peerEvents = p.log->peerEvents(r.peerEvent);
    EXPECT_EQ(peerEvents.size(), r.peerEvent ? 1u : 0u);
    if (r.peerEvent == ovix_net_Peer::kEventClosed) {
      EXPECT_FALSE(p->peer->connected);
      EXPECT_EQ(peerEvents[0].state, S::kIdle) << "disconnect ran before the event";
    }
    if (r.state == S::kHandshake && r.nextState == S::kSearching) {
      EXPECT_NE(p->sessionId, idBefore) << "the search goes on under a new id";
    }
    if (r.nextState == S::kMatched && r.state == S::kHandshake) {
      EXPECT_EQ(p.log->matchedSide(), r.type == 3 ? 0 : 1);
    }
    shutDownSession(*p.session);
  }
}

TEST_F(LANSessionTest, AStrangersGameDataDuringASearchReachesNoPeer) {
  Player& p = started(name_);
  runFrame();
  FarEnd partner(kFarHost);
  point(partner, p, p->sessionId);
  partner.send(1, {2, 2, 0, 0, 0, 1, 0, 0, 0, 0});
  frames(2);
  partner.send(3);
  ASSERT_TRUE(runUntil([&] { return matched(p); }, 5));
  ovix_net_Peer__ref previous = p->peer;

  p->start(gameInfo(kGameId));
  FarEnd stranger(kFarHost);
  point(stranger, p, p->sessionId);
  stranger.send(5, {1, 2, 3});
  frames(3);
  EXPECT_FALSE(previous->peekMessage());
  EXPECT_TRUE(p.log->peerEvents(ovix_net_Peer::kEventMessage).empty());
  EXPECT_EQ(p->state, ovix_net_Session::kSearching);
}

TEST_F(LANSessionTest, ADuplicatedAnnouncementStillGivesOneLastingMatch) {
  Player& p = started(name_);
  runFrame();
  FarEnd announcer(kFarHost);
  point(announcer, p, 0x5150);
  announcer.announce(name_, kGameId, 0x5150);
  runFrame();
  announcer.announce(name_, kGameId, 0x5150);
  frames(3);
  // One answer: the game info of message 1 is param2, param1, game id and param3.
  EXPECT_EQ(announcer.take(100), (std::vector<WireRecord>{{1, {2, 2, 0, 0, 0, 1, 0, 0, 0, 7}}}));
  EXPECT_EQ(p->connectionCount, 1);

  announcer.send(2);
  frames(2);
  EXPECT_EQ(announcer.take(100), (std::vector<WireRecord>{{3, {}}}));
  announcer.send(4);
  frames(2);
  ASSERT_TRUE(matched(p));
  EXPECT_EQ(p.log->matchedSide(), 1);
  frames(5);
  EXPECT_FALSE(announcer.closed) << "the match closed no connection to its partner";
  EXPECT_TRUE(matched(p));
}

TEST_F(LANSessionTest, APartnerLostInTheHandshakeSendsTheSearchOnUnderANewId) {
  for (const bool refuses : {false, true}) {
    SCOPED_TRACE(refuses ? "partner refuses" : "partner falls silent");
    const std::string name = uniqueName();
    Player& p = started(name);
    runFrame();
    FarEnd partner(kFarHost);
    point(partner, p, p->sessionId);
    partner.send(1, {2, 2, 0, 0, 0, 1, 0, 0, 0, 0});
    ASSERT_TRUE(runUntil([&] { return p->state == ovix_net_Session::kHandshake; }, 5));
    const jint heard = p->tickCount;
    const jint oldId = p->sessionId;
    if (refuses) partner.sendNotice();
    const size_t mark = recorder_.sent.size();
    ASSERT_TRUE(runUntil([&] { return p->state == ovix_net_Session::kSearching; }, 400));
    if (!refuses) {
      EXPECT_EQ(p->tickCount, heard + 181);
    }
    EXPECT_NE(p->sessionId, oldId);
    runFrame();
    std::vector<Datagram> announced;
    for (const Datagram& d : sentSince(mark)) {
      if (d.port == kPort) announced.push_back(d);
    }
    ASSERT_EQ(announced.size(), 1u) << "announced at the next tick";
    EXPECT_EQ(announced[0].bytes, announcement(name, kGameId, p->sessionId));
    shutDownSession(*p.session);
  }
}

TEST_F(LANSessionTest, PlayersMatchWhileAMalformedAnnouncementArrivesEveryTick) {
  FarEnd noise(kFarHost);
  // Long enough to pass the length check, with a name length that runs past the end.
  Bytes malformed = announcement(name_, kGameId, 1);
  malformed[5] = 200;
  Player& a = started(name_);
  Player& b = started(name_);
  // As soon as without them: a datagram costs no more than itself, never the tick's
  // connection work.
  for (int i = 0; i < 10 && !(matched(a) && matched(b)); ++i) {
    noise.broadcastRaw(malformed);
    runFrame();
  }
  EXPECT_TRUE(matched(a) && matched(b));
}

TEST_F(LANSessionTest, ANinthPlayerIsIgnoredUntilAConnectionCloses) {
  Player& p = started(name_);
  runFrame();
  std::vector<std::unique_ptr<FarEnd>> players;
  for (int i = 0; i < 9; ++i) {
    players.push_back(std::make_unique<FarEnd>(kFarHost));
    point(*players.back(), p, 0x100 + i);
    players.back()->announce(name_, kGameId, 0x100 + i);
    frames(2);  // one announcement is read per tick
  }
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(players[i]->take(50).size(), i < 8 ? 1u : 0u) << "player " << i;
  }
  EXPECT_EQ(p->connectionCount, ovix_net_LANSession::kPoolSize);

  players[0]->sendNotice();
  frames(2);
  EXPECT_EQ(p->connectionCount, 7);
  players[8]->announce(name_, kGameId, 0x108);
  frames(2);
  EXPECT_EQ(players[8]->take(50).size(), 1u);
  EXPECT_EQ(p->connectionCount, 8);
}

TEST_F(LANSessionTest, StopClosesBothSocketsAtTheNextTickUnlessStartedAgainFirst) {
  Player& p = started(name_);
  frames(3);
  const int announceSocket = p->announceSocket->descriptor;
  const int listenSocket = p->listenSocket->descriptor;
  p->stop();
  p->start(gameInfo(kGameId));
  jint tick = p->tickCount;
  frames(3);
  EXPECT_EQ(p->tickCount, tick + 3) << "one tick per frame";
  EXPECT_EQ(p->announceSocket->descriptor, announceSocket);
  EXPECT_EQ(p->listenSocket->descriptor, listenSocket);

  p->stop();
  EXPECT_NE(p->announceSocket->descriptor, -1);
  runFrame();
  EXPECT_EQ(p->announceSocket->descriptor, -1);
  EXPECT_EQ(p->listenSocket->descriptor, -1);
  tick = p->tickCount;
  frames(3);
  EXPECT_EQ(p->tickCount, tick) << "no tick runs after it";
}

TEST_F(LANSessionTest, DisconnectTellsThePartnerAtOnce) {
  Player& a = started(name_);
  Player& b = started(name_);
  ASSERT_TRUE(runUntil([&] { return matched(a) && matched(b); }));
  a->disconnect();
  frames(2);
  const std::vector<SessionLog::Entry> closed = b.log->peerEvents(ovix_net_Peer::kEventClosed);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(b->state, ovix_net_Session::kIdle);
  EXPECT_TRUE(a.log->peerEvents(ovix_net_Peer::kEventClosed).empty());
  EXPECT_FALSE(a->peer->connected);
}

// A partner that sends what its connection cannot read (an acknowledgement of nothing sent,
// records from beyond what was received) ends the match as unreadable, with a notice; one
// that falls silent ends it as lost.
TEST_F(LANSessionTest, AMatchEndsAsUnreadableOnGarbageAndAsLostOnSilence) {
  const struct {
    const char* what;
    bool garbage;
    int32_t ack, base;
  } cases[] = {
      {"an acknowledgement of nothing sent", true, 0x55AA55AA, 0},
      {"records from beyond what was received", true, 0, 0x12345678},
      {"silence", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player& p = started(uniqueName());
    runFrame();
    FarEnd partner(kFarHost);
    point(partner, p, p->sessionId);
    partner.send(1, {2, 2, 0, 0, 0, 1, 0, 0, 0, 0});
    ASSERT_TRUE(runUntil([&] { return p->state == ovix_net_Session::kHandshake; }, 5));
    partner.send(3);
    ASSERT_TRUE(runUntil([&] { return matched(p); }, 5));
    partner.take(50);
    if (c.garbage) {
      partner.sendRaw(connectionDatagram(p->sessionId, c.ack, c.base, 3, {{0xC3, {0x28, 0xFF}}, {7, {}}}));
    }
    ASSERT_TRUE(runUntil([&] { return !p.log->peerEvents(ovix_net_Peer::kEventLost).empty(); }, 400));
    const std::vector<SessionLog::Entry> lost = p.log->peerEvents(ovix_net_Peer::kEventLost);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].unreadable, c.garbage);
    EXPECT_EQ(lost[0].state, ovix_net_Session::kIdle) << "disconnect ran before the event";
    EXPECT_TRUE(p.log->peerEvents(ovix_net_Peer::kEventMessage).empty()) << "nothing of it delivered";
    partner.take(50);
    EXPECT_EQ(partner.closed, c.garbage) << "the notice goes only to a partner that is heard";
    shutDownSession(*p.session);
  }
}

TEST_F(LANSessionTest, StartingFromInsideALostLinkSearchesUnderANewIdOneTickPerFrame) {
  Player& a = started(name_);
  Player& b = started(name_);
  ASSERT_TRUE(runUntil([&] { return matched(a) && matched(b); }));
  const jint matchedId = a->sessionId;
  a.log->action = [&](const SessionLog::Entry& e) {
    if (e.fromPeer && e.id == ovix_net_Peer::kEventLost) a->start(gameInfo(kGameId));
  };
  // The partner vanishes without a word.
  b->matchedConnection->close(false);
  b->stop();
  ASSERT_TRUE(runUntil([&] { return !a.log->peerEvents(ovix_net_Peer::kEventLost).empty(); }));
  EXPECT_EQ(a.log->peerEvents(ovix_net_Peer::kEventLost)[0].state, ovix_net_Session::kIdle);
  EXPECT_EQ(a->state, ovix_net_Session::kSearching);
  EXPECT_NE(a->sessionId, matchedId);
  const jint tick = a->tickCount;
  frames(4);
  EXPECT_EQ(a->tickCount, tick + 4);
}

}  // namespace
