// A rated versus match in the whole game, headless, over the real online session: the
// rendezvous stand-in pairs the game's session with a second online session the test
// drives in the same process (both on 127.0.0.2), and the web-service stand-in signs the
// player in and takes the rating as statistic 1. Signed in, search, matched, the two
// messages, the versus battle, the peer's leaving, the result and its credit; state 1,
// the searching overlay and the result panel checked at pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Display.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/RectFP.h"
#include "engine/net/GameInfo.h"
#include "engine/net/OnlineSession.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/Session.h"
#include "engine/text/Font.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/ResultPanel.h"
#include "game/frontend/StatsPanel.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/Bytes.h"
#include "tests/support/WaitFor.h"
#include "tests/support/net/RendezvousStandIn.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"

namespace ovix_test {
namespace {

constexpr uint32_t kVersusOwnHost = 0x7F000002;
constexpr int kVersusStepFrames = 600;

// Message 0 of the test's player "Bo": level 0, no item and no badge, skills all 0,
// rating 1000, no record.
Bytes versusPeerProfile() {
  return {0, 0, 2, 'B', 'o', 0, 0xFF, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0x03, 0xE8, 0, 0, 0, 0, 0, 0, 0, 0};
}

Bytes versusPeerStart() { return {1, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0, 1}; }

// Message 0 of a player with this name (plain UTF-8, which is the message's own for these
// characters) at this level and rating, with 4 wins and 2 losses.
Bytes versusPeerProfile(const std::string& name, uint8_t level, jint rating) {
  // Grown from empty: GCC 12's optimiser takes a short list grown by an insert for a copy
  // past its end.
  Bytes b;
  b.reserve(3 + name.size() + 26);
  b.push_back(0);
  b.push_back(0);
  b.push_back(static_cast<uint8_t>(name.size()));
  b.insert(b.end(), name.begin(), name.end());
  b.insert(b.end(), {level, 0xFF, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(rating >> shift));
  b.insert(b.end(), {0, 4, 0, 2, 0, 0, 0, 0});
  return b;
}

// Message 1 at this level on board 0.
Bytes versusPeerStartOnBoard0(uint8_t level) { return {1, 0, 0, 0, 0, 0, 0, 0x12, 0x34, level, 0}; }

std::vector<char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void sendToPeer(const ovix_net_Peer__ref& peer, const Bytes& bytes) {
  ovix_PacketBuffer__ref out = peer->getSendBuffer();
  out->clear();
  for (uint8_t b : bytes) out->put(static_cast<jbyte>(b));
  out->flip();
  peer->send(out);
}

Bytes bytesOf(const ovix_PacketBuffer& in) {
  return Bytes(in.array->data + in.position(), in.array->data + in.position() + in.remaining());
}

class VersusOnlineTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    WebServiceStandIn::Account account;
    account.userName = "Ann";
    service.setAccount(account);
    game.host.config.interfaceAddress = kVersusOwnHost;
    game.host.config.rendezvous.host = "127.0.0.1";
    game.host.config.rendezvous.port = rendezvous.port();
    game.host.config.serviceUrl = service.baseUrl();
    game.host.config.serviceKeyText = sharedTestKey().publicText();
    // The game's online session outlives an earlier game in this process: it looks the
    // server up again, this test's stand-in.
    if (const ovix_net_OnlineSession__ref& session = ovix_net_OnlineSession::instance.ref()) {
      session->serverAddress = nullptr;
    }
  }
  void TearDown() override {
    if (other) {
      other->removeAllListeners();
      if (other->peer) other->peer->removeAllListeners();
      other->stop();
      other->peer = nullptr;
      other = nullptr;
      game.frames(1);
    }
  }

  // A frame of the game (no picture: none is read between them), then the stand-in's tick.
  void frame() {
    game.framesWithoutPictures(1);
    rendezvous.tick();
  }
  // Frames until done() holds, at most `limit`, within the guard against a hang.
  bool runUntil(const std::function<bool()>& done, int limit = kVersusStepFrames) {
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < limit && !done() && std::chrono::steady_clock::now() - started < kHangGuard; ++i) {
      frame();
    }
    return done();
  }
  void tapHotspot(jint id) {
    const game_HotspotList& h = *versus->hotspots;
    const jint i = h.indexOf(id);
    ASSERT_GE(i, 0) << id;
    const jshort* r = h.records->data + i * game_HotspotList::kFields;
    game.host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
    rendezvous.tick();
  }

  // Boots, opens the versus screen from the play menu and waits until it is signed in.
  void toSignedInVersus() {
    ASSERT_TRUE(game.bootToMainMenu());
    ASSERT_TRUE(game.openVersus());
    versus = game.current<game_VersusScreen>();
    ASSERT_TRUE(runUntil([&] { return versus->state == game_VersusScreen::kReady && !versus->statusShown; }));
  }

  // The other player searches (again) and is matched with the game's search: its link,
  // with the game's message 0 taken off it; null when no match came.
  ovix_net_Peer__ref matchOther() {
    if (!other) other = make<ovix_net_OnlineSession>(jstr(u"versus"));
    ovix_net_Peer__ref before = other->peer;
    other->stop();
    ovix_net_GameInfo__ref info = make<ovix_net_GameInfo>();
    info->param1 = info->param2 = info->gameId = game_VersusScreen::kVersusGameId;
    info->rating = 1000;
    other->start(info);
    if (!versus->session || !versus->session->isSearching()) tapHotspot(game_VersusScreen::kHotSearch);
    if (!runUntil([&] { return other->peer && other->peer.get() != before.get() && other->peer->peekMessage(); })) {
      return nullptr;
    }
    other->peer->takeMessage();
    return other->peer;
  }

  WebServiceStandIn service{sharedTestKey()};
  RendezvousStandIn rendezvous;
  GameHost game{"", GameHost::Network::kOnline};
  game_VersusScreen__ref versus;
  ovix_net_OnlineSession__ref other;
};

TEST_F(VersusOnlineTest, ARatedMatchOverTheOnlineSessionReachesTheResultAndTheService) {
  // Signed in at the stand-in: the account's name in the panel, state 1.
  toSignedInVersus();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(javaStringToPlatformString(versus->ownPlayer->name), "Ann");
  game.frames(3);
  game.screenshot("versus-online-ready");
  const game_StatsPanel& panel = *versus->statsPanel;
  const Rgba box = game.at(versus->statsX + 200, versus->statsY + panel.getHeight() - 4);
  EXPECT_LT(box.r, 80);
  EXPECT_LT(box.g, 80);
  bool ruleSeen = false;
  for (jint dy = 0; dy < 60 && !ruleSeen; ++dy) {
    ruleSeen = game.at(versus->statsX + 190, versus->statsY + dy) == rgbaOf(game_StatsPanel::kRuleColour);
  }
  EXPECT_TRUE(ruleSeen) << "the rule under the name";
  const Rgba lit = game.at(GameHost::kWidth / 2, GameHost::kHeight - 40);

  // The other player searches first; then the search hot spot.
  other = make<ovix_net_OnlineSession>(jstr(u"versus"));
  ovix_net_GameInfo__ref info = make<ovix_net_GameInfo>();
  info->param1 = info->param2 = info->gameId = game_VersusScreen::kVersusGameId;
  info->rating = 1000;
  other->start(info);
  tapHotspot(game_VersusScreen::kHotSearch);
  ASSERT_TRUE(versus->statusShown);
  EXPECT_EQ(javaStringToPlatformString(versus->statusClosingLine), "Click or press Return to stop searching");
  game.frames(1);
  game.screenshot("versus-online-searching");
  // 0xA0000000 over the screen leaves 95/255 of it.
  const Rgba dark = game.at(GameHost::kWidth / 2, GameHost::kHeight - 40);
  for (auto [d, l] : {std::pair{dark.r, lit.r}, std::pair{dark.g, lit.g}, std::pair{dark.b, lit.b}}) {
    EXPECT_NEAR(d, l * 95 / 255, 3);
  }

  // Matched: the game's message 0 arrives first; side 0 then sends the start itself.
  ASSERT_TRUE(runUntil([&] { return other->peer && other->peer->peekMessage(); }))
      << rendezvous.joins().size() << " joins";
  ASSERT_EQ(rendezvous.joins().size(), 2u);
  EXPECT_EQ(rendezvous.joins()[1].rating, 1000) << "the game searches with its plain rating";
  const ovix_net_Peer__ref link = other->peer;
  const Bytes profile = bytesOf(*link->takeMessage());
  ASSERT_GE(profile.size(), 24u);
  EXPECT_EQ(Bytes(profile.begin(), profile.begin() + 6), (Bytes{0, 0, 3, 'A', 'n', 'n'}));
  EXPECT_EQ(profile[7], 0) << "item 0 with the badge of a signed-in player";
  EXPECT_EQ(Bytes(profile.end() - 12, profile.end() - 8), (Bytes{0, 0, 0x03, 0xE8}));
  sendToPeer(link, versusPeerProfile());
  const jint gameSide = 1 - link->getSide();
  if (gameSide == 1) sendToPeer(link, versusPeerStart());
  ASSERT_TRUE(runUntil([] { return GameHost::showing<game_BattleScreen>(); }));
  game_BattleScreen& battle = *game_BattleScreen::instance.get();
  EXPECT_EQ(battle.mode, game_BattleScreen::kVersusBattle);
  EXPECT_EQ(versus->ownPlayer->side, gameSide);
  EXPECT_EQ(versus->unfinished, 1);
  EXPECT_EQ(versus->getRating(), 960) << "the start penalty, counted before the battle";
  if (gameSide == 0) {
    const ovix_PacketBuffer__ref start = link->takeMessage();
    ASSERT_TRUE(start);
    EXPECT_EQ(bytesOf(*start).size(), 11u);
    EXPECT_EQ(bytesOf(*start)[0], 1);
  }

  // The other player closes the link: its leader falls and the game's side wins.
  ASSERT_TRUE(game.settle());
  other->disconnect();
  ASSERT_TRUE(runUntil([&] { return battle.state == game_BattleScreen::kOver; }, 1500));
  EXPECT_EQ(battle.result, gameSide);
  game.frames(30);
  game.host.tap(GameHost::kWidth / 2, GameHost::kHeight / 2);
  ASSERT_TRUE(game.settleOn<game_VersusScreen>());
  ASSERT_EQ(versus->state, game_VersusScreen::kResult);
  EXPECT_EQ(versus->getRating(), 1025);
  EXPECT_EQ(versus->highestRating, 1025);
  EXPECT_EQ(versus->lowestRating, 1000);
  EXPECT_EQ(versus->wins, 1);
  EXPECT_EQ(versus->losses, 0);
  EXPECT_EQ(versus->streak, 1);
  EXPECT_EQ(versus->unfinished, 0);
  EXPECT_EQ(versus->lastXp, 700);
  game.frames(3);
  game.screenshot("versus-online-result");
  const jint left = (GameHost::kWidth - 520) / 2;
  const jint top = (GameHost::kHeight - 256) / 2;
  EXPECT_GT(game.pixelsNear(game_ResultPanel::kChangeColour, 39, left + 20, top, left + 430, top + 256), 20);
  EXPECT_GT(game.pixelsNear(game_ResultPanel::kExperienceColour, 39, left + 300, top, left + 500, top + 256), 20);

  // Statistic 1 reached the service with the new rating.
  ASSERT_TRUE(runUntil([&] { return !service.statistics().empty(); }));
  EXPECT_EQ(service.statistics().back(), (std::pair<int, int>{game_VersusScreen::kRatingStatistic, 1025}));
  for (const ServiceRequest& r : service.requests()) EXPECT_TRUE(r.problem.empty()) << r.path << ": " << r.problem;

  // Taps through the result and the level-up notice; the 700 are credited.
  for (int taps = 0; taps < 4 && versus->state == game_VersusScreen::kResult; ++taps) {
    game.host.tap(GameHost::kWidth / 2, GameHost::kHeight / 2);
    game.frames(2);
  }
  EXPECT_EQ(versus->state, game_VersusScreen::kReady);
  ASSERT_TRUE(runUntil([&] { return versus->pendingXp == 0; }, 400));
  EXPECT_EQ(versus->ownPlayer->xp, 700);
}

// A match whose battle does not start counts nothing, on disk too, and the search goes
// on; the next shows the opponent's summary on its leader's card, under its name cut to
// what the fonts draw; a malformed message of the other player then leaves its side to
// the computer up to the battle's end, and that match counts nothing either.
TEST_F(VersusOnlineTest, SummariesOnTheLeadersAndMatchesThatCannotCountCountNothing) {
  toSignedInVersus();
  ASSERT_FALSE(HasFailure());
  const std::string record = game.host.config.documentsFolder + "/RMS0";
  GameHost::app()->saveSettings();
  const std::vector<char> saved = fileBytes(record);
  ASSERT_FALSE(saved.empty());

  // The one board loaded lacks its layouts: the battle refuses to start on it.
  const game_PictureNode__array__ref boards = game_BattleScreen::levels.ref();
  auto bare = make<game_PictureNode__array>(1);
  bare->data[0] = make<game_PictureNode>();
  game_BattleScreen::levels = bare;
  ovix_net_Peer__ref link = matchOther();
  ASSERT_TRUE(link);
  const jint gameSide = 1 - link->getSide();
  sendToPeer(link, versusPeerProfile());
  if (gameSide == 1) sendToPeer(link, versusPeerStartOnBoard0(0));
  ASSERT_TRUE(runUntil([&] { return !link->connected; })) << "the game closes the link";
  game_BattleScreen::levels = boards;
  EXPECT_FALSE(GameHost::showing<game_BattleScreen>());
  EXPECT_EQ(versus->unfinished, 0);
  EXPECT_EQ(versus->getRating(), 1000);
  EXPECT_EQ(fileBytes(record), saved) << "the refunded penalty is saved";
  EXPECT_TRUE(versus->session->isSearching()) << "the search goes on";

  // Level 6 against the game's 0: battle level 3. '~', '$' and the ideograph are not in
  // the demo's fonts; the name is cut to 20.
  link = matchOther();
  ASSERT_TRUE(link);
  sendToPeer(link, versusPeerProfile("Bo~Bo$Bo\xE4\xB8\xADxxxxxxxxxxxxxxxxxxxx", 6, 1100));
  if (1 - link->getSide() == 1) sendToPeer(link, versusPeerStartOnBoard0(3));
  ASSERT_TRUE(runUntil([] { return GameHost::showing<game_BattleScreen>(); }));
  ASSERT_TRUE(game.settle());
  game_BattleScreen& battle = *game_BattleScreen::instance.get();
  const game_Player& opponent = *battle.sides->data[battle.remoteSide];
  const game_Player& own = *battle.sides->data[1 - battle.remoteSide];
  ASSERT_TRUE(opponent.picture && own.picture);
  EXPECT_EQ(javaStringToPlatformString(opponent.name), "BoBoBoxxxxxxxxxxxxxx");
  EXPECT_EQ(javaStringToPlatformString(opponent.picture),
            "Level: 6\nRating: 1100\n\nWins: 4\nLosses: 2\nWin ratio: 66%\n\n");
  EXPECT_EQ(javaStringToPlatformString(own.picture), "Rating: 1000\n\n");
  EXPECT_EQ(versus->unfinished, 1);

  // The opponent's leader tapped once the first turn waits and the opening banner is gone:
  // its card.
  ASSERT_TRUE(runUntil([&] {
    return (battle.state == game_BattleScreen::kLeverWait || battle.state == game_BattleScreen::kPeerLever) &&
           game_BattleScreen::frameCounter >= battle.bannerUntil;
  }));
  const game_Unit__ref& leader = battle.remoteSide == 0 ? battle.leader0 : battle.leader1;
  ASSERT_TRUE(leader);
  const ovix_RectFP__ref body = leader->getBodyRect();
  game.host.tap(body->getCenterX() >> 16, body->getCenterY() >> 16);
  ASSERT_EQ(battle.infoLines->count, 1);
  game.frames(2);
  game.screenshot("versus-battle-opponent-card");
  // Its description in the tier's dark colour: one band of rows a line (a gap of a row or
  // two inside a letter is no new line), the first two as wide as "Level: 6" and
  // "Rating: 1100" are in the card's font.
  const game_RewardLine& line = *battle.infoLines->itemAt(0);
  const Rgba ink = rgbaOf(static_cast<unsigned>(line.rankColour));
  const ovix_Image__ref band = ovix_Image::get(game_RewardLine::kBandImage);
  const ovix_Image__ref frame = ovix_Image::get(game_InfoLinesPanel::kFrameImage);
  ASSERT_TRUE(band && frame);
  const jint left = (ovix_Display::virtualWidth - band->getWidth()) / 2 + game_RewardLine::kTextInset;
  const jint frameTop = (ovix_Display::virtualHeight - frame->getHeight()) / 2;
  const jint top = frameTop + game_InfoLinesPanel::kTopInset + band->getHeight() + game_RewardLine::kTextInset;
  ASSERT_TRUE(game.host.capture());
  struct Extent {
    jint from, to, lastRow;
  };
  std::vector<Extent> lines;
  for (jint y = top; y < frameTop + battle.infoLines->height; ++y) {
    Extent row{ovix_Display::virtualWidth, -1, y};
    for (jint x = left; x < left + band->getWidth() - 2 * game_RewardLine::kTextInset; ++x) {
      const Rgba c = game.host.virtualPixel(x, y);
      if (std::abs(c.r - ink.r) < 40 && std::abs(c.g - ink.g) < 40 && std::abs(c.b - ink.b) < 40) {
        row.from = std::min(row.from, x);
        row.to = std::max(row.to, x);
      }
    }
    if (row.to < 0) continue;
    if (lines.empty() || y - lines.back().lastRow > 3) {
      lines.push_back(row);
    } else {
      lines.back() = {std::min(lines.back().from, row.from), std::max(lines.back().to, row.to), y};
    }
  }
  ASSERT_EQ(lines.size(), 5u) << "level, rating, wins, losses and ratio";
  // The ink of a line is its advance less the bearings at its two ends.
  const ovix_Font__ref font = ovix_Font::get(game_RewardLine::kFont);
  for (const auto& [i, text] : {std::pair{0, u"Level: 6"}, std::pair{1, u"Rating: 1100"}}) {
    const jint advance = font->stringWidth(jstr(text));
    EXPECT_LE(lines[i].to - lines[i].from, advance) << i;
    EXPECT_GE(lines[i].to - lines[i].from, advance - 12) << i;
  }

  // A malformed message: the link goes, the computer plays on past the next turn's start
  // (where a lost link would end the battle), to a winner. The game's player pulls the
  // lever and stops the reels as soon as each can be.
  const auto playing = [&](const std::function<bool()>& done) {
    return [&battle, done] {
      if (battle.localLever && (battle.state == game_BattleScreen::kLeverWait ||
                                (battle.state == game_BattleScreen::kSpinning && battle.slotMachine->isAtFullSpeed()))) {
        battle.keyPressed(game_BattleScreen::kFireKey);
      }
      return done();
    };
  };
  sendToPeer(link, {game_BattleScreen::kAvatarStateMessage});
  ASSERT_TRUE(runUntil([&] { return !battle.networked; }));
  const jint turns = battle.turnCount;
  ASSERT_TRUE(runUntil(playing([&] { return battle.turnCount > turns + 1 || battle.state == game_BattleScreen::kOver; }), 3000));
  EXPECT_FALSE(battle.endedOnLinkLoss);
  // The end brought forward: the game's own leader falls.
  const game_Unit__ref& ownLeader = battle.remoteSide == 0 ? battle.leader1 : battle.leader0;
  if (battle.state != game_BattleScreen::kOver) ownLeader->takeDamage(ownLeader->hp);
  ASSERT_TRUE(runUntil(playing([&] { return battle.state == game_BattleScreen::kOver; }), 3000));
  EXPECT_TRUE(battle.result == 0 || battle.result == 1) << battle.result;
  EXPECT_FALSE(battle.endedOnLinkLoss);
  game.frames(30);
  game.host.tap(GameHost::kWidth / 2, GameHost::kHeight / 2);
  ASSERT_TRUE(game.settleOn<game_VersusScreen>());
  EXPECT_EQ(versus->state, game_VersusScreen::kReady) << "no result to show";
  EXPECT_EQ(versus->getRating(), 1000);
  EXPECT_EQ(versus->unfinished, 0);
  EXPECT_EQ(versus->wins + versus->losses, 0);
}

}  // namespace
}  // namespace ovix_test
