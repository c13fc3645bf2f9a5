// The window surface: an SDL2 window with a GLES 3.0 context. The view's framebuffer is
// blitted to the window each frame. The mouse is one finger (a fresh identity per
// press); touch-screen fingers each get a fresh identity per touch-down; the keys the
// game uses become the engine's key codes.
//
// What it cannot do: show anything without a display server (open fails, saying so),
// or keep the picture's aspect when the window is resized (the render size is fixed at
// start-up; the picture is stretched).
#include <GLES3/gl3.h>
#include <SDL.h>

#include <string_view>
#include <unordered_map>

#include "platform/linux/InputDialog.h"
#include "platform/linux/KeyInput.h"
#include "platform/linux/PlatformConfig.h"
#include "platform/linux/Surface.h"

namespace ovix_platform {

namespace {

constexpr const char* kNoDisplay =
    "cannot open a window: no display available (set DISPLAY, or use --headless)";

class SdlSurface final : public Surface {
 public:
  ~SdlSurface() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open(const PlatformConfig& config, std::string& error) override {
    // SIGINT and SIGTERM are the program's own (they destroy the view, which saves).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without it SDL reports every finger twice, once as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Without a display server the Wayland client library would print its complaint
    // about XDG_RUNTIME_DIR before our one line says what is wrong.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
      error = kNoDisplay;
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open a window: no display available (") + SDL_GetError() + ")";
      return false;
    }
    started_ = true;
    // With no display server SDL falls back to drivers that show nothing; a window
    // nobody can see is only accepted when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view d = driver ? driver : "";
    if ((d == "offscreen" || d == "dummy" || d == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
      error = kNoDisplay;
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow("Ovix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.windowWidth, config.windowHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
      return false;
    }
    if (!makeCurrent()) {
      error = std::string("cannot make the OpenGL ES 3.0 context current: ") + SDL_GetError();
      return false;
    }
    // The scheduler paces frames; vsync would add its own wait.
    SDL_GL_SetSwapInterval(0);
    return true;
  }

  bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }

  void present(uint32_t framebuffer, int width, int height) override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }

  void pollEvents(InputSink& sink) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (inputDialogWindowHandles(&e)) continue;
      switch (e.type) {
        case SDL_QUIT:
          sink.quit();
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
              // The text-input dialog's window takes the focus; the game runs on under it.
              if (openInputDialog()) break;
              sink.cancelTouches();
              sink.cancelKeys();
              keys_.clear();
              mouseDown_ = false;
              fingers_.clear();
              sink.pause();
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              sink.pause();
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
              sink.resume();
              break;
            default:
              break;
          }
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          // The keyboard's auto-repeat is not a new press (KeyInput.h).
          if (e.key.repeat) break;
          const bool down = e.type == SDL_KEYDOWN;
          const int code = keys_.engineKey(
              e.key.keysym.sym, engineKeyForSdl(e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0), down);
          if (code != 0) sink.key(code, down);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          mouseDown_ = true;
          mouseTouch_ = ++lastIdentity_;
          sink.touch(mouseTouch_, static_cast<float>(e.button.x), static_cast<float>(e.button.y), 1);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
          sink.touch(mouseTouch_, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), 1);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
              !mouseDown_) {
            break;
          }
          mouseDown_ = false;
          sink.touch(mouseTouch_, static_cast<float>(e.button.x), static_cast<float>(e.button.y), 0);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          int w = 0, h = 0;
          SDL_GetWindowSize(window_, &w, &h);
          const float x = e.tfinger.x * static_cast<float>(w);
          const float y = e.tfinger.y * static_cast<float>(h);
          if (e.type == SDL_FINGERDOWN) fingers_[e.tfinger.fingerId] = ++lastIdentity_;
          auto it = fingers_.find(e.tfinger.fingerId);
          if (it == fingers_.end()) break;
          sink.touch(it->second, x, y, e.type == SDL_FINGERUP ? 0 : 1);
          if (e.type == SDL_FINGERUP) fingers_.erase(it);
          break;
        }
        default:
          break;
      }
    }
  }

  void size(int& width, int& height) const override { SDL_GetWindowSize(window_, &width, &height); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool started_ = false;
  bool mouseDown_ = false;
  uint64_t mouseTouch_ = 0;
  uint64_t lastIdentity_ = 0;
  std::unordered_map<SDL_FingerID, uint64_t> fingers_;
  KeyboardKeys keys_;
};

}  // namespace

std::unique_ptr<Surface> createSdlSurface() { return std::make_unique<SdlSurface>(); }

}  // namespace ovix_platform
