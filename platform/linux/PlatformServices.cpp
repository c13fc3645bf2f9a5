#include "platform/linux/PlatformServices.h"

#include "engine/audio/AudioNatives.h"
#include "engine/core/Localization.h"
#include "engine/core/System.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/net/HttpBackend.h"
#include "game/core/App.h"
#include "platform/linux/AppDelegate.h"
#include "platform/linux/InputDialog.h"
#include "platform/linux/PointerApp.h"
#include "platform/linux/gamecenter/LinuxGameCenter.h"
#include "runtime/Natives.h"

namespace ovix_platform {

void audioInit(bool headless) { ::audioInit(headless); }
void audioSuspend() { ::audioSuspend(); }
void audioResume() { ::audioResume(); }
void audioShutdown() { ::audioShutdown(); }
void releaseStoppedSources() { ::audioFrame(); }
void resetGameCenterClient() { linuxGameCenter().resetClient(); }
void resetReachability() { httpBackend().resetReachability(); }
void pumpHttp() { httpBackend().pump(); }

ovix_EventSource__ref createGameApplication() { return make<game_App>(); }
ovix_EventSource__ref createPointerApplication() { return make<ovix_PointerApp>(); }

namespace {

// The application cannot go on: the view's run ends, and the program's status says so.
// The first reason is the one told: what fails later often fails because of it.
void reportFailure(const java_lang_String__ref& reason) {
  GameViewController* root = rootViewController();
  if (!root || !root->view) return;
  if (root->view->runFailure.empty()) root->view->runFailure = javaStringToPlatformString(reason);
  root->view->quitRequested = true;
}
}  // namespace

void installEngineServices() {
  ovix_SystemServices& s = ovix_System::services();
  // Each unless a test installed its own first.
  auto fill = [](auto& slot, auto function) {
    if (!slot.isInstalled()) slot.install(function);
  };
  fill(s.initGL, &ovix_GL::init);
  fill(s.initGraphics2D, &ovix_Graphics2D::init);
  // The texts' language, which the online service's log-in also sends.
  fill(s.initLanguage, &ovix_Localization::initLanguage);
  fill(s.createApplication, &createGameApplication);
  fill(s.showInputDialog, &showInputDialog);
  fill(s.showHomeIndicator, &nativeShowHomeIndicator);
  fill(s.reportFailure, &reportFailure);
}

}  // namespace ovix_platform
