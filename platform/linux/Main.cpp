// The program's entry point on Linux: reads a few options into the platform
// configuration, launches the delegate (window or headless surface), runs the first
// layout's start-up and then frames until the window closes, SIGINT or SIGTERM arrives
// or the asked-for frames are drawn; destroying the view at the end saves what the
// application keeps.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/linux/AppDelegate.h"
#include "platform/linux/Libraries.h"
#include "platform/linux/Png.h"

namespace {

std::atomic<bool> g_stop{false};

extern "C" void onStopSignal(int) { g_stop.store(true); }

void usage(FILE* out) {
  std::fprintf(out,
               "usage: ovix-game [options]\n"
               "  --bundle DIR       the content folder (default: the demo bundle of the build)\n"
               "  --documents DIR    the documents folder (default: $XDG_DATA_HOME/ovix-game)\n"
               "  --headless         no window: render off screen (frames run back to back)\n"
               "  --frames N         stop after N frames (headless default: 60)\n"
               "  --screenshot FILE  write the last frame as a PNG file at exit\n"
               "  --size WxH         the window size in points (default: 1024x576)\n"
               "  --model NAME       emulate a device's machine name, such as iPhone10,3\n"
               "  --screen WxH       emulate the physical screen in pixels (default: the window)\n"
               "  --help             this text\n");
}

bool parseInt(const char* text, int& out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < 0 || v > 1'000'000'000) return false;
  out = static_cast<int>(v);
  return true;
}

bool parseSize(const char* text, int& w, int& h) {
  const char* x = std::strchr(text, 'x');
  if (!x) return false;
  const std::string first(text, x);
  return parseInt(first.c_str(), w) && parseInt(x + 1, h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
  ovix_platform::PlatformConfig config;
  config.bundle = OVIX_DEFAULT_BUNDLE_DIR;
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool hasValue = i + 1 < argc;
    bool ok = true;
    if (std::strcmp(a, "--help") == 0) {
      usage(stdout);
      return 0;
    } else if (std::strcmp(a, "--headless") == 0) {
      config.headless = true;
    } else if (std::strcmp(a, "--bundle") == 0 && hasValue) {
      config.bundle = argv[++i];
    } else if (std::strcmp(a, "--documents") == 0 && hasValue) {
      config.documentsFolder = argv[++i];
    } else if (std::strcmp(a, "--frames") == 0 && hasValue) {
      ok = parseInt(argv[++i], config.frames);
      framesGiven = true;
    } else if (std::strcmp(a, "--screenshot") == 0 && hasValue) {
      config.screenshot = argv[++i];
    } else if (std::strcmp(a, "--size") == 0 && hasValue) {
      ok = parseSize(argv[++i], config.windowWidth, config.windowHeight);
    } else if (std::strcmp(a, "--screen") == 0 && hasValue) {
      ok = parseSize(argv[++i], config.nativeWidth, config.nativeHeight);
    } else if (std::strcmp(a, "--model") == 0 && hasValue) {
      config.machineName = argv[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "ovix-game: bad option or value: %s\n", a);
      usage(stderr);
      return 2;
    }
  }
  // A headless run has nothing that could end it but a signal.
  if (config.headless && !framesGiven) config.frames = 60;

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  ovix_platform::registerLibraries();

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
  delegate.run(&g_stop);

  int status = 0;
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
  std::printf("ovix-game: %d frames drawn at %dx%d\n", view.framesDrawn,
              ovix_platform::GameView::facts.renderWidth,
              ovix_platform::GameView::facts.renderHeight);
  return status;
}
