// The audio back ends of Linux: OpenAL Soft for sound effects, the OpenAL device with
// the audio-session stand-in (AudioDevice.h, AudioSession.h), SDL2_mixer for music and
// libvorbisfile for Ogg decoding (OggStream.h).
#pragma once

#include <string>

#include "engine/audio/ALBackend.h"
#include "engine/audio/AudioDeviceBackend.h"
#include "engine/audio/MusicBackend.h"
#include "engine/audio/OggBackend.h"

namespace ovix_platform {

// The back end over OpenAL Soft in the current context; one for the process.
ALBackend& openALBackend();
// The music back end over SDL2_mixer; one for the process.
MusicBackend& sdlMusicBackend();

// The device of AudioDevice.h and the session of AudioSession.h behind the engine's
// device seam. The headless test host uses it too: its loopback device renders one
// frame's samples per frame.
class LinuxAudioDevice final : public AudioDeviceBackend {
 public:
  bool open(bool loopbackOnly) override;
  void attachThread() override;
  void suspend() override;
  void resume() override;
  void frame() override;
  void close() override;
  bool otherAudioPlaying() override;
  void setInterruptionListener(void (*listener)(bool began)) override;
};

// The engine's Ogg seam over the decoder of OggStream.h.
class VorbisFileBackend final : public OggBackend {
 public:
  std::unique_ptr<Stream> open(const std::string& path) override;
};

// A sound or music file that cannot be played is logged once, not at every load: several
// objects may name one file. Any thread.
void logOnce(const std::string& line);

// Installs the four as the engine's OpenAL, music, audio device and Ogg back ends.
void installAudioBackends();

}  // namespace ovix_platform
