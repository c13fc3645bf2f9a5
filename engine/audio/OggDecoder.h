// The decoder that the sound loader drives: one Ogg Vorbis file at a time, opened, read
// and closed through the Ogg stream natives (AudioNatives.h). Loader thread only once
// the loader has started.
#pragma once

#include "engine/audio/Forward.h"
#include "engine/audio/OggBackend.h"
#include "runtime/Object.h"

struct ovix_OggDecoder : java_lang_Object {
  OVIX_CLASS(ovix_OggDecoder, java_lang_Object)

  // Decoded sounds beyond this many bytes of samples are cut there: a damaged header
  // must not make the loader allocate whatever it states.
  static constexpr jint kMaxByteLength = 64 * 1024 * 1024;

  ~ovix_OggDecoder() override;

  jint getChannels() const noexcept { return channels; }
  jint getSampleRate() const noexcept { return sampleRate; }
  // frames * bytesPerFrame, at most kMaxByteLength.
  jint getByteLength() const noexcept;
  // Reads until len bytes are in or the stream ends: the bytes read, -1 on an error.
  jint readFully(const byte__array__ref& b, jint off, jint len);

  OggBackend::Stream* stream = nullptr;  // the Ogg back end's open stream (owned), or null
  jint channels = 0;
  jint sampleRate = 0;
  jint frames = 0;
  jint bytesPerFrame = 0;
};
