// The game's window as the desktop shows it: titled with the game's name.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/linux/PlatformConfig.h"
#include "platform/linux/Surface.h"

namespace ovix_test {
namespace {

using namespace ovix_platform;

TEST(SdlWindowTest, TheWindowIsTitledWithTheGamesName) {
  std::unique_ptr<Surface> surface = createSdlSurface();
  PlatformConfig config;
  config.windowWidth = 320;
  config.windowHeight = 180;
  std::string error;
  ASSERT_TRUE(surface->open(config, error)) << error;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_TRUE(window);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Ovix");
}

}  // namespace
}  // namespace ovix_test
