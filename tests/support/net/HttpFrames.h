// The real HTTP back end for a test, installed for the test's length with the HTTP
// configuration put back afterwards, and frames as the view runs them: HTTP transfers
// moved on, then the posted tasks. Every loop is bounded in frames and by a guard against
// a hang.
#pragma once

#include <chrono>
#include <functional>

#include "platform/linux/http/CurlHttp.h"
#include "platform/linux/http/HttpConfig.h"
#include "tests/support/WaitFor.h"

namespace ovix_test {

class ScopedCurlHttp {
 public:
  ScopedCurlHttp();
  ~ScopedCurlHttp();
  ScopedCurlHttp(const ScopedCurlHttp&) = delete;
  ScopedCurlHttp& operator=(const ScopedCurlHttp&) = delete;

  ovix_platform::CurlHttp& backend() { return backend_; }
  ovix_platform::HttpConfig& config() { return ovix_platform::httpConfig(); }

  // One frame's HTTP work and task run.
  void frame();
  // Frames until done() holds; false when it still does not after `frames` frames or
  // `time`, whichever comes first. Each frame waits 2 ms for the server's threads, so the
  // default frames leave a busy machine minutes.
  bool runUntil(const std::function<bool()>& done, int frames = 60'000,
                std::chrono::milliseconds time = kHangGuard);

 private:
  ovix_platform::HttpConfig saved_;
  ovix_platform::CurlHttp backend_;
  HttpBackend* previous_;
};

}  // namespace ovix_test
