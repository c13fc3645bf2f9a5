// The audio session of this platform: a stand-in, since a Linux desktop has no session
// that silences or interrupts applications. It never reports other audio; tests set the
// hint and raise interruptions through the hooks.
#pragma once

namespace ovix_platform {

// The hint that another application's audio should keep playing.
bool audioSessionOtherAudioHint();
void setAudioSessionOtherAudioHint(bool playing);  // test hook

// The interruption listener (one; null removes it): began true when an interruption
// starts, false when it ends.
using InterruptionListener = void (*)(bool began);
void setAudioSessionInterruptionListener(InterruptionListener listener);
void raiseAudioSessionInterruption(bool began);  // test hook

}  // namespace ovix_platform
