// A versus match up to its battle, against a peer the test drives through a recording
// session: the two messages byte for byte, who sends what when, and the peer bytes the
// screen refuses (the link dropped, the search restarted, the profile untouched).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/GameInfo.h"
#include "engine/net/MessageQueue.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/Session.h"
#include "engine/text/Font.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/Player.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"
#include "tests/support/FakeFont.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// A session that records what the screen asks of it; the test makes the match and hands
// the peer its messages.
OVIX_REF(VersusTestSession, ovix_net_Session);
// Stands in for the network: start counts the call and records the rating it is asked to search
// with, disconnect counts the call and marks the current peer unconnected, and send keeps a copy
// of each outgoing message; the socket hooks do nothing, so messages reach the screen only through
// match and deliver.
struct VersusTestSession : ovix_net_Session {
  using ref = VersusTestSession__ref;
  bool isAvailable() override { return true; }
  void start(const ovix_net_GameInfo__ref& info) override {
    ++starts;
    rating = info->rating;
    state = kSearching;
  }
  void stop() override { state = kIdle; }
  void disconnect() override {
    ++disconnects;
    // The peer pointer is kept after this, so a test can still look into its queue once the screen
    // has let the link go.
    if (peer) peer->connected = false;
  }
  void send(const ovix_PacketBuffer__ref& buffer) override {
    // Copies the readable span, from position to position plus remaining, straight from the
    // backing array, without moving the buffer's position.
    sent.emplace_back(buffer->array->data + buffer->position(),
                      buffer->array->data + buffer->position() + buffer->remaining());
  }
  void onMessage(const ovix_net_Connection__ref&, jint, const ovix_PacketBuffer__ref&) override {}
  void onClosed(const ovix_net_Connection__ref&, jint) override {}
  bool hasSockets() override { return false; }
  void pollNetwork() override {}
  void closeSockets() override {}

  // Matched on this side: event 1 with a new peer.
  void match(jint side) {
    // Each call makes a fresh peer and replaces the previous one, which lets test loops run one
    // match per case.
    peer = make<ovix_net_Peer>(ovix_net_Session__ref(this), side);
    state = kMatched;
    // The screen reacts inside this call: on side 0 its profile is already in sent when match
    // returns.
    fireEvent(kEventMatched, peer);
  }
  // The other player's message, as the connection delivers it.
  void deliver(const Bytes& bytes) {
    // The one spare byte gives the empty case a buffer of size 1; after the puts, flip leaves
    // exactly the given bytes to read.
    ovix_PacketBuffer__ref payload = make<ovix_PacketBuffer>(static_cast<jint>(bytes.size()) + 1);
    for (uint8_t b : bytes) payload->put(static_cast<jbyte>(b));
    payload->flip();
    deliverToPeer(nullptr, payload);
  }

  int starts = 0;
  int disconnects = 0;
  jint rating = 0;
  std::vector<Bytes> sent;
};

// Message 0 of a player named "Bo" at this level, with skills all 1, rating 1100, 4 wins,
// 2 losses, 1 unfinished, streak 3; item byte 4 (item 2 with the badge).
Bytes profileMessage(uint8_t level = 6) {
  // Layout, as the offsets below show, all big-endian: byte 0 the type, bytes 1–2 the name's byte
  // count, the name, the level, the item byte, a 16-bit skill count of 10, ten skill bytes, a
  // 32-bit rating (0x044C is 1100), then 16-bit wins, losses, unfinished and streak; 31 bytes with
  // the two-letter name.
  return {0,    0, 2, 'B', 'o', level, 4, 0, 10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
          0,    0, 4, 0x4C, 0, 4, 0, 2, 0, 1, 0, 3};
}
// These offsets hold only for the two-byte name; profileNamed shifts everything after the name.
constexpr size_t kProfileLevelAt = 5;
constexpr size_t kProfileSkillCountAt = 8;
constexpr size_t kProfileRatingAt = 19;
constexpr size_t kProfileWinsAt = 23;

// The same with another rating.
Bytes profileRated(jint rating) {
  Bytes b = profileMessage();
  // Writes big-endian from the top byte down; the unsigned cast keeps the shifts plain for
  // negatives, so -1000 becomes FF FF FC 18.
  for (size_t i = 0; i < 4; ++i) b[kProfileRatingAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(rating) >> (24 - 8 * i));
  return b;
}

// The same with another name, in the message's modified UTF-8 (each UTF-16 unit on its
// own, 0 in two bytes).
Bytes profileNamed(const std::u16string& name) {
  Bytes utf;
  for (char16_t c : name) {
    // A zero unit fails this test and takes the two-byte branch, giving C0 80; each surrogate
    // falls to the three-byte branch on its own, so a pair becomes six bytes.
    if (c >= 1 && c < 0x80) {
      utf.push_back(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
      utf.push_back(static_cast<uint8_t>(0xC0 | (c >> 6)));
      utf.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
      utf.push_back(static_cast<uint8_t>(0xE0 | (c >> 12)));
      utf.push_back(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      utf.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
  }
  Bytes b = profileMessage();
  // Removes the old length and name (bytes 1 to 4), inserts the new name, then inserts its 16-bit
  // byte count in front of it at the same spot.
  b.erase(b.begin() + 1, b.begin() + 5);
  b.insert(b.begin() + 1, utf.begin(), utf.end());
  b.insert(b.begin() + 1, {static_cast<uint8_t>(utf.size() >> 8), static_cast<uint8_t>(utf.size())});
  return b;
}

// A font with fixed advances that has no glyph for the characters it is given.
OVIX_REF(FontWithout, FakeFont);
struct FontWithout : FakeFont {
  using ref = FontWithout__ref;
  explicit FontWithout(std::u16string missing) : missing(std::move(missing)) {}
  // Refuses the whole span if any one of its units is in missing; an empty missing string displays
  // everything.
  bool canDisplay(const char__array__ref& chars, jint start, jint length) override {
    for (jint i = start; i < start + length; ++i) {
      if (missing.find(chars->data[i]) != std::u16string::npos) return false;
    }
    return true;
  }
  std::u16string missing;
};

// Message 1: the type, an 8-byte seed, the battle level and the board index, 11 bytes in all.
Bytes startMessage(uint8_t level, uint8_t board) {
  return {1, 0, 0, 1, 2, 3, 4, 5, 6, level, board};
}

class VersusMatchTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    // Both statics are overwritten below and put back in TearDown.
    savedLevels_ = game_BattleScreen::levels.ref();
    savedBattle_ = game_BattleScreen::instance.ref();
    // Three boards; no battle screen, so the match stops where the battle would begin.
    game_BattleScreen::levels = make<game_PictureNode__array>(3);
    game_BattleScreen::instance = nullptr;
    versus = make<game_VersusScreen>();
    versus->readProfile(nullptr, 7);
    versus->ownPlayer->name = jstr(u"Ann");
    // Brings the own player to the xp of table entry 3; the profile then carries level 3, and the
    // summary reads Level: 3.
    versus->ownPlayer->addXp(game_Player::xpTable->data[3]);
    session = make<VersusTestSession>();
    versus->session = session;
    versus->gameInfo = make<ovix_net_GameInfo>();
    versus->matchSetup = make<game_MatchSetup>();
    // Needs the session, game info and match setup in place first; after this the session has been
    // started with the plain rating 1000.
    versus->beginSearch();
  }
  void TearDown() override {
    // The screen, the session and the peer hold each other.
    versus->stopListening();
    versus->session = nullptr;
    session->removeAllListeners();
    if (session->peer) session->peer->removeAllListeners();
    session->peer = nullptr;
    versus = nullptr;
    // The screen made itself the instance: a later game in this process starts with a
    // fresh one, as at a start.
    game_VersusScreen::clinit();
    game_BattleScreen::levels = savedLevels_;
    game_BattleScreen::instance = savedBattle_;
    RecordingRendererTest::TearDown();
  }

  game_VersusScreen__ref versus;
  VersusTestSession__ref session;

 private:
  game_PictureNode__array__ref savedLevels_;
  game_BattleScreen__ref savedBattle_;
};

TEST_F(VersusMatchTest, TheProfileMessageIsWrittenByteForByte) {
  struct Case {
    jint item;
    bool badge;
    uint8_t lookByte;
  } cases[] = {{2, true, 4}, {0, false, 0xFF}};
  for (const Case& c : cases) {
    versus->ownPlayer->selectedItem = c.item;
    versus->ownBadge = c.badge;
    versus->setRating(1234);
    versus->wins = 3;
    versus->losses = 5;
    versus->unfinished = 1;
    versus->streak = 2;
    session->sent.clear();
    session->match(0);
    ASSERT_EQ(session->sent.size(), 1u);
    // Name Ann with length 3, level 3, ten zero skills, then the rating set above as 0x04D2 =
    // 1234, followed by wins 3, losses 5, unfinished 1 and streak 2.
    EXPECT_EQ(session->sent[0], (Bytes{0, 0, 3, 'A', 'n', 'n', 3, c.lookByte, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 4, 0xD2, 0, 3, 0, 5, 0, 1, 0, 2}));
  }
  // setRating came after SetUp had begun the search, so the session still holds 1000.
  EXPECT_EQ(session->rating, 1000) << "the search carries the plain rating";
}

TEST_F(VersusMatchTest, Side1TakesItsSetupFromTheStartAndAStartTheBattleRefusesCountsNothing) {
  session->match(1);
  session->deliver(profileMessage());
  EXPECT_EQ(session->sent.size(), 1u) << "side 1 never sends the start";
  EXPECT_EQ(versus->opponentPlayer->level, 6);
  EXPECT_EQ(versus->opponentPlayer->selectedItem, 2);
  EXPECT_TRUE(versus->opponentBadge);
  EXPECT_EQ(versus->opponentRating, 1100);
  ASSERT_TRUE(versus->opponentPlayer->picture);
  // The win ratio 4 / (4 + 2) is 66.7%, shown cut down to 66%.
  EXPECT_EQ(javaStringToPlatformString(versus->opponentPlayer->picture),
            "Level: 6\nRating: 1100\n\nWins: 4\nLosses: 2\nWin ratio: 66%\n\n")
      << "the opponent's summary, for its leader in the battle";
  EXPECT_EQ(versus->unfinished, 0) << "no battle yet";

  const int starts = session->starts;
  session->deliver(startMessage(5, 2));
  // Bytes 1 to 8 read big-endian: 00 00 01 02 03 04 05 06 gives 0x010203040506.
  EXPECT_EQ(versus->matchSetup->seed, 0x010203040506LL);
  // With own level 3 against the profile's 6 the agreed battle level is 5; the board byte 2
  // becomes levelIndex.
  EXPECT_EQ(versus->matchSetup->level, 5);
  EXPECT_EQ(versus->matchSetup->levelIndex, 2);
  EXPECT_EQ(versus->ownPlayer->side, 1);
  EXPECT_EQ(versus->opponentPlayer->side, 0);
  ASSERT_TRUE(versus->ownPlayer->picture);
  EXPECT_EQ(javaStringToPlatformString(versus->ownPlayer->picture), "Level: 3\nRating: 1000\n\n")
      << "the own summary, before the start penalty";

  // No battle screen here: the start is refused, so the match counts nothing, its link
  // closes and the search goes on.
  EXPECT_EQ(versus->unfinished, 0);
  EXPECT_EQ(versus->getRating(), 1000);
  EXPECT_EQ(versus->peer, nullptr);
  EXPECT_EQ(session->disconnects, 1);
  EXPECT_EQ(session->starts, starts + 1);
  EXPECT_TRUE(versus->statusShown);
  // What the other side sends next is not taken here: it stays queued.
  session->deliver({5, 1, 2});
  // Unlike the refused bytes in the later test, this message arrives after the screen has dropped
  // the peer, so nothing takes it off the queue.
  EXPECT_NE(session->peer->peekMessage(), nullptr);
}

TEST_F(VersusMatchTest, Side0WithoutABoardSendsNoStartAndSearchesAgain) {
  // With an empty board array side 0 has no board to pick, and message 1 is never built.
  game_BattleScreen::levels = make<game_PictureNode__array>(0);
  const int starts = session->starts;
  session->match(0);
  session->deliver(profileMessage());
  ASSERT_EQ(session->sent.size(), 1u) << "only the profile went out";
  EXPECT_EQ(versus->unfinished, 0);
  EXPECT_EQ(versus->getRating(), 1000);
  EXPECT_EQ(versus->peer, nullptr);
  EXPECT_EQ(session->disconnects, 1);
  EXPECT_EQ(session->starts, starts + 1);
}

TEST_F(VersusMatchTest, TheOpponentsNameIsCutToWhatTheBattlesFontsDraw) {
  // The unit cards' font lacks '~', the banners' font '$'.
  auto fonts = make<ovix_Font__array>(4);
  for (jint i = 0; i < fonts->length; ++i) fonts->data[i] = make<FakeFont>();
  fonts->data[0] = make<FontWithout>(u"~");
  fonts->data[3] = make<FontWithout>(u"$");
  ovix_Font::fonts = fonts;
  const std::u16string face = u"\U0001F600";
  const struct {
    const char* what;
    std::u16string sent;
    std::u16string taken;
  } cases[] = {
      {"a plain name", u"Bo", u"Bo"},
      {"a long name", std::u16string(25, u'x'), std::u16string(20, u'x')},
      {"control characters and a colour code", u"A\nB\tC\f1D\u0085", u"ABC1D"},
      {"characters a font lacks", u"~Ann$~", u"Ann"},
      {"lone surrogates", u"A\xD800" u"B\xDC00", u"AB"},
      {"a pair that fits", std::u16string(18, u'x') + face, std::u16string(18, u'x') + face},
      {"a pair that would be cut", std::u16string(19, u'x') + face + u"y", std::u16string(19, u'x')},
      {"nothing drawable", u"~$\n", u""},
  };
  // Traced cases: 25 units are cut to 20; line feed, tab, form feed and U+0085 are dropped while
  // the digit after the form feed stays; 18 units plus a pair make 20 and fit, but 19 plus a pair
  // would need 21, so the pair is dropped whole rather than split, along with what follows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh side-1 match for each case; the earlier peer is never dropped, since names are cut
    // rather than refused.
    session->match(1);
    session->deliver(profileNamed(c.sent));
    EXPECT_NE(versus->peer, nullptr) << "a name is cut, not refused";
    EXPECT_EQ(std::u16string(versus->opponentPlayer->name->view()), c.taken);
  }
  ovix_Font::fonts = nullptr;
}

TEST_F(VersusMatchTest, Side0SendsTheStartOnlyAfterTheProfile) {
  struct Case {
    jint opponentLevel;
    jint battleLevel;
  } cases[] = {{6, 5}, {0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opponentLevel);
    session->sent.clear();
    session->match(0);
    ASSERT_EQ(session->sent.size(), 1u);
    session->deliver(profileMessage(static_cast<uint8_t>(c.opponentLevel)));
    // The start goes out only now, in answer to the peer's profile.
    ASSERT_EQ(session->sent.size(), 2u);
    const Bytes& start = session->sent[1];
    ASSERT_EQ(start.size(), 11u);
    EXPECT_EQ(start[0], 1);
    EXPECT_EQ(start[9], c.battleLevel);
    // The board index must be one of the three boards set up in SetUp.
    EXPECT_LE(start[10], 2);
    EXPECT_EQ(versus->matchSetup->level, c.battleLevel);
    EXPECT_EQ(versus->ownPlayer->side, 0);
    // Rebuilds the own player at level 3 and begins a new search, as SetUp does, so each case
    // starts alike.
    versus->readProfile(nullptr, 7);
    versus->ownPlayer->addXp(game_Player::xpTable->data[3]);
    versus->beginSearch();
  }
  EXPECT_EQ(game_VersusScreen::battleLevel(0, 0), 0);
}

TEST_F(VersusMatchTest, PeerBytesThatBreakTheExchangeDropTheLinkAndSearchAgain) {
  auto withByte = [](Bytes b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
  };
  Bytes nineSkills = profileMessage();
  nineSkills[kProfileSkillCountAt] = 9;
  // Count and bytes change together, so the length still matches the count and only the count
  // itself can be refused.
  nineSkills.erase(nineSkills.begin() + kProfileSkillCountAt + 1);
  Bytes elevenSkills = profileMessage();
  elevenSkills[kProfileSkillCountAt] = 11;
  elevenSkills.insert(elevenSkills.begin() + kProfileSkillCountAt + 1, 1);
  struct Case {
    std::string what;
    jint side;
    std::vector<Bytes> messages;
  };
  // Each case breaks one rule: a level or a skill out of range (index 12 is the fourth skill),
  // negative wins from a set top bit, a rating outside the accepted band on either side, a start
  // out of order, at the wrong level or on side 0, a board past the three loaded, or a short
  // start.
  std::vector<Case> cases = {
      {"empty", 1, {{}}},
      {"level 31", 1, {withByte(profileMessage(), kProfileLevelAt, 31)}},
      {"nine skills", 1, {nineSkills}},
      {"eleven skills", 1, {elevenSkills}},
      {"skill 11", 1, {withByte(profileMessage(), 12, 11)}},
      {"negative wins", 1, {withByte(profileMessage(), kProfileWinsAt, 0x80)}},
      {"rating 99", 1, {profileRated(99)}},
      {"rating past the bound", 1, {profileRated(game_VersusScreen::kGreatestRating + 1)}},
      {"the largest rating", 1, {profileRated(0x7FFFFFFF)}},
      {"a negative rating", 1, {profileRated(-1000)}},
      {"start level not the agreed one", 1, {profileMessage(), startMessage(4, 0)}},
      {"start level 0", 1, {profileMessage(), startMessage(0, 0)}},
      {"profile twice", 1, {profileMessage(), profileMessage()}},
      {"start before the profile", 1, {startMessage(5, 0)}},
      {"start on side 0", 0, {startMessage(5, 0)}},
      {"start level 31", 1, {profileMessage(), startMessage(31, 0)}},
      {"board 3", 1, {profileMessage(), startMessage(5, 3)}},
      {"short start", 1, {profileMessage(), {1, 0, 0, 0}}},
  };
  const Bytes whole = profileMessage();
  // Cut 1 leaves only the type, 4 ends inside the name, 8 inside the skill count, 20 inside the
  // rating, 26 inside the losses and 30 inside the streak.
  for (size_t cut : {1, 4, 8, 20, 26, 30}) {
    cases.push_back({"profile cut at " + std::to_string(cut), 1,
                     {Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int starts = session->starts;
    const int disconnects = session->disconnects;
    // Cleared for every case, so a nonzero seed afterwards would mean a start was taken.
    versus->matchSetup->seed = 0;
    session->match(c.side);
    for (const Bytes& m : c.messages) session->deliver(m);
    EXPECT_EQ(session->disconnects, disconnects + 1) << "the link is dropped";
    EXPECT_EQ(session->starts, starts + 1) << "the search restarts";
    EXPECT_EQ(versus->peer, nullptr);
    EXPECT_EQ(session->peer->peekMessage(), nullptr) << "taken off the queue";
    EXPECT_EQ(versus->unfinished, 0);
    EXPECT_EQ(versus->getRating(), 1000);
    EXPECT_TRUE(versus->statusShown);
    EXPECT_EQ(versus->matchSetup->seed, 0) << "no start was taken";
  }
}

TEST_F(VersusMatchTest, UnknownTypesAreIgnoredAndALostPeerRestartsTheSearch) {
  session->match(1);
  // Type 9 is not a type the screen reads: there is no disconnect, and the peer stays.
  session->deliver({9, 1, 2, 3});
  EXPECT_EQ(session->disconnects, 0);
  EXPECT_NE(versus->peer, nullptr);

  const int starts = session->starts;
  // Fired by hand; the screen lets the peer go and searches again, with nothing counted.
  session->peer->fireEvent(ovix_net_Peer::kEventLost, nullptr);
  EXPECT_EQ(session->starts, starts + 1);
  EXPECT_EQ(versus->peer, nullptr);
  EXPECT_EQ(versus->unfinished, 0);
}

}  // namespace
}  // namespace ovix_test
