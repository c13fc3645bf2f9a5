// Steps of start-up, pause and the frame whose subsystems come later (audio, the game
// centre client, network reachability). Each does nothing until its subsystem replaces
// it; the names are the places where they will hook in.
#pragma once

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

// The engine's service entries that this program fills (the GL renderer's set-up, the
// application factory), leaving entries already filled alone.
void installEngineServices();

}  // namespace ovix_platform
