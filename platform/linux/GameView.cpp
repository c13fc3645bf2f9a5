#include "platform/linux/GameView.h"

#include <GLES3/gl3.h>

#include <cstdio>

#include "engine/core/AuxRecords.h"
#include "engine/core/DataFile.h"
#include "engine/core/System.h"
#include "engine/graphics/GL.h"
#include "engine/text/Font.h"
#include "engine/ui/AccountScreen.h"
#include "engine/ui/UITheme.h"
#include "platform/linux/InputDialog.h"
#include "platform/linux/PlatformServices.h"
#include "platform/linux/files/DeviceFacts.h"
#include "platform/linux/files/DocumentsFiles.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/LaunchFacts.h"
#include "platform/linux/gamecenter/PlayerRecord.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/StringConstants.h"

namespace ovix_platform {

ScreenFacts GameView::facts;

namespace {

// What a user reads: the exception's message, which names the resource and the fault.
std::string startupFailure(const java_lang_Exception__ref& e) {
  return "start-up failed: " + javaStringToPlatformString(e->messageOrClassName());
}

}  // namespace

GameView::GameView(const PlatformConfig& c, std::unique_ptr<Surface> surface, Clock& clock)
    : config(c), surface_(std::move(surface)), clock_(clock) {}

GameView::~GameView() {
  stopAnimation();
  if (!destroyed) destroyFramebuffer();
}

ovix_Display__ref GameView::application() const {
  ovix_EventSource__ref app = ovix_System::getApplication();
  if (!app || !isInstanceOf<ovix_Display>(app)) return nullptr;
  return ref_cast<ovix_Display__ref>(app);
}

void GameView::platformInit() {
  installAuxReleaseHook();
  step("auxReleaseHook");
  initStringConstants();
  initClassRegistry();
  step("classRegistry");
  // Relative content paths open in the bundle folder: our stand-in for changing into the
  // resources folder, which would move the whole process (and every test) with it.
  if (!config.bundle.empty()) filesConfig().resourcesFolder = config.bundle;
  step("resourcesFolder");
  if (!config.documentsFolder.empty()) filesConfig().documentsFolder = config.documentsFolder;
  if (std::string problem = documentsFolderProblem(); !problem.empty()) {
    throwNew<java_lang_IllegalStateException>(platformStringToJavaString(problem.c_str()));
  }
  documentsPath = documentsFolder();
  // What saves killed before their rename left behind goes before anything is read.
  const std::string_view othersInDocuments[] = {PlayerRecord::kFileName};
  removeStaleDocumentsTemporaries(documentsPath, othersInDocuments);
  step("documentsFolder");
  // The settings file, the device identifier and the settings time.
  DeviceFacts device = loadDeviceFacts();
  step("settings");
  ovix_System::deviceId = platformStringToJavaString(device.deviceId.c_str());
  ovix_System::deviceModel = platformStringToJavaString(device.deviceModel.c_str());
  ovix_System::languageCode = platformStringToJavaString(device.languageCode.c_str());
  ovix_System::settingsTime = device.settingsTime;
  step("publishDeviceFacts");
  resetReachability();
  step("reachabilityReset");
  ovix_System::featureBits = device.featureBits;
  step("featureBits");
  ovix_DataFile::load();
  step("dataFile");
}

bool GameView::layoutSubviews() {
  if (viewFramebuffer != 0) return true;
  try {
    platformInit();
  } catch (const java_lang_Exception__ref& e) {
    failure = startupFailure(e);
    return false;
  }
  if (!surface_->makeCurrent()) {
    failure = "cannot make the OpenGL ES context current";
    return false;
  }
  step("makeCurrent");
  if (!createFramebuffer()) {
    failure = "failed to make framebuffer";
    return false;
  }
  step("createFramebuffer");
  initGlPixelStore();
  step("pixelStore");
  audioInit(config.headless);
  step("audioInit");
  resetGameCenterClient();
  step("gameCenterReset");
  touches.reset(facts.contentScale);
  step("touchState");
  landscapeOnly = true;
  step("landscapeOnly");
  touches.scale = facts.contentScale;
  step("touchScale");
  ovix_System::renderDpi = facts.renderDpi;
  step("screenStatics");
  ovix_Display__ref app;
  try {
    ovix_System::startApplication();
    step("startApplication");
    app = application();
    if (!app) {
      failure = "the application object is not a display";
      return false;
    }
    app->start();
    step("applicationInit");
  } catch (const java_lang_Exception__ref& e) {
    failure = startupFailure(e);
    return false;
  }
  paused = 1;
  onResume();
  step("resume");
  return true;
}

void GameView::onPause() {
  if (paused) return;
  paused = 1;
  if (ovix_Display__ref app = application()) app->pause();
  audioSuspend();
  resetReachability();
  stopAnimation();
}

void GameView::onResume() {
  if (!paused) return;
  paused = 0;
  updateOrientation();
  audioResume();
  if (ovix_Display__ref app = application()) app->resume();
  startAnimation();
  update();
}

void GameView::onDestroy() {
  if (destroyed) return;
  onPause();
  if (ovix_Display__ref app = application()) app->destroy();
  audioShutdown();
  // What the engine keeps of this view's context goes with it, and the GL names let go so
  // far are freed while the context is current: run later, in another view's context,
  // they would delete that context's own textures and buffers.
  surface_->makeCurrent();
  ovix_UITheme::clinit();
  // The account screen keeps its form from one visit to the next; its words are drawn
  // into textures of this context, so a later view starts from a new one.
  ovix_AccountScreen::clinit();
  ovix_Font::forgetContext();
  ovix_GL::forgetContext();
  ovix_System::runDisposals();
  disableAuxReleaseHook();
  destroyFramebuffer();
  destroyed = true;
}

void GameView::updateOrientation() {
  // The window is always landscape; the first landscape orientation stands for it.
  const int o = landscapeOnly ? 3 : 1;
  if (o != orientation) orientation = o;
}

void GameView::onOrientation() {
  if (viewFramebuffer != 0) updateOrientation();
}

bool GameView::createFramebuffer() {
  if (viewFramebuffer != 0) return true;
  if (ovix_System::renderWidth == 0) {
    int boundsW = 0, boundsH = 0;
    surface_->size(boundsW, boundsH);
    const int nativeW = config.nativeWidth > 0 ? config.nativeWidth : boundsW;
    const int nativeH = config.nativeHeight > 0 ? config.nativeHeight : boundsH;
    facts = computeScreenFacts(deviceKind, deviceModelCode, nativeW, nativeH, boundsW, boundsH);
    ovix_System::renderWidth = facts.renderWidth;
    ovix_System::renderHeight = facts.renderHeight;
    ovix_Display::frameStep = ovix_Display::kFrameStep;
  }
  GLuint fb = 0, rb = 0;
  glGenFramebuffers(1, &fb);
  glGenRenderbuffers(1, &rb);
  viewFramebuffer = fb;
  viewRenderbuffer = rb;
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, facts.renderWidth, facts.renderHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
  if (fb == 0 || rb == 0 || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Drawing into an incomplete framebuffer would show nothing: start-up stops here.
    nativeLog(std::string("failed to make framebuffer"));
    return false;
  }
  glViewport(0, 0, facts.renderWidth, facts.renderHeight);
  return true;
}

void GameView::destroyFramebuffer() {
  if (viewFramebuffer == 0 && viewRenderbuffer == 0) return;
  surface_->makeCurrent();
  if (viewFramebuffer != 0) {
    GLuint fb = viewFramebuffer;
    glDeleteFramebuffers(1, &fb);
    viewFramebuffer = 0;
  }
  if (viewRenderbuffer != 0) {
    GLuint rb = viewRenderbuffer;
    glDeleteRenderbuffers(1, &rb);
    viewRenderbuffer = 0;
  }
}

void GameView::startAnimation() { scheduler.start(clock_.now()); }

void GameView::stopAnimation() { scheduler.stop(); }

void GameView::update() {
  ovix_Display__ref app = application();
  if (!app || viewFramebuffer == 0) return;
  releaseStoppedSources();
  step("frame.audio");
  surface_->makeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer);
  step("frame.makeCurrent");
  pumpHttp();
  step("frame.http");
  ovix_System::runPosted();
  step("frame.runPosted");
  if (touches.maskPrevious != 0 || touches.maskCurrent != 0) {
    int__array__ref xs = touches.xs;
    int__array__ref ys = touches.ys;
    app->dispatchTouches(static_cast<jint>(touches.maskPrevious),
                         static_cast<jint>(touches.maskCurrent), xs, ys);
    touches.frameDone();
    step("frame.touches");
  }
  if (keys.pending()) {
    keys.dispatch(*app);
    step("frame.keys");
  }
  app->updateCurrent();
  step("frame.update");
  // Rasteriser discard also drops clears: the framebuffer keeps the last drawn picture.
  const bool picture = drawPictures || !config.headless;
  if (!picture) glEnable(GL_RASTERIZER_DISCARD);
  app->paintCurrent();
  if (!picture) glDisable(GL_RASTERIZER_DISCARD);
  pictureCurrent = picture;
  step("frame.paint");
  app->tick();
  step("frame.tick");
  surface_->present(viewFramebuffer, facts.renderWidth, facts.renderHeight);
  // The picture need not survive into the next frame, except where it is read back
  // (headless runs take screenshots and tests read pixels after the frame).
  if (!config.headless) {
    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer);
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &attachment);
  }
  ++framesDrawn;
  step("frame.present");
}

bool GameView::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (viewFramebuffer == 0 || !pictureCurrent || !surface_->makeCurrent()) return false;
  width = facts.renderWidth;
  height = facts.renderHeight;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  // An error left by the frame's drawing is not the read's: the check below is of the
  // read alone. Each error flag is returned once; a lost context may repeat one.
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // An error flag left by the frame's drawing is not this read's.
  GLenum earlier = glGetError();
  for (int i = 0; earlier != GL_NO_ERROR && i < 16; ++i) {
    std::fprintf(stderr, "readPixels: earlier GL error 0x%x\n", earlier);
    earlier = glGetError();
  }
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL counts rows from the bottom; the picture's top row comes first.
  rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                rgba.data() + static_cast<size_t>(y) * stride);
  }
  return true;
}

void GameView::touch(uint64_t identity, float x, float y, int value) {
  // The text-input dialog is modal: the game gets no touches while it is open.
  if (openInputDialog()) return;
  touches.track(identity, x, y, value);
}

void GameView::key(int code, bool down) {
  // Typing belongs to the dialog while it is open; a release still reaches the game, so
  // that no key stays held.
  if (down && openInputDialog()) return;
  keys.key(code, down);
}

}  // namespace ovix_platform
