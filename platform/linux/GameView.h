// The game view: the one-time start-up of its first layout, pause, resume and destroy,
// the GL half (our own framebuffer at the render size, shown through the surface), the
// 30 Hz frame, touch tracking and the keyboard's keys. Main thread only.
//
// What it cannot do: change the render size after start-up (the screen facts are fixed
// for the process, as on the phone), or rotate (the picture is always landscape).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "platform/linux/FrameScheduler.h"
#include "platform/linux/KeyInput.h"
#include "platform/linux/PlatformConfig.h"
#include "platform/linux/ScreenFacts.h"
#include "platform/linux/Surface.h"
#include "platform/linux/TouchSlots.h"

namespace ovix_platform {

class GameView : public InputSink {
 public:
  // The surface is already open with its context current (the phone's initWithFrame).
  GameView(const PlatformConfig& config, std::unique_ptr<Surface> surface, Clock& clock);
  ~GameView() override;
  GameView(const GameView&) = delete;
  GameView& operator=(const GameView&) = delete;

  // The first layout: the whole start-up; does nothing once the framebuffer exists.
  // False when start-up failed; `failure` says why.
  bool layoutSubviews();
  void onPause();
  void onResume();
  void onDestroy();
  void onOrientation();
  void updateOrientation();

  bool createFramebuffer();
  void destroyFramebuffer();
  void startAnimation();
  void stopAnimation();
  bool animating() const { return scheduler.running(); }
  // One frame.
  void update();

  // The render target's pixels as RGBA rows from the top of the picture.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  // InputSink: the surface's events.
  void touch(uint64_t identity, float x, float y, int value) override;
  void cancelTouches() override { touches.cancel(); }
  void key(int code, bool down) override;
  void cancelKeys() override { keys.cancel(); }
  void pause() override { onPause(); }
  void resume() override { onResume(); }
  void quit() override { quitRequested = true; }

  ovix_Display__ref application() const;
  Surface& surface() { return *surface_; }

  // Each start-up and frame step by name, when set (tests record the order).
  std::function<void(const char*)> trace;

  PlatformConfig config;
  int paused = 0;
  uint32_t viewFramebuffer = 0;
  uint32_t viewRenderbuffer = 0;
  int orientation = -1;
  bool landscapeOnly = false;
  bool quitRequested = false;
  bool destroyed = false;
  int framesDrawn = 0;
  // Headless, whether the next frames draw their picture. Mesa rasterises in software, and
  // that is most of a headless frame: a run that reads only some pictures turns this off
  // for the others. Their drawing still runs and reaches GL; only the pixels are skipped.
  // A window always draws.
  bool drawPictures = true;
  // Whether the view's framebuffer holds the last frame's picture (false after a frame
  // that drew none, until one draws again); readPixels refuses a picture of an older frame.
  bool pictureCurrent = true;
  std::string failure;
  // Set when the application reported that it cannot go on; the run then ends as failed.
  std::string runFailure;
  TouchSlots touches;
  KeyInput keys;
  FrameScheduler scheduler;
  std::string documentsPath;

  // The screen facts of the process; renderWidth 0 until the first framebuffer.
  static ScreenFacts facts;

 private:
  void step(const char* name) {
    if (trace) trace(name);
  }
  void platformInit();

  std::unique_ptr<Surface> surface_;
  Clock& clock_;
};

}  // namespace ovix_platform
