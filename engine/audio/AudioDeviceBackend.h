// The seam beneath the audio start-up, pause, resume and frame step (AudioNatives.h):
// the sound output device with the OpenAL context the AL back end draws on, and the
// audio session that may ask the game to leave the speakers to another application. The
// platform installs its back end at start-up; the null back end is a device that opens
// and plays nothing, in a session that never interrupts.
#pragma once

class AudioDeviceBackend {
 public:
  virtual ~AudioDeviceBackend() = default;

  // Opens the device (the platform's stand-in without a sound card when `loopbackOnly`
  // or when no device opens) and makes its context current. True when a context is
  // current afterwards; a second call keeps what is open.
  virtual bool open(bool loopbackOnly) = 0;
  // Makes the context current on the calling thread alone (the sound loader thread).
  virtual void attachThread() = 0;
  // Pause: the device stops processing and no context is current. Resume undoes it.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Once per frame: a device that the frame loop drives (the stand-in) advances by one
  // frame's samples, so that sources still play on and finish.
  virtual void frame() = 0;
  // Destroys the context and closes the device.
  virtual void close() = 0;

  // The session's hint that another application's audio should keep playing.
  virtual bool otherAudioPlaying() = 0;
  // The one listener of interruptions (null removes it): began is true when an
  // interruption starts and false when it ends.
  virtual void setInterruptionListener(void (*listener)(bool began)) = 0;
};

class NullAudioDeviceBackend final : public AudioDeviceBackend {
 public:
  bool open(bool) override { return true; }
  void attachThread() override {}
  void suspend() override {}
  void resume() override {}
  void frame() override {}
  void close() override {}
  bool otherAudioPlaying() override { return false; }
  void setInterruptionListener(void (*)(bool)) override {}
};

// The back end in use.
AudioDeviceBackend& audioDeviceBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
AudioDeviceBackend* setAudioDeviceBackend(AudioDeviceBackend* backend);
