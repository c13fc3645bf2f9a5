/*
 * Sets up the Linux launch and drives the frame loop. The constructor picks a manual or steady
 * clock. didFinishLaunching copies the launch configuration into process-wide settings, opens a
 * surface, and makes the view and its controller. run then polls events and updates frames until
 * finished. The root controller and the manual clock live in file-scope pointers so that free
 * functions can reach them, and the destructor clears each only while it still points at this
 * delegate's object.
 */
#include "platform/linux/AppDelegate.h"

#include <chrono>
#include <thread>

#include "engine/net/RendezvousServer.h"
#include "engine/online/ServiceSettings.h"
#include "platform/linux/UrlOpener.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/LaunchFacts.h"
#include "platform/linux/gamecenter/LinuxGameCenter.h"
#include "platform/linux/net/NetConfig.h"
#include "runtime/Natives.h"

namespace ovix_platform {

namespace {
GameViewController* g_root = nullptr;
}

GameViewController* rootViewController() { return g_root; }

void nativeShowHomeIndicator() {
  if (g_root) g_root->showHomeIndicator();
}

namespace {
// A test host's wall clock follows its manual clock, so that the wall-clock timings (the
// splash's waits) are the same on every run.
ManualClock* g_manualClock = nullptr;
// Turns the manual clock's nanoseconds into milliseconds, so 2'500'000 ns gives 2. It returns 0
// when no manual clock is installed.
jlong manualMillis() { return g_manualClock ? g_manualClock->time / 1'000'000 : 0; }
}  // namespace

AppDelegate::AppDelegate(const PlatformConfig& c) : config(c) {
  if (config.manualClock) {
    auto manual = std::make_unique<ManualClock>();
    g_manualClock = manual.get();
    java_lang_System::setClock(&manualMillis);
    clock = std::move(manual);
  } else {
    clock = std::make_unique<SteadyClock>();
  }
}

AppDelegate::~AppDelegate() {
  // Cleared only when the global still points at this delegate's controller, so that another
  // delegate's root is not undone.
  if (g_root == controller.get()) g_root = nullptr;
  if (g_manualClock && g_manualClock == clock.get()) {
    java_lang_System::setClock(nullptr);
    g_manualClock = nullptr;
  }
}

bool AppDelegate::didFinishLaunching() {
  filesConfig().machineName = config.machineName;
  netConfig().interfaceAddress = config.interfaceAddress;
  netConfig().broadcastAddress = config.broadcastAddress;
  ovix_net::rendezvousServer() = config.rendezvous;
  gameCenterOptions().signedIn = config.gameCenterSignedIn;
  serviceSettings().baseUrl = config.serviceUrl;
  serviceSettings().publicKeyText = config.serviceKeyText;
  readLaunchFacts();
  // An empty surface name picks "headless" for headless runs and "sdl" otherwise.
  std::string name = config.surface.empty() ? (config.headless ? "headless" : "sdl") : config.surface;
  std::unique_ptr<Surface> surface = createSurface(name);
  if (!surface) {
    failure = "no window back end named " + name;
    return false;
  }
  installUrlBackend(name);
  std::string error;
  if (!surface->open(config, error)) {
    failure = error;
    return false;
  }
  view = std::make_unique<GameView>(config, std::move(surface), *clock);
  controller = std::make_unique<GameViewController>(view.get());
  g_root = controller.get();
  return true;
}

void AppDelegate::run(const std::atomic<bool>* stop) {
  GameView& v = *view;
  auto finished = [&] {
    return v.quitRequested || (stop && stop->load()) ||
           (config.frames > 0 && v.framesDrawn >= config.frames);
  };
  while (!finished()) {
    v.surface().pollEvents(v);
    // Checked again after polling, so events that ask to quit stop the loop before another frame
    // is drawn.
    if (finished()) break;
    // Nothing can resume a paused headless run but a test, which drives frames itself.
    if (config.headless && !v.animating()) break;
    if (config.manualClock) static_cast<ManualClock&>(*clock).advance(FrameScheduler::kPeriod);
    const int64_t now = clock->now();
    if (v.animating() && v.scheduler.due(now)) {
      v.update();
      // After a frame the loop polls input at once instead of sleeping.
      continue;
    }
    // Sleep until the next frame, but wake often enough for input while paused.
    int64_t wait = v.animating() ? v.scheduler.wait(now) : 10'000'000;
    // The 10 ms cap also bounds the wait while animating, so input is polled at least that often.
    if (wait > 10'000'000) wait = 10'000'000;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
  }
}

}  // namespace ovix_platform
