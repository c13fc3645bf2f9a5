// A picture of the content that cannot be decoded is a damaged content file: the run
// ends with one line naming it and its fault, as for the game data, rather than showing
// a blank. Here a picture the menus load only when their screen opens (the carousel's),
// over a copy of the demo bundle; the program's tests cover the pictures of the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/CarouselScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TempDir.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

TEST(DamagedPictureTest, APictureCutShortEndsTheGameWhenItsScreenOpens) {
  TempDir dir;
  const std::string bundle = dir.file("bundle");
  std::filesystem::copy(ovix_build::bundleDir, bundle, std::filesystem::copy_options::recursive);
  const std::string file = bundle + "/" + ovix_bundlegen::kCarouselPictures[1].file;
  std::filesystem::resize_file(file, 60);

  GameHost game(dir.file("documents"));
  game.host.config.bundle = bundle;
  ASSERT_TRUE(game.bootToMainMenu());
  game.frames(5);
  EXPECT_TRUE(game.host.runFailure().empty()) << "nothing drawn needs it yet: " << game.host.runFailure();
  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kCarousel));
  game.framesUntil([&] { return !game.host.runFailure().empty(); }, 120);
  const std::string failure = game.host.runFailure();
  EXPECT_NE(failure.find(file + ": "), std::string::npos) << failure;
  EXPECT_NE(failure.find("PNG: the data is cut short"), std::string::npos) << failure;
  EXPECT_EQ(failure.find('\n'), std::string::npos) << "one line: " << failure;
}

}  // namespace
}  // namespace ovix_test
