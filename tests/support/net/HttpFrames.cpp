/*
 * Installs a curl back end for the object's lifetime, and on destruction puts back the previous
 * back end and then the saved HTTP configuration; a frame pumps transfers before running posted
 * tasks.
 */
#include "tests/support/net/HttpFrames.h"

#include <thread>

#include "engine/core/System.h"

namespace ovix_test {

ScopedCurlHttp::ScopedCurlHttp()
    : saved_(ovix_platform::httpConfig()), previous_(setHttpBackend(&backend_)) {}

ScopedCurlHttp::~ScopedCurlHttp() {
  setHttpBackend(previous_);
  ovix_platform::httpConfig() = saved_;
}

void ScopedCurlHttp::frame() {
  httpBackend().pump();
  ovix_System::runPosted();
}

bool ScopedCurlHttp::runUntil(const std::function<bool()>& done, int frames,
                              std::chrono::milliseconds time) {
  const auto deadline = std::chrono::steady_clock::now() + time;
  // done() is checked before every frame, so a condition that already holds costs no frame; when
  // the deadline passes first, false comes back at once.
  for (int i = 0; i < frames && !done(); ++i) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

}  // namespace ovix_test
