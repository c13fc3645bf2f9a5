/*
 * Boots a headless platform host into a test-only application and captures what it renders. The
 * constructor stores the screen maker and size in file-level globals, because the application is
 * made later through the services' createApplication hook, which takes no arguments. The app's
 * start reads them to set the virtual size and make the test's screen current and unpaused.
 * runUntil steps frames, capture reads the pixels into a buffer and writes a PNG, and at maps
 * virtual points into that buffer. The destructor clears the current screen, resets the background
 * cache, releases the bundle content and restores the hook.
 */
#include "tests/game/core/ScreenshotHost.h"

#include <filesystem>

#include "engine/core/Display.h"
#include "engine/core/Displayable.h"
#include "engine/core/System.h"
#include "game/core/GameObjects.h"
#include "game/core/scene/ScrollingBackground.h"
#include "platform/linux/Png.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// What the next application takes: its screen and its virtual size.
ovix_Displayable__ref (*g_makeScreen)() = nullptr;
int g_width = 0;
int g_height = 0;

OVIX_REF(ScreenshotApp, ovix_Display);
struct ScreenshotApp : ovix_Display {
  using ref = ScreenshotApp__ref;
  void start() override {
    ovix_Display::start();
    // The virtual size is set before the screen is made, so the screen is built against the test's
    // size.
    setupScreen();
    ovix_Displayable__ref screen = g_makeScreen();
    setCurrentRaw(screen);
    screen->setPaused(false);
  }
  ovix_Loadable__ref createObject(jint typeId) override { return createGameObject(typeId); }
  void setupScreen() override { setVirtualSize(g_width, g_height); }
};

ovix_EventSource__ref createScreenshotApp() { return make<ScreenshotApp>(); }

}  // namespace

ScreenshotHost::ScreenshotHost(ovix_Displayable__ref (*makeScreen)(), int w, int h)
    : width(w), height(h) {
  g_makeScreen = makeScreen;
  g_width = w;
  g_height = h;
  // The host chooses its render size afresh; renderer tests before it leave theirs.
  ovix_System::renderWidth = 0;
  ovix_System::renderHeight = 0;
  savedCreate_ = ovix_System::services().createApplication;
  ovix_System::services().createApplication = &createScreenshotApp;
  host.config.windowWidth = w;
  host.config.windowHeight = h;
  host.config.nativeWidth = w;
  host.config.nativeHeight = h;
}

ScreenshotHost::~ScreenshotHost() {
  if (ovix_Display::instance) ovix_Display::instance->setCurrentRaw(nullptr);
  game_ScrollingBackground::clinit();
  releaseBundleContent();
  ovix_System::services().createApplication = savedCreate_;
}

bool ScreenshotHost::runUntil(const std::function<bool()>& ready, int limit) {
  // ready is checked before each frame, so no frame runs if it already holds; the result is one
  // final check.
  for (int i = 0; i < limit && !ready(); ++i) host.frames(1);
  return ready();
}

bool ScreenshotHost::capture(const std::string& name) {
  if (!host.view().readPixels(rgba_, renderWidth_, renderHeight_)) {
    ADD_FAILURE() << "no picture to read back";
    return false;
  }
  std::filesystem::create_directories(ovix_build::screenshotDir);
  png = std::string(ovix_build::screenshotDir) + "/" + name + ".png";
  if (!ovix_platform::writePng(png, renderWidth_, renderHeight_, rgba_)) {
    ADD_FAILURE() << "could not write " << png;
    return false;
  }
  return true;
}

Rgba ScreenshotHost::at(int vx, int vy) const {
  // Virtual pixels to render pixels: the render target may differ from the virtual size.
  const int x = vx * renderWidth_ / width, y = vy * renderHeight_ / height;
  if (x < 0 || y < 0 || x >= renderWidth_ || y >= renderHeight_) {
    ADD_FAILURE() << "no pixel at " << vx << ", " << vy;
    return {};
  }
  // Four bytes per pixel, in rows of renderWidth_ pixels, in the order the read-back buffer holds
  // them.
  const size_t i = (static_cast<size_t>(y) * renderWidth_ + x) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

}  // namespace ovix_test
