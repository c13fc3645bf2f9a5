// The OpenAL device and context of the process: the default device when one opens,
// else OpenAL Soft's loopback device, which the frame loop renders once per frame so that
// sources still advance and finish. One of each while the application lives.
#pragma once

#include <cstdint>
#include <vector>

namespace ovix_platform {

inline constexpr int kLoopbackRate = 44100;
// One frame of the 30-per-second frame loop, in sample frames of the loopback device.
inline constexpr int kLoopbackFramesPerTick = kLoopbackRate / 30;

// Opens the device (the loopback one when `loopbackOnly` or when no device opens),
// creates a context and makes it current. True when a context is current afterwards; a
// second call keeps what is open.
bool audioDeviceOpen(bool loopbackOnly);
bool audioDeviceIsOpen();
bool audioDeviceIsLoopback();
// Makes the context current on the calling thread alone (the sound loader thread).
void audioDeviceAttachThread();
// Pause: the device stops processing and no context is current. Resume undoes it. On a
// real device through the device-pause extension; the loopback device, which rejects
// it, is simply not rendered while paused.
void audioDeviceSuspend();
void audioDeviceResume();
bool audioDeviceIsSuspended();
// Renders `frames` sample frames of the loopback device (stereo, 16-bit) and returns
// them; nothing on a real device or while paused.
std::vector<int16_t> audioDeviceRender(int frames);
// Destroys the context and closes the device.
void audioDeviceClose();

}  // namespace ovix_platform
