// The program's default application on the headless host: the logo centred on white,
// the second picture over the whole screen, the first-start question, and its answer
// showing the pointer screen; and a bundle whose game data holds an unknown type id,
// which fails the run with status 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/DialogScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "platform/linux/DemoApp.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/TempDir.h"
#include "tools/bundle/ObjectTable.h"
#include "tools/bundle/PackedResource.h"

namespace ovix_test {
namespace {

void expectColour(PlatformHost& host, int x, int y, Rgba expected) {
  const Rgba p = host.pixel(x, y);
  EXPECT_TRUE(near(p, expected, 2)) << "at " << x << ", " << y << ": " << toString(p)
                                    << ", expected " << toString(expected);
}

TEST(DemoAppTest, SplashQuestionAndPointerScreen) {
  PlatformHost host;
  host.defaultApplication = true;
  host.config.windowWidth = 960;
  host.config.windowHeight = 540;
  ASSERT_TRUE(host.boot());
  auto app = ref_cast<ovix_DemoApp__ref>(host.app());
  ASSERT_TRUE(isInstanceOf<ovix_DemoApp>(app));
  host.frames(3);
  // The 192 x 96 logo at a third of the width (320 x 160), centred on white.
  expectColour(host, 100, 100, {255, 255, 255, 255});
  expectColour(host, 400, 270, {0x20, 0x50, 0xC0, 255});
  expectColour(host, 560, 270, {0xF0, 0xB0, 0x20, 255});
  expectColour(host, 310, 270, {255, 255, 255, 255});

  host.frames(95);  // past the fade: the second picture covers the screen
  expectColour(host, 100, 100, {0xC0, 0x30, 0x30, 255});
  expectColour(host, 860, 100, {0x30, 0xA0, 0x40, 255});
  expectColour(host, 100, 440, {0x30, 0x40, 0xC0, 255});
  expectColour(host, 860, 440, {0x80, 0x80, 0x80, 255});

  host.frames(120);  // 3.5 seconds after the second picture: the question
  ASSERT_TRUE(app->question);
  ASSERT_EQ(app->getCurrentScreen().get(), app->question.get());
  host.frames(20);   // its fade in
  expectColour(host, 10, 10, {0x20, 0x30, 0x40, 255});
  auto root = app->question->getRoot();
  auto ok = root->getChild(root->getChildCount() - 1);
  const float x = static_cast<float>(ok->getX() + ok->getWidth() / 2);
  const float y = static_cast<float>(ok->getY() + ok->getHeight() / 2);
  host.touch(1, x, y, 1);
  host.frames(2);
  host.touch(1, x, y, 0);
  host.frames(30);
  EXPECT_EQ(app->getCurrentScreen().get(), app->screen.get());
  // The pointer screen: its rectangle in the middle on its background.
  expectColour(host, 480, 270, {0xFF, 0xC0, 0x20, 255});
  expectColour(host, 10, 10, {0x20, 0x30, 0x40, 255});
  EXPECT_TRUE(host.runFailure().empty());
}

// A copy of the demo bundle whose game data holds one object of type id 99.
struct BrokenBundle {
  BrokenBundle() {
    std::filesystem::copy(OVIX_TEST_BUNDLE_DIR, dir.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    ovix_bundle::ObjectTableWriter table;
    table.beginRecord(table.add(99));
    ovix_bundle::writeResource(dir.path(), "game", table.finish());
  }
  TempDir dir;
};

TEST(DemoAppTest, AnUnknownTypeIdInTheGameDataFailsTheRun) {
  BrokenBundle bundle;
  PlatformHost host;
  host.defaultApplication = true;
  host.config.bundle = bundle.dir.path();
  ASSERT_TRUE(host.boot());
  host.frames(10);
  EXPECT_NE(host.runFailure().find("99"), std::string::npos) << host.runFailure();
  EXPECT_TRUE(host.view().quitRequested);
}

TEST(DemoAppTest, TheProgramExitsWithStatus1OnIt) {
  BrokenBundle bundle;
  const std::string command = std::string(OVIX_GAME_PROGRAM) + " --headless --frames 20 --bundle " +
                              bundle.dir.path() + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace ovix_test
