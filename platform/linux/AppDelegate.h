// The application delegate and the root view controller on Linux: the launch steps
// (launch facts, the surface, the game view), the lifecycle messages, and the run loop
// that stands in for the display link. Main thread only.
//
// What it cannot do: rotate (the window is landscape only) or run two views.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/linux/FrameScheduler.h"
#include "platform/linux/GameView.h"
#include "platform/linux/PlatformConfig.h"

namespace ovix_platform {

class GameViewController {
 public:
  explicit GameViewController(GameView* view) : view(view) {}
  int supportedInterfaceOrientations() const { return 24; }  // landscape left and right
  bool shouldAutorotateToInterfaceOrientation(int o) const { return o == 3 || o == 4; }
  bool shouldAutorotate() const { return true; }
  void willAnimateRotation() { view->onOrientation(); }
  bool prefersStatusBarHidden() const { return true; }
  bool prefersHomeIndicatorAutoHidden() const { return !homeIndicatorShown; }
  int preferredScreenEdgesDeferringSystemGestures() const { return 15; }
  void showHomeIndicator() { homeIndicatorShown = true; }

  GameView* view;
  bool homeIndicatorShown = false;
};

class AppDelegate {
 public:
  explicit AppDelegate(const PlatformConfig& config);
  ~AppDelegate();

  // The launch steps: launch facts, the surface with its GL context, the view and its
  // controller. False with `failure` set when no window or context can be made.
  bool didFinishLaunching();
  void applicationDidBecomeActive() { view->onResume(); }
  void applicationWillResignActive() { view->onPause(); }
  void applicationWillTerminate() { view->onDestroy(); }

  // Runs frames until quit, a stop signal or the configured frame count; returns when
  // the view should be destroyed. A manual clock advances one frame period per pass, so
  // frames follow back to back.
  void run(const std::atomic<bool>* stop);

  PlatformConfig config;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<GameView> view;
  std::unique_ptr<GameViewController> controller;
  std::string failure;
};

// The process-wide root controller, for the natives; null before launch.
GameViewController* rootViewController();
// Makes the home indicator visible for the rest of the run.
void nativeShowHomeIndicator();

}  // namespace ovix_platform
