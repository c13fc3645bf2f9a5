// A player's session that ends by a stop signal: boots headless over a documents folder
// (a new player answers the first-start question "yes"), opens the settings from the
// main menu and changes every option by touches (the music muted then set on its slider,
// the sound set to full then on its slider, the online option switched), prints the
// values it left, "name value" a line (music, sound: channel volumes 0 to 100; online:
// the option), then "ready", and runs frames as the program does until SIGTERM or
// SIGINT ends the run through the platform's own handlers; then ends the game as the
// program does and prints "stopped". Argument: the documents folder. Exit status 0 when
// every step held; 1 when one failed (what failed is on its output); 2 for a missing
// argument.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/System.h"
#include "engine/ui/Slider.h"
#include "game/core/App.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/SettingsScreen.h"
#include "platform/linux/StopSignals.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/game/frontend/tools/ToolMain.h"

namespace {

// A tap on the slider's track at `tenths` of its width.
void tapSlider(ovix_test::GameHost& game, const ovix_Slider__ref& slider, jint tenths) {
  game.host.tap(slider->getX() + slider->getWidth() * tenths / 10, slider->getY() + slider->getHeight() / 2);
}

// Runs the steps; a failed step has reported itself through the test framework.
void changeSettingsUntilStopped(const std::string& documents) {
  const std::atomic<bool>* stop = ovix_platform::installStopSignals();
  ovix_test::GameHost game(documents);
  if (!game.bootToMainMenu()) return;
  game.tap(ovix_test::GameHost::childWithId(game.current<game_MainMenuScreen>()->itemContainer,
                                            game_MainMenuScreen::kSettings));
  if (!game.settleOn<game_SettingsScreen>()) {
    ADD_FAILURE() << "no settings screen";
    return;
  }
  auto settings = game.current<game_SettingsScreen>();
  const ovix_WidgetRoot__ref root = settings->getRoot();
  game.tap(ovix_test::GameHost::findWithId(root, game_SettingsScreen::kMusicMute));
  tapSlider(game, settings->musicSlider, 3);
  game.tap(ovix_test::GameHost::findWithId(root, game_SettingsScreen::kSoundFull));
  tapSlider(game, settings->soundSlider, 6);
  game.tap(ovix_test::GameHost::findWithId(root, game_SettingsScreen::kOnlineOption));
  game.frames(5);
  std::printf("music %d\nsound %d\nonline %d\nready\n", ovix_System::getVolume(0), ovix_System::getVolume(1),
              game.app()->getSetting(game_SettingsScreen::kOnlineFlag) ? 1 : 0);
  std::fflush(stdout);
  // The program's own run loop, until a stop signal; the game ends as the program's does.
  game.host.delegate().run(stop);
  if (!stop->load()) ADD_FAILURE() << "the run ended without a stop signal";
  game.host.terminate();
  std::printf("stopped\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  return ovix_test::runTool(argc, argv, 1, "<documents folder>", [](char** argv) { changeSettingsUntilStopped(argv[1]); });
}
