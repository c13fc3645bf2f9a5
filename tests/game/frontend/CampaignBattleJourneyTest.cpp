// A campaign level played as a new player meets it, on the headless host with real GLES,
// a fixed seed and the web service on loopback, by injected touches from an empty
// documents folder: the first start, the first battle left through its menu, the map's
// info box, the start with its fee, the battle played by touches to its end, the result
// panel over the dimmed map, the notices tapped through, a pause, and record 0 read
// back; then a new process over the same folder shows the result on the map. Bounded in
// frames and time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/core/Display.h"
#include "engine/graphics/FP.h"
#include "engine/online/OnlineService.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/Hooks.h"
#include "game/core/RecordStore.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "game/core/pages/InfoPopup.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/InfoBox.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/ResultPanel.h"
#include "platform/linux/AppDelegate.h"
#include "platform/linux/KeyInput.h"
#include "platform/linux/images/ImageDecoder.h"
#include "tests/game/frontend/CampaignWalk.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

// A row of the result's banner picture that keeps its flat colour: above the title it
// carries, below the trim along its top.
constexpr jint kBannerFlatY = 16;

constexpr int kBattleFrameLimit = 40000;

// The seed with which the scripted player below wins level 1.
constexpr jlong kJourneySeed = 2;
// Side 0's symbols of the machine's groups: group 1 shows 0-2, group 2 shows 3-5,
// group 0 the units 6-8; the player aims at the archer.
constexpr jint kAimedGroup = 0;
constexpr jint kAimedSymbol = 7;

// The campaign block of record 0 as stored, behind the application's five option bytes.
struct StoredProgress {
  jint score = 0, streak = 0, money = 0, xp = 0, points = 0;
  std::vector<jint> completion;
  jint wins = 0, losses = 0;
};

StoredProgress readRecord0() {
  StoredProgress p;
  auto store = make<game_RecordStore>(1024);
  ovix_DataBuffer__ref in = store->load(0);
  if (!in) {
    ADD_FAILURE() << "no record 0";
    return p;
  }
  for (int i = 0; i < 5; ++i) in->readByte();
  p.score = in->readInt();
  p.streak = in->readByte();
  p.money = in->readInt();
  in->readLong();
  p.xp = in->readInt();
  p.points = in->readShort();
  in->readByteArray();
  in->readByte();
  byte__array__ref completion = in->readByteArray();
  for (jint i = 0; i < completion->length; ++i) p.completion.push_back(completion->data[i]);
  p.wins = in->readShort();
  in->readShort();
  p.losses = in->readShort();
  return p;
}

// Side 0 played by touches, as a person would: each turn its group chosen, the lever
// pulled, and the stop pressed while the aimed symbol is the first reel's next (a press
// stops that reel on its next symbol); the battle's pop-ups tapped away. Until the
// battle is over, within its frames (and a guard against a hang).
void playToTheEnd(GameHost& game, game_BattleScreen& battle, jint group, jint symbol) {
  const auto started = std::chrono::steady_clock::now();
  const game_SlotMachine& machine = *battle.slotMachine;
  for (int frames = 0; battle.state != game_BattleScreen::kOver && frames < kBattleFrameLimit &&
                       std::chrono::steady_clock::now() - started < kLongHangGuard;) {
    const bool personMoves = battle.sideToMove == 0 && battle.localLever;
    if (battle.infoPopup->active) {
      game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
      frames += 2;
    } else if (personMoves && battle.state == game_BattleScreen::kLeverWait && !machine.isBusy()) {
      if (machine.getMode() != group) {
        tapHotspot(game, *battle.hotspots, game_BattleScreen::kGroupAction0 + group);
      } else {
        tapHotspot(game, *battle.hotspots, game_BattleScreen::kLeverAction);
      }
      frames += 2;
    } else if (personMoves && battle.state == game_BattleScreen::kSpinning &&
               machine.isAtFullSpeed() && machine.reel(0)->nextSymbol() == symbol) {
      game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 3);
      frames += 2;
      EXPECT_EQ(machine.reel(0)->stopSymbol(), symbol) << "the press stops the first reel on its next symbol";
    } else {
      game.framesWithoutPictures(1);
      ++frames;
    }
  }
  ASSERT_EQ(battle.state, game_BattleScreen::kOver);
}

// What the helper program printed, "name value" a line.
std::map<std::string, jint> printedValues(const std::vector<std::string>& lines) {
  std::map<std::string, jint> values;
  for (const std::string& line : lines) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    values[line.substr(0, space)] = std::atoi(line.c_str() + space + 1);
  }
  return values;
}

TEST(CampaignBattleJourneyTest, FromAnEmptyFolderALevelPlayedToItsResultIsSavedAndShownAfterANewStart) {
  TempDir documents;
  WebServiceStandIn standIn(sharedTestKey());
  ASSERT_TRUE(standIn.start());
  game_App::useSeed(kJourneySeed);
  {
    GameHost game(documents.path(), GameHost::Network::kOnline);
    game.host.config.serviceUrl = standIn.baseUrl();
    game.host.config.serviceKeyText = sharedTestKey().publicText();

    // The splash, the first start's question answered "yes", the main menu.
    ASSERT_TRUE(game.boot());
    ASSERT_GE(game.framesUntil([] { return GameHost::showing<ovix_DialogScreen>(); }, 400), 0);
    ovix_WidgetRoot__ref question = GameHost::current<ovix_DialogScreen>()->getRoot();
    game.tap(question->getChild(question->getChildCount() - 1));
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

    // The first Play starts the battle of the first start; its menu leaves it for the
    // play menu, whose entry 3 opens the map.
    game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                   game_MainMenuScreen::kPlay));
    ASSERT_TRUE(game.settleOn<game_BattleScreen>());
    ASSERT_EQ(game_BattleScreen::instance->mode, game_BattleScreen::kTutorialBattle);
    ASSERT_GE(game.framesUntil(
                  [] { return game_BattleScreen::instance->state == game_BattleScreen::kLeverWait; }, 300),
              0);
    game.host.pressKey(ovix_platform::keys::kBack);
    ASSERT_TRUE(game.settleOn<game_BattleMenuScreen>());
    game.tap(GameHost::childWithId(GameHost::current<game_BattleMenuScreen>()->itemList,
                                   game_BattleMenuScreen::kLeave));
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
    game.tap(GameHost::childWithId(GameHost::current<game_PlayMenuScreen>()->entryList,
                                   game_PlayMenuScreen::kDataScreen));
    ASSERT_TRUE(game.settleOn<game_CampaignScreen>());
    game_CampaignScreen__ref map = GameHost::current<game_CampaignScreen>();
    for (int page = 0; page < 5 && map->infoPopup->active; ++page) {
      game.host.tap(480, 300);
      game.frames(10);
    }
    ASSERT_FALSE(map->infoPopup->active);
    ASSERT_EQ(map->selected, 1);
    // A point of the bare map, for the dim of the result later.
    const jint mapX = 10, mapY = ovix_Display::virtualHeight / 2;
    const Rgba bare = game.at(mapX, mapY);

    // Level 1 tapped: its info box beside it, dark over the map.
    const auto [x1, y1] = GameHost::levelPoint(*map, 1);
    game.host.tap(x1, y1);
    game.frames(5);
    ASSERT_TRUE(map->infoBoxVisible);
    game.screenshot("campaign-journey-info-box");
    const Rgba card = game.at(x1 + 20 + 200, y1);
    EXPECT_LT(card.r + card.g + card.b, 3 * 90) << "the box's dark card: " << toString(card);

    // Start: the fee is paid and saved before the battle shows.
    ASSERT_TRUE(map->selectedPlayable);
    tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotStart);
    ASSERT_TRUE(game.settleOn<game_BattleScreen>());
    EXPECT_EQ(readRecord0().money, 50 - ovix_bundlegen::kCampaignLevels[1].cost);
    game_BattleScreen& battle = *game_BattleScreen::instance.get();
    EXPECT_EQ(battle.mode, game_BattleScreen::kCampaignBattle);
    EXPECT_EQ(battle.parent.get(), map.get());

    playToTheEnd(game, battle, kAimedGroup, kAimedSymbol);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(battle.result, 0) << "the scripted player wins level 1 with this seed";
    EXPECT_GT(battle.turnCount, 2) << "both sides had turns";
    game.frames(30);
    game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
    ASSERT_TRUE(game.settleOn<game_CampaignScreen>());

    // The result over the map dimmed by 0xA0000000, the won banner on its frame.
    ASSERT_EQ(map->state, game_CampaignScreen::kResult);
    game.frames(3);
    game.screenshot("campaign-journey-result");
    const jint top = (ovix_Display::virtualHeight - 256) / 2;
    const auto& banner = ovix_bundlegen::kWinSide0;
    // Its flat colour above the title it carries.
    const Rgba bannerFlat = game.at(ovix_Display::virtualWidth / 2, top + kBannerFlatY);
    EXPECT_TRUE(near(bannerFlat, rgbaOf(banner.centre), 3)) << toString(bannerFlat);
    const Rgba dimmed = game.at(mapX, mapY);
    const auto dim = [](uint8_t c) { return static_cast<uint8_t>(c * (255 - 0xA0) / 255); };
    EXPECT_TRUE(near(dimmed, Rgba{dim(bare.r), dim(bare.g), dim(bare.b), 255}, 3))
        << toString(dimmed) << " from " << toString(bare);
    // The won score waits for the online service's leaderboard.
    ASSERT_TRUE(ovix_OnlineService::instance);
    EXPECT_EQ(ovix_OnlineService::instance->pendingStatistic(0), 100);

    // A pause while the result is shown: its experience and points are in record 0
    // although none of it has reached the player yet.
    game.host.delegate().applicationWillResignActive();
    const StoredProgress during = readRecord0();
    EXPECT_EQ(during.xp, 1190);
    EXPECT_EQ(during.points, 1);
    EXPECT_EQ(map->player->xp, 0);
    game.host.delegate().applicationDidBecomeActive();
    game.frames(2);

    // Taps through the notices, then the notice the result left, back to the map.
    for (int tap = 0; tap < 8 && map->state == game_CampaignScreen::kResult; ++tap) {
      if (tap == 1) game.screenshot("campaign-journey-notice");
      game.host.tap(480, 270);
      game.frames(3);
    }
    ASSERT_EQ(map->state, game_CampaignScreen::kIdle);
    for (int page = 0; page < 5 && map->infoPopup->active; ++page) {
      game.host.tap(480, 270);
      game.frames(3);
    }
    EXPECT_FALSE(map->infoPopup->active);

    // A pause on the map: record 0 holds the win, the experience whole though it is
    // still flowing in.
    game.host.delegate().applicationWillResignActive();
    const StoredProgress saved = readRecord0();
    EXPECT_EQ(saved.money, 55);
    EXPECT_EQ(saved.score, 100);
    EXPECT_EQ(saved.streak, 1);
    ASSERT_GE(saved.completion.size(), 2u);
    EXPECT_EQ(saved.completion[1], 2);
    EXPECT_EQ(saved.xp, 1190);
    EXPECT_EQ(saved.points, 1);
    EXPECT_EQ(saved.wins, 1);
    EXPECT_EQ(saved.losses, 0);
    game.host.delegate().applicationDidBecomeActive();
    game.frames(5);
    // A setting changed since the pause: the program's end saves record 0 again, the
    // map's progress with it.
    GameHost::app()->setSettingsDirty();
  }

  // A new process over the same folder finds the win on the map.
  const std::string picture = "campaign-journey-after-restart";
  ChildProcess restart(ovix_build::campaignRestartProgram, {documents.path(), picture},
                       ChildProcess::Errors::kIntoOutput);
  ASSERT_TRUE(restart.started());
  const int status = restart.finish(kLongHangGuardMs);
  std::string output;
  for (const std::string& line : restart.lines) output += line + "\n";
  ASSERT_EQ(status, 0) << output;
  std::map<std::string, jint> shown = printedValues(restart.lines);
  const std::map<std::string, jint> expected = {
      {"money", 55}, {"score", 100}, {"streak", 1}, {"xp", 1190}, {"level", 1}, {"points", 1},
      {"wins", 1},   {"losses", 0},  {"rank1", 2},  {"done1", 1}};
  std::map<std::string, jint> got;
  for (const auto& entry : expected) got[entry.first] = shown[entry.first];
  EXPECT_EQ(got, expected) << output;

  // Its picture: level 1's marker is the done one.
  ovix_platform::ImageDecoding png = ovix_platform::decodeImageFileAt(
      std::string(ovix_build::screenshotDir) + "/" + picture + ".png", ovix_platform::formatBit(ovix_platform::ImageFormat::kPng));
  ASSERT_TRUE(png.image) << png.error;
  const ovix_platform::ImagePixels& image = *png.image;
  ASSERT_GT(shown["screen_width"], 0);
  ASSERT_GT(shown["screen_height"], 0);
  const int px = shown["marker_x"] * image.width / shown["screen_width"];
  const int py = shown["marker_y"] * image.height / shown["screen_height"];
  ASSERT_TRUE(px >= 0 && py >= 0 && px < image.width && py < image.height) << px << ", " << py;
  const uint8_t* p = image.bytes.data() + (static_cast<size_t>(py) * image.width + px) * image.channels;
  const Rgba marker{p[0], p[1], p[2], 255};
  EXPECT_TRUE(near(marker, rgbaOf(ovix_bundlegen::kDoneMarkerPicture.centre), 3))
      << "level 1 done: " << toString(marker);
}

// A win's panels as the map shows them: the result with the won banner, then the
// level-up, the battle's notice for the level and the skill point, each with its icon.
TEST(CampaignBattleJourneyTest, AWinsResultAndNoticesOverTheMap) {
  TempDir documents;
  {
    // A first start answered, and its battle left for later: Play opens the play menu.
    GameHost first(documents.path());
    ASSERT_TRUE(first.bootToMainMenu());
    first.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
    ASSERT_TRUE(first.app()->saveSettings());
  }
  GameHost game(documents.path());
  ASSERT_TRUE(game.bootToMainMenu());
  game_CampaignScreen__ref map = game.openMap();
  ASSERT_TRUE(map);
  for (int page = 0; page < 5 && map->infoPopup->active; ++page) {
    game.host.tap(480, 300);
    game.frames(10);
  }
  ASSERT_EQ(map->selected, 1);
  ovix_Displayable__ref shown = game_Hooks::callCampaignFinished(0, false, 0);
  EXPECT_EQ(shown.get(), map.get()) << "the map takes the result and is shown";
  ASSERT_EQ(map->state, game_CampaignScreen::kResult);
  game.frames(3);
  game.screenshot("campaign-result-won");
  const jint top = (ovix_Display::virtualHeight - 256) / 2;
  const jint cx = ovix_Display::virtualWidth / 2;
  const auto& banner = ovix_bundlegen::kWinSide0;
  EXPECT_TRUE(near(game.at(cx, top + kBannerFlatY), rgbaOf(banner.centre), 3))
      << toString(game.at(cx, top + kBannerFlatY));
  // The won picture's emblems: a gold star at each end.
  const jint emblem = ovix_bundlegen::kResultEmblemInset + banner.height * 36 / 100;
  for (const jint x : {cx - banner.width / 2 + emblem, cx + banner.width / 2 - emblem}) {
    const Rgba star = game.at(x, top + banner.height / 2);
    EXPECT_TRUE(star.r > 220 && star.g > 190 && star.b < 140) << "a star: " << toString(star);
  }
  // The level's name under the picture, light on the panel's black card.
  const ovix_TextSprite__ref& name = map->resultPanel->nameText;
  const jint nameTop = top + banner.height + game_ResultPanel::kNameGap;
  const jint nameLeft = cx - name->getWidth() / 2;
  const jint nameRight = nameLeft + name->getWidth();
  EXPECT_GT(game.pixelsNear(0xFF37DFFF, 40, nameLeft, nameTop, nameRight, nameTop + name->getHeight()), 20)
      << "the name in its colour";
  EXPECT_EQ(game.pixelsNear(0xFF37DFFF, 40, nameLeft, top, nameRight, top + banner.height), 0)
      << "none of it on the picture";

  // Each tap the next notice, its icon centred on the frame's top.
  const struct {
    const char* name;
    const ovix_bundlegen::NamedPicture& icon;
  } notices[] = {{"campaign-notice-level-up", ovix_bundlegen::kNoticeIcons[2]},
                 {"campaign-notice-upgrade", ovix_bundlegen::kNoticeIcons[3]},
                 {"campaign-notice-point", ovix_bundlegen::kNoticeIcons[3]}};
  for (const auto& n : notices) {
    SCOPED_TRACE(n.name);
    game.host.tap(cx, 270);
    game.frames(3);
    ASSERT_EQ(map->state, game_CampaignScreen::kResult);
    game.screenshot(n.name);
    const jint iconY = top + n.icon.height / 2;
    EXPECT_TRUE(near(game.at(cx, iconY), rgbaOf(n.icon.centre), 3)) << toString(game.at(cx, iconY));
  }
  EXPECT_EQ(map->player->points, 1);
  game.host.tap(cx, 270);
  game.frames(3);
  EXPECT_EQ(map->state, game_CampaignScreen::kIdle);
  EXPECT_GE(game.framesUntil([&] { return map->player->level == 1; }, 200), 0)
      << "the experience flows in after the panels";
}

}  // namespace
}  // namespace ovix_test
