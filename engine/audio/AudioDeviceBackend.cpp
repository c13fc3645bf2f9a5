/*
 * Keeps the installed audio device back end in a slot that falls back to the null device when none
 * is installed.
 */
#include "engine/audio/AudioDeviceBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<AudioDeviceBackend, NullAudioDeviceBackend> g_audioDeviceSlot;
}  // namespace

AudioDeviceBackend& audioDeviceBackend() { return g_audioDeviceSlot.get(); }
AudioDeviceBackend* setAudioDeviceBackend(AudioDeviceBackend* backend) {
  return g_audioDeviceSlot.install(backend);
}
