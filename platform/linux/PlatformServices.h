// Steps of start-up, pause and the frame that the view runs: the audio natives, the
// HTTP transfers moved on each frame, and the resets of the Game Center client (dropped:
// the next sign-in makes a new one) and of network reachability.
#pragma once

#include "engine/core/Forward.h"

namespace ovix_platform {

// Opens the sound device; headless runs use OpenAL Soft's loopback device only, so
// tests hear the same thing on every machine.
void audioInit(bool headless);
void audioSuspend();
void audioResume();
void audioShutdown();
// Per frame: sound sources that stopped playing are released.
void releaseStoppedSources();
void resetGameCenterClient();
void resetReachability();
// Per frame, before the posted tasks run: HTTP transfers move on and post what ended.
void pumpHttp();

// The applications the program can run: the game, which it runs by default, and the
// engine's minimal pointer application.
ovix_EventSource__ref createGameApplication();
ovix_EventSource__ref createPointerApplication();

// The engine's service entries that this program fills (the GL renderer's set-up, the
// application factory), leaving entries already filled alone.
void installEngineServices();

}  // namespace ovix_platform
