// The headless surface: an EGL surfaceless GLES 3.0 context on Mesa, no window, no
// input. It cannot show anything; pictures are read back from the view's framebuffer.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <sstream>

#include "platform/linux/PlatformConfig.h"
#include "platform/linux/Surface.h"

namespace ovix_platform {

namespace {

class HeadlessSurface final : public Surface {
 public:
  // The display stays initialised for the process: eglTerminate unloads Mesa's driver,
  // whose leftovers then show as leaks with no module to suppress them by.
  ~HeadlessSurface() override {
    if (display_ != EGL_NO_DISPLAY) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    }
  }

  bool open(const PlatformConfig& config, std::string& error) override {
    width_ = config.windowWidth;
    height_ = config.windowHeight;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    display_ = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                                       EGL_DEFAULT_DISPLAY, nullptr)
                                  : EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
      display_ = EGL_NO_DISPLAY;
      error = "cannot start EGL on the surfaceless platform";
      return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
      error = "EGL has no OpenGL ES";
      return false;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                 EGL_NONE};
    context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context_ == EGL_NO_CONTEXT) {
      std::ostringstream out;
      out << "cannot create an OpenGL ES 3.0 context (EGL error 0x" << std::hex << eglGetError()
          << ")";
      error = out.str();
      return false;
    }
    if (!makeCurrent()) {
      error = "cannot make the OpenGL ES 3.0 context current";
      return false;
    }
    return true;
  }

  bool makeCurrent() override {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
  }

  // Nothing to show, but the frame's drawing must be carried out: Mesa's software
  // rasteriser otherwise queues every frame's commands and its heap grows without end.
  // Finish rather than flush, so that no frame is still being drawn when the next starts.
  void present(uint32_t, int, int) override { glFinish(); }

  void size(int& width, int& height) const override {
    width = width_;
    height = height_;
  }

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace

std::unique_ptr<Surface> createHeadlessSurface() { return std::make_unique<HeadlessSurface>(); }

}  // namespace ovix_platform
