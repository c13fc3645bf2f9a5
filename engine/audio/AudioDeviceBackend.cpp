#include "engine/audio/AudioDeviceBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<AudioDeviceBackend, NullAudioDeviceBackend> g_slot;
}  // namespace

AudioDeviceBackend& audioDeviceBackend() { return g_slot.get(); }
AudioDeviceBackend* setAudioDeviceBackend(AudioDeviceBackend* backend) {
  return g_slot.install(backend);
}
