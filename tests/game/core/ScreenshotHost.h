// Screenshots of the scene on real GLES 3 through the headless platform host: the test's
// own application booted at a window, render and virtual size of the test's choosing,
// frames run until the test's screen is ready, and the picture read back and also
// written as a PNG file for a person to look at. When it goes, what the application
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
  // `create` makes the application at launch; its screen set-up should take the
  // virtual size given here.
  ScreenshotHost(ovix_EventSource__ref (*create)(), int width, int height);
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
