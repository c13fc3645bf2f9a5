// Steps of start-up, pause and the frame that the view runs: the audio natives, and the
// resets of the Game Center client (dropped: the next sign-in makes a new one) and of
// network reachability, which does nothing while the program has none.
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

// The applications the program can run: the game, which it runs by default, and the
// engine's minimal pointer application.
ovix_EventSource__ref createGameApplication();
ovix_EventSource__ref createPointerApplication();

// The engine's service entries that this program fills (the GL renderer's set-up, the
// application factory), leaving entries already filled alone.
void installEngineServices();

}  // namespace ovix_platform
