/*
 * Keeps the hint and the listener in atomics so any thread may set or read them. Raising an
 * interruption calls the listener stored at that moment and does nothing when none is set.
 */
#include "platform/linux/audio/AudioSession.h"

#include <atomic>

namespace ovix_platform {
namespace {
std::atomic<bool> g_otherAudio{false};
std::atomic<InterruptionListener> g_listener{nullptr};
}  // namespace

bool audioSessionOtherAudioHint() { return g_otherAudio.load(); }
void setAudioSessionOtherAudioHint(bool playing) { g_otherAudio.store(playing); }

void setAudioSessionInterruptionListener(InterruptionListener listener) {
  g_listener.store(listener);
}

void raiseAudioSessionInterruption(bool began) {
  if (InterruptionListener l = g_listener.load()) l(began);
}

}  // namespace ovix_platform
