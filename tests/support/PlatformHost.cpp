#include "tests/support/PlatformHost.h"

#include "engine/core/System.h"
#include "game/core/App.h"
#include "platform/linux/PlatformServices.h"

namespace ovix_test {

PlatformHost::PlatformHost() {
  config.bundle = OVIX_TEST_BUNDLE_DIR;
  config.documentsFolder = documents_.path();
  config.headless = true;
  config.windowWidth = 480;
  config.windowHeight = 270;
}

PlatformHost::~PlatformHost() {
  if (delegate_ && delegate_->view) delegate_->applicationWillTerminate();
  delegate_.reset();
  ovix_System::application = nullptr;
  game_App::resetState();
  ovix_System::renderWidth = 0;
  ovix_System::renderHeight = 0;
}

bool PlatformHost::launch() {
  // A test that installed an application of its own keeps it.
  auto& create = ovix_System::services().createApplication;
  if (!create || create == &ovix_platform::createGameApplication ||
      create == &ovix_platform::createPointerApplication) {
    create = defaultApplication ? &ovix_platform::createGameApplication
                                : &ovix_platform::createPointerApplication;
  }
  delegate_ = std::make_unique<ovix_platform::AppDelegate>(config);
  if (!delegate_->didFinishLaunching()) {
    ADD_FAILURE() << "launch failed: " << delegate_->failure;
    return false;
  }
  return true;
}

bool PlatformHost::layout() {
  if (!view().layoutSubviews()) {
    ADD_FAILURE() << "start-up failed: " << view().failure;
    return false;
  }
  return true;
}

ovix_PointerApp__ref PlatformHost::app() {
  return ref_cast<ovix_PointerApp__ref>(ovix_System::getApplication());
}

ovix_PointerScreen__ref PlatformHost::screen() { return app()->screen; }

void PlatformHost::frames(int count) {
  auto& clock = static_cast<ovix_platform::ManualClock&>(*delegate_->clock);
  for (int i = 0; i < count; ++i) {
    clock.advance(ovix_platform::FrameScheduler::kPeriod);
    if (view().scheduler.due(clock.now())) view().update();
  }
}

Rgba PlatformHost::pixel(int x, int y) {
  int w = 0, h = 0;
  if (!view().readPixels(pixels_, w, h) || x < 0 || y < 0 || x >= w || y >= h) {
    ADD_FAILURE() << "no pixel at " << x << ", " << y;
    return {};
  }
  const size_t at = (static_cast<size_t>(y) * w + x) * 4;
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

}  // namespace ovix_test
