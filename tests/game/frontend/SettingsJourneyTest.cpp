// The settings as a player leaves them: every option changed by touches in a session of
// its own that SIGTERM ends (the program's stop handlers, its exit save), then a new
// start that finds them all, and the campaign reset behind its question: "no" changes
// nothing, "yes" starts the campaign again from its first level and keeps the volumes
// and the online option. Headless on real GLES, bounded in frames and time.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/DataBuffer.h"
#include "engine/core/System.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/App.h"
#include "game/core/RecordStore.h"
#include "game/core/data/Player.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/SettingsScreen.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test::settings_journey {
namespace {

// The question's buttons.
constexpr jint kYesButton = 1;
constexpr jint kNoButton = 2;

TEST(SettingsJourneyTest, EveryOptionOutlivesSigtermAndTheResetKeepsThemWhileTheCampaignStartsAgain) {
  TempDir documents;
  std::map<std::string, jint> left;
  {
    ChildProcess session(ovix_build::settingsUntilStoppedProgram, {documents.path()},
                         ChildProcess::Errors::kIntoOutput);
    ASSERT_TRUE(session.started());
    std::string output;
    for (std::optional<std::string> line; (line = session.readLine(kLongHangGuardMs)) && *line != "ready";) {
      output += *line + "\n";
      for (const char* name : {"music", "sound", "online"}) {
        if (line->rfind(std::string(name) + " ", 0) == 0) left[name] = std::atoi(line->c_str() + std::strlen(name) + 1);
      }
    }
    ASSERT_EQ(left.size(), 3u) << output;
    session.signal(SIGTERM);
    const int status = session.finish(kLongHangGuardMs);
    for (const std::string& line : session.lines) output += line + "\n";
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("stopped"), std::string::npos) << output;
  }
  // Every option moved from a new player's: music and sound were 100, the option on.
  EXPECT_NE(left["music"], 100);
  EXPECT_NE(left["music"], 0);
  EXPECT_NE(left["sound"], 100);
  EXPECT_EQ(left["online"], 0);

  GameHost game(documents.path());
  ASSERT_TRUE(game.bootToMainMenu());
  EXPECT_EQ(ovix_System::getVolume(0), left["music"]);
  EXPECT_EQ(ovix_System::getVolume(1), left["sound"]);
  EXPECT_EQ(game.app()->getSetting(game_SettingsScreen::kOnlineFlag), left["online"] != 0);

  // Some campaign progress for the reset to clear.
  game_CampaignScreen& campaign = *game_CampaignScreen::instance.get();
  campaign.money = 340;
  campaign.score = 1200;
  campaign.wins = 4;
  campaign.completionOrder->data[1] = 2;
  campaign.completionOrder->data[2] = 3;
  campaign.player->points = 2;
  game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);

  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kSettings));
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  auto settings = GameHost::current<game_SettingsScreen>();
  EXPECT_EQ(settings->musicSlider->getValue(), left["music"] / 10);
  EXPECT_EQ(settings->soundSlider->getValue(), left["sound"] / 10);
  game.frames(3);
  game.screenshot("settings-after-restart");
  // The sliders' fill ends where the volumes put it, the option shows off.
  const auto probe = [&](const ovix_Widget__ref& w, jint dx) {
    return game.at(w->getX() + w->getWidth() / 2 + dx, w->getY() + w->getHeight() / 2);
  };
  const Rgba fill = rgbaOf(ovix_bundlegen::kSliderThumbPicture.centre);
  const Rgba track = rgbaOf(ovix_bundlegen::kSliderTrackPicture.centre);
  EXPECT_TRUE(near(probe(settings->musicSlider, -100), fill, 6)) << toString(probe(settings->musicSlider, -100));
  EXPECT_TRUE(near(probe(settings->musicSlider, 20), track, 6)) << toString(probe(settings->musicSlider, 20));
  EXPECT_TRUE(near(probe(settings->soundSlider, 20), fill, 6)) << toString(probe(settings->soundSlider, 20));
  EXPECT_TRUE(near(probe(settings->soundSlider, 100), track, 6)) << toString(probe(settings->soundSlider, 100));
  const ovix_Widget__ref option = GameHost::findWithId(settings->getRoot(), game_SettingsScreen::kOnlineOption);
  EXPECT_EQ(game.glyphFault(option, ovix_bundlegen::kOptionOffPicture), "") << "the option's cross";

  // The reset's question, answered "no": back here, nothing changed.
  const auto answer = [&](bool yes) {
    game.tap(GameHost::findWithId(settings->getRoot(), game_SettingsScreen::kReset));
    ASSERT_TRUE(game.settleOn<ovix_DialogScreen>());
    ovix_WidgetRoot__ref question = GameHost::current<ovix_DialogScreen>()->getRoot();
    game.tap(GameHost::findWithId(question, yes ? kYesButton : kNoButton));
  };
  answer(false);
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  EXPECT_EQ(campaign.money, 340);
  EXPECT_EQ(campaign.score, 1200);

  // "Yes": the campaign from its first level, and the main menu.
  answer(true);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
  EXPECT_EQ(campaign.money, 50);
  EXPECT_EQ(campaign.score, 0);
  EXPECT_EQ(campaign.wins, 0);
  EXPECT_EQ(campaign.completedCount, 1);
  EXPECT_FALSE(campaign.isCompleted(1));
  EXPECT_TRUE(game.app()->getSetting(game_MainMenuScreen::kBattleFirst)) << "the next Play starts a battle";
  EXPECT_EQ(ovix_System::getVolume(0), left["music"]);
  EXPECT_EQ(ovix_System::getVolume(1), left["sound"]);
  EXPECT_EQ(game.app()->getSetting(game_SettingsScreen::kOnlineFlag), left["online"] != 0);

  // A pause saves it: record 0 begins with the volumes kept and the flags as now.
  game.host.delegate().applicationWillResignActive();
  ovix_DataBuffer__ref record = make<game_RecordStore>(1024)->load(0);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->readByte(), left["music"]);
  EXPECT_EQ(record->readByte(), left["sound"]);
  const jint flags = record->readByte() ^ game_App::kStoredInverted;
  EXPECT_EQ(flags & game_SettingsScreen::kOnlineFlag, left["online"] != 0 ? game_SettingsScreen::kOnlineFlag : 0);
  EXPECT_EQ(flags & game_MainMenuScreen::kBattleFirst, game_MainMenuScreen::kBattleFirst);
  game.host.delegate().applicationDidBecomeActive();
}

}  // namespace
}  // namespace ovix_test::settings_journey
