// The versus screen in the whole game, headless: reached from the play menu, its
// commands (unit taps, search with pending experience, the overlay, the confirm key)
// and its drawing checked at pixels.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/graphics/Image.h"
#include "engine/net/Session.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/LeaderboardScreen.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/frontend/NoticePanel.h"
#include "game/frontend/ResultPanel.h"
#include "game/frontend/UpgradeScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/StatsPanel.h"
#include "game/frontend/Strings.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"

namespace ovix_test {
namespace {

class VersusScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    ASSERT_TRUE(game.openVersus());
    versus = game.current<game_VersusScreen>();
  }
  // A tap at the centre of a hot-spot.
  void tapHotspot(jint id) {
    const game_HotspotList& h = *versus->hotspots;
    const jint i = h.indexOf(id);
    ASSERT_GE(i, 0) << id;
    const jshort* r = h.records->data + i * game_HotspotList::kFields;
    game.host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
    game.frames(2);
  }
  // As signed in: the panel filled and state 1.
  void showReady() {
    versus->hideStatus();
    versus->statsPanel->setData(jstr(u"Ann"), 12, 3, 4, 1, 0, 1025, 1100);
    versus->state = game_VersusScreen::kReady;
  }


  GameHost game;
  game_VersusScreen__ref versus;
};

TEST_F(VersusScreenTest, WithoutTheNetworkTheOverlayShowsAndATapLeavesInState0) {
  EXPECT_TRUE(versus->statusShown);
  EXPECT_EQ(versus->state, game_VersusScreen::kFresh);
  game.frames(2);
  game.screenshot("versus-status");
  // 0xA0000000 over the scene leaves 95/255 of it.
  const Rgba dark = game.at(480, 500);
  versus->statusShown = false;
  game.frames(2);
  const Rgba lit = game.at(480, 500);
  versus->statusShown = true;
  EXPECT_GT(int(lit.r) + lit.g + lit.b, 60);
  for (auto [d, l] : {std::pair{dark.r, lit.r}, std::pair{dark.g, lit.g}, std::pair{dark.b, lit.b}}) {
    EXPECT_NEAR(d, l * 95 / 255, 3);
  }
  tapHotspot(game_VersusScreen::kHotStatus);
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

TEST_F(VersusScreenTest, UnitTapsCycleTheItemsAndDressBothUnits) {
  showReady();
  ASSERT_TRUE(versus->ownUnit);
  ASSERT_TRUE(versus->opponentUnit);
  for (jint expected : {1, 2, 3, 0}) {
    tapHotspot(expected % 2 ? game_VersusScreen::kHotOwnUnit : game_VersusScreen::kHotOpponentUnit);
    EXPECT_EQ(versus->ownPlayer->selectedItem, expected);
  }
}

TEST_F(VersusScreenTest, SearchWithPendingExperienceDoesNothingAndTheConfirmKeyFollowsTheState) {
  showReady();
  versus->pendingXp = 50;
  versus->state = game_VersusScreen::kReady;
  versus->onCommand(game_VersusScreen::kHotSearch);
  EXPECT_FALSE(versus->statusShown);
  EXPECT_EQ(versus->session, nullptr);

  versus->pendingXp = 0;
  versus->keyPressed(game_VersusScreen::kConfirmKey);
  EXPECT_TRUE(versus->statusShown) << "no network: the overlay says so";
  versus->hideStatus();

  versus->state = game_VersusScreen::kResult;
  versus->resultStep = game_VersusScreen::kResultShown;
  versus->keyPressed(game_VersusScreen::kConfirmKey);
  EXPECT_EQ(versus->state, game_VersusScreen::kReady);
}

TEST_F(VersusScreenTest, State1DrawsThePanelTheRuleAndTheExperienceBar) {
  showReady();
  game.frames(3);
  game.screenshot("versus-ready");
  const game_StatsPanel& panel = *versus->statsPanel;
  // The panel's box over the scene, away from its texts.
  const Rgba box = game.at(versus->statsX + 200, versus->statsY + panel.getHeight() - 4);
  EXPECT_LT(box.r, 80);
  EXPECT_LT(box.g, 80);
  bool ruleSeen = false;
  for (jint dy = 0; dy < 60 && !ruleSeen; ++dy) {
    ruleSeen = game.at(versus->statsX + 190, versus->statsY + dy) == rgbaOf(0xFF37DFFF);
  }
  EXPECT_TRUE(ruleSeen) << "the rule under the name";
  EXPECT_GT(versus->xpFill, 0);
}

TEST_F(VersusScreenTest, AWinShowsTheResultPanelThenTheLevelUpNoticeThenCreditsTheExperience) {
  showReady();
  versus->opponentRating = versus->getRating();
  versus->opponentPlayer->level = 0;
  versus->ownPlayer->side = 0;
  // One point short of level 1: the 700 won cross it.
  versus->ownPlayer->addXp(game_Player::xpTable->data[1] - 1);
  versus->applyStartPenalty();
  versus->battleFinished(0, false, false, false);
  ASSERT_EQ(versus->state, game_VersusScreen::kResult);
  EXPECT_EQ(versus->hotspots->indexOf(game_VersusScreen::kHotContinue), 0);
  game.frames(3);
  game.screenshot("versus-result");
  // The change row (+25, orange) and the experience row (+700) inside the frame; the
  // screen's corner dimmed.
  const jint left = (GameHost::kWidth - 520) / 2;
  const jint top = (GameHost::kHeight - 256) / 2;
  EXPECT_GT(game.pixelsNear(game_ResultPanel::kChangeColour, 39, left + 20, top, left + 430, top + 256), 20);
  EXPECT_GT(game.pixelsNear(game_ResultPanel::kExperienceColour, 39, left + 300, top, left + 500, top + 256), 20);
  const Rgba corner = game.at(GameHost::kWidth - 3, GameHost::kHeight - 3);
  EXPECT_LT(int(corner.r) + corner.g + corner.b, 3 * 110);

  // 700 experience from level 0 reaches a level: the notice, and a point.
  const jint points = versus->ownPlayer->points;
  game.host.tap(GameHost::kWidth / 2, GameHost::kHeight / 2);
  game.frames(3);
  ASSERT_EQ(versus->resultStep, game_VersusScreen::kNoticeShown);
  EXPECT_GT(versus->ownPlayer->points, points);
  game.screenshot("versus-level-up");
  EXPECT_TRUE(versus->noticePanel->titleText);
  game.host.tap(GameHost::kWidth / 2, GameHost::kHeight / 2);
  game.frames(2);
  EXPECT_EQ(versus->state, game_VersusScreen::kReady);
  EXPECT_LT(versus->hotspots->indexOf(game_VersusScreen::kHotContinue), 0);
  ASSERT_GE(game.framesUntil([&] { return versus->pendingXp == 0; }, 300), 0);
  EXPECT_EQ(versus->ownPlayer->xp, game_Player::xpTable->data[1] - 1 + 700);
}

// The bar, its numbers and the level under it follow each frame's credit, across a level.
TEST_F(VersusScreenTest, TheExperienceBarFollowsEachCreditAcrossALevelUp) {
  showReady();
  const jint reach = game_Player::xpTable->data[1];
  versus->ownPlayer->addXp(reach - 300);
  versus->pendingXp = 700;
  game.frames(1);
  const ovix_Image__ref panel = ovix_Image::get(game_VersusScreen::kImageXpPanel);
  ASSERT_TRUE(panel);
  const jint w70 = panel->getWidth();
  const jint h70 = panel->getHeight();
  // The pixels of the level line's colour under the bar, and the numbers' box on it.
  const auto levelPixels = [&] {
    return game.pixelsNear(game_VersusScreen::kLevelTextColour, 39, 25, h70 + 10, 25 + w70, h70 + 50);
  };
  const auto numbers = [&] {
    std::vector<Rgba> box;
    for (jint y = 10; y < 10 + h70; ++y) {
      for (jint x = 25 + w70 / 4; x < 25 + 3 * w70 / 4; ++x) box.push_back(game.host.virtualPixel(x, y));
    }
    return box;
  };
  ASSERT_EQ(levelPixels(), 0) << "level 0 shows no level";
  game.screenshot("versus-experience-before");
  const std::vector<Rgba> numbersBefore = numbers();
  const jint fillBefore = versus->xpFill;

  bool levelledUp = false;
  int frames = 0;
  for (; frames < 400 && versus->pendingXp > 0; ++frames) {
    game.framesWithoutPictures(1);
    const game_Player& own = *versus->ownPlayer;
    const jint e = std::clamp(own.xp, own.levelXp, own.nextLevelXp);
    ASSERT_EQ(versus->shownXp, e) << "frame " << frames;
    ASSERT_EQ(versus->xpFill, (w70 - 24) * (e - own.levelXp) / (own.nextLevelXp - own.levelXp) + 12)
        << "frame " << frames;
    if (!levelledUp && own.level == 1) {
      levelledUp = true;
      // Drawn as it is now: the bar starts over and the level shows.
      game.frames(1);
      EXPECT_LT(versus->xpFill, fillBefore);
      EXPECT_GT(levelPixels(), 20) << "the level line appears with the level";
      game.screenshot("versus-experience-level-up");
    }
  }
  EXPECT_TRUE(levelledUp);
  EXPECT_EQ(versus->pendingXp, 0);
  EXPECT_GT(frames, 2) << "the credit flows in over frames";
  game.frames(1);
  EXPECT_NE(numbers(), numbersBefore) << "the numbers on the bar changed";
}

TEST_F(VersusScreenTest, ASessionErrorShowsTheErrorPagesOverEverythingUntilTheLastPage) {
  showReady();
  versus->showSessionError();
  ASSERT_TRUE(versus->popup->active);
  EXPECT_EQ(versus->hotspots->indexOf(game_VersusScreen::kHotPopup), 0);
  game.frames(3);
  game.screenshot("versus-error");
  // The confirm key turns the pages while the popup is up: no search starts.
  int presses = 0;
  while (versus->popup->active && presses < 10) {
    versus->keyPressed(game_VersusScreen::kConfirmKey);
    ++presses;
  }
  EXPECT_FALSE(versus->popup->active);
  EXPECT_EQ(versus->session, nullptr);
  EXPECT_FALSE(versus->statusShown);
  EXPECT_LT(versus->hotspots->indexOf(game_VersusScreen::kHotPopup), 0);
  // A tap turns them too.
  versus->showSessionError();
  for (int i = 0; i < 10 && versus->popup->active; ++i) tapHotspot(game_VersusScreen::kHotPopup);
  EXPECT_FALSE(versus->popup->active);
  EXPECT_LT(versus->hotspots->indexOf(game_VersusScreen::kHotPopup), 0);
}

TEST_F(VersusScreenTest, TheUpgradeAndLeaderboardHotspotsOpenTheirScreensAndBackReturns) {
  showReady();
  versus->ownPlayer->points = 2;
  tapHotspot(game_VersusScreen::kHotUpgrade);
  ASSERT_TRUE(game.settleOn<game_UpgradeScreen>());
  auto upgrades = game.current<game_UpgradeScreen>();
  EXPECT_EQ(upgrades->player.get(), versus->ownPlayer.get());
  EXPECT_TRUE(isInstanceOf<game_ScrollingBackground>(upgrades->background)) << "the scene's backdrop";
  game.frames(1);  // one that draws its picture
  game.screenshot("versus-upgrades");
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_VersusScreen>());
  showReady();  // offline, the return checked the account again

  tapHotspot(game_VersusScreen::kHotLeaderboard);
  ASSERT_TRUE(game.settleOn<ovix_CustomLeaderboardScreen>());
  EXPECT_EQ(game.current<ovix_CustomLeaderboardScreen>().get(), versus->leaderboard.get());
  EXPECT_EQ(versus->leaderboard->fixedBoard, game_VersusScreen::kLeaderboardBoard);
}

// A loopback address where nothing listens: a bound socket's port, closed again.
std::string closedLoopbackUrl() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  if (fd >= 0) close(fd);
  EXPECT_TRUE(bound);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// The sign-in that Versus starts cannot happen; the overlay says why, and under it how it
// closes: no service set (the program's default), whether a network is there or not,
// since nothing is tried without one; else no network, or a set service that cannot be
// reached.
TEST(VersusServiceTest, TheStatusSaysWhetherNoServiceIsSetOrTheServiceCannotBeReached) {
  constexpr GameHost::Network kOnline = GameHost::Network::kOnline;
  constexpr GameHost::Network kOffline = GameHost::Network::kOffline;
  const struct {
    const char* what;
    GameHost::Network network;
    bool serviceSet;
    const StaticRef<java_lang_String__ref>& status;
    const char* screenshot;
  } cases[] = {
      {"no service set", kOnline, false, strings::versusStatusNoService, "versus-no-service"},
      {"neither a network nor a service", kOffline, false, strings::versusStatusNoService,
       "versus-no-network-no-service"},
      {"a service set but no network", kOffline, true, strings::versusStatusNoNetwork, nullptr},
      {"a service set that does not answer", kOnline, true, strings::versusStatusNoNetwork, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHost game("", c.network);
    if (c.serviceSet) game.host.config.serviceUrl = closedLoopbackUrl();
    ASSERT_TRUE(game.bootToMainMenu());
    ASSERT_TRUE(game.openVersus());
    game_VersusScreen__ref versus = game.current<game_VersusScreen>();
    const java_lang_String__ref expected = ovix_Object::translate(c.status.ref());
    ASSERT_GE(game.framesUntil([&] { return versus->statusMessage && versus->statusMessage->equals(expected); },
                               600),
              0)
        << javaStringToPlatformString(versus->statusMessage);
    EXPECT_TRUE(versus->statusShown);
    EXPECT_EQ(versus->state, game_VersusScreen::kFresh);
    EXPECT_EQ(javaStringToPlatformString(versus->statusClosingLine), "Click or press Return to continue");
    game.frames(2);
    if (!c.screenshot) continue;
    game.screenshot(c.screenshot);
    // Both lines of the message, then the closing line a gap below them, each whole on the
    // screen; nothing else white over the veil.
    const std::vector<GameHost::WhiteBand> lines = game.whiteBands();
    ASSERT_EQ(lines.size(), 3u) << "the two lines of the message and how to close it";
    EXPECT_GE(lines[2].top - lines[1].bottom, 8) << "the closing line apart from the message";
    for (const GameHost::WhiteBand& line : lines) {
      EXPECT_TRUE(line.left > 0 && line.right < versus->width - 1 && line.bottom < versus->height - 1)
          << "rows " << line.top << "-" << line.bottom << " run off the screen";
    }
    const jint closingWidth = versus->statusClosing->getWidth();
    EXPECT_NEAR(lines[2].right - lines[2].left + 1, closingWidth, closingWidth / 10) << "the closing line";
    EXPECT_NEAR(lines[2].left + lines[2].right, versus->width, 8) << "centred";
  }
}

// A search needs a match server: without one set, network or not, the status says so and
// how it closes, and no search starts.
TEST_F(VersusScreenTest, ASearchWithoutAMatchServerSaysNoneIsSet) {
  showReady();
  tapHotspot(game_VersusScreen::kHotSearch);
  ASSERT_TRUE(versus->statusShown);
  EXPECT_TRUE(versus->statusMessage->equals(ovix_Object::translate(strings::versusStatusNoMatchServer.ref())))
      << javaStringToPlatformString(versus->statusMessage);
  EXPECT_EQ(javaStringToPlatformString(versus->statusClosingLine), "Click or press Return to continue");
  ASSERT_TRUE(versus->session);
  EXPECT_FALSE(versus->session->isSearching());
  game.frames(2);
  game.screenshot("versus-no-match-server");
  EXPECT_EQ(game.whiteBands().size(), 3u) << "the two lines of the message and how to close it";
  // Over the statistics panel, whose coloured rows the veil leaves visible: none of them
  // shows among the white letters.
  jint x = 0, y = 0, w = 0, h = 0;
  versus->statusFrame(x, y, w, h);
  ASSERT_TRUE(game.host.capture());
  int tinted = 0;
  for (jint py = y; py < y + h; ++py) {
    for (jint px = x; px < x + w; ++px) {
      const Rgba c = game.host.virtualPixel(px, py);
      tinted += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 30;
    }
  }
  EXPECT_LT(tinted, 20) << "the panel's rows behind the status";
  tapHotspot(game_VersusScreen::kHotStatus);
  EXPECT_FALSE(versus->statusShown);
  EXPECT_TRUE(GameHost::showing<game_VersusScreen>()) << "signed in, a tap only closes it";
}

}  // namespace
}  // namespace ovix_test
