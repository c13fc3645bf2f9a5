// Every engine-audio test program runs on the Linux threads, files and audio back ends,
// with the engine foundation's initialisers and the sound and music services.
#include "engine/audio/EngineAudio.h"
#include "engine/core/EngineCore.h"
#include "platform/linux/audio/AudioBackends.h"
#include "platform/linux/files/LinuxFiles.h"
#include "platform/linux/threads/PosixThreads.h"
#include "tests/support/TestMain.h"

namespace {
ovix_test::StartupHook g_threads(&ovix_platform::installThreadBackend);
ovix_test::StartupHook g_files(&ovix_platform::installFilesBackend);
ovix_test::StartupHook g_backends(&ovix_platform::installAudioBackends);
ovix_test::StartupHook g_core(&registerEngineCoreClasses);
ovix_test::StartupHook g_audio(&registerEngineAudioClasses);
}  // namespace
