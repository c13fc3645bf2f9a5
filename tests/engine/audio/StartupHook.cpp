// The engine foundation's initialisers and the sound and music services in every
// engine-audio test program.
#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_audio(&registerEngineAudioClasses);
}  // namespace
