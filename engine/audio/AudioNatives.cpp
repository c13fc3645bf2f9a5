#include "engine/audio/AudioNatives.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/Music.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/DeferredEvent.h"
#include "engine/core/System.h"
#include "platform/linux/audio/AudioDevice.h"
#include "platform/linux/audio/AudioSession.h"
#include "platform/linux/audio/MusicBackend.h"
#include "platform/linux/audio/OggStream.h"
#include "platform/linux/files/ContentPath.h"

namespace {

StaticRef<ovix_Music__ref> g_currentMusic;
bool g_otherAudioPlaying = false;

ovix_platform::OggStream* streamOf(ovix_OggDecoder* d) {
  return static_cast<ovix_platform::OggStream*>(d->stream);
}

void applySessionCategory() { g_otherAudioPlaying = ovix_platform::audioSessionOtherAudioHint(); }

void onInterruption(bool began) {
  if (began) {
    audioSuspend();
  } else {
    audioResume();
  }
}

}  // namespace

jint nativeOggOpen(ovix_OggDecoder* decoder, const java_lang_String__ref& path) {
  if (!decoder) return -1;
  nativeOggClose(decoder);
  std::optional<std::string> file = ovix_platform::contentFilePath(path, "");
  if (!file) return -1;
  ovix_platform::OggFacts facts;
  ovix_platform::OggStream* stream = ovix_platform::oggOpen(*file, facts);
  if (!stream) return -1;
  if (facts.frames <= 0 || facts.channels < 1 || facts.channels > 2 || facts.sampleRate <= 0) {
    ovix_platform::oggClose(stream);
    return -1;
  }
  decoder->stream = stream;
  decoder->channels = facts.channels;
  decoder->sampleRate = facts.sampleRate;
  decoder->frames = facts.frames > INT_MAX ? INT_MAX : static_cast<jint>(facts.frames);
  decoder->bytesPerFrame = 2 * facts.channels;
  return 0;
}

jint nativeOggClose(ovix_OggDecoder* decoder) {
  if (!decoder || !decoder->stream) return 0;
  ovix_platform::oggClose(streamOf(decoder));
  decoder->stream = nullptr;
  return 0;
}

jint nativeOggRead(ovix_OggDecoder* decoder, const byte__array__ref& bytes, jint off, jint len) {
  if (!decoder || !decoder->stream || !bytes || off < 0 || len < 0 ||
      static_cast<jlong>(off) + len > bytes->length) {
    return -1;
  }
  // Decoded into aligned storage: the byte offset may be odd.
  std::vector<int16_t> samples(static_cast<size_t>(len / 2));
  int64_t got = ovix_platform::oggRead(streamOf(decoder), samples.data(),
                                       static_cast<int64_t>(samples.size()));
  if (got < 0) return -1;  // damaged data
  if (got == 0) return 0;
  std::memcpy(bytes->data + off, samples.data(), static_cast<size_t>(got) * 2);
  return static_cast<jint>(got * 2);
}

float musicGain(jint volume) {
  if (volume == 0) return 0.0f;
  float exponent = (static_cast<float>(volume) * 50.0f / -100.0f + 50.0f) / -20.0f;
  return std::pow(10.0f, exponent);
}

ovix_Music__ref currentMusic() { return g_currentMusic; }

void nativeMusicPrepare(ovix_Music* music) {
  if (!music || music->player != 0) return;
  std::optional<std::string> file = ovix_platform::contentFilePath(music->fileName, "");
  if (!file) return;
  music->player = ovix_platform::musicBackend().open(*file);
}

void nativeMusicPlay(ovix_Music* music) {
  if (!music || g_otherAudioPlaying) return;
  if (g_currentMusic.get() == music) return;
  if (g_currentMusic) nativeMusicStop(g_currentMusic.get());
  g_currentMusic = ovix_Music__ref(music);
  nativeMusicPrepare(music);
  if (music->player == 0) return;
  ovix_platform::MusicBackend& backend = ovix_platform::musicBackend();
  backend.setGain(musicGain(ovix_System::getVolume(0)));
  backend.play(music->player, music->looping);
}

void nativeMusicStop(ovix_Music* music) {
  if (!music || g_currentMusic.get() != music) return;
  ovix_Music__ref keep = g_currentMusic;  // alive until its player is gone
  g_currentMusic = nullptr;
  if (music->player != 0) {
    ovix_platform::MusicBackend& backend = ovix_platform::musicBackend();
    backend.stop(music->player);
    backend.release(music->player);
    music->player = 0;
  }
}

void nativeMusicClear() { g_currentMusic = nullptr; }

void nativeMusicSetVolume(jint volume) {
  if (g_currentMusic && g_currentMusic->player != 0) {
    ovix_platform::musicBackend().setGain(musicGain(volume));
  }
}

bool audioInit(bool loopbackOnly) {
  applySessionCategory();
  ovix_platform::setAudioSessionInterruptionListener(&onInterruption);
  if (!ovix_platform::audioDeviceOpen(loopbackOnly)) return false;
  ovix_Audio::init();
  return true;
}

void audioSuspend() {
  if (g_currentMusic && g_currentMusic->player != 0) {
    ovix_platform::musicBackend().pause(g_currentMusic->player);
  }
  ovix_platform::audioDeviceSuspend();
}

void audioResume() {
  applySessionCategory();
  ovix_platform::audioDeviceResume();
  if (!g_currentMusic) return;
  if (g_otherAudioPlaying) {
    nativeMusicStop(g_currentMusic.get());
  } else if (g_currentMusic->player != 0) {
    ovix_platform::musicBackend().resume(g_currentMusic->player);
  }
}

void audioShutdown() {
  ovix_platform::setAudioSessionInterruptionListener(nullptr);
  ovix_platform::audioDeviceClose();
}

void audioFrame() {
  ovix_platform::audioDeviceRender(ovix_platform::kLoopbackFramesPerTick);
  if (ovix_platform::musicBackend().takeFinished() && g_currentMusic && !g_currentMusic->looping) {
    // A track that played to its end is no longer current: playing it again plays it,
    // and a resume does not bring it back.
    ovix_Music__ref ended = g_currentMusic;
    ovix_DeferredEvent::post(ended, ovix_Music::kEventFinished, nullptr);
    nativeMusicStop(ended.get());
  }
  ovix_Audio::update();
}
