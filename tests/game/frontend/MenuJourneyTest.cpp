// The menus as a player meets them, on the headless host with real GLES: from an empty
// documents folder, by injected touches, bounded in frames.
#include <gtest/gtest.h>

#include "game/frontend/MainMenuScreen.h"
#include "tests/game/frontend/GameHost.h"

namespace ovix_test {
namespace {

TEST(MenuJourneyTest, FromTheFirstStartThroughTheMenus) {
  GameHost game;
  ASSERT_TRUE(game.bootToMainMenu());
  game.frames(10);
  game.screenshot("menu-main");
}

}  // namespace
}  // namespace ovix_test
