/*
 * Keeps the process's one OpenAL device and context in a single global state. Opening tries the
 * default device unless loopback is asked for, falls back to OpenAL Soft's loopback device
 * (stereo, 16-bit, kLoopbackRate), and registers closing at exit. Suspend and resume toggle a flag
 * that stops loopback rendering; on a real device they also pause it through the extension. Close
 * resets the state, so a later open starts over.
 */
#include "platform/linux/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <cstdlib>

#include "runtime/Natives.h"

namespace ovix_platform {
namespace {

struct DeviceState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  bool suspended = false;
  // Set only for the loopback device; audioDeviceRender needs it.
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

DeviceState g_state;

bool openLoopback() {
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  // Both entry points belong to the loopback extension; without either there is no fallback device
  // and the open fails.
  if (!open || !render) return false;
  ALCdevice* device = open(nullptr);
  if (!device) return false;
  // The loopback output is fixed to stereo 16-bit at kLoopbackRate, which is the layout
  // audioDeviceRender's buffer of frames * 2 samples assumes.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return false;
  }
  g_state = DeviceState{device, context, true, false, render};
  return true;
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card OpenAL Soft and ALSA (also under SDL's audio, which the music
// opens) print nine lines of their own; the one line of audioDeviceOpen says what
// matters. A user's own ALSOFT_LOGLEVEL still wins. The loopback device is silent by
// design, and so is the music beside it: SDL's dummy driver, unless the user names one.
void quietSoundLibraries(bool loopbackOnly) {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  snd_lib_error_set_handler(&ignoreAlsaError);
  if (loopbackOnly) setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool openDefault() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return false;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return false;
  }
  g_state = DeviceState{device, context, false, false, nullptr};
  return true;
}

using SetThreadContext = ALCboolean(ALC_APIENTRY*)(ALCcontext*);
using DevicePause = void(ALC_APIENTRY*)(ALCdevice*);

}  // namespace

bool audioDeviceOpen(bool loopbackOnly) {
  // Only the first open quiets the libraries and picks a device; later calls just make the
  // existing context current again.
  if (!g_state.context) {
    quietSoundLibraries(loopbackOnly);
    // With loopbackOnly the default device is not tried and no line is logged; otherwise a failed
    // default is logged before the loopback fallback.
    bool opened = !loopbackOnly && openDefault();
    if (!loopbackOnly && !opened) nativeLog(std::string_view("no sound device: playing silently"));
    if (!opened && !openLoopback()) return false;
    // OpenAL Soft complains at exit about a device left open.
    static bool closeAtExit = std::atexit(&audioDeviceClose) == 0;
    (void)closeAtExit;
  }
  return alcMakeContextCurrent(g_state.context) == ALC_TRUE;
}

bool audioDeviceIsOpen() { return g_state.context != nullptr; }
bool audioDeviceIsLoopback() { return g_state.loopback; }

void audioDeviceAttachThread() {
  if (!g_state.context) return;
  auto set = reinterpret_cast<SetThreadContext>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
  if (set) set(g_state.context);
}

void audioDeviceSuspend() {
  // A second suspend returns here, so the device is not paused twice.
  if (!g_state.context || g_state.suspended) return;
  g_state.suspended = true;
  alcSuspendContext(g_state.context);
  if (!g_state.loopback && alcIsExtensionPresent(g_state.device, "ALC_SOFT_pause_device")) {
    auto pause =
        reinterpret_cast<DevicePause>(alcGetProcAddress(g_state.device, "alcDevicePauseSOFT"));
    if (pause) pause(g_state.device);
  }
  alcMakeContextCurrent(nullptr);
}

void audioDeviceResume() {
  if (!g_state.context || !g_state.suspended) return;
  g_state.suspended = false;
  alcMakeContextCurrent(g_state.context);
  if (!g_state.loopback && alcIsExtensionPresent(g_state.device, "ALC_SOFT_pause_device")) {
    auto resume =
        reinterpret_cast<DevicePause>(alcGetProcAddress(g_state.device, "alcDeviceResumeSOFT"));
    if (resume) resume(g_state.device);
  }
  // Undoes the alcSuspendContext of audioDeviceSuspend.
  alcProcessContext(g_state.context);
}

bool audioDeviceIsSuspended() { return g_state.suspended; }

std::vector<int16_t> audioDeviceRender(int frames) {
  std::vector<int16_t> samples;
  // Zero or negative frames also give an empty vector.
  if (!g_state.loopback || g_state.suspended || !g_state.render || frames <= 0) return samples;
  // Two samples per stereo frame: 1470 frames become 2940 int16_t values.
  samples.resize(static_cast<size_t>(frames) * 2);
  g_state.render(g_state.device, samples.data(), frames);
  return samples;
}

void audioDeviceClose() {
  if (!g_state.context) return;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(g_state.context);
  alcCloseDevice(g_state.device);
  // After the reset audioDeviceIsOpen returns false, and the next audioDeviceOpen opens a device
  // afresh.
  g_state = DeviceState{};
}

}  // namespace ovix_platform
