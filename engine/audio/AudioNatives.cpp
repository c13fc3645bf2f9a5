/*
 * Implements the Ogg stream natives, the music natives and the audio lifecycle over the installed
 * back ends. A decoder owns its back-end stream from open to close. Music keeps one current track
 * in g_currentMusic: play replaces it, while stop and the end of a single play clear it. Suspend,
 * resume and the session hint act on that track, and audioInit comes before the frame, suspend and
 * resume calls.
 */
#include "engine/audio/AudioNatives.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDeviceBackend.h"
#include "engine/audio/Music.h"
#include "engine/audio/MusicBackend.h"
#include "engine/audio/OggBackend.h"
#include "engine/audio/OggDecoder.h"
#include "engine/core/DeferredEvent.h"
#include "engine/core/FilesBackend.h"
#include "engine/core/System.h"

namespace {

StaticRef<ovix_Music__ref> g_currentMusic;
// This is the session hint, read at init and on each resume; while it is true, music does not
// start, and the current track is stopped on resume.
bool g_otherAudioPlaying = false;

void applySessionCategory() { g_otherAudioPlaying = audioDeviceBackend().otherAudioPlaying(); }

// The device back end calls this on interruption: the start pauses music and device, and the end
// resumes both and reads the session again.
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
  // Reopening drops any stream the decoder already held, so it never owns two.
  nativeOggClose(decoder);
  std::optional<std::string> file = filesBackend().contentFilePath(path, "");
  if (!file) return -1;
  std::unique_ptr<OggBackend::Stream> stream = oggBackend().open(*file);
  if (!stream) return -1;
  if (stream->frames <= 0 || stream->channels < 1 || stream->channels > 2 ||
      stream->sampleRate <= 0) {
    return -1;
  }
  decoder->channels = stream->channels;
  decoder->sampleRate = stream->sampleRate;
  // Frame counts above INT_MAX are clamped so the jint field stays positive; getByteLength caps
  // the bytes again.
  decoder->frames = stream->frames > INT_MAX ? INT_MAX : static_cast<jint>(stream->frames);
  decoder->bytesPerFrame = 2 * stream->channels;
  decoder->stream = stream.release();
  return 0;
}

jint nativeOggClose(ovix_OggDecoder* decoder) {
  if (!decoder || !decoder->stream) return 0;
  delete decoder->stream;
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
  // len is rounded down to whole samples, so len 7 asks for 3; the back end may return fewer to
  // keep whole frames.
  int64_t got = decoder->stream->read(samples.data(), static_cast<int64_t>(samples.size()));
  if (got < 0) return -1;  // damaged data
  if (got == 0) return 0;
  std::memcpy(bytes->data + off, samples.data(), static_cast<size_t>(got) * 2);
  return static_cast<jint>(got * 2);
}

float musicGain(jint volume) {
  if (volume == 0) return 0.0f;
  // Volume 100 gives exponent 0 and gain 1; volume 98 gives -0.05, about -1 dB; volume 50 gives
  // -1.25, a gain of about 0.056.
  float exponent = (static_cast<float>(volume) * 50.0f / -100.0f + 50.0f) / -20.0f;
  return std::pow(10.0f, exponent);
}

ovix_Music__ref currentMusic() { return g_currentMusic; }

void nativeMusicPrepare(ovix_Music* music) {
  if (!music || music->player != 0) return;
  std::optional<std::string> file = filesBackend().contentFilePath(music->fileName, "");
  if (!file) return;
  music->player = musicBackend().open(*file);
}

void nativeMusicPlay(ovix_Music* music) {
  if (!music || g_otherAudioPlaying) return;
  // Playing the current track again leaves it going rather than restarting it.
  if (g_currentMusic.get() == music) return;
  if (g_currentMusic) nativeMusicStop(g_currentMusic.get());
  // The track becomes current before its player is checked, so a file without a player stays
  // current but silent.
  g_currentMusic = ovix_Music__ref(music);
  nativeMusicPrepare(music);
  if (music->player == 0) return;
  MusicBackend& backend = musicBackend();
  backend.setGain(musicGain(ovix_System::getVolume(0)));
  backend.play(music->player, music->looping);
}

void nativeMusicStop(ovix_Music* music) {
  if (!music || g_currentMusic.get() != music) return;
  ovix_Music__ref keep = g_currentMusic;  // alive until its player is gone
  g_currentMusic = nullptr;
  if (music->player != 0) {
    MusicBackend& backend = musicBackend();
    backend.stop(music->player);
    backend.release(music->player);
    music->player = 0;
  }
}

// Forgets the current track without stopping or freeing its player.
void nativeMusicClear() { g_currentMusic = nullptr; }

void nativeMusicSetVolume(jint volume) {
  if (g_currentMusic && g_currentMusic->player != 0) {
    musicBackend().setGain(musicGain(volume));
  }
}

bool audioInit(bool loopbackOnly) {
  applySessionCategory();
  AudioDeviceBackend& device = audioDeviceBackend();
  device.setInterruptionListener(&onInterruption);
  if (!device.open(loopbackOnly)) return false;
  ovix_Audio::init();
  return true;
}

void audioSuspend() {
  if (g_currentMusic && g_currentMusic->player != 0) {
    musicBackend().pause(g_currentMusic->player);
  }
  audioDeviceBackend().suspend();
}

void audioResume() {
  applySessionCategory();
  audioDeviceBackend().resume();
  if (!g_currentMusic) return;
  // If another application's audio took the speakers during the pause, the track is stopped and
  // freed rather than resumed.
  if (g_otherAudioPlaying) {
    nativeMusicStop(g_currentMusic.get());
  } else if (g_currentMusic->player != 0) {
    musicBackend().resume(g_currentMusic->player);
  }
}

void audioShutdown() {
  ovix_Audio::shutdown();
  AudioDeviceBackend& device = audioDeviceBackend();
  device.setInterruptionListener(nullptr);
  device.close();
}

void audioFrame() {
  audioDeviceBackend().frame();
  // takeFinished is read every frame, even without current music, so an earlier end is consumed
  // and never fires for a later track.
  if (musicBackend().takeFinished() && g_currentMusic && !g_currentMusic->looping) {
    // A track that played to its end is no longer current: playing it again plays it,
    // and a resume does not bring it back.
    ovix_Music__ref ended = g_currentMusic;
    ovix_DeferredEvent::post(ended, ovix_Music::kEventFinished, nullptr);
    nativeMusicStop(ended.get());
  }
  ovix_Audio::update();
}
