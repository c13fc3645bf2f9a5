#include "tests/support/PlatformHost.h"

#include <filesystem>

#include "engine/core/AuxRecords.h"
#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widget.h"
#include "game/core/App.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/SkillDef.h"
#include "platform/linux/PlatformServices.h"
#include "platform/linux/Png.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Frames.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {

namespace {

// What an application loaded and the renderer's caches hold GL names, buffers and text of
// one context (a recording one in the renderer's tests): a host starts and ends without
// them.
void forgetContextState() {
  ovix_UITheme::clinit();
  ovix_UITheme::instance = nullptr;
  releaseBundleContent();
}

}  // namespace

void forgetGameData() {
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) {
    if (battle->menuScreen) battle->menuScreen->parent = nullptr;
    if (battle->layouts) {
      for (jint s = 0; s < battle->layouts->length; ++s) {
        game_BattleLayout::clearOccupants(battle->layouts->data[s]);
      }
    }
  }
  game_BattleScreen::instance = nullptr;
  game_BattleScreen::levels = nullptr;
  game_BattleScreen::upgrades = nullptr;
  game_BattleScreen::kinds = nullptr;
  game_BattleScreen::clearLayers();
  game_AiDecision::beginBattle(nullptr, nullptr);
  game_AiDecision::sideUnits = nullptr;
  game_SkillDef::registry = nullptr;
}

PlatformHost::PlatformHost() {
  forgetContextState();
  // A boot measures its own screen: a render size that a renderer fixture left behind
  // would stand in for it, with screen facts never computed.
  ovix_System::renderWidth = 0;
  ovix_System::renderHeight = 0;
  config.bundle = ovix_build::bundleDir;
  config.documentsFolder = documents_.path();
  config.headless = true;
  config.manualClock = true;
  config.windowWidth = 480;
  config.windowHeight = 270;
}

PlatformHost::~PlatformHost() {
  terminate();
  delegate_.reset();
  ovix_System::application = nullptr;
  forgetGameData();
  game_App::resetState();
  forgetContextState();
  ovix_System::renderWidth = 0;
  ovix_System::renderHeight = 0;
}

void PlatformHost::terminate() {
  if (terminated_) return;
  terminated_ = true;
  if (delegate_ && delegate_->view) delegate_->applicationWillTerminate();
  // The application and its screens hold GL names of this host's context: they go, and
  // their names are deleted, while it is still current. Released later, they would
  // delete the names the next host's context hands out again (its atlas, its fonts).
  // Termination keeps dying holders for good, as no disposal run follows a real exit;
  // here the process goes on, so the deferring hook serves this last release.
  installAuxReleaseHook();
  ovix_System::application = nullptr;
  game_App::resetState();
  ovix_Display::instance = nullptr;
  ovix_System::runDisposals();
  disableAuxReleaseHook();
}

bool PlatformHost::launch() {
  // A test that installed an application of its own keeps it.
  auto& create = ovix_System::services().createApplication;
  if (!create.isInstalled() || create.get() == &ovix_platform::createGameApplication ||
      create.get() == &ovix_platform::createPointerApplication) {
    create.install(defaultApplication ? &ovix_platform::createGameApplication
                                      : &ovix_platform::createPointerApplication);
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

void PlatformHost::frames(int count) { run(count, true); }

void PlatformHost::framesWithoutPictures(int count) { run(count, false); }

void PlatformHost::run(int count, bool lastPicture) {
  auto& clock = static_cast<ovix_platform::ManualClock&>(*delegate_->clock);
  for (int i = 0; i < count; ++i) {
    clock.advance(ovix_platform::FrameScheduler::kPeriod);
    view().drawPictures = lastPicture && i == count - 1;
    if (view().scheduler.due(clock.now())) view().update();
  }
  view().drawPictures = true;
}

int PlatformHost::framesUntil(const std::function<bool()>& done, int limit) {
  return ovix_test::framesUntil([this] { run(1, false); }, done, limit);
}

bool PlatformHost::pictureCurrent(const std::string& what) {
  if (view().pictureCurrent) return true;
  ADD_FAILURE() << what << ": the last frame drew no picture (frames(1) draws one)";
  return false;
}

void PlatformHost::tap(jint vx, jint vy, int heldFrames) {
  const float scale = static_cast<float>(ovix_platform::GameView::facts.renderWidth) /
                      static_cast<float>(ovix_Display::virtualWidth) /
                      ovix_platform::GameView::facts.contentScale;
  const float x = static_cast<float>(vx) * scale;
  const float y = static_cast<float>(vy) * scale;
  // Identities of their own, far from those a test passes to touch().
  const uint64_t identity = (uint64_t{1} << 48) + ++taps_;
  touch(identity, x, y, 1);
  framesWithoutPictures(heldFrames);
  touch(identity, x, y, 0);
  frames(1);
}

void PlatformHost::tap(const ovix_Widget__ref& widget, int heldFrames) {
  tap(widget->getX() + widget->getWidth() / 2, widget->getY() + widget->getHeight() / 2,
      heldFrames);
}

bool PlatformHost::capture() {
  if (!pictureCurrent("capture")) return false;
  if (view().readPixels(captured_, capturedWidth_, capturedHeight_)) return true;
  ADD_FAILURE() << "cannot read the picture";
  return false;
}

Rgba PlatformHost::virtualPixel(int vx, int vy) const {
  const int x = vx * ovix_platform::GameView::facts.renderWidth / ovix_Display::virtualWidth;
  const int y = vy * ovix_platform::GameView::facts.renderHeight / ovix_Display::virtualHeight;
  if (x < 0 || y < 0 || x >= capturedWidth_ || y >= capturedHeight_) return {};
  const size_t at = (static_cast<size_t>(y) * capturedWidth_ + x) * 4;
  return {captured_[at], captured_[at + 1], captured_[at + 2], captured_[at + 3]};
}

int PlatformHost::pixelsNear(const Rgba& colour, int tolerance, int left, int top, int right,
                             int bottom) const {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += near(virtualPixel(x, y), colour, tolerance);
  }
  return n;
}

int PlatformHost::pixelsNear(const Rgba& colour, int tolerance, const ovix_Widget__ref& widget) const {
  return pixelsNear(colour, tolerance, widget->getX(), widget->getY(), widget->getX() + widget->getWidth(),
                    widget->getY() + widget->getHeight());
}

bool PlatformHost::screenshot(const std::string& folder, const std::string& name) {
  if (!pictureCurrent("screenshot " + name)) return false;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!view().readPixels(rgba, w, h)) {
    ADD_FAILURE() << "cannot read the picture for " << name;
    return false;
  }
  std::filesystem::create_directories(folder);
  const std::string png = folder + "/" + name + ".png";
  if (!ovix_platform::writePng(png, w, h, rgba)) {
    ADD_FAILURE() << "cannot write " << png;
    return false;
  }
  return true;
}

Rgba PlatformHost::pixel(int x, int y) {
  if (!pictureCurrent("pixel")) return {};
  int w = 0, h = 0;
  if (!view().readPixels(pixels_, w, h) || x < 0 || y < 0 || x >= w || y >= h) {
    ADD_FAILURE() << "no pixel at " << x << ", " << y;
    return {};
  }
  const size_t at = (static_cast<size_t>(y) * w + x) * 4;
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

}  // namespace ovix_test
