// EGL surfaceless needs no display server: Mesa renders with llvmpipe into memory. The
// default framebuffer of a surfaceless context is incomplete, so everything draws into
// our own framebuffer object.
#include "tests/support/HeadlessGL.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace ovix_test {

// The int casts keep the uint8_t channels printing as numbers rather than as characters.
std::string toString(const Rgba& c) {
  std::ostringstream out;
  out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
  return out.str();
}

bool near(const Rgba& actual, const Rgba& expected, int tolerance) {
  // Compares channel by channel, as absolute differences; with tolerance 3, 250 against 253 passes
  // but 250 against 254 fails.
  auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  return close(actual.r, expected.r) && close(actual.g, expected.g) &&
         close(actual.b, expected.b) && close(actual.a, expected.a);
}

bool HeadlessGL::start(std::string& error) {
  // Uses the extension entry, when present, to ask for Mesa's surfaceless platform by name;
  // otherwise it falls back to eglGetDisplay's default display.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay display = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                                               EGL_DEFAULT_DISPLAY, nullptr)
                                          : eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error = "eglInitialize failed on the surfaceless platform";
    return false;
  }
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = "eglBindAPI(EGL_OPENGL_ES_API) failed";
    return false;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                      EGL_NONE};
  // Without a surface no config is needed (EGL_KHR_no_config_context, which Mesa has).
  EGLContext context =
      eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    std::ostringstream out;
    out << "eglCreateContext for GLES 3.0 failed, error 0x" << std::hex << eglGetError();
    error = out.str();
    return false;
  }
  context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error = "eglMakeCurrent without a surface failed";
    return false;
  }
  // The RGBA8 colour renderbuffer is kWidth × kHeight, the same as the viewport set below, so
  // draws and read-backs cover the same 160 × 120 area.
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the framebuffer object is incomplete";
    return false;
  }
  glViewport(0, 0, kWidth, kHeight);
  return true;
}

// Binds the framebuffer object again on every call, since code under test may have bound another
// framebuffer or the incomplete default one.
void HeadlessGL::makeCurrent() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

Rgba HeadlessGL::pixel(int x, int y) {
  uint8_t p[4] = {};
  // Saves the pack alignment and restores it after the read, so reading one pixel writes exactly
  // four bytes and leaves the engine's own setting in place.
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom, so y = 0 from the top reads row 119 and y = 119 reads row 0.
  glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  return Rgba{p[0], p[1], p[2], p[3]};
}

uint32_t HeadlessGL::error() { return glGetError(); }

void HeadlessGL::resetState() {
  // An array left enabled by an earlier test may point into a buffer deleted since;
  // GL would then read client memory at the stale offset.
  GLint attributes = 0;
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
  // Disables every attribute slot up to the implementation's maximum, not only the slots the
  // engine is known to use.
  for (GLint i = 0; i < attributes; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
  glUseProgram(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // Unbinds unit 1 before unit 0, so unit 0 ends up active, as it is in a new context.
  for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, kWidth, kHeight);
  // Errors that an earlier test left behind are not the next test's.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

HeadlessGL* headlessGL() {
  // Kept for the program: Mesa's context outlives every test that draws.
  static std::string error;
  // The lambda runs only on the first call. If start fails, gl stays null and every later call
  // reports the same stored error without trying again.
  static HeadlessGL* gl = [] {
    auto* h = new HeadlessGL();
    if (h->start(error)) return h;
    return static_cast<HeadlessGL*>(nullptr);
  }();
  if (!gl) {
    ADD_FAILURE() << "no headless GLES 3 context: " << error;
    return nullptr;
  }
  // Makes the context current and resets its state on every call, so each test starts from the
  // same state whatever the previous test left.
  gl->makeCurrent();
  gl->resetState();
  return gl;
}

namespace {

struct LoopbackAL {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

// Looks up both SOFT entry points by name; if either is missing, OpenAL has no loopback support.
LoopbackAL* loopback(std::string& error) {
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) {
    error = "OpenAL Soft has no loopback device";
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (!device) {
    error = "alcLoopbackOpenDeviceSOFT failed";
    return nullptr;
  }
  // Sets stereo 16-bit samples at 44100 Hz, ending the list with a zero. renderHeadlessAL sizes
  // its buffer for this format.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               44100,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "no OpenAL context on the loopback device";
    return nullptr;
  }
  // The device and context stay open for the rest of the program; closeLoopback closes them at
  // exit.
  return new LoopbackAL{device, context, render};
}

LoopbackAL* g_loopback = nullptr;

// OpenAL Soft complains at exit about a device left open.
void closeLoopback() {
  if (!g_loopback) return;
  // Clears the current context before destroying it, then closes the device.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(g_loopback->context);
  alcCloseDevice(g_loopback->device);
  g_loopback = nullptr;
}

}  // namespace

bool headlessAL() {
  static std::string error;
  // The loopback is made on the first call only; a failure is reported again on every later call.
  static LoopbackAL* al = loopback(error);
  if (!al) {
    ADD_FAILURE() << "no headless OpenAL context: " << error;
    return false;
  }
  // g_loopback is set only on the first successful call, so the exit handler is registered once.
  if (!g_loopback) {
    g_loopback = al;
    std::atexit(&closeLoopback);
  }
  // Makes the context current again on every call, in case another context has become current
  // since.
  alcMakeContextCurrent(al->context);
  return true;
}

void renderHeadlessAL(int frames) {
  if (!g_loopback || frames <= 0) return;
  // Allocates two int16 samples per frame to match the stereo short format; for example, 441
  // frames take 882 samples, 10 ms at 44100 Hz.
  std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
  g_loopback->render(g_loopback->device, samples.data(), frames);
}

}  // namespace ovix_test
