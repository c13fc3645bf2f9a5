// The window and GL-surface seam: one abstract surface with a real back end (an SDL2
// window with a GLES 3.0 context) and a headless one (EGL surfaceless on Mesa), picked
// by name from one small table. Everything is drawn into the view's own framebuffer
// object at the render size; the surface only shows it and delivers input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ovix_platform {

struct PlatformConfig;

// What the surface reports from its event pump, on the main thread.
class InputSink {
 public:
  virtual ~InputSink() = default;
  // A finger (or the mouse) down (value 1), moved (1) or up (0); position in points.
  virtual void touch(uint64_t identity, float x, float y, int value) = 0;
  // Every finger counts as lifted (focus lost).
  virtual void cancelTouches() = 0;
  // A key went down or up, in the engine's codes (KeyInput.h).
  virtual void key(int code, bool down) = 0;
  // Every held key counts as released (focus lost).
  virtual void cancelKeys() = 0;
  // Focus lost or minimised / restored.
  virtual void pause() = 0;
  virtual void resume() = 0;
  // The window was closed or the program asked to quit.
  virtual void quit() = 0;
};

class Surface {
 public:
  virtual ~Surface() = default;
  // Once, at launch: makes the window (when there is one) and a GLES 3.0 context current
  // on this thread. False with a reason in `error` when either cannot be made; the
  // surface is then unusable and is only destroyed.
  virtual bool open(const PlatformConfig& config, std::string& error) = 0;
  // Every frame and at start-up: the context current on this thread. False on failure.
  virtual bool makeCurrent() = 0;
  // After a frame: shows `framebuffer` (width x height) scaled to the window. The
  // headless surface shows nothing; it only has the frame's drawing carried out.
  virtual void present(uint32_t /*framebuffer*/, int /*width*/, int /*height*/) {}
  // Delivers pending input to `sink`; the headless surface has none.
  virtual void pollEvents(InputSink& /*sink*/) {}
  // The window's size in points; headless answers the configured size.
  virtual void size(int& width, int& height) const = 0;
};

// The back end named `name` ("sdl", "headless"), or null for an unknown name or one
// this build lacks.
std::unique_ptr<Surface> createSurface(std::string_view name);

// The rows of the table; each back end's file defines its own.
std::unique_ptr<Surface> createHeadlessSurface();
std::unique_ptr<Surface> createSdlSurface();

}  // namespace ovix_platform
