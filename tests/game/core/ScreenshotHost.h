// Screenshots of the scene on real GLES 3 through the headless platform host: an
// application booted at a window, render and virtual size of the test's choosing with
// the test's screen current from its start, frames run until that screen is ready, and
// the picture read back and also written as a PNG file for a person to look at. When it goes, what the application
// loaded is dropped while the host's context is still current, and the renderer's
// caches go back to their start: they describe this host's context, and the next host
// makes a new one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "tests/support/PlatformHost.h"

namespace ovix_test {

class ScreenshotHost {
 public:
  // `makeScreen` runs in the application's start, after the display's start and its
  // screen set-up; the game's factory makes the game data's objects.
  ScreenshotHost(ovix_Displayable__ref (*makeScreen)(), int width, int height);
  ~ScreenshotHost();
  ScreenshotHost(const ScreenshotHost&) = delete;
  ScreenshotHost& operator=(const ScreenshotHost&) = delete;

  // Launch and first layout; false (after ADD_FAILURE) when either fails.
  bool boot() { return host.boot(); }
  // Frames until `ready` holds, at most `limit` of them; false when it never did.
  bool runUntil(const std::function<bool()>& ready, int limit);
  // Reads the picture back and writes it to the build's screenshot folder as
  // <name>.png; false (after ADD_FAILURE) when either fails.
  bool capture(const std::string& name);
  // The pixel of the captured picture at a point of the virtual screen.
  Rgba at(int vx, int vy) const;

  PlatformHost host;
  int width, height;
  std::string png;

 private:
  ovix_EventSource__ref (*savedCreate_)() = nullptr;
  std::vector<uint8_t> rgba_;
  int renderWidth_ = 0, renderHeight_ = 0;
};

}  // namespace ovix_test
