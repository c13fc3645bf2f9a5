// The program's entry point on Linux: reads a few options into the platform
// configuration, launches the delegate (window or headless surface), runs the first
// layout's start-up and then frames until the window closes, SIGINT or SIGTERM arrives
// or the asked-for frames are drawn; destroying the view at the end saves what the
// application keeps.
#include <cstdio>
#include <string>

#include "game/core/App.h"
#include "platform/linux/AppDelegate.h"
#include "platform/linux/Libraries.h"
#include "platform/linux/Options.h"
#include "platform/linux/PointerApp.h"
#include "platform/linux/Png.h"
#include "platform/linux/StopSignals.h"

// The demo bundle the build writes, unless told another folder (written by CMake).
namespace ovix_build {
extern const char defaultBundleDir[];
}  // namespace ovix_build

int main(int argc, char** argv) {
  ovix_platform::PlatformConfig config;
  config.bundle = ovix_build::defaultBundleDir;
  std::string error;
  switch (ovix_platform::parseOptions(argc, argv, config, error)) {
    case ovix_platform::OptionsOutcome::kHelp:
      std::fputs(ovix_platform::optionsHelp().c_str(), stdout);
      return 0;
    case ovix_platform::OptionsOutcome::kRefused:
      std::fprintf(stderr, "ovix-game: %s (--help lists the options)\n", error.c_str());
      return 2;
    case ovix_platform::OptionsOutcome::kRun:
      break;
  }

  const std::atomic<bool>* stop = ovix_platform::installStopSignals();

  ovix_platform::registerLibraries();
  // The bundle's content loads at start, through the game's type-id factory.
  ovix_PointerApp::loadsContent = true;
  if (config.seedGiven) game_App::useSeed(config.seed);

  ovix_platform::AppDelegate delegate(config);
  if (!delegate.didFinishLaunching()) {
    std::fprintf(stderr, "ovix-game: %s\n", delegate.failure.c_str());
    return 1;
  }
  ovix_platform::GameView& view = *delegate.view;
  if (!view.layoutSubviews()) {
    std::fprintf(stderr, "ovix-game: %s\n", view.failure.c_str());
    return 1;
  }
  delegate.run(stop);

  int status = 0;
  if (!view.runFailure.empty()) {
    std::fprintf(stderr, "ovix-game: %s\n", view.runFailure.c_str());
    status = 1;
  }
  if (!config.screenshot.empty()) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!view.readPixels(pixels, w, h) ||
        !ovix_platform::writePng(config.screenshot, w, h, pixels)) {
      std::fprintf(stderr, "ovix-game: cannot write the screenshot %s\n", config.screenshot.c_str());
      status = 1;
    }
  }
  delegate.applicationWillTerminate();
  // A failed run says only why it failed.
  if (status == 0) {
    std::printf("ovix-game: %d frames drawn at %dx%d\n", view.framesDrawn,
                ovix_platform::GameView::facts.renderWidth,
                ovix_platform::GameView::facts.renderHeight);
  }
  return status;
}
